// Character output encodings: the text that one glyph code is written as in each of the seven
// output formats. Results built at run time live in a small process-wide ring of buffers so that
// text assembly can append them without owning anything; everything else is a constant text.
#pragma once

#include <cstdint>

// The ring of result buffers: built texts stay valid for seven further calls of encodeChar.
inline constexpr int32_t ENCODER_RING_SIZE = 8;
inline constexpr int32_t ENCODER_BUFFER_SIZE = 32;

// The text for `code` in `outputFormat` (an OutputFormat number; numbers outside 0..6 are written
// as UTF-8). Never null, possibly empty. Copy it at once: a built result is overwritten later.
const char *encodeChar(uint16_t code, int32_t outputFormat);

// Takes the next buffer of the ring (after the last one the first again) with its first three
// bytes cleared. Every call of encodeChar takes one.
char *nextEncoderBuffer();
