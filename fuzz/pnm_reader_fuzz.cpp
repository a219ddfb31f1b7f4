// Fuzz target: the anymap reader on any bytes, written to a file named ".pnm" (the reader
// takes a file name). Refusals come back as EngineError, the only way out besides an image.
#include "core/engine_error.h"
#include "imageio/pnm.h"
#include "scratch_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = writeScratchFile("input.pnm", std::span(data, size));
    if (path.empty()) return 0;
    try {
        const OwnedImage page = readPnmImage(path.c_str());
        (void)page;
    } catch (const EngineError &) {
    }
    return 0;
}
