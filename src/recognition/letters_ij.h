// The recogniser of i, j, I and J: a dotted i, a dotted j, a capital I and a capital J (whose
// test also yields a small j when an accent-like mark stands above it). It adds each letter
// whose test passes as a candidate. It returns 'i' at once when the dot stands cleanly apart
// from a stem that reaches the baseline, 'J' when a capital J is certain, and otherwise the
// glyph's current best code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLettersIJ(RecognitionContext *context);
