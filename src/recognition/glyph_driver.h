// The per-glyph recognition driver: tightens the glyph's box, looks for an accent, builds the
// glyph's clean cut-out and dispatches it, repeating the dispatch under other pixel views and
// thresholds while the result stays weak.
#pragma once

#include "core/records.h"

#include <cstdint>

// The cut-out holds at most this many pixels (the glyph's box); larger boxes are pictures.
inline constexpr int32_t CUTOUT_CAPACITY = 20000;

// The process-wide cut-out buffer of CUTOUT_CAPACITY bytes, reused by every recognition.
uint8_t *cutoutBuffer();

// retry: 0 on a first attempt, 1 on the second attempt (which strips a found accent mark from
// the box and restores the box at the end). Returns the code, UNKNOWN_CODE when nothing was
// found, PICTURE_CODE for a box over CUTOUT_CAPACITY pixels. Changes the glyph's box (tight),
// candidates, code, and through the accent detection modifier and markCount; composes
// fallbackCode with a found mark; may lighten one page pixel (the foot cut).
uint16_t recognizeGlyph(Glyph *glyph, int32_t threshold, int32_t retry);
