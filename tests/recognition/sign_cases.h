// Tables of glyph cases for the sign recognisers: the drawn glyphs are the shared cases of
// recognizer_cases.h (candidates written "(:98 <:97", codes outside '!'..'~' as U+XXXX); the
// rendered signs are read from their fixtures, on the reference rows of their font.
#pragma once

#include "recognition/context.h"
#include "recognition/glyph_fixture.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A rendered fixture of tests/recognition/data (written by tests/recognition/make_fixtures).
inline GlyphPicture fixture(const std::string &name) { return readGlyphPicture(dataFile(name + ".txt")); }

// A rendered glyph on the reference rows of its font.
struct RenderedCase {
    const char *file; // fixture name without ".txt"
    uint16_t returned;
    const char *candidates;
};

inline void runRenderedCases(Recognizer recognize, const std::vector<RenderedCase> &cases)
{
    for (const RenderedCase &c : cases) {
        SCOPED_TRACE(c.file);
        GlyphFixture glyph(fixture(c.file));
        EXPECT_EQ(recognize(glyph.context()), c.returned);
        EXPECT_EQ(candidateList(glyph.glyph()), c.candidates);
    }
}
