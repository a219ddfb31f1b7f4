// Fuzz target: the whole engine on one small page. The first input byte picks engine options
// (mode bits, numbers only, output format, threshold); the rest is an anymap file. Pages of
// more than MAX_PIXELS pixels are skipped so that one input runs in milliseconds; the size
// rules of large pages belong to the PNM reader's target.
#include "core/engine_error.h"
#include "engine/driver.h"
#include "imageio/file_bytes.h"
#include "imageio/pnm.h"
#include "scratch_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int64_t MAX_PIXELS = 128 * 128;

// True when the bytes start with an anymap header of at most MAX_PIXELS pixels; a page the
// reader refuses is run as well (the engine must say so and go on).
bool smallOrRefused(std::span<const uint8_t> page)
{
    if (page.empty()) return true;
    const FileHandle file(fmemopen(const_cast<uint8_t *>(page.data()), page.size(), "r"));
    if (!file) return false;
    try {
        const PnmHeader header = readPnmHeader(file.get());
        return static_cast<int64_t>(header.width) * header.height <= MAX_PIXELS;
    } catch (const EngineError &) {
        return true;
    }
}

// The argument vector for option byte `options`: bits 0-3 set mode bits 4, 8, 0x10 and 0x20
// (line finding variant, no second pass, no third pass, no context correction), bit 4 asks for
// numbers only, bit 5 for UTF-8 output, bits 6-7 fix the threshold (none, 64, 160, 240).
std::vector<std::string> engineArguments(uint8_t options, const std::string &pageName)
{
    std::vector<std::string> args = {"", "-v", "0"};
    constexpr int32_t MODE_BITS[] = {0x04, 0x08, 0x10, 0x20};
    int32_t mode = 0;
    for (int bit = 0; bit < 4; ++bit) {
        if (options & (1 << bit)) mode |= MODE_BITS[bit];
    }
    if (mode != 0) args.insert(args.end(), {"-m", std::to_string(mode)});
    if (options & 0x10) args.insert(args.end(), {"-n", "1"});
    if (options & 0x20) args.insert(args.end(), {"-f", "UTF8"});
    constexpr const char *THRESHOLDS[] = {nullptr, "64", "160", "240"};
    if (const char *threshold = THRESHOLDS[options >> 6]) args.insert(args.end(), {"-l", threshold});
    args.push_back(pageName);
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const std::span<const uint8_t> page(data + 1, size - 1);
    if (!smallOrRefused(page)) return 0;
    const std::string path = writeScratchFile("page.pnm", page);
    if (path.empty()) return 0;
    const std::vector<std::string> args = engineArguments(data[0], path);
    std::vector<const char *> vector;
    for (const std::string &arg : args)
        vector.push_back(arg.c_str());
    (void)runEngine(static_cast<int>(vector.size()), vector.data());
    return 0;
}
