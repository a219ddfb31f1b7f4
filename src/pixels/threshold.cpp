// The automatic grey threshold (maximal between-class variance over a histogram that samples
// at most 512 rows plus one) and the contrast stretch that puts the dark side of the page on
// 0..149 and the light side on 175..255, so that the rest of the run can use threshold 160.
#include "pixels/threshold.h"

#include <algorithm>
#include <array>

namespace {

// Threshold returned when the rectangle holds no pixel at all.
constexpr int32_t EMPTY_THRESHOLD = 160;
// Rows sampled by the histogram before it starts skipping rows.
constexpr int32_t SAMPLED_ROWS = 512;

// Pixel offsets are formed in 64 bits: y * stride passes 32 bits on very large pages.
uint8_t &pixelAt(uint8_t *pixels, int32_t stride, int32_t x, int32_t y)
{
    return pixels[static_cast<int64_t>(y) * stride + x];
}

} // namespace

int32_t otsuThreshold(const uint8_t *pixels, int32_t stride, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    // 1. Histogram over every s-th row.
    std::array<int64_t, 256> count{};
    const int32_t s = h / SAMPLED_ROWS + 1;
    for (int32_t k = 0; k < h; k += s) {
        const uint8_t *row = pixels + static_cast<int64_t>(y0 + k) * stride;
        for (int32_t x = x0; x < x0 + w; ++x)
            count[row[x]] += 1;
    }
    // 2. Number of samples and their sum.
    int64_t total = 0;
    long double sum = 0;
    for (int32_t v = 0; v < 256; ++v) {
        total += count[v];
        sum += static_cast<long double>(v) * count[v];
    }
    if (total == 0) return EMPTY_THRESHOLD;
    // 3. The split of maximal between-class variance; ties keep the lower k.
    long double best = -1.0L;
    int32_t result = 1;
    int64_t n = 0;
    long double sk = 0;
    for (int32_t k = 0; k <= 254; ++k) {
        n += count[k];
        sk += static_cast<long double>(k) * count[k];
        if (n == 0) continue;
        if (n == total) break; // no pixel lies above k
        const long double below = static_cast<long double>(n);
        const long double above = static_cast<long double>(total - n);
        const long double gap = sk / below - (sum - sk) / above;
        const long double m = below * above * gap * gap;
        if (m > best) {
            best = m;
            result = k;
        }
    }
    return result;
}

int32_t binarize(uint8_t *pixels, int32_t stride, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t t)
{
    // 1. Value range of the interior (the rectangle without its outer frame of one pixel).
    int32_t lo = 255;
    int32_t hi = 0;
    for (int32_t y = y0 + 1; y <= y0 + h - 2; ++y)
        for (int32_t x = x0 + 1; x <= x0 + w - 2; ++x) {
            const int32_t v = pixelAt(pixels, stride, x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // 2. A threshold outside the range (the maximum included) becomes its middle.
    if (t < lo || t >= hi) t = (lo + hi) / 2;
    // Without an interior there is no range to stretch (and the mapping would invert the
    // page), so the pixels stay as they are.
    if (lo > hi) return t;
    // 3. Stretch every pixel of the rectangle, frame included.
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) {
            uint8_t &byte = pixelAt(pixels, stride, x, y);
            const int32_t v = byte;
            const int32_t mapped = v > t ? 255 + (v - hi) * 80 / (hi - t + 1) : (v - lo) * 150 / (t - lo + 1);
            byte = static_cast<uint8_t>(std::clamp(mapped, 0, 255));
        }
    return t;
}
