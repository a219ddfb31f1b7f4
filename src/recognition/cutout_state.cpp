// Process-wide state of the per-glyph driver: the cut-out buffer. One recognition at a time
// uses it; the driver's second attempt starts only after the first attempt's last use.
#include "recognition/glyph_driver.h"

#include <array>
#include <cstdint>

namespace {
std::array<uint8_t, CUTOUT_CAPACITY> cutoutPixels{};
}

uint8_t *cutoutBuffer() { return cutoutPixels.data(); }
