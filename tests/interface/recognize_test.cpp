// The exported calls end to end on real image files, and the engine driver on bad pages.
#include "engine/driver.h"
#include "nvocr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string DATA = std::string(NVOCR_SOURCE_DIR) + "/tests/data/";
const std::string SAMPLE = std::string(NVOCR_SOURCE_DIR) + "/samples/sample.png";

// Takes ownership of a returned text.
std::string take(const char *text)
{
    // The text is copied before the library's buffer is freed. A null result becomes "(null)", so
    // it shows up as a failed comparison instead of a crash.
    std::string s = text ? text : "(null)";
    std::free(const_cast<char *>(text));
    return s;
}

std::string readFile(const std::string &path)
{
    // A file that cannot be opened reads as an empty string, so callers that need content check
    // the size themselves.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string &path, const std::string &bytes)
{
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next library call opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder, removed with its files afterwards.
struct ScratchDir {
    std::string path;

    ScratchDir()
    {
        // mkdtemp replaces the X characters in place, which is why the pattern is a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/nvocr-test-XXXXXX";
        path = mkdtemp(pattern);
    }

    ~ScratchDir() { std::system(("rm -rf '" + path + "'").c_str()); }

    std::string file(const std::string &name) const { return path + "/" + name; }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        DIR *d = opendir(path.c_str());
        while (dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
        return names;
    }
};

// Width and height from a PNG's IHDR chunk.
std::pair<int, int> pngSize(const std::string &path)
{
    // The 8-byte signature, the 4-byte chunk length and the 4-byte chunk type come first, so the
    // width is at byte 16 and the height at byte 20, both with the high byte first. The casts to
    // unsigned char keep bytes from 0x80 up from being sign-extended into the higher bits.
    std::string b = readFile(path);
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16)
               | (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// Counts matches that do not overlap, since each search starts behind the previous match. The
// searched text must not be empty, or the position would never advance.
size_t occurrences(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

TEST(ExportedCalls, ErrorTexts)
{
    // The text calls report a failure in the returned string, while the barcode calls return an
    // empty one. OCRpart with a null name gives the load error, not the "No input image" of OCR.
    EXPECT_EQ(take(OCR(nullptr, -1)), "#ERROR: No input image");
    EXPECT_EQ(take(OCRBarCodes(nullptr, -1)), "");
    EXPECT_EQ(take(OCR("/nonexistent/page.png", -1)), "#ERROR: Failed to load image");
    EXPECT_EQ(take(OCRBarCodes("/nonexistent/page.png", -1)), "");
    EXPECT_EQ(take(OCRpart(nullptr, -1, 0, 0, 1, 1)), "#ERROR: Failed to load image");
    EXPECT_EQ(take(OCRpartBarCodes("/nonexistent/page.png", -1, 0, 0, 1, 1)), "");
}

TEST(ExportedCalls, RectangleChecks)
{
    // The limits are taken from the sample file itself, so the cases below stay on the edges if
    // the sample is replaced.
    const auto [W, H] = pngSize(SAMPLE);
    ASSERT_GT(W, 2);

    // A start must lie in 0 to W - 1, and the width must not pass the right edge. With startX 1 at
    // most W - 1 columns are left, so asking for W is one too many; the height follows the same
    // rule. The rectangle at (W - 1, H - 1) of size 1 x 1 is the last one that fits.
    struct Case {
        int x, y, w, h;
        const char *expected; // nullptr: no error
    } cases[] = {
        {-1, 0, 1, 1, "#ERROR: Invalid startX"},
        {W, 0, 1, 1, "#ERROR: Invalid startX"},
        {0, -1, 1, 1, "#ERROR: Invalid startY"},
        {0, H, 1, 1, "#ERROR: Invalid startY"},
        {1, 0, W, 1, "#ERROR: Invalid width"}, // W - startX + 1
        {0, 0, -1, 1, "#ERROR: Invalid width"},
        {0, 1, 1, H, "#ERROR: Invalid height"},
        {0, 0, 1, -1, "#ERROR: Invalid height"},
        {W - 1, H - 1, 1, 1, nullptr},
        {0, 0, 0, 5, ""}, // an empty rectangle gives the empty text
        {0, 0, 5, 0, ""},
    };

    for (const Case &c : cases) {
        std::string text = take(OCRpart(SAMPLE.c_str(), -1, c.x, c.y, c.w, c.h));
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.w) + ","
                     + std::to_string(c.h));
        // rfind with position 0 can match just at the start of the text, so it serves as a test
        // for the prefix. Where no error is expected the recognised text itself is left open.
        if (c.expected)
            EXPECT_EQ(text, c.expected);
        else
            EXPECT_NE(text.rfind("#ERROR: ", 0), 0u) << text;
        // The barcode call must not return an error text for any of these rectangles, the invalid
        // ones included.
        EXPECT_EQ(take(OCRpartBarCodes(SAMPLE.c_str(), -1, c.x, c.y, c.w, c.h)).rfind("#ERROR", 0),
                  std::string::npos);
    }
}

TEST(ExportedCalls, DamagedFilesAreRefusedBeforeTheImageLibrary)
{
    ScratchDir dir;
    // The header is 13 bytes and the pixels 1200, so the cuts below leave 121, 606 and 1212 of
    // 1213 bytes; the last lacks a single pixel.
    std::string pgm = "P5\n40 30\n255\n" + std::string(40 * 30, '\x80');
    std::string ppm = "P6\n40 30\n255\n" + std::string(3 * 40 * 30, '\x80');
    std::string png = readFile(DATA + "text-line.png");
    // Ensures that the cut to 30 bytes below really shortens the file, and that a missing fixture,
    // read as empty, stops the test here.
    ASSERT_GT(png.size(), 60u);

    // In "wrapped.pgm" the area 65536 * 65537 is 65536 when cut to 32 bits, fewer than the 300000
    // bytes present, so a check on the wrapped area would accept the file. The explicit length 6
    // of the last entry is needed because its bytes include a zero, where a plain literal would
    // end.
    struct Case {
        std::string name, bytes;
    } cases[] = {
        {"cut10.pgm", pgm.substr(0, pgm.size() / 10)},
        {"cut50.pgm", pgm.substr(0, pgm.size() / 2)},
        {"cut99.pgm", pgm.substr(0, pgm.size() - 1)},
        {"cut30.ppm", ppm.substr(0, ppm.size() * 3 / 10)},
        {"cut90.pnm", ppm.substr(0, ppm.size() * 9 / 10)},
        {"newline.pgm", "\n"},
        {"huge.ppm", "P6\n30000 30000\n255\n"},
        {"cut.png", png.substr(0, 30)},
        {"wrapped.pgm", "P5\n65536 65537\n255\n" + std::string(300000, '\0')},
        // Read by their content under another name: DevIL aborts on the first and loops for
        // ever on the second (a skipped JPEG segment whose length ends the file).
        {"cut50.xyz", pgm.substr(0, pgm.size() / 2)},
        {"app-length-at-end.jpg", std::string("\xFF\xD8\xFF\xE4\x00\x10", 6)},
    };

    for (const Case &c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        EXPECT_EQ(take(OCR(dir.file(c.name).c_str(), -1)), "#ERROR: Failed to read image") << c.name;
        EXPECT_EQ(take(OCRBarCodes(dir.file(c.name).c_str(), -1)), "") << c.name;
    }
    // The same files under an image type the caller names (IL_PNM, IL_JPG).
    EXPECT_EQ(take(OCR(dir.file("cut50.xyz").c_str(), 0x042B)), "#ERROR: Failed to read image");
    // Both calls reuse files that the loop above wrote, so they have to come after it.
    EXPECT_EQ(take(OCR(dir.file("app-length-at-end.jpg").c_str(), 0x0425)), "#ERROR: Failed to read image");
}

TEST(ExportedCalls, MultiPageFilesAreJoinedWithTheSeparator)
{
    // DevIL counts the images after the current one, so a two-page file must not look like one.
    struct Case {
        const char *file;
        size_t pages;
    } cases[] = {{"two-pages.tif", 2}, {"three-pages.tif", 3}, {"text-line.png", 1}};

    // Separators stand between pages, so three pages give two of them and a single page none.
    for (const Case &c : cases) {
        std::string text = take(OCR((DATA + c.file).c_str(), -1));
        EXPECT_EQ(occurrences(text, "\r\n* * *\r\n"), c.pages - 1) << c.file << ": " << text;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << c.file;
    }
}

TEST(ExportedCalls, SixteenBitPngGivesAnErrorText)
{
    // Either error text will do: the test fixes that the call returns with the error prefix, not
    // which step refuses the page.
    std::string text = take(OCR((DATA + "gray16.png").c_str(), -1));
    EXPECT_EQ(text.rfind("#ERROR: ", 0), 0u) << text;
}

// A 1-bit (colour-index) BMP of the given width, one row tall, with only the first four bytes
// of its row present (DevIL loads it anyway).
std::string oneRowPaletteBmp(uint32_t width)
{
    // Writes a number with its low byte first, as BMP fields need: word(62, 4) gives the bytes 3E
    // 00 00 00.
    auto word = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return out;
    };
    // The explicit length keeps the zero bytes, at which a string built from the bare literal
    // would stop.
    const std::string palette("\0\0\0\0\xFF\xFF\xFF\0", 8);
    const std::string data("\xFF\0\xFF\0", 4);
    // The file header of 14 bytes, the info header of 40 and a palette of two 4-byte entries put
    // the pixel data at byte 62. The field order in the return expression must keep to these
    // sizes, or the offset would point elsewhere.
    const uint32_t offset = 14 + 40 + 8;
    return "BM" + word(offset + 4, 4) + word(0, 4) + word(offset, 4) + word(40, 4) + word(width, 4)
           + word(1, 4) + word(1, 2) + word(1, 2) + word(0, 4) + word(4, 4) + word(3780, 4) + word(3780, 4)
           + word(2, 4) + word(2, 4) + palette + data;
}

TEST(ExportedCalls, RectangleOfAPaletteImageTooWideForJpeg)
{
    // A cropped colour-index image cannot be saved as PNM, so the rectangle calls re-encode the
    // whole image as JPEG; libjpeg would end the process on a side over 65500 pixels.
    ScratchDir dir;
    // 65501 is the first width over the limit and 65500 the last one within it, so the pair fixes
    // the exact edge. The requested rectangle is 1 x 1 in both, which shows that the size of the
    // whole image decides.
    writeFile(dir.file("wide.bmp"), oneRowPaletteBmp(65501));
    writeFile(dir.file("widest.bmp"), oneRowPaletteBmp(65500));
    EXPECT_EQ(take(OCRpart(dir.file("wide.bmp").c_str(), -1, 0, 0, 1, 1)),
              "#ERROR: Image processing error [3]. ");
    EXPECT_EQ(take(OCRpartBarCodes(dir.file("wide.bmp").c_str(), -1, 0, 0, 1, 1)), "");
    EXPECT_EQ(take(OCRpart(dir.file("widest.bmp").c_str(), -1, 0, 0, 1, 1)).rfind("#ERROR", 0),
              std::string::npos);
}

// Turns each pair of hex digits into one byte, so "2c" becomes 0x2C. A single digit left at the
// end is dropped, and std::stoi throws when a pair does not start with a hex digit.
std::string fromHex(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(ExportedCalls, ColourIndicesPastThePaletteAreRefused)
{
    // An 8 x 4 GIF whose rows use colour indices 0, 1 and 3 with a colour table of four
    // entries, and the same with the table cut to two: DevIL would read past its palette.
    const std::string image = "2c00000000080004000008120001081c287080c1830603285ca89020c180003b";
    const std::string good = fromHex("47494638376108000400810000000000ffffff8080803c3c3c" + image);
    const std::string cut = fromHex("47494638376108000400800000000000ffffff" + image);
    ScratchDir dir;
    writeFile(dir.file("good.gif"), good);
    writeFile(dir.file("cut.gif"), cut);
    // The undamaged file must be read, which ties the refusal of the other one to its shorter
    // colour table, as both end in the same image data.
    EXPECT_EQ(take(OCR(dir.file("good.gif").c_str(), -1)).rfind("#ERROR", 0), std::string::npos);
    EXPECT_EQ(take(OCR(dir.file("cut.gif").c_str(), -1)), "#ERROR: Failed to read image");
    EXPECT_EQ(take(OCRpart(dir.file("cut.gif").c_str(), -1, 0, 0, 2, 2)), "#ERROR: Failed to read image");
    EXPECT_EQ(take(OCRBarCodes(dir.file("cut.gif").c_str(), -1)), "");
}

TEST(ExportedCalls, NothingIsLeftInTheTemporaryDirectory)
{
    ScratchDir dir;
    // The value is copied because setenv may invalidate what getenv returned. Afterwards the old
    // pointer serves just to tell a variable that was unset from one that was empty, so that the
    // right state is restored.
    const char *old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", dir.path.c_str(), 1);
    take(OCR(SAMPLE.c_str(), -1));
    take(OCRpart(SAMPLE.c_str(), -1, 0, 0, 50, 50));
    take(OCR((DATA + "two-pages.tif").c_str(), -1));
    // This page ends in an error text, so the failing path has to clean up after itself as well.
    take(OCR((DATA + "gray16.png").c_str(), -1));
    EXPECT_TRUE(dir.entries().empty());
    setenv("TMPDIR", (dir.path + "/missing").c_str(), 1);
    EXPECT_EQ(take(OCR(SAMPLE.c_str(), -1)), "#ERROR: Cannot create a temporary directory");
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(EngineDriver, BadPagesGiveAReadFailure)
{
    ScratchDir dir;

    // Each entry fails for its own reason: 5 of 16 pixels present, a maxval over 255, an unknown
    // magic, no bytes, an area that wraps to 65536 in 32 bits and so matches the data length, and
    // a PCX name with zeros as content.
    struct Case {
        std::string name, bytes;
    } cases[] = {
        {"short.pnm", "P5\n4 4\n255\n" + std::string(5, 'x')},
        {"maxval.pnm", "P5\n2 2\n256\n" + std::string(4, 'x')},
        {"p7.pnm", "P7\n2 2\n255\n" + std::string(4, 'x')},
        {"empty.pnm", ""},
        {"wrapped.pnm", "P5\n65536 65537\n255\n" + std::string(65536, 'x')},
        {"bad.pcx", std::string(128, '\0')},
    };

    for (const Case &c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        std::string path = dir.file(c.name);
        // The vector is laid out like a program's arguments: the first entry takes the place of
        // the program name, and the count passed on includes it. The path string is a named
        // variable because the vector stores a bare pointer into it.
        const char *vector[] = {"", "-v", "0", "-c", "####", path.c_str()};
        EngineRun run = runEngine(6, vector);
        EXPECT_EQ(run.status, EngineStatus::ReadFailed) << c.name;
    }
    // Kept in a variable for the same reason: the c_str() of a temporary would dangle once the
    // array is initialised.
    const std::string missingPath = dir.file("missing.pnm");
    const char *missing[] = {"", missingPath.c_str()};
    EXPECT_EQ(runEngine(2, missing).status, EngineStatus::ReadFailed);
    const char *help[] = {"", "--help"};
    EXPECT_EQ(runEngine(2, help).status, EngineStatus::Help);
}

// A 60 x 40 white page with one black bar, 4 x 20 pixels.
std::string barPage()
{
    // The header "P5\n60 40\n255\n" is 13 bytes long, so pixel (x, y) lies at 13 + y * 60 + x; the
    // bar's first pixel (10, 10) is byte 623. A change to the header text must change the 13 too.
    std::string page = "P5\n60 40\n255\n" + std::string(60 * 40, '\xff');
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 14; ++x)
            page[13 + y * 60 + x] = 0;
    return page;
}

TEST(EngineDriver, ProgressLinesInAFile)
{
    ScratchDir dir;
    writeFile(dir.file("page.pnm"), barPage());
    std::string log = dir.file("progress.log"), path = dir.file("page.pnm");
    const char *vector[] = {"", "-x", log.c_str(), path.c_str()};
    ASSERT_EQ(runEngine(4, vector).status, EngineStatus::Done);
    // The progress stream outlives the run that opened it. A second run with an empty -x name lets
    // go of it, so the log is complete before it is read.
    const char *close[] = {"", "-x", "", path.c_str()};
    runEngine(4, close);
    std::string lines = readFile(log);
    std::vector<int> stages;
    int stage = 0, pass = 0, used = 0;
    // %n stores how many characters were consumed and is not counted in the result, so 2 means
    // that both numbers were read and used is valid for the next step. At the end of the text
    // sscanf returns EOF and the loop ends. Stages are kept when their pass is 0; lines for other
    // passes are skipped.
    for (const char *p = lines.c_str(); std::sscanf(p, " %d %d\n%n", &stage, &pass, &used) == 2; p += used)
        if (pass == 0) stages.push_back(stage);
    EXPECT_EQ(stages, (std::vector<int>{0, 5, 8, 10, 12, 20, 30, 60, 70, 80, 90, 100}));
    EXPECT_EQ(lines.find('\r'), std::string::npos);
}

// "-x -" writes to standard output with carriage returns; a later -x forgets the stream
// without closing the host's standard output.
TEST(EngineDriver, ProgressOnStandardOutputIsForgottenNotClosed)
{
    ScratchDir dir;
    writeFile(dir.file("page.pnm"), barPage());
    const std::string path = dir.file("page.pnm"), log = dir.file("progress.log");
    const char *toStdout[] = {"", "-x", "-", path.c_str()};
    // The capture has to start before the first run and cover the second, because that second run
    // is the one that drops the standard output stream.
    testing::internal::CaptureStdout();
    runEngine(4, toStdout);
    const char *toFile[] = {"", "-x", log.c_str(), path.c_str()};
    runEngine(4, toFile);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" 100   0\r"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), std::string::npos) << out;
    // The flush checks the C stream and the fcntl call the descriptor under it; if the engine had
    // closed standard output, these would fail.
    EXPECT_NE(std::fflush(stdout), EOF);
    EXPECT_NE(fcntl(STDOUT_FILENO, F_GETFD), -1);
    // A last run gives up the log as well, before the scratch folder that holds it is removed.
    const char *close[] = {"", "-x", "", path.c_str()};
    runEngine(4, close);
}

} // namespace
