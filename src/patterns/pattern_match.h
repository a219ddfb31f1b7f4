// Matching a glyph against the patterns of the job's pattern database, and (with mode bit
// 0x80) learning the glyphs that match none of them.
#pragma once

#include "core/records.h"

#include <cstdint>
#include <cstdio>

// A match below this distance gives the pattern's code (and text); anything further off only
// adds the pattern's code as a weak candidate.
inline constexpr int32_t MATCH_DISTANCE_LIMIT = 6;

// How different a glyph is from a pattern: 0 identical .. 100. The pattern is sampled on a grid
// and every sample is mapped into the glyph's box by scaling, so a pattern of another size but
// the same shape comes out close; a different aspect ratio adds to the distance.
int32_t patternDistance(const GrayImage *patternImage, const Glyph *pattern, const GrayImage *glyphImage,
                        const Glyph *glyph, int32_t threshold);

// The best pattern's code for a glyph still unknown after the recognizers, or UNKNOWN_CODE.
// A close match adds its code as a candidate and attaches a text pattern's text. Learning
// reads its answers from standard input.
uint16_t matchPattern(Glyph *glyph);
// The same, with the learning dialogue reading from answers.
uint16_t matchPatternWithAnswers(Glyph *glyph, std::FILE *answers);
