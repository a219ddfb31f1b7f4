// Decoding of PCX files built byte by byte: 1-bit and 8-bit pixels, runs, literal bytes,
// scan-line padding, several planes, an early end of the data, and refused headers.
#include "core/engine_error.h"
#include "imageio/pcx.h"
#include "imageio/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct PcxFields {
    int manufacturer = 0x0A;
    int encoding = 1;
    int bitsPerPixel = 1;
    int xmin = 0;
    int ymin = 0;
    int xmax = 0;
    int ymax = 0;
    int planes = 1;
    int bytesPerLine = 1;
};

void putWord(std::string &bytes, size_t offset, int value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A 128-byte header, the pixel data and, for 8 bits per pixel, the 0x0C mark and a palette
// whose every entry is 0x77 (not a grey ramp, so pixels show raw indices).
std::string pcxFile(const PcxFields &f, const std::string &data)
{
    std::string bytes(128, '\0');
    bytes[0] = static_cast<char>(f.manufacturer);
    bytes[1] = 5;
    bytes[2] = static_cast<char>(f.encoding);
    bytes[3] = static_cast<char>(f.bitsPerPixel);
    putWord(bytes, 4, f.xmin);
    putWord(bytes, 6, f.ymin);
    putWord(bytes, 8, f.xmax);
    putWord(bytes, 10, f.ymax);
    bytes[65] = static_cast<char>(f.planes);
    putWord(bytes, 66, f.bytesPerLine);
    bytes += data;
    if (f.bitsPerPixel == 8) bytes += '\x0C' + std::string(768, '\x77');
    return bytes;
}

struct GoodPcx {
    const char *name;
    PcxFields fields;
    std::string data;
    int width;
    int height;
    Pixels pixels;
};

class PcxGoodFileTest : public ::testing::TestWithParam<GoodPcx> {};

TEST_P(PcxGoodFileTest, DecodesThePixels)
{
    const GoodPcx &c = GetParam();
    TempDir dir;
    const OwnedImage owned = readPcxImage(dir.write("page.pcx", pcxFile(c.fields, c.data)).c_str());
    EXPECT_EQ(owned.image.width, c.width);
    EXPECT_EQ(owned.image.height, c.height);
    EXPECT_EQ(owned.image.bytesPerPixel, 1);
    EXPECT_EQ(pixelsOf(owned), c.pixels);
}

PcxFields fields(int encoding, int bits, int width, int height, int planes, int bytesPerLine)
{
    PcxFields f;
    f.encoding = encoding;
    f.bitsPerPixel = bits;
    f.xmin = 3; // the size comes from max - min + 1
    f.ymin = 7;
    f.xmax = 3 + width - 1;
    f.ymax = 7 + height - 1;
    f.planes = planes;
    f.bytesPerLine = bytesPerLine;
    return f;
}

constexpr uint8_t S = 240; // a set bit

const GoodPcx GOOD_FILES[] = {
    {"OneBitSetIs240",
     fields(1, 1, 8, 2, 1, 1),
     bytesOf({0xA5, 0x0F}),
     8,
     2,
     {S, 0, S, 0, 0, S, 0, S, 0, 0, 0, 0, S, S, S, S}},
    {"OneBitRunOfFullBytes", fields(1, 1, 16, 1, 1, 2), bytesOf({0xC2, 0xFF}), 16, 1, Pixels(16, S)},
    // With encoding 1 a byte of 0xC0 or more is a run mark: 0xC1 0xFF is one literal 0xFF.
    {"OneBitLiteralFF", fields(1, 1, 8, 1, 1, 1), bytesOf({0xC1, 0xFF}), 8, 1, Pixels(8, S)},
    {"EightBitRawIndex", fields(1, 8, 3, 1, 1, 3), bytesOf({5, 17, 0xC1, 200}), 3, 1, {5, 17, 200}},
    {"RunC3Of55", fields(1, 8, 4, 1, 1, 4), bytesOf({0xC3, 0x55, 9}), 4, 1, {0x55, 0x55, 0x55, 9}},
    {"Encoding0LiteralC3", fields(0, 8, 2, 1, 1, 2), bytesOf({0xC3, 0x55}), 2, 1, {0xC3, 0x55}},
    // 16 bit positions per row; bits 10..15 are padding and skipped.
    {"Width10BytesPerLine2",
     fields(0, 1, 10, 2, 1, 2),
     bytesOf({0xFF, 0xC0, 0x00, 0x3F}),
     10,
     2,
     {S, S, S, S, S, S, S, S, S, S, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // A run past the scan line's end is finished there; the next line starts afresh.
    {"RunPastLineEndDropped", fields(1, 8, 2, 2, 1, 2), bytesOf({0xC3, 7, 9, 9}), 2, 2, {7, 7, 9, 9}},
    // Plane 1 ORs in 0xF0 << 1 kept to 8 bits (0xE0).
    {"OneBitTwoPlanes",
     fields(0, 1, 8, 1, 2, 1),
     bytesOf({0xF0, 0xCC}),
     8,
     1,
     {0xE0 | S, 0xE0 | S, S, S, 0xE0, 0xE0, 0, 0}},
    // At 8 bits only plane 0 contributes, also for plane shifts of 32 and more.
    {"EightBitFivePlanes",
     fields(1, 8, 2, 1, 5, 2),
     bytesOf({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}),
     2,
     1,
     {10, 20}},
    // The data ends inside row 1: the undecoded pixels stay white.
    {"EndsInsidePixelData",
     fields(1, 1, 8, 3, 1, 1),
     bytesOf({0xC1, 0xFF, 0x00}),
     8,
     3,
     {S, S, S, S, S, S, S, S, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}},
    {"EndsInsideRun",
     fields(1, 1, 8, 2, 1, 1),
     bytesOf({0x00, 0xC1}),
     8,
     2,
     {0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}},
    {"NoPlanes", fields(1, 1, 2, 1, 0, 1), "", 2, 1, {255, 255}},
};

INSTANTIATE_TEST_SUITE_P(Decoding, PcxGoodFileTest, ::testing::ValuesIn(GOOD_FILES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PcxReader, RefusedFilesThrowEngineError)
{
    struct BadPcx {
        const char *name;
        std::string bytes;
    };

    PcxFields badManufacturer = fields(1, 1, 8, 1, 1, 1);
    badManufacturer.manufacturer = 0x0B;
    PcxFields narrow = fields(1, 1, 8, 1, 1, 1);
    narrow.xmin = 5;
    narrow.xmax = 4; // width 0
    PcxFields upsideDown = fields(1, 1, 8, 1, 1, 1);
    upsideDown.ymin = 9;
    upsideDown.ymax = 3; // height -5
    PcxFields huge = fields(1, 1, 8, 1, 1, 8192);
    huge.xmin = 0;
    huge.xmax = 65535;
    huge.ymin = 0;
    huge.ymax = 65535; // 65536 x 65536 pixels
    const std::string shortPalette =
        pcxFile(fields(1, 8, 2, 1, 1, 2), bytesOf({1, 2})).substr(0, 128 + 2 + 500);
    const BadPcx cases[] = {
        {"BadManufacturer", pcxFile(badManufacturer, bytesOf({0}))},
        {"Encoding2", pcxFile(fields(2, 1, 8, 1, 1, 1), bytesOf({0}))},
        {"FourBitsPerPixel", pcxFile(fields(1, 4, 8, 1, 1, 1), bytesOf({0}))},
        {"WidthZero", pcxFile(narrow, bytesOf({0}))},
        {"HeightNegative", pcxFile(upsideDown, bytesOf({0}))},
        {"AreaBeyond31Bits", pcxFile(huge, "")},
        {"ShortHeader", std::string(100, '\x0A')},
        {"EmptyFile", ""},
        {"ShortPalette", shortPalette},
    };
    TempDir dir;
    for (const BadPcx &c : cases) {
        const std::string path = dir.write(std::string(c.name) + ".pcx", c.bytes);
        EXPECT_THROW(readPcxImage(path.c_str()), EngineError) << c.name;
    }
    EXPECT_THROW(readPcxImage(dir.pathOf("absent.pcx").c_str()), EngineError);
}

// The widest page that 16-bit coordinates give is 65536 columns; one row of it is accepted.
// The data ends early, so all but the first few pixels stay white.
TEST(PcxReader, FullWidthRowIsAccepted)
{
    PcxFields wide = fields(1, 8, 8, 1, 1, 65535);
    wide.xmin = 0;
    wide.xmax = 65535;
    TempDir dir;
    const OwnedImage owned = readPcxImage(dir.write("wide.pcx", pcxFile(wide, bytesOf({0xC1, 5}))).c_str());
    ASSERT_EQ(owned.image.width, 65536);
    EXPECT_EQ(owned.image.height, 1);
    EXPECT_EQ(owned.image.data[0], 5);
    EXPECT_EQ(owned.image.data[1], 0x0C); // the palette mark, read on as pixel data
    EXPECT_EQ(owned.image.data[65535], 255);
}

TEST(PcxReader, EndFlagIsClearedForEachFile)
{
    TempDir dir;
    readPcxImage(dir.write("short.pcx", pcxFile(fields(1, 1, 8, 2, 1, 1), bytesOf({0xFF}))).c_str());
    EXPECT_TRUE(pcxEndFlag());
    const OwnedImage owned =
        readPcxImage(dir.write("full.pcx", pcxFile(fields(1, 1, 8, 1, 1, 1), bytesOf({0x0F}))).c_str());
    EXPECT_FALSE(pcxEndFlag());
    EXPECT_EQ(pixelsOf(owned), (Pixels{0, 0, 0, 0, S, S, S, S}));
}

} // namespace
