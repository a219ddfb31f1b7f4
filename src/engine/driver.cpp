// The engine driver: makes a fresh job the current one, parses the options, reads the page
// (PCX for names containing ".pcx", PNM otherwise), runs the pipeline and joins the result
// lines. Every failure inside the run comes back as a status; nothing ends the process.
#include "engine/driver.h"

#include "core/engine_error.h"
#include "core/job.h"
#include "core/options.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "imageio/pcx.h"
#include "imageio/pnm.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

void readPage(OcrJob &job)
{
    OwnedImage page =
        std::strstr(job.inputName, ".pcx") ? readPcxImage(job.inputName) : readPnmImage(job.inputName);
    job.image = page.image;
    job.imagePixels = std::move(page.pixels);
}

// The result lines joined, each followed by "\r\n". In the HTML and XML formats each line
// also writes "<br />" to standard output (it does not enter the text).
std::string collectResult(OcrJob &job)
{
    std::string text;
    forEachElement<std::string>(&job.resultLines, [&](std::string *line) {
        text += *line;
        text += "\r\n";
        if (job.outputFormat == FORMAT_HTML || job.outputFormat == FORMAT_XML) std::fputs("<br />", stdout);
    });
    return text;
}

EngineStatus statusOf(EngineFailure failure)
{
    switch (failure) {
    case EngineFailure::HelpRequested:
        return EngineStatus::Help;
    case EngineFailure::ReadFailed:
        return EngineStatus::ReadFailed;
    case EngineFailure::OutOfMemory:
        return EngineStatus::OutOfMemory;
    }
    return EngineStatus::ReadFailed;
}

} // namespace

EngineRun runEngine(int count, const char *const *vector, const JobInspector &inspect)
{
    EngineRun run;
    try {
        OcrJob job;
        setCurrentJob(&job);
        parseOptions(&job, count, vector, openProgressStream);
        readPage(job);
        runPipeline(&job);
        if (inspect) inspect(job);
        run.text = collectResult(job);
    } catch (const EngineError &error) {
        run.status = statusOf(error.failure());
        run.detail = error.what();
    } catch (const std::bad_alloc &) {
        run.status = EngineStatus::OutOfMemory;
        run.detail = "out of memory";
    }
    return run;
}
