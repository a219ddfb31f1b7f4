// Word-gap statistics of a page: a space width from the gaps between neighbouring glyphs, one
// from the distances between their centres, and whether those distances are regular enough
// to take the text as fixed-pitch. The values are process-wide: a page without samples
// leaves those of the previous page in place.
#pragma once

#include <cstdint>

// Measures the current job's glyph list in its (reading) order and updates the estimates.
void measureSpacing();

// Space width derived from the gaps between neighbouring glyphs (0 until a page set it).
int32_t gapSpaceEstimate();
// Space width derived from the distances between glyph centres (0 until a page set it).
int32_t pitchSpaceEstimate();
// 1 when the last measured page was taken as fixed-pitch, else 0.
int32_t fixedPitch();

void setGapSpaceEstimate(int32_t value);
void setPitchSpaceEstimate(int32_t value);
void setFixedPitch(int32_t value);
// Back to the values at process start (all 0).
void resetSpacingEstimates();
