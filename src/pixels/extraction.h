// Glyph extraction: every connected dark region of the page becomes one Glyph.
#pragma once

#include "core/records.h"

#include <cstdint>

// Appends one Glyph per object to the job's glyph list; returns the job's objectCount.
int32_t extractGlyphs(GrayImage *image);
