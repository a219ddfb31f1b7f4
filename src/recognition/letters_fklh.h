// Recognisers of the letters built on a vertical stem with bars or arms: f, F, L, H, k and K.
// Each probes its glyph with the notation of recognition/probes.h, adds its letter as a
// candidate when every test passes and returns the glyph's current best code; none of them
// returns its letter at once.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLetterSmallF(RecognitionContext *context);   // f
uint16_t recognizeLetterCapitalF(RecognitionContext *context); // F
uint16_t recognizeLetterCapitalL(RecognitionContext *context); // L
uint16_t recognizeLetterCapitalH(RecognitionContext *context); // H
uint16_t recognizeLetterSmallK(RecognitionContext *context);   // k
uint16_t recognizeLetterCapitalK(RecognitionContext *context); // K
