// Parsing of nvocr's command line.
#include "cli/cli_options.h"

#include <cstdio>
#include <cstring>

namespace {

// Engine options that take a value and are passed on unchanged.
constexpr const char *ENGINE_VALUE_OPTIONS = "Ccdeflmnopsvx";

// Reads the four numbers straight into the options, so a failed parse can leave some of them
// already overwritten; the region fields count only once the caller has set hasRegion. Negative
// and zero numbers pass, as only the form of the text is tested.
bool parseRegion(const char *text, CliOptions &o)
{
    // Catches anything after the fourth number: "1,2,3,4" converts four items and is accepted,
    // "1,2,3,4x" converts five and "1,2,3" three, and both are refused. A trailing blank counts
    // too, because %c does not skip white space.
    char tail = 0;
    return std::sscanf(text, "%d,%d,%d,%d%c", &o.regionX, &o.regionY, &o.regionWidth, &o.regionHeight, &tail)
           == 4;
}

} // namespace

// Returns a string literal, which lives for the whole run and must not be freed.
const char *cliUsage()
{
    return "Usage: nvocr [options] FILE...\n"
           "Recognises printed text and linear barcodes in image files (PNG, JPEG, TIFF, BMP, GIF,\n"
           "PNM, ...) and prints the text on standard output.\n"
           "\n"
           "  --barcodes          print only the barcode contents, one per line\n"
           "  --region X,Y,W,H    recognise only this rectangle of the first image\n"
           "  --raw               print the engine's text unchanged: unknown glyphs stay as\n"
           "                      \"#&*!@\", barcodes as [BARCODESTART...[BARCODEEND\n"
           "  --debug-image OUT.png  write the binarised page with glyph boxes and text lines\n"
           "  -f NAME             output encoding: UTF8 (default), ISO8859_1, TeX, HTML, XML,\n"
           "                      SGML, ASCII (XML adds a box record per glyph)\n"
           "  -l N                grey threshold 1..255 (default: automatic)\n"
           "  -d N                largest dust size in pixels (default: automatic)\n"
           "  -s N                word-gap width in pixels (default: measured on the page)\n"
           "  -m N                mode bits (OR of several -m): 2 use the pattern database,\n"
           "                      4 cut the page into blocks (columns) first, 8 keep unknown\n"
           "                      glyphs unknown, 16 no trial cuts, 32 no context correction,\n"
           "                      128 learn unknown glyphs (asks on standard input), 256 no\n"
           "                      rule-based recognition in the first pass\n"
           "  -n 1                numbers only: digits and punctuation; letters come out as\n"
           "                      look-alike digits (o as 0) or unknown\n"
           "  -C CHARS            accept only these characters (ranges like 0-9; \\- and \\\\)\n"
           "  -p DIR/             pattern database directory (default ./db/)\n"
           "  -x FILE             write progress lines to FILE (- for standard output)\n"
           "  -v N                non-zero: warnings on standard error (skipped pattern entries)\n"
           "  --help              this text\n"
           "  --version           the version\n";
}

// Walks the arguments once from left to right, so options and file names may be mixed. The first
// error ends the walk with the options only partly filled, so callers must test error before using
// them. Help and version merely set flags, and a bad argument after them is still reported.
CliParse parseCliOptions(int argc, const char *const *argv)
{
    CliParse parse;
    CliOptions &o = parse.options;
    bool formatGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // Steps i onto the value, so the loop's own increment then moves past it; call it once per
        // option. The next argument is taken whatever it looks like, even with a leading dash,
        // which lets "-x -" work.
        auto value = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            o.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            o.version = true;
        } else if (std::strcmp(arg, "--barcodes") == 0) {
            o.barcodes = true;
        } else if (std::strcmp(arg, "--raw") == 0) {
            o.raw = true;
        } else if (std::strcmp(arg, "--region") == 0) {
            const char *v = value();
            if (!v || !parseRegion(v, o)) {
                parse.error = "--region needs X,Y,W,H";
                return parse;
            }
            o.hasRegion = true;
        } else if (std::strcmp(arg, "--debug-image") == 0) {
            const char *v = value();
            if (!v) {
                parse.error = "--debug-image needs a file name";
                return parse;
            }
            o.debugImage = v;
        } else if (arg[0] == '-' && arg[1] != '\0' && arg[2] == '\0'
                   && std::strchr(ENGINE_VALUE_OPTIONS, arg[1])) {
            const char *v = value();
            if (!v) {
                parse.error = std::string("option ") + arg + " needs a value";
                return parse;
            }
            if (arg[1] == 'f') formatGiven = true;
            // Option and value stay separate entries in the order given, and repeats are kept: "-m
            // 2 -m 4" adds four entries.
            o.engineArgs.push_back(arg);
            o.engineArgs.push_back(v);
        } else if (arg[0] == '-' && arg[1] != '\0') {
            parse.error = std::string("unknown option ") + arg;
            return parse;
        } else {
            // A lone "-" also ends up here as a file name.
            o.files.push_back(arg);
        }
    }
    if (!formatGiven) {
        // Both inserts go to the front, so the value must go in before its option: "-l 128"
        // becomes "-f", "UTF8", "-l", "128".
        o.engineArgs.insert(o.engineArgs.begin(), "UTF8");
        o.engineArgs.insert(o.engineArgs.begin(), "-f");
    }
    return parse;
}
