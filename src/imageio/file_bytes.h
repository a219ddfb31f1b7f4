// Small pieces shared by the image file readers and the checks made before the image library
// reads a file: an owning FILE handle, 16-bit little-endian numbers, and the pixel buffer of a
// page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// A file that is closed when its handle goes.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The unsigned 16-bit little-endian number in bytes[0] and bytes[1].
inline int32_t readLittleEndian16(const uint8_t *bytes) { return bytes[0] | bytes[1] << 8; }

// An uninitialised buffer of count pixel bytes. Throws EngineError (failOutOfMemory) when it
// cannot be had.
std::unique_ptr<uint8_t[]> allocatePixels(size_t count);
