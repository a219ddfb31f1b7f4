// The recognition paths behind the exported calls and the command-line program: load an
// image file with DevIL, save it (or a rectangle of it) as PNM in a private temporary
// directory, run the engine on it, and post-process the text.
#pragma once

#include "engine/driver.h"

#include <string>
#include <vector>

struct RecognizeOptions {
    std::vector<std::string> engineArgs; // placed before the file name in the engine's vector
    bool raw = false;                    // keep the unknown-glyph marks and barcode markers
    JobInspector inspect;                // called with each page's job after the pipeline
};

struct Recognition {
    std::string text;    // the text, or a message beginning with "#ERROR: "
    bool failed = false; // true when text is such a message
};

// All pages of the file (multi-image files joined by "\r\n* * *\r\n"). imageType -1 lets
// DevIL detect the format from the name.
Recognition recognizeFile(const char *path, int imageType, const RecognizeOptions &options = {});
// One rectangle of the first image.
Recognition recognizeFileRegion(const char *path, int imageType, int startX, int startY, int width,
                                int height, const RecognizeOptions &options = {});
// Runs the engine on a PNM or PCX file with the library's fixed argument vector (plus the
// options' extra arguments); unknown-glyph marks become spaces unless options.raw.
Recognition runEngineOnFile(const std::string &fileName, const RecognizeOptions &options = {});
