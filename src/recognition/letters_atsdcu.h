// Recognisers of a (and A), t (and T), s (and S), d (and D), c (and C, with one form of G) and
// u (and U). Each probes its glyph with the notation of recognition/probes.h, adds the letters
// whose tests pass as candidates and returns the letter when it was accepted with weight 100
// and the recogniser returns at once, otherwise the glyph's current best code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLetterD(RecognitionContext *context); // D, then d (never returns at once)
uint16_t recognizeLetterU(RecognitionContext *context); // u or U (never returns at once)
uint16_t recognizeLetterT(RecognitionContext *context); // T, then t
uint16_t recognizeLetterS(RecognitionContext *context); // s or S (never returns at once)
uint16_t recognizeLetterA(RecognitionContext *context); // A, then a in two forms
uint16_t recognizeLetterC(RecognitionContext *context); // c, C or G (never returns at once)
