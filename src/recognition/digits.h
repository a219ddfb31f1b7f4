// The digit recogniser: tells the digits 0 to 9 apart by runs and crossings on the glyph's
// cut-out and on the page around it. It is one row of the recogniser chain and the only
// recogniser asked in numbers-only mode (option -n).
#pragma once

#include "recognition/context.h"

#include <cstdint>

// Tests the digits in the order 5, 1, 2, 3, 4, 6, 7, 8, 9, 0 and adds each digit whose test
// passes as a candidate. Returns '5' or '2' when that digit was added with weight 100 and '3'
// whenever it was added (the later digits are then not tested); otherwise the glyph's current
// best code (which may come from an earlier recogniser, or be UNKNOWN_CODE).
uint16_t recognizeDigit(RecognitionContext *context);
