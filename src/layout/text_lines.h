// Text lines of the page: the skew estimate and the line search that fills the job's
// TextLineTable with the four reference rows (ascender, x-height, baseline, descender) of each
// line, stored as they lie at column 0; users add drift() of the column they look at.
#pragma once

#include "core/job.h"
#include "core/records.h"

#include <cstdint>

// Sets the skew of the job's line table from the busiest row of glyphs, unless a one-row rule
// spans more than about half of a page wider than 100 pixels.
void estimateSkew(OcrJob *job);
// Finds the lines of the whole page; with mode bit 4 the page is first cut into blocks. 0.
int32_t findTextLines(GrayImage *image, int32_t modeFlags);
// Appends the lines found in columns x0 .. x0 + w - 1, rows y0 .. y0 + h - 1 to the table. 0.
int32_t findLinesInRegion(GrayImage *image, int32_t x0, int32_t y0, int32_t w, int32_t h);
// Cuts the rectangle into blocks at its widest white gaps and searches each block for lines;
// 0, or -1 when the cut nests deeper than 1000.
int32_t cutLayout(GrayImage *image, int32_t x, int32_t y, int32_t w, int32_t h, int32_t depth);
