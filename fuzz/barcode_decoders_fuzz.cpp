// Fuzz target: the three linear decoders and the width sort on one scan row of bar and space
// widths. Each input byte is one width in pixels, except that 0xFF takes the next four bytes
// (little-endian, top bit cleared) as one width, so very wide elements are reached too. The
// row is handed to every decoder with n = widths / 2 bars, as the barcode reader would hand it.
#include "barcode/decoders.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr uint8_t WIDE_ESCAPE = 0xFF;

std::vector<int32_t> rowWidths(const uint8_t *data, size_t size)
{
    std::vector<int32_t> widths;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != WIDE_ESCAPE || i + 4 >= size) {
            widths.push_back(data[i]);
            continue;
        }
        const uint32_t raw = data[i + 1] | data[i + 2] << 8 | data[i + 3] << 16 | uint32_t{data[i + 4]} << 24;
        widths.push_back(static_cast<int32_t>(raw & 0x7FFFFFFFu));
        i += 4;
    }
    return widths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<int32_t> widths = rowWidths(data, size);
    const auto n = static_cast<int32_t>(widths.size() / 2);
    (void)decodeCode128(widths, n);
    (void)decodeEanUpc(widths, n);
    (void)decodeCode39(widths, n);
    // One bar fewer than the row holds: the decoders must not rely on the row's end.
    if (n > 1) {
        (void)decodeCode128(widths, n - 1);
        (void)decodeEanUpc(widths, n - 1);
        (void)decodeCode39(widths, n - 1);
    }
    // The sort is quadratic and meant for a character's nine elements: a short prefix will do.
    std::vector<int32_t> indices(widths.size() < 32 ? widths.size() : 32);
    sortIndicesByWidth(widths, indices);
    return 0;
}
