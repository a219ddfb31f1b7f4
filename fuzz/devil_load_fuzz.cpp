// Fuzz target: the library's image loading through DevIL, with our checks in front of it, for
// every file name ending DevIL reads. The low four bits of the first input byte pick the
// ending; the rest is written to a file of that name. Without bit 7 the file is recognised as
// a one-pixel rectangle at the top left, which runs the load path (checks, DevIL's loader,
// crop, PNM save, the engine's read) while the engine has almost nothing to do; with bit 7 it
// is recognised whole, every image of a multi-image file in turn. The engine and DevIL's
// re-encoding take seconds on a large page under the sanitizers, which the fuzzer would report
// as a hang, so a file whose first image has more than MAX_WHOLE_PIXELS pixels is recognised
// as the one-pixel rectangle only, and one of more than MAX_PIXELS is skipped. The size is
// asked of DevIL after the same checks the library makes.
//
// Under AddressSanitizer an allocation of more than 256 MiB fails instead of being made, as it
// would on a machine without the memory: DevIL then reports IL_OUT_OF_MEMORY, and a header
// that names a huge page tests that answer rather than the fuzzing machine's memory.
//
// DevIL leaks inside its loaders on some files (the global palette of a GIF with more than
// one image, the row table of a PNG whose decoding fails): allocations made under DevIL's
// ilLoad* calls are not reported as leaks, every other leak is. Finding those frames needs
// the full stack walk at each allocation, since DevIL is built without frame pointers.
#include "imageio/file_checks.h"
#include "interface/recognize.h"
#include "scratch_file.h"

#include <IL/il.h>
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

constexpr int64_t MAX_WHOLE_PIXELS = int64_t{1} << 16;
constexpr int64_t MAX_PIXELS = int64_t{1} << 24;

// The pixel count of the file's first image as DevIL loads it, or 0 when the library's checks
// refuse the file or DevIL cannot load it (the library then fails at once).
int64_t firstImagePixels(const std::string &path)
{
    if (!fileSafeForImageLoader(path.c_str())) return 0;
    ilInit();
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    int64_t pixels = 0;
    if (ilLoadImage(path.c_str()) == IL_TRUE)
        pixels = int64_t{ilGetInteger(IL_IMAGE_WIDTH)} * ilGetInteger(IL_IMAGE_HEIGHT);
    ilDeleteImages(1, &image);
    while (ilGetError() != IL_NO_ERROR) {
    }
    return pixels;
}

} // namespace

// The sanitizer runtimes look these up by name; the build hides symbols by default, and GCC's
// shared runtime sees only exported ones.
extern "C" [[gnu::visibility("default")]] const char *__asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=256:fast_unwind_on_malloc=0";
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
    const int64_t pixels = firstImagePixels(path);
    if (pixels > MAX_PIXELS) return 0;
    if ((data[0] & 0x80) && pixels <= MAX_WHOLE_PIXELS)
        (void)recognizeFile(path.c_str(), -1);
    else
        (void)recognizeFileRegion(path.c_str(), -1, 0, 0, 1, 1);
    return 0;
}
