// Allocation and release of glyph records.
#include "core/records.h"

Glyph *newGlyph() { return std::make_unique<Glyph>().release(); }

Glyph *duplicateGlyph(const Glyph *glyph) { return std::make_unique<Glyph>(*glyph).release(); }

void releaseGlyph(Glyph *glyph) { std::unique_ptr<Glyph> owned(glyph); }
