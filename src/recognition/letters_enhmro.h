// Recognisers of the most frequent lower-case letters: e (and E), n, h, m, r (and R), o (and
// O). Each probes its glyph with the notation of recognition/probes.h, adds the letters whose
// tests pass as candidates and returns the letter when it was accepted with weight 100 and the
// recogniser returns at once, otherwise the glyph's current best code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLetterE(RecognitionContext *context); // e, then E
uint16_t recognizeLetterN(RecognitionContext *context); // n
uint16_t recognizeLetterH(RecognitionContext *context); // h (never returns at once)
uint16_t recognizeLetterM(RecognitionContext *context); // m
uint16_t recognizeLetterR(RecognitionContext *context); // r, then R (never returns at once)
uint16_t recognizeLetterO(RecognitionContext *context); // o or O (never returns at once)
