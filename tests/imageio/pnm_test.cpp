// Reading of the six anymap formats, the refused names, files the reader must refuse without
// ending the process, and the PBM writer (bit packing, padding, round trip).
#include "core/engine_error.h"
#include "imageio/pnm.h"
#include "imageio/temp_dir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Grey pixels from ASCII art rows: '#' is 0 (black), '.' is 255 (white).
Pixels pixelsFromArt(const std::vector<std::string> &rows)
{
    Pixels pixels;
    for (const std::string &row : rows)
        for (char c : row)
            pixels.push_back(c == '#' ? 0 : 255);
    return pixels;
}

// One readable file and what the reader must return for it. The name becomes the suffix of the
// generated test, so it must be unique in the table and made of letters and digits.
struct GoodFile {
    const char *name;
    std::string bytes;
    int width;
    int height;
    Pixels pixels;
};

class PnmGoodFileTest : public ::testing::TestWithParam<GoodFile> {};

TEST_P(PnmGoodFileTest, ReadsThePixels)
{
    const GoodFile &c = GetParam();
    TempDir dir;
    // The path string is a temporary that lives until the full expression ends, so its c_str()
    // stays valid for the whole call.
    const OwnedImage owned = readPnmImage(dir.write("page.pnm", c.bytes).c_str());
    EXPECT_EQ(owned.image.width, c.width);
    EXPECT_EQ(owned.image.height, c.height);
    // One byte per pixel is expected for the colour formats too, because P3 and P6 samples are
    // averaged down to grey.
    EXPECT_EQ(owned.image.bytesPerPixel, 1);
    EXPECT_EQ(pixelsOf(owned), c.pixels);
}

// P2 samples are scaled by v * 255 / maxval in whole numbers, so 50 of 100 gives 127, and the
// result keeps its low byte, so 510 becomes 254. P5 and P3 samples stay unscaled, as the maxval 15
// rows show. Colour is a truncated average: (3 + 6 + 10) / 3 = 6 and (255 + 255 + 254) / 3 = 254.
// In the bitmap formats 1 is black. A P4 row of width 10 takes two bytes, of which the low six
// bits of the second are padding; the first row sets them to 1 to show that they are ignored.
const GoodFile GOOD_FILES[] = {
    {"P5ItemsOnOwnLines",
     "P5\n3\n2\n255\n" + bytesOf({0, 10, 20, 30, 40, 250}),
     3,
     2,
     {0, 10, 20, 30, 40, 250}},
    {"P5CommentLine",
     "P5\n# made by hand\n3 2\n255\n" + bytesOf({0, 10, 20, 30, 40, 250}),
     3,
     2,
     {0, 10, 20, 30, 40, 250}},
    {"P5CommentBetweenNumbers",
     "P5 3\n#w h\n2 #max\n255\n" + bytesOf({1, 2, 3, 4, 5, 6}),
     3,
     2,
     {1, 2, 3, 4, 5, 6}},
    {"P5Maxval15Unscaled", "P5 3 1 15\n" + bytesOf({0, 7, 15}), 3, 1, {0, 7, 15}},
    {"P5DataByteIsWhiteSpace", "P5 2 1 255\n" + bytesOf({' ', '\n'}), 2, 1, {' ', '\n'}},
    {"P2Maxval100", "P2 3 1 100\n50 100 0\n", 3, 1, {127, 255, 0}},
    {"P2LowByteAboveMaxval", "P2 1 1 1\n2\n", 1, 1, {254}}, // 2 * 255 / 1 = 510
    {"P2CommentsBetweenSamples", "P2 2 1 255\n10 # first\n20\n", 2, 1, {10, 20}},
    {"P1RunTogether", "P1\n3 2\n010110", 3, 2, {255, 0, 255, 0, 0, 255}},
    {"P1AnyOtherDigitIsBlack", "P1 3 1\n0 9 1", 3, 1, {255, 0, 0}},
    {"P3AverageUnscaled", "P3 2 1 15\n15 15 15 3 6 10\n", 2, 1, {15, 6}},
    {"P6RedIs85", "P6 3 1 255\n" + bytesOf({255, 0, 0, 0, 0, 0, 255, 255, 254}), 3, 1, {85, 0, 254}},
    {"P4Width10Padding", "P4 10 2\n" + bytesOf({0b10000000, 0b01111111, 0b00000001, 0b11000000}), 10, 2,
     pixelsFromArt({"#........#", ".......###"})},
    {"P4Width1", "P4 1 3\n" + bytesOf({0x80, 0x7F, 0xFF}), 1, 3, {0, 255, 0}},
    {"EmptyWidth", "P5 0 3 255\n", 0, 3, {}},
    {"EmptyBitmap", "P4 0 0\n", 0, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Formats, PnmGoodFileTest, ::testing::ValuesIn(GOOD_FILES),
                         [](const auto &info) { return std::string(info.param.name); });

// A name of "-" stands for standard input, so the test points the process's own stdin at a fixture
// before it calls the reader.
TEST(PnmReader, DashReadsStandardInput)
{
    TempDir dir;
    const std::string path = dir.write("stdin.pgm", "P5 2 1 255\n" + bytesOf({9, 200}));
    // freopen closes the old stream even when it fails, so the test must stop here rather than
    // read from a dead stdin.
    ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
    const OwnedImage owned = readPnmImage("-");
    EXPECT_EQ(pixelsOf(owned), (Pixels{9, 200}));
}

// The 17 endings are refused only when their first occurrence ends the name (case-sensitive).
TEST(PnmReader, RefusedNameEndings)
{
    struct NameCase {
        const char *name;
        bool refused;
    };

    // In "page.png.png" the first ".png" is at index 4 and does not end the name, so the file is
    // read; "page.png.pgm" passes for the same reason. "page.PNG" differs in case, and ".tif" is
    // accepted although ".tiff" is refused.
    const NameCase cases[] = {
        {"page.png", true},      {"page.pgm.gz", true}, {"page.ppm.bz2", true}, {"page.jpeg", true},
        {"page.eps", true},      {"page.fig", true},    {"page.tiff", true},    {"page.png.pgm", false},
        {"page.png.png", false}, {"page.PNG", false},   {"page.pgm", false},    {"page.tif", false},
    };
    TempDir dir;
    for (const NameCase &c : cases) {
        // The same valid one-pixel P5 content goes under each name, so a refusal can come from the
        // name alone.
        const std::string path = dir.write(c.name, "P5 1 1 255\n" + bytesOf({42}));
        if (c.refused) {
            EXPECT_THROW(readPnmImage(path.c_str()), EngineError) << c.name;
        } else {
            EXPECT_EQ(pixelsOf(readPnmImage(path.c_str())), Pixels{42}) << c.name;
        }
    }
}

// One unreadable file. As in the table of good files, the name becomes a test name and must stay
// unique and free of punctuation.
struct BadFile {
    const char *name;
    std::string bytes;
    const char *cause; // a text the error message contains
};

class PnmBadFileTest : public ::testing::TestWithParam<BadFile> {};

// Each bad file throws EngineError; the test process goes on living.
TEST_P(PnmBadFileTest, ThrowsEngineError)
{
    const BadFile &c = GetParam();
    TempDir dir;
    const std::string path = dir.write("bad.pnm", c.bytes);
    // A try block is used instead of EXPECT_THROW because the failure kind and the message must be
    // looked at too. ADD_FAILURE does not throw, so a missing error is recorded and the test ends
    // normally.
    try {
        readPnmImage(path.c_str());
        ADD_FAILURE() << "no error";
    } catch (const EngineError &error) {
        EXPECT_EQ(error.failure(), EngineFailure::ReadFailed);
        EXPECT_NE(std::string(error.what()).find(c.cause), std::string::npos) << error.what();
    }
}

// The size limits are tested on both sides. 46341 * 46341 = 2147488281 is just over 2^31 - 1, and
// 3 * 715827883 = 2^31 + 1. 65536 * 65537 is 2^32 + 65536, which wraps to 65536 in 32 bits; the
// file holds exactly that many bytes, so a check on the wrapped product would let it through. The
// truncated files each lack one byte: P4 at width 10 needs 2 * 2 = 4 and has 3. A P2 sample must
// be followed by white space, so "7" at the end of the file is refused.
const BadFile BAD_FILES[] = {
    {"EmptyFile", "", "magic"},
    {"P7", "P7 1 1 255\n", "bad magic"},
    {"NotP", "Q5 1 1 255\n", "bad magic"},
    {"TruncatedP5", "P5 3 2 255\n" + bytesOf({1, 2, 3, 4, 5}), "pixel data"},
    {"TruncatedP4", "P4 10 2\n" + bytesOf({0, 0, 0}), "pixel data"},
    {"TruncatedP6", "P6 2 1 255\n" + bytesOf({1, 2, 3, 4, 5}), "pixel data"},
    {"Maxval256", "P5 1 1 256\n" + bytesOf({0}), "maxval"},
    {"Maxval0255ThenNoSample", "P2 1 1 0255\n", "last sample"}, // maxval 255 passes
    {"P2Maxval0", "P2 1 1 0\n5\n", "maxval"},
    {"HeaderEnds", "P5 3 2", "header"},
    {"BadHeaderChar", "P5 3x 2 255\n", "bad character in PNM header"},
    {"NegativeLooking", "P5 -3 2 255\n", "bad character in PNM header"},
    {"CommentNotEnded", "P5 3 2 # no line feed", "comment"},
    {"WidthBeyond31Bits", "P5 2147483648 1 255\n", "width does not fit 31 bits"},
    {"HugeHeight", "P5 1 99999999999999999999 255\n", "height does not fit 31 bits"},
    {"Wrapped65536x65537", "P5 65536 65537 255\n" + std::string(65536, 'x'), "too large"},
    {"AreaJustOutside", "P5 46341 46341 255\n", "too large"},
    {"P6AreaJustOutside", "P6 715827883 1 255\n", "too large"},
    {"P6AreaJustInside", "P6 715827882 1 255\n", "pixel data"}, // 3 * w = 2^31 - 2: allowed
    {"P2SampleBeyond31Bits", "P2 1 1 255\n2147483648\n", "sample does not fit 31 bits"},
    {"P2BadSample", "P2 2 1 255\n10 x\n", "bad character in PNM sample"},
    {"P2LastSampleNotEnded", "P2 1 1 255\n7", "last sample"},
    {"P2TooFewSamples", "P2 3 1 255\n1 2\n", "last sample"},
    {"P3TooFewSamples", "P3 1 1 255\n1 2\n", "last sample"},
    {"P1BadChar", "P1 2 1\n0x", "bad character in PNM bitmap"},
    {"P1TooFewPixels", "P1 2 2\n010", "last pixel"},
};

INSTANTIATE_TEST_SUITE_P(Refused, PnmBadFileTest, ::testing::ValuesIn(BAD_FILES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PnmReader, MissingFileThrows)
{
    TempDir dir;
    // pathOf builds the name without creating the file, so the open itself has to fail.
    EXPECT_THROW(readPnmImage(dir.pathOf("absent.pgm").c_str()), EngineError);
}

// The header parser stops right after the one white-space character ending the last number.
TEST(PnmHeader, ConsumesOneWhiteSpaceAfterTheLastNumber)
{
    TempDir dir;
    const std::string path = dir.write("h.pgm", "P5\n7 #c\n 5\n255\n\nrest");
    std::FILE *file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const PnmHeader header = readPnmHeader(file);
    EXPECT_EQ(header.format, 5);
    EXPECT_EQ(header.width, 7);
    EXPECT_EQ(header.height, 5);
    EXPECT_EQ(header.maxval, 255);
    // The header takes 3 bytes for "P5\n", 5 for "7 #c\n", 3 for " 5\n" and 4 for "255\n", 15 in
    // all. The second line feed must remain unread, since in a binary format it would already be
    // pixel data.
    EXPECT_EQ(std::ftell(file), 15);
    std::fclose(file);
}

TEST(PbmWriter, ThresholdAndPadding)
{
    struct WriteCase {
        const char *name;
        int width;
        int height;
        int bytesPerPixel;
        Pixels pixels;
        std::string expected;
    };

    // A pixel up to 127 sets its bit (black) and one from 128 leaves it clear, so {127, 128} packs
    // to 10000000 = 0x80. Bits fill from the high end and each row starts a new byte: ten black
    // pixels give 0xFF 0xC0, with six zero bits of padding. A width of 0 writes the header and
    // nothing after it.
    const WriteCase cases[] = {
        {"127BlackAnd128White", 2, 1, 1, {127, 128}, "P4\n2 1\n" + bytesOf({0x80})},
        {"Width10TwoBytesPerRow", 10, 2, 1, Pixels(20, 0), "P4\n10 2\n" + bytesOf({0xFF, 0xC0, 0xFF, 0xC0})},
        {"ThreeBytesPerPixelAverage",
         2,
         2,
         3,
         {127, 127, 128, 128, 128, 128, 0, 0, 0, 255, 255, 255}, // averages 127, 128, 0, 255
         "P4\n2 2\n" + bytesOf({0x80, 0x80})},
        {"Width1", 1, 3, 1, {0, 255, 0}, "P4\n1 3\n" + bytesOf({0x80, 0x00, 0x80})},
        {"Empty", 0, 2, 1, {}, "P4\n0 2\n"},
    };
    TempDir dir;
    for (const WriteCase &c : cases) {
        // GrayImage is given a pointer to writable pixels, so the const table entry is copied
        // first. The buffer must outlive the image that points into it.
        Pixels buffer = c.pixels;
        GrayImage image{buffer.data(), c.width, c.height, c.bytesPerPixel};
        const std::string path = dir.pathOf(std::string(c.name) + ".pbm");
        EXPECT_EQ(writePbm(path.c_str(), &image), 0) << c.name;
        EXPECT_EQ(readFileBytes(path), c.expected) << c.name;
    }
}

TEST(PbmWriter, UnwritablePathThrows)
{
    TempDir dir;
    Pixels buffer{0};
    GrayImage image{buffer.data(), 1, 1, 1};
    // The parent folders "no/such" do not exist, and the writer is expected to throw rather than
    // create them.
    EXPECT_THROW(writePbm(dir.pathOf("no/such/dir.pbm").c_str(), &image), EngineError);
}

TEST(PbmWriter, RoundTripThroughTheReader)
{
    // The art holds just 0 and 255, so the threshold loses nothing, and the width of 10 makes the
    // reader skip padding at the end of each row.
    const std::vector<std::string> art = {
        "#..#..##.#",
        ".##.#....#",
        "#########.",
    };
    const Pixels original = pixelsFromArt(art);
    // The writer gets a copy, so the final comparison does not depend on it leaving its input
    // untouched.
    Pixels buffer = original;
    GrayImage image{buffer.data(), 10, 3, 1};
    TempDir dir;
    const std::string path = dir.pathOf("round.pbm");
    writePbm(path.c_str(), &image);
    const OwnedImage owned = readPnmImage(path.c_str());
    EXPECT_EQ(owned.image.width, 10);
    EXPECT_EQ(owned.image.height, 3);
    EXPECT_EQ(pixelsOf(owned), original);
}

} // namespace
