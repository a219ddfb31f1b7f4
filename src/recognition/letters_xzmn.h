// Recognisers of the letters made of diagonals and of several stems: x and X, z and Z, M, N,
// and the micro sign. Each probes its glyph with the notation of recognition/probes.h, adds
// the letters whose tests pass as candidates and returns the letter when it was accepted with
// weight 100 and the recogniser returns at once (M and N), otherwise the glyph's current best
// code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

inline constexpr uint16_t MICRO_SIGN = 181;

uint16_t recognizeLetterX(RecognitionContext *context);        // x or X, then a second form of x
uint16_t recognizeLetterZ(RecognitionContext *context);        // z or Z
uint16_t recognizeLetterCapitalM(RecognitionContext *context); // M
uint16_t recognizeLetterCapitalN(RecognitionContext *context); // N
uint16_t recognizeMicroSign(RecognitionContext *context);      // the micro sign (181)
