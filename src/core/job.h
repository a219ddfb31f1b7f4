// The job record of one engine run and the process-wide pointer to the run in progress.
// Every stage reads its options, page, glyph list and statistics through currentJob().
#pragma once

#include "core/list.h"
#include "core/records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum OutputFormat : int32_t {
    FORMAT_ISO8859_1 = 0,
    FORMAT_TEX = 1,
    FORMAT_HTML = 2,
    FORMAT_XML = 3,
    FORMAT_SGML = 4,
    FORMAT_UTF8 = 5,
    FORMAT_ASCII = 6,
};

struct OcrJob {
    const char *inputName = "-";                            // not owned; "-" = standard input
    GrayImage image;                                        // the page
    std::unique_ptr<uint8_t[]> imagePixels;                 // owns image.data
    int32_t pixelMode = 0;                                  // pixel view (plain, smoothed, pattern)
    LinkedList patterns;                                    // pattern database entries (Glyph *)
    std::vector<std::unique_ptr<OwnedImage>> patternImages; // pixels of loaded pattern entries
    LinkedList glyphs;                                      // objects and character cells (Glyph *)
    LinkedList resultLines;                                 // output lines (std::string *)
    TextLineTable lineTable;
    int32_t averageWidth = 5;
    int32_t averageHeight = 8;
    int32_t widthSum = 0;
    int32_t heightSum = 0;
    int32_t objectCount = 0;
    int32_t threshold = 0;  // 0 = compute it
    int32_t spaceWidth = 0; // 0 = default
    int32_t modeFlags = 0;
    int32_t dustSize = -1; // negative = compute
    int32_t numbersOnly = 0;
    int32_t outputFormat = FORMAT_ISO8859_1;
    const char *databasePath = nullptr; // not owned
    const char *charFilter = nullptr;   // not owned
    int32_t verbosity = 0;              // -v; non-zero: warnings on standard error

    OcrJob();
    ~OcrJob(); // releases the pixels, every glyph and pattern entry, the result lines
    OcrJob(const OcrJob &) = delete;
    OcrJob &operator=(const OcrJob &) = delete;
};

// The job of the run in progress (process-wide; not cleared after a run).
OcrJob *currentJob();
void setCurrentJob(OcrJob *job);
