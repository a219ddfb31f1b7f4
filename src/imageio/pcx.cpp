// Reading of PCX files. Each scan line of each plane is run-length decoded into the pixels of
// its row; a pixel keeps the colour index the file stores (palettes are read past, never
// applied), and at 1 bit per pixel a set bit becomes 240. Planes after the first are ORed in,
// shifted by plane x bits; a shift of 8 or more leaves nothing in a byte, so only plane 0 of
// a 24-bit file counts. An early end of the data stops decoding and is not a failure.
#include "imageio/pcx.h"

#include "core/engine_error.h"
#include "imageio/file_bytes.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr int HEADER_SIZE = 128;
constexpr int PALETTE_SIZE = 768; // 256 entries of red, green, blue at the end of 8-bit files
constexpr int RUN_MARK = 0xC0;    // with encoding 1, a byte >= 0xC0 holds a run count in its low 6 bits
constexpr uint8_t SET_BIT_VALUE = 0xF0;

struct PcxHeader {
    int encoding = 0;
    int bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
    int planes = 0;
    int32_t bytesPerLine = 0;
};

// One data byte; at end of file or on a read error the end flag is set.
int readDataByte(std::FILE *file)
{
    const int c = std::getc(file);
    if (c == EOF) setPcxEndFlag(true);
    return c;
}

PcxHeader readPcxHeader(std::FILE *file)
{
    uint8_t bytes[HEADER_SIZE];
    if (std::fread(bytes, 1, HEADER_SIZE, file) < HEADER_SIZE) failRead("PCX file shorter than its header");
    if (bytes[0] != PCX_MANUFACTURER) failRead("not a PCX file (bad manufacturer byte)");
    PcxHeader header;
    header.encoding = bytes[2];
    header.bitsPerPixel = bytes[3];
    if (header.encoding > 1) failRead("unknown PCX encoding");
    if (header.bitsPerPixel != 1 && header.bitsPerPixel != 8) failRead("unsupported PCX bits per pixel");
    const PcxPageSize size = pcxPageSize(bytes);
    header.width = size.width;
    header.height = size.height;
    header.planes = bytes[65];
    header.bytesPerLine = readLittleEndian16(bytes + 66);
    if (header.width <= 0 || header.height <= 0)
        failRead("PCX page has no pixels (xmax < xmin or ymax < ymin)");
    // The pixel count in 64 bits: 65536 x 65536 does not fit 32.
    if (static_cast<int64_t>(header.width) * header.height > std::numeric_limits<int32_t>::max()) {
        failRead("PCX page too large");
    }
    return header;
}

// The 256-entry palette of an 8-bit file lies in its last 768 bytes; it is read but not used.
void readPalette(std::FILE *file)
{
    uint8_t palette[PALETTE_SIZE];
    if (std::fseek(file, -PALETTE_SIZE, SEEK_END) != 0
        || std::fread(palette, 1, PALETTE_SIZE, file) < PALETTE_SIZE) {
        failRead("PCX file too short for its palette");
    }
}

// Stores v at x of the row: plane 0 sets the pixel, a later plane ORs in v << (plane x bits)
// kept to 8 bits (a shift of 8 or more adds nothing).
void storePlaneValue(uint8_t *pixel, int plane, int bits, int v)
{
    const int shift = plane * bits;
    if (plane == 0) {
        *pixel = static_cast<uint8_t>(v);
    } else if (shift < 8) {
        *pixel = static_cast<uint8_t>(*pixel | (v << shift));
    }
}

// Decodes one scan line of a plane into row. Returns false when the data ended.
bool decodeScanLine(std::FILE *file, const PcxHeader &header, int plane, uint8_t *row)
{
    const int bits = header.bitsPerPixel;
    const int64_t lineEnd = static_cast<int64_t>(9 - bits) * header.bytesPerLine; // pixels per scan line
    const int mask = (1 << bits) - 1;
    int64_t x = 0;
    do {
        // A data byte: a run count and the next byte as value, or one literal value.
        const int b = readDataByte(file);
        int count = 1;
        int value = b;
        if (b >= RUN_MARK && header.encoding == 1) {
            count = b & 0x3F;
            value = readDataByte(file);
        }
        if (pcxEndFlag()) return false;
        // The run: every bit group of the value, most significant first, count times over.
        for (int i = 0; i < count; ++i) {
            for (int offset = 0; offset < 8; offset += bits) {
                int v = (value >> (8 - bits - offset)) & mask;
                if (bits == 1 && v == 1) v = SET_BIT_VALUE;
                if (x < header.width) storePlaneValue(row + x, plane, bits, v);
                ++x; // also past the width, so the scan-line padding is skipped
            }
        }
    } while (x < lineEnd);
    return true;
}

} // namespace

PcxPageSize pcxPageSize(const uint8_t *header)
{
    return {readLittleEndian16(header + 8) - readLittleEndian16(header + 4) + 1,
            readLittleEndian16(header + 10) - readLittleEndian16(header + 6) + 1};
}

OwnedImage readPcxImage(const char *fileName)
{
    FileHandle file(std::fopen(fileName, "rb"));
    if (!file) failRead(std::string("cannot open image file: ") + fileName);
    setPcxEndFlag(false);
    const PcxHeader header = readPcxHeader(file.get());
    if (header.bitsPerPixel == 8) readPalette(file.get());
    if (std::fseek(file.get(), HEADER_SIZE, SEEK_SET) != 0) failRead("cannot seek to the PCX pixel data");

    // Pixels left undecoded by an early end of the data stay white (255) and add no ink.
    const size_t width = static_cast<size_t>(header.width);
    const size_t pixelCount = width * static_cast<size_t>(header.height);
    OwnedImage result;
    result.pixels = allocatePixels(pixelCount);
    std::memset(result.pixels.get(), 255, pixelCount);
    bool more = true;
    for (int32_t y = 0; y < header.height && more; ++y) {
        for (int plane = 0; plane < header.planes && more; ++plane) {
            more = decodeScanLine(file.get(), header, plane, result.pixels.get() + y * width);
        }
    }
    result.image.data = result.pixels.get();
    result.image.width = header.width;
    result.image.height = header.height;
    result.image.bytesPerPixel = 1;
    return result;
}
