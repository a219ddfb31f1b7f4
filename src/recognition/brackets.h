// Recogniser of the thin-stroke signs / \ < > ( ), the square brackets [ ] and the braces { }.
// It adds the signs whose tests pass as candidates and never ends the recogniser chain by
// itself: it returns the glyph's current best code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeBrackets(RecognitionContext *context);
