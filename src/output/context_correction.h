// Correction of look-alike characters from their neighbours in reading order: I, l, 1 and |,
// O and 0. The same walk separates a capital that follows a wide gap inside lower-case text,
// drops narrow spaces before punctuation and joins two single quotes into a double quote.
#pragma once

#include "core/records.h"

#include <cstdint>

// Runs over the current job's glyph list (spaces and line breaks already inserted). 0.
int32_t correctByContext(GrayImage *image);
