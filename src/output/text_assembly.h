// From the recognised glyph list to text lines: every glyph gets its text line and reference
// heights, space and line-break glyphs are inserted from the gaps and line changes, and the
// list is finally written, one text per output line, through the character encoder. Blank
// lines, indentation and (in XML) the glyph box records are added while writing.
#pragma once

#include "core/list.h"
#include "core/records.h"

#include <cstdint>

// Gives every glyph of the current job the closest text line (by x-height row at the glyph's
// centre column) and that line's four reference heights; glyphs far from it get line 0. 0.
int32_t assignLines();

// Inserts space glyphs at wide gaps and line-break glyphs where the line index grows; the
// gap limit is spaceWidth scaled by the line's height over the mean line height. 0.
int32_t insertSpaces(GrayImage *image, int32_t spaceWidth);

// Writes the glyph list into the job's resultLines, one std::string per output line.
// modeFlags bit 0x08 prints unknown glyphs as UNKNOWN_CODE instead of their fallbackCode.
void assembleText(int32_t modeFlags);

// The median of the steps from one line's baseline to the next line's x-height row, the step
// from the sentinel line 0 to line 1 included; 0 with fewer than two lines.
int32_t medianLineGap(const TextLineTable *table);

// The smallest de-skewed left column (left + skew * top / width) of the found glyphs (inserted
// glyphs, objectNumber -1, do not count); 2147483647 when there is none.
int32_t leftMargin(LinkedList *glyphs, int32_t width, int32_t skew);
