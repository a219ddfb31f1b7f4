// What the dispatcher hands to every character recogniser: the glyph, its clean box-local
// cut-out, the threshold, two height flags measured against the line's reference rows and the
// glyph's holes. Recognisers read the glyph's box and reference rows from the glyph itself.
#pragma once

#include "core/records.h"

#include <array>
#include <cstdint>

struct RecognitionContext {
    Glyph *glyph;                  // the glyph being recognised; recognisers add candidates to it
    GrayImage *cutout;             // the glyph's own pixels; (0, 0) is the glyph's (left, top)
    int32_t threshold;             // read values below it are dark
    int32_t isTall;                // 1: reaches into the upper half of the ascender zone
    int32_t isDeep;                // 1: reaches into the lower half of the descender zone
    int32_t holeCount;             // enclosed light regions of the glyph's box
    std::array<HoleInfo, 3> holes; // the three largest holes, largest first (box-local)
};

// A character recogniser: adds candidates to context->glyph and returns the code it matched
// when it is certain, otherwise the glyph's current code or UNKNOWN_CODE.
using Recognizer = uint16_t (*)(RecognitionContext *context);
