// The l recogniser on drawn strokes (the accept path with its weights and the rejections that
// tell l from I, 1, 7, a slash and a broken stroke, with glyphs just inside and just outside the
// tightest conditions), on letters rendered from real fonts (tests/recognition/make_fixtures),
// and the straight-l latch, which once set stays set for the later jobs of the process.
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letter_l.h"
#include "recognition/letter_l_state.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// `rows` rows of the same text.
Picture repeated(const std::string &row, int32_t rows) { return Picture(rows, row); }

// Picture rows joined from blocks.
Picture stacked(std::initializer_list<Picture> blocks)
{
    Picture rows;
    for (const Picture &b : blocks)
        rows.insert(rows.end(), b.begin(), b.end());
    return rows;
}

// A diagonal stroke three pixels wide in a box eight wide: a top bar over the right six columns,
// the stroke starting at column 5 and reaching column 0 at the bottom (a 7 without its bar's
// left end). It passes every test of the l recogniser while the latch is clear.
Picture flaggedDiagonal()
{
    Picture rows = {"..######"};
    for (int32_t y = 1; y < 25; ++y) {
        const int32_t x = 5 - (5 * (y - 1)) / 23;
        std::string row(8, '.');
        for (int32_t k = x; k < x + 3; ++k)
            row[k] = '#';
        rows.push_back(row);
    }
    return rows;
}

// A bar 16 wide and 300 high whose left column starts 100 rows below the top: the notch makes
// the recogniser's last measurement 100, so it returns 'l' itself and, the three left margins
// being straight, sets the latch.
Picture latchingBar()
{
    return stacked({repeated(".###############", 100), repeated("################", 200)});
}

// Reference rows for a glyph of `height` rows from the ascender to the baseline.
LineRows ascenderToBase(int32_t height) { return {0, height / 3, height - 1, height - 1 + height / 3}; }

void runCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlyphFixture fixture = placedGlyph(c.picture, c.placement);
        fixture.glyph().markCount = c.markCount;
        GrayImage cutout = fixture.cutout();
        EXPECT_EQ(recognizeLetterL(&fixture.glyph(), &cutout, GLYPH_THRESHOLD), c.returned);
        EXPECT_EQ(candidateList(fixture.glyph()), c.candidates);
    }
}

TEST(LetterL, DrawnStrokes)
{
    ScopedTestJob job;
    const Picture bar3x30 = repeated("###", 30);
    // A serif l: a flag at the top left, a stem two wide, a foot serif across the box. The stem
    // is r = 2 wide and D = W/8 = 1, so a top or foot wider than D + r + 1 = 4 is a serif.
    const Picture flagL5 = stacked({{"#####..."}, repeated("...##...", 18), {"########"}});
    const Picture flagL4 = stacked({{".####..."}, repeated("...##...", 18), {"########"}});
    const Picture slash = {"......##", "......##", ".....##.", ".....##.", "....##..",
                           "....##..", "...##...", "...##...", "..##....", "..##....",
                           ".##.....", ".##.....", "##......", "##......"};
    runCases({
        {"a bar 3 x 30 from the ascender to the baseline: 99, the chain goes on", bar3x30, ascenderToBase(30),
         NONE, "l:99"},
        {"the same bar reaching below the middle of the descender zone: no paper x99, then x80",
         bar3x30,
         {0, 8, 20, 29},
         NONE,
         "l:79"},
        {"with a mark found above it: no l", bar3x30, ascenderToBase(30), NONE, "", 1},
        {"7 rows high: accepted", repeated("##", 7), ascenderToBase(7), NONE, "l:99"},
        {"6 rows high: no l", repeated("##", 6), ascenderToBase(6), NONE, ""},
        {"as wide as high: no l", repeated("#######", 7), ascenderToBase(7), NONE, ""},
        {"top flag one wider than stem + W/8 + 1 and a foot serif: no l (an I)", flagL5, ascenderToBase(20),
         NONE, ""},
        {"top flag exactly stem + W/8 + 1 wide: l", flagL4, ascenderToBase(20), NONE, "l:99"},
        {"a slash: no l (its top stands right of a foot that is not narrow)", slash, ascenderToBase(14), NONE,
         ""},
        {"in the x-height zone, a full-width top: no l", repeated("####", 20), {-10, 0, 19, 26}, NONE, ""},
        {"in the x-height zone, a top of 3W/4: starting at the x-height x94, not high x80",
         stacked({repeated(".###", 4), repeated("####", 16)}),
         {-10, 0, 19, 26},
         NONE,
         "l:75"},
        {"ink of another object right below: no l (a broken stroke)", stacked({bar3x30, {"...", "***"}}),
         ascenderToBase(30), NONE, ""},
        {"a diagonal with a flag at the top right, latch clear: l", flaggedDiagonal(), ascenderToBase(25),
         NONE, "l:99"},
    });
}

// Letters rendered from two fonts (reference rows from the font).
TEST(LetterL, RenderedLetters)
{
    ScopedTestJob job;

    const struct {
        const char *file;
        const char *candidates;
    } letters[] = {
        {"dejavu-sans-12-300-l.txt", "l:99"},
        {"liberation-serif-10-150-l.txt", "l:99"},
        // A sans-serif I is the same bar as the l.
        {"dejavu-sans-12-300-capI.txt", "l:99"},
        // The serif I: top and foot serifs both wider than stem + W/8 + 1.
        {"liberation-serif-10-150-capI.txt", ""},
        // The dot and the gap under it: two rows in a row not crossed once.
        {"dejavu-sans-12-300-i.txt", ""},
        {"dejavu-sans-12-300-j.txt", ""},
        {"dejavu-sans-12-300-capJ.txt", ""},
    };

    for (const auto &letter : letters) {
        SCOPED_TRACE(letter.file);
        GlyphFixture fixture(readGlyphPicture(dataFile(letter.file)));
        GrayImage cutout = fixture.cutout();
        EXPECT_EQ(recognizeLetterL(&fixture.glyph(), &cutout, GLYPH_THRESHOLD), NONE);
        EXPECT_EQ(candidateList(fixture.glyph()), letter.candidates);
    }
}

TEST(LetterL, IsTriedBeforeTheChain) { EXPECT_EQ(letterLRecognizer, &recognizeLetterL); }

// The latch. Kept last in this file: once set, it stays set for the whole process.
TEST(LetterLLatch, CarriesIntoLaterJobs)
{
    ASSERT_FALSE(straightLLatched()) << "an earlier test of this process set the latch";
    {
        ScopedTestJob firstJob;
        runCases({
            {"before the latch: the flagged diagonal is an l", flaggedDiagonal(), ascenderToBase(25), NONE,
             "l:99"},
            {"a large straight bar: returned as l at once", latchingBar(), ascenderToBase(300), 'l', "l:99"},
        });
        EXPECT_TRUE(straightLLatched());
    }
    ScopedTestJob laterJob;
    runCases({
        {"in a later job the flagged diagonal is no longer an l", flaggedDiagonal(), ascenderToBase(25), NONE,
         ""},
        {"a plain bar still is", repeated("###", 30), ascenderToBase(30), NONE, "l:99"},
    });
}

} // namespace
