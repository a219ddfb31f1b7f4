// The checks made before a file goes to the image library: anymap headers and pixel-data
// length, PNG chunk sequences, JPEG marker segments, name endings in any case, files checked
// by their first bytes.
#include "imageio/file_checks.h"
#include "imageio/temp_dir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

uint32_t crc32Of(const std::string &bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::string bigEndian32(uint32_t value)
{
    return bytesOf({static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF),
                    static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)});
}

std::string pngChunk(const std::string &type, const std::string &data)
{
    return bigEndian32(static_cast<uint32_t>(data.size())) + type + data + bigEndian32(crc32Of(type + data));
}

const std::string PNG_SIGNATURE = bytesOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});

// A valid 1 x 1 grey PNG: IHDR, one IDAT holding a zlib stream with a stored block (filter
// byte 0, pixel 0x80, Adler-32 0x00820081), IEND.
std::string tinyPng()
{
    const std::string header = bigEndian32(1) + bigEndian32(1) + bytesOf({8, 0, 0, 0, 0});
    const std::string zlib =
        bytesOf({0x78, 0x01, 0x01, 0x02, 0x00, 0xFD, 0xFF, 0x00, 0x80}) + bigEndian32(0x00820081);
    return PNG_SIGNATURE + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) + pngChunk("IEND", "");
}

struct CheckCase {
    const char *name; // file name: its ending selects the check
    std::string bytes;
    bool safe;
};

void expectChecks(const std::vector<CheckCase> &cases)
{
    TempDir dir;
    for (const CheckCase &c : cases) {
        const std::string path = dir.write(c.name, c.bytes);
        EXPECT_EQ(fileSafeForImageLoader(path.c_str()), c.safe)
            << c.name << " (" << c.bytes.size() << " bytes)";
    }
}

// The file cut to each length from 0 to its full size; only the full file (and longer) passes.
std::vector<CheckCase> cutsOf(const char *name, const std::string &bytes, size_t shortestSafe)
{
    std::vector<CheckCase> cases;
    for (size_t length = 0; length <= bytes.size(); ++length) {
        cases.push_back({name, bytes.substr(0, length), length >= shortestSafe});
    }
    return cases;
}

TEST(FileChecks, TruncatedBinaryAnymaps)
{
    const std::string pgm = "P5 4 3 255\n" + std::string(12, '\x40');
    const std::string ppm = "P6\n2 2\n255\n" + std::string(12, '\x40');
    const std::string pbm = "P4 10 2\n" + std::string(4, '\x40');
    expectChecks(cutsOf("page.pgm", pgm, pgm.size()));
    expectChecks(cutsOf("page.ppm", ppm, ppm.size()));
    expectChecks(cutsOf("page.pbm", pbm, pbm.size()));
    expectChecks({{"longer.pgm", pgm + "tail", true}});
}

TEST(FileChecks, AnymapHeaderRules)
{
    expectChecks({
        {"linefeed.pgm", "\n", false},
        {"empty.pnm", "", false},
        {"magic.pnm", "P7 1 1 255\n" + std::string(1, '\0'), false},
        {"maxval.pgm", "P5 1 1 256\n" + std::string(1, '\0'), false},
        {"wrapped.pgm", "P5 65536 65537 255\n" + std::string(65536, '\0'), false},
        {"huge.pgm", "P5 99999999999 1 255\n", false},
        {"comment.pgm", "P5 # size follows\n2 1 255\n" + std::string(2, '\0'), true},
        {"empty-page.pgm", "P5 0 7 255\n", true},
        {"ascii.pgm", "P2 2 2 255\n1\n", true}, // ASCII samples are not counted
        {"ascii-header-cut.pgm", "P2 2 2", false},
        {"colour-named-grey.pgm", "P6 1 1 255\n" + std::string(3, '\0'), true},
    });
}

TEST(FileChecks, NameEndingsInAnyCase)
{
    const std::string truncated = "P5 4 3 255\n" + std::string(5, '\0');
    expectChecks({
        {"UPPER.PGM", truncated, false},
        {"Mixed.PnM", truncated, false},
        {"upper-good.PGM", "P5 1 1 255\n" + std::string(1, '\0'), true},
        {"UPPER.PNG", "not a png", false},
        {"page.pgm.txt", truncated, false}, // another name: checked as an anymap by its magic
        {"page.pgm.txt", "P9" + truncated, true},
        {"page.jpg", "anything", true},
        {"noending", "", true},
    });
}

TEST(FileChecks, MissingFile)
{
    TempDir dir;
    EXPECT_FALSE(fileSafeForImageLoader(dir.pathOf("absent.pgm").c_str()));
    EXPECT_FALSE(fileSafeForImageLoader(dir.pathOf("absent.png").c_str()));
    EXPECT_TRUE(fileSafeForImageLoader(dir.pathOf("absent.gif").c_str()));
}

TEST(FileChecks, GoodPng)
{
    expectChecks({
        {"tiny.png", tinyPng(), true},
        {"trailing.png", tinyPng() + "after the end", true},
        {"ancillary.png",
         PNG_SIGNATURE + pngChunk("IHDR", std::string(13, '\0')) + pngChunk("tEXt", "a\0b")
             + pngChunk("IEND", ""),
         true},
    });
}

TEST(FileChecks, PngCutInsideItsChunks)
{
    // Every cut before the end of IEND fails: inside the signature, IHDR, IDAT and IEND.
    const std::string png = tinyPng();
    expectChecks(cutsOf("cut.png", png, png.size()));
}

TEST(FileChecks, MalformedPngChunkSequences)
{
    const std::string ihdr = pngChunk("IHDR", std::string(13, '\0'));
    const std::string iend = pngChunk("IEND", "");
    expectChecks({
        {"no-iend.png", PNG_SIGNATURE + ihdr + pngChunk("IDAT", "xyz"), false},
        {"iend-first.png", PNG_SIGNATURE + iend + ihdr, false},
        {"idat-first.png", PNG_SIGNATURE + pngChunk("IDAT", "xyz") + ihdr + iend, false},
        {"bad-signature.png", bytesOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, 0}) + ihdr + iend, false},
        {"length-past-end.png",
         PNG_SIGNATURE + bigEndian32(0xFFFFFFF0u) + "IHDR" + std::string(13, '\0') + iend, false},
    });
}

// A JPEG's start of image, a quantisation table, a frame header, one scan with entropy-coded
// bytes holding a stuffed zero, a restart marker and fill bytes, then end of image. The bytes
// are not a decodable picture; only the marker structure counts.
std::string tinyJpeg()
{
    const std::string table = bytesOf({0xFF, 0xDB, 0x00, 0x43, 0x00}) + std::string(64, '\x01');
    const std::string frame = bytesOf({0xFF, 0xC0, 0x00, 0x0B, 8, 0, 1, 0, 1, 1, 1, 0x11, 0});
    const std::string scan = bytesOf({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0});
    const std::string data = bytesOf({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF, 0xFF, 0xD9});
    return bytesOf({0xFF, 0xD8}) + table + frame + scan + data;
}

TEST(FileChecks, JpegMarkerSegments)
{
    const std::string jpeg = tinyJpeg();
    const std::string head = jpeg.substr(0, jpeg.size() - 2);  // without the end of image
    const std::string app = bytesOf({0xFF, 0xE4, 0x00, 0x10}); // counts 14 data bytes
    expectChecks({
        {"good.jpg", jpeg, true},
        {"other-name.bmp", jpeg, true},
        {"no-end.jpg", head, true}, // cut inside entropy-coded data: no segment is cut
        {"app-complete.jpg", head + app + std::string(14, 'a') + bytesOf({0xFF, 0xD9}), true},
        // The image library loops for ever when a skipped segment's length ends the file.
        {"app-length-at-end.jpg", head + app, false},
        {"app-length-at-end.jpe", bytesOf({0xFF, 0xD8}) + app, false},
        {"comment-at-end.xyz", head + bytesOf({0xFF, 0xFE, 0x00, 0x03}), false},
        {"app-cut.jpg", head + app + std::string(13, 'a'), false},
        {"length-cut.jpg", bytesOf({0xFF, 0xD8, 0xFF, 0xE4, 0x00}), false},
        {"soi-only.jpg", bytesOf({0xFF, 0xD8}), true},
        {"not-jpeg.jpg", bytesOf({0xFF, 0xD9, 0xFF, 0xE4, 0x00, 0x10}), true},
    });
    // Every cut inside the table or frame segment fails; a cut between segments (or before
    // the first marker's length) leaves no segment cut.
    const size_t tableEnd = 2 + 69;
    const size_t frameEnd = tableEnd + 13;
    std::vector<CheckCase> cuts = cutsOf("cut.jpg", jpeg.substr(0, frameEnd), frameEnd);
    for (CheckCase &c : cuts) {
        const size_t length = c.bytes.size();
        c.safe = length < 4 || length == tableEnd || length == tableEnd + 1 || length == frameEnd;
    }
    expectChecks(cuts);
}

std::string littleEndian16(int value) { return bytesOf({value & 0xFF, (value >> 8) & 0xFF}); }

// One GIF image of w x h at (left, top) holding one LZW-coded pixel (clear, 0, end at three
// bits a code), with a local colour table of two entries if asked.
std::string gifImage(int left, int top, int w, int h, bool localTable = false)
{
    return bytesOf({0x2C}) + littleEndian16(left) + littleEndian16(top) + littleEndian16(w)
           + littleEndian16(h) + (localTable ? bytesOf({0x80}) + std::string(6, '\x2C') : bytesOf({0}))
           + bytesOf({2, 2, 0x44, 0x01, 0});
}

// A GIF of a 4 x 3 screen without a global colour table, a comment extension, the images.
std::string tinyGif(const std::string &images)
{
    const std::string screen = "GIF89a" + littleEndian16(4) + littleEndian16(3) + bytesOf({0, 0, 0});
    return screen + bytesOf({0x21, 0xFE, 2, 'h', 'i', 0}) + images + bytesOf({0x3B});
}

TEST(FileChecks, GifImagesInsideTheScreen)
{
    const std::string whole = tinyGif(gifImage(0, 0, 4, 3));
    expectChecks({
        {"whole.gif", whole, true},
        {"corner.gif", tinyGif(gifImage(3, 2, 1, 1)), true},
        {"other-name.dat", whole, true},
        {"right-edge.gif", tinyGif(gifImage(1, 0, 4, 3)), false},
        {"bottom-edge.gif", tinyGif(gifImage(0, 1, 4, 3)), false},
        {"far-right.bmp", tinyGif(gifImage(32768, 0, 4, 3)), false}, // by its first bytes
        {"far-below.gif", tinyGif(gifImage(0, 5000, 4, 3)), false},
        // The second image is found past the first one's colour table and data.
        {"second-inside.gif", tinyGif(gifImage(0, 0, 4, 3, true) + gifImage(1, 1, 2, 2)), true},
        {"second-outside.gif", tinyGif(gifImage(0, 0, 4, 3, true) + gifImage(1, 1, 4, 2)), false},
        {"cut.gif", whole.substr(0, whole.size() - 8), true}, // left to the image library
        {"short.gif", whole.substr(0, 10), true},
    });
}

// A PCX header (version 5, run-length encoded, 1 bit, the given planes) with the bounds given,
// followed by a few data bytes.
std::string pcxWithBounds(int xmin, int ymin, int xmax, int ymax, int planes)
{
    std::string header = bytesOf({0x0A, 5, 1, 1}) + littleEndian16(xmin) + littleEndian16(ymin)
                         + littleEndian16(xmax) + littleEndian16(ymax) + std::string(116, '\0');
    header[65] = static_cast<char>(planes);
    header[66] = 2;
    return header + bytesOf({0xC5, 0, 0xC5, 0});
}

TEST(FileChecks, PcxBoundsInOrder)
{
    expectChecks({
        {"page.pcx", pcxWithBounds(0, 0, 15, 9, 1), true},
        {"one-pixel.pcx", pcxWithBounds(7, 7, 7, 7, 4), true},
        // The image library overruns its page buffer on these (four planes).
        {"both-inverted.pcx", pcxWithBounds(23296, 6912, 19, 11, 4), false},
        {"x-inverted.PCX", pcxWithBounds(16, 0, 15, 9, 1), false},
        {"y-inverted.pcx", pcxWithBounds(0, 10, 15, 9, 1), false},
        {"by-content.dat", pcxWithBounds(23296, 6912, 19, 11, 4), false},
        {"good-by-content.dat", pcxWithBounds(0, 0, 15, 9, 1), true},
        {"short.pcx", bytesOf({0x0A, 5, 1, 1, 0, 0}), true},
        {"text.dat", "\nnot a PCX header", true},
    });
}

TEST(FileChecks, OtherNamesAreCheckedByTheirFirstBytes)
{
    // The image library reads a file of an unknown ending, or of a type the caller names, by
    // its content: a damaged anymap or PNG there is refused as under its own name.
    const std::string cutPgm = "P5 4 3 255\n" + std::string(5, '\0');
    expectChecks({
        {"cut.xyz", cutPgm, false},
        {"cut.bmp", cutPgm, false},
        {"noending", "P6 1 1 255\n", false},
        {"whole.xyz", "P5 1 1 255\n" + std::string(1, '\0'), true},
        {"cut-png.dat", PNG_SIGNATURE + bigEndian32(13) + "IHDR", false},
        {"png.dat", tinyPng(), true},
        {"gif.dat", "GIF89a", true},
    });
}

} // namespace
