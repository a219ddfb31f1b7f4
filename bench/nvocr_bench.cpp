// nvocr-bench: times the whole recognition call (as OCR makes it) on image files and prints,
// per file, the median milliseconds per call, the time spent between the pipeline's progress
// points, and the process's peak resident memory. With --lookalikes it also counts the glyphs
// whose look-alike (I l 1 | O 0) the context correction changed.
#include "core/job.h"
#include "core/list.h"
#include "engine/progress.h"
#include "interface/postprocess.h"
#include "interface/recognize.h"
#include "layout/spacing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Time spent since the previous progress point, keyed by the stage value it ended at.
struct StageClock {
    Clock::time_point last;
    int32_t lastStage = -1;
    std::map<int32_t, double> msByStage;
} stageClock;

void observeProgress(int32_t stage, int32_t /*pass*/)
{
    if (stage < 0) return; // a pass value inside the current stage
    const Clock::time_point now = Clock::now();
    if (stage == 0 || stageClock.lastStage < 0) {
        stageClock.last = now;
        stageClock.lastStage = stage;
        return;
    }
    if (stage != stageClock.lastStage) {
        stageClock.msByStage[stage] +=
            std::chrono::duration<double, std::milli>(now - stageClock.last).count();
        stageClock.last = now;
        stageClock.lastStage = stage;
    }
}

const char *stageName(int32_t stage)
{
    switch (stage) {
    case 5:
        return "binarise";
    case 8:
        return "patterns";
    case 10:
        return "extract";
    case 12:
        return "dust";
    case 20:
        return "barcodes+pictures+lines";
    case 30:
        return "assign+split+merge+spacing";
    case 60:
        return "pass1";
    case 70:
        return "pass2";
    case 80:
        return "pass3";
    case 90:
        return "spaces+context+assembly";
    case 100:
        return "end";
    default:
        return "?";
    }
}

// The code of every found glyph of the first page, by its box (inserted spaces and line breaks
// left out).
using GlyphBox = std::tuple<int32_t, int32_t, int32_t, int32_t>;

std::map<GlyphBox, uint16_t> glyphCodes(const std::string &file, std::vector<std::string> engineArgs)
{
    std::map<GlyphBox, uint16_t> codes;
    RecognizeOptions options;
    options.engineArgs = std::move(engineArgs);
    options.inspect = [&codes](const OcrJob &job) {
        if (!codes.empty()) return;
        forEachElement<Glyph>(const_cast<LinkedList *>(&job.glyphs), [&codes](Glyph *g) {
            if (g->objectNumber >= 0) codes[{g->left, g->top, g->right, g->bottom}] = g->code;
        });
    };
    recognizeFile(file.c_str(), -1, options);
    return codes;
}

bool isLookAlike(uint16_t code)
{
    return code != 0 && code < 128 && std::strchr("Il1|O0", static_cast<char>(code)) != nullptr;
}

// Reads the file with the context correction off (mode bit 32) and on, and prints how many
// look-alikes there are and how many of them the correction changed, by pair.
void countLookAlikeChanges(const std::string &file, const std::vector<std::string> &engineArgs)
{
    std::vector<std::string> off = engineArgs;
    off.insert(off.end(), {"-m", "32"});
    const std::map<GlyphBox, uint16_t> before = glyphCodes(file, off);
    const std::map<GlyphBox, uint16_t> after = glyphCodes(file, engineArgs);
    int32_t lookAlikes = 0;
    int32_t changed = 0;
    std::map<std::string, int32_t> pairs;
    for (const auto &[box, code] : before) {
        if (!isLookAlike(code)) continue;
        lookAlikes += 1;
        const auto it = after.find(box);
        if (it == after.end() || it->second == code) continue;
        changed += 1;
        pairs[std::string(1, static_cast<char>(code)) + ">"
              + (it->second < 128 ? std::string(1, static_cast<char>(it->second)) : "?")] += 1;
    }
    std::printf("  look-alikes %d, changed by the context correction %d", lookAlikes, changed);
    for (const auto &[pair, n] : pairs)
        std::printf(" %s:%d", pair.c_str(), n);
    std::printf("\n");
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 5;
    bool layout = false;
    bool barcodes = false;
    bool lookAlikes = false;
    std::vector<std::string> engineArgs;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--layout") == 0)
            layout = true;
        else if (std::strcmp(argv[i], "--barcodes") == 0)
            barcodes = true;
        else if (std::strcmp(argv[i], "--lookalikes") == 0)
            lookAlikes = true;
        else if (std::strcmp(argv[i], "-m") == 0 && i + 1 < argc)
            engineArgs = {"-m", argv[++i]};
        else
            files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: nvocr-bench FILE... [-n RUNS] [-m MODE] [--layout] [--barcodes]"
                             " [--lookalikes]\n");
        return 1;
    }
    setProgressObserver(observeProgress);
    double medianSum = 0.0;
    for (const std::string &file : files) {
        std::vector<double> ms;
        stageClock.msByStage.clear();
        for (int r = 0; r < runs; ++r) {
            stageClock.lastStage = -1;
            const Clock::time_point start = Clock::now();
            RecognizeOptions options;
            options.engineArgs = engineArgs;
            if (layout && r == 0)
                options.inspect = [](const OcrJob &job) {
                    std::printf("  lines %d, skew %d, glyphs %d, mean glyph %d x %d, space width: gaps %d,"
                                " pitch %d, fixed pitch %d\n",
                                job.lineTable.lineCount - 1, job.lineTable.skew, job.glyphs.count,
                                job.averageWidth, job.averageHeight, gapSpaceEstimate(), pitchSpaceEstimate(),
                                fixedPitch());
                    const TextLineTable &t = job.lineTable;
                    for (int32_t j = 1; j < t.lineCount; ++j)
                        std::printf("    line %d: rows %d %d %d %d, columns %d..%d\n", j, t.ascenderRow[j],
                                    t.xHeightRow[j], t.baselineRow[j], t.descenderRow[j], t.lineLeft[j],
                                    t.lineRight[j]);
                };
            const std::string engineText = recognizeFile(file.c_str(), -1, options).text;
            const std::string text = barcodes ? extractBarcodes(engineText) : markBarcodes(engineText);
            if (barcodes && r == 0)
                std::printf("%s: barcodes [%s]\n", file.c_str(), replaceAll(text, "\r\n", " ").c_str());
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        medianSum += ms[ms.size() / 2];
        std::printf("%s: %.1f ms/call (median of %d), peak RSS %ld KiB\n", file.c_str(), ms[ms.size() / 2],
                    runs, peakResidentKiB());
        for (const auto &[stage, total] : stageClock.msByStage)
            std::printf("  %-28s %8.2f ms\n", stageName(stage), total / runs);
        if (lookAlikes) countLookAlikeChanges(file, engineArgs);
    }
    // The set's mean, for comparing whole sets of images (a barcode set, say).
    std::printf("%zu files: %.1f ms per file (mean of the medians)\n", files.size(),
                medianSum / static_cast<double>(files.size()));
    return 0;
}
