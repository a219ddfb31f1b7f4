// Recognisers of the letters made of a bowl and a straight stem: b (and B), p (and P), q (and
// Q). Each probes its glyph with the notation of recognition/probes.h, adds the letters whose
// tests pass as candidates and returns the letter when it was accepted with weight 100 and the
// recogniser returns at once, otherwise the glyph's current best code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLetterB(RecognitionContext *context); // B, then b
uint16_t recognizeLetterP(RecognitionContext *context); // p or P (never returns at once)
uint16_t recognizeLetterQ(RecognitionContext *context); // Q, then q
