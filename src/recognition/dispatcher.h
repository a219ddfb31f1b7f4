// The dispatcher: recognises one glyph from its box, its reference rows and its cut-out by
// running the punctuation rules and then the recogniser chain.
#pragma once

#include "core/records.h"

#include <cstdint>

// Adds candidates to the glyph and returns its character code, or UNKNOWN_CODE. The glyph's
// box, reference rows and image must be set; cutout holds the glyph's own pixels, box-local.
// May lower the glyph's bottom (a detached lower part) and, through the accent detection,
// change its top, modifier and markCount. Candidates of repeated calls accumulate.
uint16_t dispatchGlyph(Glyph *glyph, GrayImage *cutout, int32_t threshold);
