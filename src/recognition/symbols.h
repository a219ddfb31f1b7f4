// Recogniser of the sharp s and the signs + $ & ? ! * @ §. It adds the signs whose tests pass
// as candidates; '+', '$', the closed form of '&' and '?' end it at once. Otherwise it returns
// '&' or the sharp s when their tests added them, else UNKNOWN_CODE.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeSymbols(RecognitionContext *context);
