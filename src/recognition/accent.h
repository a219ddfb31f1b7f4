// The accent detection: finds a separate mark above the body of a glyph whose box includes it,
// classifies the mark's shape into an accent code (the modifier codes composeDiacritic
// understands) and can move the glyph's top below the mark so that the letter recognisers see
// the bare letter.
#pragma once

#include "core/records.h"

#include <cstdint>

// Accent codes of the marks found above a letter.
inline constexpr uint16_t ACCENT_DIAERESIS = 168;
inline constexpr uint16_t ACCENT_ACUTE = 180;
inline constexpr uint16_t ACCENT_GRAVE = 96;
inline constexpr uint16_t ACCENT_CIRCUMFLEX = 94;
inline constexpr uint16_t ACCENT_TILDE = 126;
inline constexpr uint16_t ACCENT_MACRON = 175;
inline constexpr uint16_t ACCENT_CARON = 711;
inline constexpr uint16_t ACCENT_BREVE = 728;
inline constexpr uint16_t ACCENT_DOT_ABOVE = 729;
inline constexpr uint16_t ACCENT_RING_ABOVE = 730;

// Looks for a mark above the glyph body on the glyph's page (pixels below threshold are dark)
// and returns its part count: 0 none, 1 a one-part mark, 2 two dots.
// mode 0 only measures; a non-zero mode also writes the glyph's markCount and modifier (and
// re-tightens top when no mark is found); mode bit value 2 also moves top below the mark.
// markOut (may be null) receives the accent code, 0 when none, on the paths that decide about
// a mark; it is left untouched when the box is too small, lies too low, or shows no gap.
int32_t detectAccent(Glyph *glyph, int32_t threshold, int32_t mode, uint16_t *markOut);
