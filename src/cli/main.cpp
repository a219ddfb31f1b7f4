// nvocr: the command-line front end. It runs the same recognition paths as the exported C
// calls (DevIL loading, temporary PNM page, engine, post-processing), with UTF-8 output by
// default and the engine's options passed on.
#include "cli/cli_options.h"
#include "interface/debug_image.h"
#include "interface/postprocess.h"
#include "interface/recognize.h"

#include <cstdio>
#include <string>

namespace {

// The text a library call would return, for one file.
Recognition recognizeForCli(const CliOptions &cli, const std::string &file)
{
    RecognizeOptions options;
    options.engineArgs = cli.engineArgs;
    options.raw = cli.raw;
    if (!cli.debugImage.empty()) {
        options.inspect = [&cli](const OcrJob &job) {
            if (!writeDebugImage(job, cli.debugImage))
                std::fprintf(stderr, "nvocr: cannot write %s\n", cli.debugImage.c_str());
        };
    }
    Recognition r = cli.hasRegion ? recognizeFileRegion(file.c_str(), -1, cli.regionX, cli.regionY,
                                                        cli.regionWidth, cli.regionHeight, options)
                                  : recognizeFile(file.c_str(), -1, options);
    if (r.failed) return r;
    if (cli.barcodes)
        r.text = extractBarcodes(r.text);
    else if (!cli.raw)
        r.text = markBarcodes(r.text);
    return r;
}

// "#ERROR: Failed to load image" -> "failed to load image".
std::string causeOf(const std::string &message)
{
    std::string cause = message.rfind("#ERROR: ", 0) == 0 ? message.substr(8) : message;
    while (!cause.empty() && cause.back() == ' ')
        cause.pop_back();
    if (!cause.empty() && cause[0] >= 'A' && cause[0] <= 'Z' && (cause.size() < 2 || cause[1] > 'Z'))
        cause[0] = static_cast<char>(cause[0] - 'A' + 'a');
    return cause;
}

} // namespace

int main(int argc, char **argv)
{
    CliParse parse = parseCliOptions(argc, argv);
    if (!parse.error.empty()) {
        std::fprintf(stderr, "nvocr: %s\n", parse.error.c_str());
        std::fprintf(stderr, "Try 'nvocr --help'.\n");
        return 1;
    }
    const CliOptions &cli = parse.options;
    if (cli.version && !cli.help) {
        std::printf("nvocr %s\n", NVOCR_VERSION);
        return 0;
    }
    if (cli.help || cli.files.empty()) {
        std::fputs(cliUsage(), stdout);
        return 0;
    }
    int status = 0;
    for (const std::string &file : cli.files) {
        Recognition r = recognizeForCli(cli, file);
        if (r.failed) {
            std::fprintf(stderr, "nvocr: %s: %s\n", file.c_str(), causeOf(r.text).c_str());
            status = 1;
            continue;
        }
        std::fwrite(r.text.data(), 1, r.text.size(), stdout);
        std::fflush(stdout);
    }
    return status;
}
