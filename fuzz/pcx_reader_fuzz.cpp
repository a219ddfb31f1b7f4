// Fuzz target: the PCX reader on any bytes, written to a file named ".pcx" (the reader takes a
// file name). Refusals come back as EngineError, the only way out besides an image. The reader
// fills a page's pixels before decoding, so headers naming more than MAX_PIXELS pixels are
// skipped: they test the machine's memory, not the decoder.
#include "core/engine_error.h"
#include "imageio/pcx.h"
#include "scratch_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

constexpr int64_t MAX_PIXELS = int64_t{1} << 24;

// The pixel count of the page the header names, or 0 for no header.
int64_t headerPixels(const uint8_t *data, size_t size)
{
    if (size < PCX_BOUNDS_END) return 0;
    const PcxPageSize page = pcxPageSize(data);
    return int64_t{page.width} * page.height;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (headerPixels(data, size) > MAX_PIXELS) return 0;
    const std::string path = writeScratchFile("input.pcx", std::span(data, size));
    if (path.empty()) return 0;
    try {
        const OwnedImage page = readPcxImage(path.c_str());
        (void)page;
    } catch (const EngineError &) {
    }
    return 0;
}
