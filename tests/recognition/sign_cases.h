// Tables of glyph cases for the sign recognisers: each case is a picture (drawn or read from a
// rendered fixture), where it stands in its line, what the recogniser returns and the
// candidates it leaves on the glyph, written "(:98 <:97" (codes above 127 as U+XXXX).
#pragma once

#include "recognition/context.h"
#include "recognition/glyph_fixture.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The glyph's candidates, best first, as "(:98 <:97".
inline std::string candidateList(const Glyph &g)
{
    std::string text;
    for (int32_t i = 0; i < g.candidateCount; ++i) {
        char entry[24];
        const uint16_t code = g.candidateCodes[i];
        if (code > ' ' && code < 127)
            std::snprintf(entry, sizeof entry, "%c:%d", static_cast<char>(code), g.candidateWeights[i]);
        else
            std::snprintf(entry, sizeof entry, "U+%04X:%d", code, g.candidateWeights[i]);
        if (!text.empty()) text += ' ';
        text += entry;
    }
    return text;
}

// A rendered fixture of tests/recognition/data (written by tests/recognition/make_fixtures).
inline GlyphPicture fixture(const std::string &name)
{
    return readGlyphPicture(std::string(NVOCR_SOURCE_DIR) + "/tests/recognition/data/" + name + ".txt");
}

struct SignCase {
    const char *name;
    std::vector<std::string> picture;
    Zone zone;
    uint16_t returned;      // what the recogniser returns
    const char *candidates; // the glyph's candidates afterwards
};

// A rendered glyph on the reference rows of its font.
struct RenderedCase {
    const char *file; // fixture name without ".txt"
    uint16_t returned;
    const char *candidates;
};

inline void runSignCases(Recognizer recognize, const std::vector<SignCase> &cases)
{
    for (const SignCase &c : cases) {
        SCOPED_TRACE(c.name);
        GlyphFixture glyph(c.picture, c.zone);
        EXPECT_EQ(recognize(glyph.context()), c.returned);
        EXPECT_EQ(candidateList(glyph.glyph()), c.candidates);
    }
}

inline void runRenderedCases(Recognizer recognize, const std::vector<RenderedCase> &cases)
{
    for (const RenderedCase &c : cases) {
        SCOPED_TRACE(c.file);
        GlyphFixture glyph(fixture(c.file));
        EXPECT_EQ(recognize(glyph.context()), c.returned);
        EXPECT_EQ(candidateList(glyph.glyph()), c.candidates);
    }
}
