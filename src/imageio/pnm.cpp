// Reading and writing of portable anymap files. The header and the text formats' samples go
// through one character reader that skips "#" comments. The binary formats are read in one
// block and, for P4 and P6, turned into grey bytes inside the same buffer, so a page never
// needs more memory than its own pixels.
//
// Header numbers and text samples are limited to 31 bits, and a page's byte count (three per
// pixel for P6) to 2^31 - 1, so that no size product can wrap around before the allocation.
#include "imageio/pnm.h"

#include "core/engine_error.h"
#include "imageio/file_bytes.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr int64_t MAX_31_BITS = std::numeric_limits<int32_t>::max();

// Compressed anymaps and other image formats: the reader refuses these names unopened.
constexpr const char *REFUSED_ENDINGS[] = {
    ".pnm.gz", ".pbm.gz", ".pgm.gz", ".ppm.gz", ".pnm.bz2", ".pbm.bz2", ".pgm.bz2", ".ppm.bz2", ".jpg",
    ".jpeg",   ".gif",    ".bmp",    ".tiff",   ".png",     ".ps",      ".eps",     ".fig",
};

bool isWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// A name is refused when the first occurrence of an ending lies at its very end; a name that
// holds the text twice, the first time in the middle, passes.
bool hasRefusedEnding(const char *name)
{
    const size_t nameLength = std::strlen(name);
    for (const char *ending : REFUSED_ENDINGS) {
        const char *first = std::strstr(name, ending);
        if (first != nullptr && first + std::strlen(ending) == name + nameLength) return true;
    }
    return false;
}

// One header character. A "#" and everything up to and including the next line feed are
// skipped. End of file inside a comment fails; elsewhere EOF is handed back, a value that is
// neither a digit nor white space.
int readHeaderChar(std::FILE *file)
{
    for (;;) {
        int c = std::getc(file);
        if (c == EOF && std::ferror(file)) failRead("read error in PNM file");
        if (c != '#') return c;
        do {
            c = std::getc(file);
            if (c == EOF)
                failRead(std::ferror(file) ? "read error in PNM file" : "PNM file ends inside a comment");
        } while (c != '\n');
    }
}

// number * 10 + digit, refused when it does not fit 31 bits.
int32_t appendDigit(int32_t number, int c, const char *what)
{
    const int64_t next = static_cast<int64_t>(number) * 10 + (c - '0');
    if (next > MAX_31_BITS) failRead(std::string("PNM ") + what + " does not fit 31 bits");
    return static_cast<int32_t>(next);
}

// One decimal sample of P2 or P3: optional white space, digits, one white-space character.
int32_t readSample(std::FILE *file)
{
    int c = readHeaderChar(file);
    while (isWhiteSpace(c))
        c = readHeaderChar(file);
    int32_t sample = 0;
    bool hasDigit = false;
    while (isDigit(c)) {
        sample = appendDigit(sample, c, "sample");
        hasDigit = true;
        c = readHeaderChar(file);
    }
    if (c == EOF) failRead("PNM file ends before its last sample");
    if (!hasDigit || !isWhiteSpace(c)) failRead("bad character in PNM sample");
    return sample;
}

// One pixel digit of P1; white space before it is skipped.
int readBitmapDigit(std::FILE *file)
{
    int c = readHeaderChar(file);
    while (isWhiteSpace(c))
        c = readHeaderChar(file);
    if (c == EOF) failRead("PNM file ends before its last pixel");
    if (!isDigit(c)) failRead("bad character in PNM bitmap");
    return c;
}

// One block read of rows; fewer rows than asked for fail.
void readRows(std::FILE *file, uint8_t *data, size_t rowBytes, size_t rows)
{
    if (std::fread(data, rowBytes, rows, file) < rows) {
        failRead(std::ferror(file) ? "read error in PNM file" : "PNM file ends inside its pixel data");
    }
}

// P4: bit x of row y (index y * paddedWidth + x, most significant bit first) becomes 0 when
// set and 255 when clear. Expanding from the last pixel to the first never overwrites a
// packed byte that is still to be read.
void expandBitmapRows(uint8_t *data, int64_t width, int64_t height)
{
    const int64_t paddedWidth = (width + 7) / 8 * 8;
    for (int64_t y = height - 1; y >= 0; --y) {
        for (int64_t x = width - 1; x >= 0; --x) {
            const int64_t bit = y * paddedWidth + x;
            const bool set = (data[bit / 8] >> (7 - bit % 8)) & 1;
            data[y * width + x] = set ? 0 : 255;
        }
    }
}

// P6: each pixel becomes (red + green + blue) / 3, written from the start of the buffer.
void averageColourPixels(uint8_t *data, int64_t pixelCount)
{
    for (int64_t i = 0; i < pixelCount; ++i) {
        data[i] = static_cast<uint8_t>((data[3 * i] + data[3 * i + 1] + data[3 * i + 2]) / 3);
    }
}

void readPixelData(std::FILE *file, const PnmHeader &header, uint8_t *data)
{
    const int64_t width = header.width;
    const int64_t height = header.height;
    const int64_t pixelCount = width * height;
    switch (header.format) {
    case 1: // ASCII bitmap: "0" is white, any other digit black
        for (int64_t i = 0; i < pixelCount; ++i)
            data[i] = readBitmapDigit(file) == '0' ? 255 : 0;
        break;
    case 2: // ASCII grey: the low byte of s * 255 / maxval
        for (int64_t i = 0; i < pixelCount; ++i) {
            data[i] = static_cast<uint8_t>(static_cast<int64_t>(readSample(file)) * 255 / header.maxval);
        }
        break;
    case 3: // ASCII colour: the average of the three unscaled samples
        for (int64_t i = 0; i < pixelCount; ++i) {
            const int64_t red = readSample(file);
            const int64_t green = readSample(file);
            const int64_t blue = readSample(file);
            data[i] = static_cast<uint8_t>((red + green + blue) / 3);
        }
        break;
    default: // 4 to 6, binary: the rows in one block read, P5's bytes taken unscaled
        readRows(file, data, static_cast<size_t>(pnmBinaryRowBytes(header)), static_cast<size_t>(height));
        if (header.format == 4) expandBitmapRows(data, width, height);
        if (header.format == 6) averageColourPixels(data, pixelCount);
        break;
    }
}

// Packs the image into rows of whole bytes at the start of its own buffer: a pixel whose grey
// value (the byte, or the average of three) is at most 127 sets its bit. Each packed byte is
// stored only after its pixels have been read, and never beyond a pixel still to be read.
int64_t packBitmapRows(GrayImage *image)
{
    const int64_t width = image->width;
    const int64_t height = image->height;
    const int64_t stride = image->bytesPerPixel == 3 ? 3 : 1;
    const int64_t rowBytes = (width + 7) / 8;
    uint8_t *data = image->data;
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t byteIndex = 0; byteIndex < rowBytes; ++byteIndex) {
            uint8_t packed = 0;
            for (int64_t x = byteIndex * 8; x < byteIndex * 8 + 8 && x < width; ++x) {
                const uint8_t *pixel = data + (y * width + x) * stride;
                const int value = stride == 3 ? (pixel[0] + pixel[1] + pixel[2]) / 3 : pixel[0];
                if (value <= 127) packed |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
            data[y * rowBytes + byteIndex] = packed;
        }
    }
    return rowBytes;
}

} // namespace

PnmHeader readPnmHeader(std::FILE *file)
{
    // Magic: "P" and a digit 1..6, read without comment handling.
    const int first = std::getc(file);
    const int second = first == EOF ? EOF : std::getc(file);
    if (second == EOF)
        failRead(std::ferror(file) ? "read error in PNM file" : "PNM file ends inside its magic");
    if (first != 'P' || second < '1' || second > '6') failRead("not a PNM file (bad magic)");
    PnmHeader header;
    header.format = second - '0';
    const bool bitmap = header.format == 1 || header.format == 4;
    header.maxval = bitmap ? 1 : 0;

    // Numbers: state 1 width, 3 height, 5 maxval; even states lie between numbers.
    int32_t *numbers[] = {&header.width, &header.height, &header.maxval};
    const char *names[] = {"width", "height", "maxval"};
    const int completeState = bitmap ? 4 : 6;
    int state = 0;
    while (state < completeState) {
        const int c = readHeaderChar(file);
        if (state % 2 == 0) {
            if (isWhiteSpace(c)) continue;
            ++state;
        }
        if (isDigit(c)) {
            *numbers[state / 2] = appendDigit(*numbers[state / 2], c, names[state / 2]);
        } else if (isWhiteSpace(c)) {
            ++state;
        } else {
            failRead(c == EOF ? "PNM file ends inside its header" : "bad character in PNM header");
        }
    }

    if (header.maxval >= 256 || (header.format == 2 && header.maxval == 0))
        failRead("PNM maxval out of range");
    // The buffer size in 64 bits: 65536 x 65537 would wrap to 65536 in 32.
    const int64_t bytes = static_cast<int64_t>(header.width) * header.height * (header.format == 6 ? 3 : 1);
    if (bytes > MAX_31_BITS) failRead("PNM page too large");
    return header;
}

int64_t pnmBinaryRowBytes(const PnmHeader &header)
{
    const int64_t width = header.width;
    switch (header.format) {
    case 4:
        return (width + 7) / 8;
    case 5:
        return width;
    case 6:
        return 3 * width;
    default:
        return 0;
    }
}

OwnedImage readPnmImage(const char *fileName)
{
    FileHandle opened;
    std::FILE *file = stdin;
    if (std::strcmp(fileName, "-") != 0) {
        if (hasRefusedEnding(fileName)) failRead(std::string("refused image file name: ") + fileName);
        opened.reset(std::fopen(fileName, "rb"));
        if (!opened) failRead(std::string("cannot open image file: ") + fileName);
        file = opened.get();
    }

    const PnmHeader header = readPnmHeader(file);
    const size_t pixelCount = static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    OwnedImage result;
    result.pixels = allocatePixels(header.format == 6 ? 3 * pixelCount : pixelCount);
    // An empty page (width or height 0) has no pixel data to read.
    if (pixelCount > 0) readPixelData(file, header, result.pixels.get());
    result.image.data = result.pixels.get();
    result.image.width = header.width;
    result.image.height = header.height;
    result.image.bytesPerPixel = 1;
    return result;
}

int writePbm(const char *fileName, GrayImage *image)
{
    const int64_t rowBytes = packBitmapRows(image);
    FileHandle file(std::fopen(fileName, "wb"));
    if (!file) failRead(std::string("cannot open PBM file for writing: ") + fileName);
    std::fprintf(file.get(), "P4\n%d %d\n", image->width, image->height);
    // An empty image has no rows to write (a block write of nothing reports 0 rows).
    const size_t rows = static_cast<size_t>(image->height);
    if (rowBytes > 0 && image->height > 0
        && std::fwrite(image->data, static_cast<size_t>(rowBytes), rows, file.get()) < rows) {
        failRead(std::string("cannot write PBM file: ") + fileName);
    }
    return 0;
}
