// The pixel buffer of the image readers: a failed allocation ends the run as an engine error
// instead of escaping as std::bad_alloc.
#include "imageio/file_bytes.h"

#include "core/engine_error.h"

#include <new>

std::unique_ptr<uint8_t[]> allocatePixels(size_t count)
{
    try {
        return std::make_unique_for_overwrite<uint8_t[]>(count);
    } catch (const std::bad_alloc &) {
        failOutOfMemory();
    }
}
