// Recogniser of the ff ligature and further signs: æ Æ ø Ø ¢ € ç Ç # • | % Ω. It adds the
// signs whose tests pass as candidates; '%' with weight 100 and Ω end it at once, otherwise it
// returns UNKNOWN_CODE and leaves the choice to the dispatcher.
#pragma once

#include "recognition/context.h"

#include <cstdint>

uint16_t recognizeLigatures(RecognitionContext *context);
