// Fuzz target: the library's image loading through DevIL, with our checks in front of it, for
// every file name ending DevIL reads. The low four bits of the first input byte pick the
// ending; the rest is written to a file of that name. Without bit 7 the file is recognised as
// a one-pixel rectangle at the top left, which runs the load path (checks, DevIL's loader,
// crop, PNM save, the engine's read) while the engine has almost nothing to do; with bit 7 it
// is recognised whole, every image of a multi-image file in turn.
//
// Under AddressSanitizer an allocation of more than 1 GiB fails instead of being made, as it
// would on a machine without the memory: DevIL then reports IL_OUT_OF_MEMORY, and a header
// that names a huge page tests that answer rather than the fuzzing machine's memory.
//
// DevIL leaks inside its loaders on some files (the global palette of a GIF with more than
// one image, the row table of a PNG whose decoding fails): allocations made under DevIL's
// ilLoad* calls are not reported as leaks, every other leak is. Finding those frames needs
// the full stack walk at each allocation, since DevIL is built without frame pointers.
#include "interface/recognize.h"
#include "scratch_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

constexpr std::array<const char *, 16> ENDINGS = {
    ".png", ".jpg", ".jpeg", ".tif", ".tiff", ".bmp", ".gif", ".pcx",
    ".tga", ".pnm", ".pbm",  ".pgm", ".ppm",  ".PNG", ".JPG", ".TIF",
};

} // namespace

// The sanitizer runtimes look these up by name; the build hides symbols by default, and GCC's
// shared runtime sees only exported ones.
extern "C" [[gnu::visibility("default")]] const char *__asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=1024:fast_unwind_on_malloc=0";
}

extern "C" [[gnu::visibility("default")]] const char *__lsan_default_suppressions()
{
    return "leak:ilLoad\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const std::string name = std::string("input") + ENDINGS[data[0] & 0x0F];
    const std::string path = writeScratchFile(name, std::span(data + 1, size - 1));
    if (path.empty()) return 0;
    if (data[0] & 0x80)
        (void)recognizeFile(path.c_str(), -1);
    else
        (void)recognizeFileRegion(path.c_str(), -1, 0, 0, 1, 1);
    return 0;
}
