// The command line of nvocr: our own options and the engine options passed on.
#pragma once

#include <string>
#include <vector>

struct CliOptions {
    bool help = false;
    bool version = false;
    bool barcodes = false;
    bool raw = false;
    bool hasRegion = false;
    int regionX = 0, regionY = 0, regionWidth = 0, regionHeight = 0;
    std::string debugImage;              // --debug-image OUT.png
    std::vector<std::string> engineArgs; // passed to the engine before the file name
    std::vector<std::string> files;
};

struct CliParse {
    CliOptions options;
    std::string error; // non-empty: a usage error
};

CliParse parseCliOptions(int argc, const char *const *argv);
const char *cliUsage();
