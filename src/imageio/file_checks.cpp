// Structural checks of image files before they go to the image library, which crashes or
// hangs on some damaged files. An anymap must have the header the engine's own reader
// accepts (the same parser) and all the bytes of its binary pixel data; a PNG must have a
// well-formed chunk sequence; a JPEG must have every marker segment inside the file; a GIF
// must have every image inside its logical screen; a PCX must have its bounds in order.
// Nothing is decoded or inflated. A check applies to a file named for its format and also to
// a file whose first bytes are its format's signature, since the image library reads a file
// of an unknown name ending, or of an image type the caller names, by its content.
#include "imageio/file_checks.h"

#include "core/engine_error.h"
#include "imageio/file_bytes.h"
#include "imageio/pcx.h"
#include "imageio/pnm.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <sys/types.h>

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int64_t CHUNK_OVERHEAD = 12; // length, type and CRC around a chunk's data
constexpr int JPEG_MARK = 0xFF;        // every JPEG marker starts with this byte
constexpr int JPEG_START = 0xD8;       // start of image
constexpr int JPEG_END = 0xD9;         // end of image

// True when path ends in ending, compared without regard to case (ending is lower case).
bool hasEndingIgnoringCase(const char *path, const char *ending)
{
    const size_t pathLength = std::strlen(path);
    const size_t endingLength = std::strlen(ending);
    if (pathLength < endingLength) return false;
    const char *tail = path + pathLength - endingLength;
    for (size_t i = 0; i < endingLength; ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
    }
    return true;
}

int64_t fileSize(std::FILE *file)
{
    const off_t position = ftello(file);
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    const off_t size = ftello(file);
    if (fseeko(file, position, SEEK_SET) != 0) return -1;
    return size;
}

bool pnmFileComplete(std::FILE *file)
{
    try {
        const PnmHeader header = readPnmHeader(file);
        const int64_t dataStart = ftello(file);
        const int64_t size = fileSize(file);
        // The binary pixel data must follow in full; the ASCII formats' samples are checked by
        // the header rules only.
        return dataStart >= 0 && size >= 0 && size - dataStart >= header.height * pnmBinaryRowBytes(header);
    } catch (const EngineError &) {
        return false;
    }
}

uint32_t readBigEndian32(const uint8_t *bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16
           | static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Signature, then chunks each lying wholly inside the file, IHDR first, up to an IEND chunk.
bool pngChunksWellFormed(std::FILE *file)
{
    const int64_t size = fileSize(file);
    uint8_t signature[sizeof PNG_SIGNATURE];
    if (std::fread(signature, 1, sizeof signature, file) < sizeof signature) return false;
    if (std::memcmp(signature, PNG_SIGNATURE, sizeof signature) != 0) return false;
    int64_t position = sizeof PNG_SIGNATURE;
    bool first = true;
    for (;;) {
        // Chunk length and type.
        uint8_t lengthAndType[8];
        if (fseeko(file, position, SEEK_SET) != 0) return false;
        if (std::fread(lengthAndType, 1, sizeof lengthAndType, file) < sizeof lengthAndType) return false;
        const int64_t chunkEnd = position + CHUNK_OVERHEAD + readBigEndian32(lengthAndType);
        if (chunkEnd > size) return false;
        const char *type = reinterpret_cast<const char *>(lengthAndType + 4);
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        first = false;
        position = chunkEnd;
    }
}

// True for the JPEG markers that stand alone, without a length and segment data: the
// stuffed zero of entropy-coded data, TEM, the restart markers, start of image.
bool standaloneJpegMarker(int marker)
{
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= JPEG_START);
}

// Start of image, then every marker segment (its two length bytes and the data they count)
// inside the file, up to the end-of-image marker or the end of the file. Bytes between
// segments (entropy-coded data after a start of scan, fill bytes) are passed over as the
// decoder passes them, looking for the next marker.
bool jpegSegmentsInsideFile(std::FILE *file)
{
    if (std::getc(file) != JPEG_MARK || std::getc(file) != JPEG_START) return false;
    for (int c = std::getc(file); c != EOF;) {
        if (c != JPEG_MARK) {
            c = std::getc(file);
            continue;
        }
        int marker = std::getc(file);
        while (marker == JPEG_MARK)
            marker = std::getc(file);
        if (marker == EOF || marker == JPEG_END) return true;
        if (standaloneJpegMarker(marker)) {
            c = std::getc(file);
            continue;
        }
        const int high = std::getc(file);
        const int low = std::getc(file);
        if (low == EOF) return false;
        // The length counts its own two bytes, which have been read.
        const int32_t length = high << 8 | low;
        for (int32_t i = 2; i < length; ++i) {
            if (std::getc(file) == EOF) return false;
        }
        c = std::getc(file);
    }
    return true;
}

// Passes over a run of GIF data sub-blocks (each a length byte and that many bytes) up to the
// empty one; false when the file ends first.
bool skipGifSubBlocks(std::FILE *file)
{
    for (int length = std::getc(file); length != 0; length = std::getc(file)) {
        if (length == EOF || std::fseek(file, length, SEEK_CUR) != 0) return false;
    }
    return true;
}

// Every image of a GIF inside the logical screen (the image library writes an image at its
// offset into a screen-sized page without clipping, far outside it for a large offset). The
// blocks are walked from the screen descriptor to the trailer; a file that ends early or holds
// an unknown block is left to the image library, which stops reading there.
bool gifImagesInsideScreen(std::FILE *file)
{
    uint8_t screen[13]; // signature, version, width, height, flags, background, aspect
    if (std::fread(screen, 1, sizeof screen, file) < sizeof screen) return true;
    const int32_t screenWidth = readLittleEndian16(screen + 6);
    const int32_t screenHeight = readLittleEndian16(screen + 8);
    constexpr int COLOUR_TABLE_FLAG = 0x80;
    auto colourTableBytes = [](int flags) { return 3L << ((flags & 7) + 1); };
    if ((screen[10] & COLOUR_TABLE_FLAG) && std::fseek(file, colourTableBytes(screen[10]), SEEK_CUR) != 0)
        return true;
    for (;;) {
        const int block = std::getc(file);
        if (block == 0x21) { // extension: label, then sub-blocks
            if (std::getc(file) == EOF || !skipGifSubBlocks(file)) return true;
        } else if (block == 0x2C) { // image: left, top, width, height, flags
            uint8_t image[9];
            if (std::fread(image, 1, sizeof image, file) < sizeof image) return true;
            if (readLittleEndian16(image) + readLittleEndian16(image + 4) > screenWidth
                || readLittleEndian16(image + 2) + readLittleEndian16(image + 6) > screenHeight)
                return false;
            if ((image[8] & COLOUR_TABLE_FLAG) && std::fseek(file, colourTableBytes(image[8]), SEEK_CUR) != 0)
                return true;
            // The LZW code size, then the image data.
            if (std::getc(file) == EOF || !skipGifSubBlocks(file)) return true;
        } else { // the trailer, the end of the file, or a block the image library stops at
            return true;
        }
    }
}

// A PCX header with xmax >= xmin and ymax >= ymin (the image library takes the page size as
// xmax - xmin + 1 unsigned, and with several planes its buffer size then wraps round and the
// decoder writes far past it).
bool pcxBoundsInOrder(const std::string &start)
{
    if (start.size() < PCX_BOUNDS_END) return true; // too short for the image library anyway
    const PcxPageSize size = pcxPageSize(reinterpret_cast<const uint8_t *>(start.data()));
    return size.width > 0 && size.height > 0;
}

// True for the first bytes of a PCX file: the manufacturer byte, a known version, encoding 0
// or 1.
bool pcxSignature(const std::string &start)
{
    if (start.size() < 3 || static_cast<uint8_t>(start[0]) != PCX_MANUFACTURER) return false;
    const char version = start[1];
    return (version == 0 || (version >= 2 && version <= 5)) && (start[2] == 0 || start[2] == 1);
}

// The first bytes of the file (fewer at its end); the file is left at its start again.
std::string fileStart(std::FILE *file, size_t count)
{
    std::string bytes(count, '\0');
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    std::rewind(file);
    return bytes;
}

} // namespace

bool fileSafeForImageLoader(const char *path)
{
    // The file is opened once; each check reads it from its start.
    const FileHandle file(std::fopen(path, "rb"));
    // A name ending decides first, as it does for the image library. An anymap or PNG that
    // cannot be read fails; a file of another name that cannot be read is left to the image
    // library, which fails on it.
    for (const char *ending : {".pbm", ".pgm", ".ppm", ".pnm"}) {
        if (hasEndingIgnoringCase(path, ending)) return file && pnmFileComplete(file.get());
    }
    if (hasEndingIgnoringCase(path, ".png")) return file && pngChunksWellFormed(file.get());
    if (!file) return true;
    const std::string start = fileStart(file.get(), PCX_BOUNDS_END);
    if (hasEndingIgnoringCase(path, ".pcx")) return pcxBoundsInOrder(start);
    if (start.size() >= 2 && start[0] == 'P' && start[1] >= '1' && start[1] <= '6')
        return pnmFileComplete(file.get());
    if (start.compare(0, sizeof PNG_SIGNATURE,
                      std::string(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE)))
        == 0)
        return pngChunksWellFormed(file.get());
    if (start.size() >= 2 && static_cast<uint8_t>(start[0]) == JPEG_MARK
        && static_cast<uint8_t>(start[1]) == JPEG_START)
        return jpegSegmentsInsideFile(file.get());
    if (start.compare(0, 4, "GIF8") == 0) return gifImagesInsideScreen(file.get());
    if (pcxSignature(start)) return pcxBoundsInOrder(start);
    return true;
}
