// Tables of glyph cases for the recogniser tests: each case is a picture (drawn or read from a
// rendered fixture), where it stands in its line, what the recogniser returns and the
// candidates it leaves on the glyph, written "e:100 E:98" (codes outside '!'..'~' as U+XXXX);
// the rendered letters of a group of recognisers, each taken by its own recogniser alone; and
// the recognisers' positions in the chain.
#pragma once

#include "recognition/chain.h"
#include "recognition/context.h"
#include "recognition/glyph_fixture.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

// What a recogniser returns when it has added nothing.
inline constexpr uint16_t NONE = UNKNOWN_CODE;

// The glyph's candidates, best first, as "e:100 E:98" (codes outside '!'..'~' as U+XXXX).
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

// A file of tests/recognition/data (the rendered fixtures are written by
// tests/recognition/make_fixtures).
inline std::string dataFile(const std::string &name)
{
    return std::string(NVOCR_SOURCE_DIR) + "/tests/recognition/data/" + name;
}

// Where the glyph stands: a zone, or reference rows of its own (picture rows).
struct Placement {
    Placement(Zone z) : zone(z) {}

    Placement(LineRows r) : useRows(true), rows(r) {}

    Placement(int32_t asc, int32_t xh, int32_t base, int32_t desc) : Placement(LineRows{asc, xh, base, desc})
    {}

    bool useRows = false;
    Zone zone = Zone::Ascender;
    LineRows rows{};
};

// The glyph of a picture, placed as `placement` says.
inline GlyphFixture placedGlyph(const std::vector<std::string> &picture, const Placement &placement)
{
    return placement.useRows ? GlyphFixture(picture, placement.rows) : GlyphFixture(picture, placement.zone);
}

struct Case {
    const char *name;
    std::vector<std::string> picture;
    Placement placement;
    uint16_t returned;      // what the recogniser returns
    const char *candidates; // the glyph's candidates afterwards ("" for none)
    int32_t markCount = 0;  // set on the glyph before the recogniser runs
    uint16_t modifier = 0;  // likewise
};

inline void runCases(Recognizer recognize, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlyphFixture fixture = placedGlyph(c.picture, c.placement);
        fixture.glyph().markCount = c.markCount;
        fixture.glyph().modifier = c.modifier;
        EXPECT_EQ(recognize(fixture.context()), c.returned);
        EXPECT_EQ(candidateList(fixture.glyph()), c.candidates);
    }
}

// ---- rendered letters through a group of recognisers ----

struct RecognizerName {
    const char *name;
    Recognizer recognize;
};

// A rendered letter (reference rows from the font), the recogniser of the group that takes it,
// what that one returns and the candidates it leaves.
struct RenderedLetter {
    const char *file;
    const char *recognizer;
    uint16_t returned;
    const char *candidates;
};

// Each letter goes through every recogniser of the group: its own returns and adds what the
// letter says, and none of the others adds anything.
inline void runRenderedLetters(std::span<const RecognizerName> recognizers,
                               std::span<const RenderedLetter> letters)
{
    for (const RenderedLetter &letter : letters) {
        const GlyphPicture picture = readGlyphPicture(dataFile(letter.file));
        for (const RecognizerName &r : recognizers) {
            SCOPED_TRACE(std::string(letter.file) + " through the " + r.name + " recogniser");
            GlyphFixture fixture(picture);
            const bool own = std::string(r.name) == letter.recognizer;
            EXPECT_EQ(r.recognize(fixture.context()), own ? letter.returned : NONE);
            EXPECT_EQ(candidateList(fixture.glyph()), own ? letter.candidates : "");
        }
    }
}

// ---- places in the chain ----

struct ChainPosition {
    int32_t position;
    Recognizer recognize;
};

// Each recogniser sits in the chain once, at its position.
inline void expectChainPositions(std::span<const ChainPosition> expected)
{
    for (const ChainPosition &e : expected) {
        int32_t found = 0;
        for (const RecognizerRow &row : recognizerChain())
            if (row.recognize == e.recognize) {
                EXPECT_EQ(row.position, e.position);
                found += 1;
            }
        EXPECT_EQ(found, 1) << "position " << e.position;
    }
}
