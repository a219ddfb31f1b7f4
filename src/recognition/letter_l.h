// The recogniser of the lower-case l: a plain vertical stroke. It is tried before every other
// recogniser and takes the glyph, its cut-out and the threshold directly. A glyph that survives
// its rejection tests gets the candidate 'l'; for glyphs of ordinary size the recogniser then
// returns UNKNOWN_CODE so that the rest of the chain still runs and 'l' competes with the other
// letters. Only a stroke about a hundred pixels wide (or with a notch that deep at its top left)
// is returned as 'l' at once.
#pragma once

#include "core/records.h"

#include <cstdint>

uint16_t recognizeLetterL(Glyph *glyph, GrayImage *cutout, int32_t threshold);
