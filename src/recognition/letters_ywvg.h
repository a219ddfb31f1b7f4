// Recognisers of the letters built from slanted strokes and descenders: v (and V), g (with one
// form of G), y (and Y), w (and W). Each probes its glyph with the notation of
// recognition/probes.h, adds the letters whose tests pass as candidates and returns the letter
// when it was accepted with weight 100 and the recogniser returns at once, otherwise the glyph's
// current best code.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLetterV(RecognitionContext *context); // v or V (never returns at once)
uint16_t recognizeLetterG(RecognitionContext *context); // g, G, rounded g (never returns at once)
uint16_t recognizeLetterY(RecognitionContext *context); // y or Y, two forms (never returns at once)
uint16_t recognizeLetterW(RecognitionContext *context); // w or W, pointed then rounded
