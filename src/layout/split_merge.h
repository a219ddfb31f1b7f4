// Turning connected objects into character cells: glyphs that reach from one text line into
// the next and characters joined by their serifs are split; the dot of an i and the parts of
// a broken letter are merged; specks at the page edges and objects inside other objects'
// boxes are deleted. Every step works on the current job's glyph list and keeps its
// objectCount up to date.
#pragma once

#include "core/records.h"

#include <cstdint>

// Cuts a glyph that runs from its own line into the next at its line's descender row; 0.
int32_t splitLineSpanning();
// Cuts characters joined only along their top or bottom row at the gap between their stems;
// may lighten page pixels along a cut; 0.
int32_t cutSerifJoins(GrayImage *image);
// Merges marks into their stems and the parts of broken letters; may darken a page pixel or
// two to join the parts; 0.
int32_t mergeFragments(GrayImage *image);
// Deletes unrecognised specks near the top and bottom page edges and glyphs lying wholly
// inside another glyph's box; 0.
int32_t removeStrays();
// a's box becomes the union of both boxes; b leaves the glyph list and is released.
void absorbGlyph(Glyph *a, Glyph *b);
