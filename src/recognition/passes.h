// The three recognition passes over the job's glyph list: recognise every glyph (and match
// the unknown ones against the pattern database), take codes from confidently recognised
// look-alikes on the same page, and cut unknown glyphs into two or three characters.
#pragma once

#include "core/records.h"

#include <cstdint>

// Progress of a pass: stage (-1 keeps the last stage value) and the pass percentage.
using ProgressReport = void (*)(int32_t stage, int32_t pass);

// The pattern database match of a glyph still unknown after the first pass: its code or
// UNKNOWN_CODE. Called with mode bit 0x02; while null, unknown glyphs stay unknown. It is the
// pattern database's matchPattern; tests put their own matcher in its place.
using PatternMatcher = uint16_t (*)(Glyph *glyph);
extern PatternMatcher patternMatcher;

// Each returns 0. report may be null.
int32_t recognitionPass1(GrayImage *image, int32_t modeFlags, ProgressReport report);
int32_t recognitionPass2(GrayImage *image, int32_t modeFlags, ProgressReport report);
int32_t recognitionPass3(GrayImage *image, int32_t modeFlags);

// Difference of two glyphs aligned at their top-left corners: 0 identical .. 100, 100 when
// their sizes differ by more than a sixteenth (plus 1), 99 for two empty boxes. When the result
// cannot come out below `below`, the comparison may stop early and return some value of at
// least `below` instead of the exact one.
int32_t glyphDifference(GrayImage *imageA, Glyph *a, GrayImage *imageB, Glyph *b, int32_t threshold,
                        int32_t below = 101);
