// Structural checks of image files before they go to the image library, which crashes or
// hangs on some damaged files. An anymap must have the header the engine's own reader
// accepts (the same parser) and all the bytes of its binary pixel data; a PNG must have a
// well-formed chunk sequence. Nothing is decoded or inflated.
#include "imageio/file_checks.h"

#include "core/engine_error.h"
#include "imageio/pnm.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/types.h>

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int64_t CHUNK_OVERHEAD = 12; // length, type and CRC around a chunk's data

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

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

// The bytes of binary pixel data that follow the header (0 for the ASCII formats, whose
// samples are checked by the header rules only).
int64_t pixelDataBytes(const PnmHeader &header)
{
    const int64_t width = header.width;
    const int64_t height = header.height;
    switch (header.format) {
    case 4:
        return height * ((width + 7) / 8);
    case 5:
        return width * height;
    case 6:
        return 3 * width * height;
    default:
        return 0;
    }
}

bool pnmFileComplete(const char *path)
{
    FileHandle file(std::fopen(path, "rb"));
    if (!file) return false;
    try {
        const PnmHeader header = readPnmHeader(file.get());
        const int64_t dataStart = ftello(file.get());
        const int64_t size = fileSize(file.get());
        return dataStart >= 0 && size >= 0 && size - dataStart >= pixelDataBytes(header);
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
bool pngChunksWellFormed(const char *path)
{
    FileHandle file(std::fopen(path, "rb"));
    if (!file) return false;
    const int64_t size = fileSize(file.get());
    uint8_t signature[sizeof PNG_SIGNATURE];
    if (std::fread(signature, 1, sizeof signature, file.get()) < sizeof signature) return false;
    if (std::memcmp(signature, PNG_SIGNATURE, sizeof signature) != 0) return false;
    int64_t position = sizeof PNG_SIGNATURE;
    bool first = true;
    for (;;) {
        // Chunk length and type.
        uint8_t lengthAndType[8];
        if (fseeko(file.get(), position, SEEK_SET) != 0) return false;
        if (std::fread(lengthAndType, 1, sizeof lengthAndType, file.get()) < sizeof lengthAndType)
            return false;
        const int64_t chunkEnd = position + CHUNK_OVERHEAD + readBigEndian32(lengthAndType);
        if (chunkEnd > size) return false;
        const char *type = reinterpret_cast<const char *>(lengthAndType + 4);
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        first = false;
        position = chunkEnd;
    }
}

} // namespace

bool fileSafeForImageLoader(const char *path)
{
    for (const char *ending : {".pbm", ".pgm", ".ppm", ".pnm"}) {
        if (hasEndingIgnoringCase(path, ending)) return pnmFileComplete(path);
    }
    if (hasEndingIgnoringCase(path, ".png")) return pngChunksWellFormed(path);
    return true;
}
