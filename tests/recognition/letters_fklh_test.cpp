// The recognisers of f, F, L, H, k and K on small drawn glyphs (one table per recogniser: the
// accept paths with their weights and the rejections that matter) and on letters rendered from
// real fonts (tests/recognition/make_fixtures writes those pictures).
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_fklh.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Like the shared Case, but without a value returned: that is the glyph's code.
struct FklhCase {
    const char *name;
    std::vector<std::string> picture;
    Placement placement;
    const char *candidates; // the glyph's candidates afterwards ("" for none)
    int32_t markCount = 0;
};

class FklhTest : public ::testing::Test {
  protected:
    static void runCases(Recognizer recognize, const std::vector<FklhCase> &cases)
    {
        for (const FklhCase &c : cases) {
            SCOPED_TRACE(c.name);
            GlyphFixture fixture = placedGlyph(c.picture, c.placement);
            fixture.glyph().markCount = c.markCount;
            // None of these recognisers returns its letter at once: the result is the glyph's code.
            EXPECT_EQ(recognize(fixture.context()), fixture.glyph().code);
            EXPECT_EQ(candidateList(fixture.glyph()), c.candidates);
        }
    }

    ScopedTestJob job;
};

// The rows of a picture with the pixels (x, y) for each y in ys made paper.
std::vector<std::string> punched(std::vector<std::string> rows, int32_t x, std::vector<int32_t> ys)
{
    for (int32_t y : ys)
        rows[y][x] = '.';
    return rows;
}

// The rows of a picture with row y replaced.
std::vector<std::string> withRow(std::vector<std::string> rows, int32_t y, const std::string &row)
{
    rows[y] = row;
    return rows;
}

// ---- f ----

// A sans f of 16 rows: the hook on rows 0-2, the bar on rows 5-6, a two-pixel stem.
const std::vector<std::string> SANS_F = {
    "...####", "..##...", "..##...", "..##...", "..##...", "#######", "#######", "..##...",
    "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...",
};

TEST_F(FklhTest, SmallF)
{
    // Reference rows for an f that does not reach the ascender zone: the top lies below the
    // middle of ascender and x-height, and the box is still taller than the x-height plus one.
    const LineRows shortLine{-20, 4, 15, 20};
    const LineRows deepLine{-2, 4, 10, 14};
    runCases(
        recognizeLetterSmallF,
        {
            // No row above the bar meets two strokes: 98; the underside of the hook (row 1
            // under row 0) keeps it from a second 98 %.
            {"sans f", SANS_F, Zone::Ascender, "f:98"},
            {"a hook curling down (two strokes on row 1): 100", withRow(SANS_F, 1, "..##..#"), Zone::Ascender,
             "f:100"},
            {"with an accent mark: not tested", SANS_F, Zone::Ascender, "", 1},
            {"not tall: at most 80 %", SANS_F, shortLine, "f:78"},
            {"reaching down: one point back", SANS_F, deepLine, "f:99"},
            {"a hook closed round a hole: no f",
             withRow(withRow(withRow(SANS_F, 1, "..##.#."), 2, "..##.#."), 3, "..####."), Zone::Ascender, ""},
            {"a bar only as wide as the stem: no f (the stem is not under half the bar)",
             withRow(withRow(SANS_F, 5, "..##..."), 6, "..##..."), Zone::Ascender, ""},
            {"a stem leaning right below the bar: no f",
             withRow(withRow(SANS_F, 14, "....##."), 15, "....##."), Zone::Ascender, ""},
        });
}

// The stem is probed on the row above the baseline when the baseline's page row is at most
// 3H/4, read as a cut-out row; otherwise on row 3H/4. So an f whose row 3H/4 meets two strokes
// is rejected in the middle of a page but taken at the page's top edge, where the baseline's
// page row (11) is small enough to select the cut-out row 10 instead.
TEST_F(FklhTest, SmallFDependsOnPlace)
{
    const std::vector<std::string> spurred = withRow(SANS_F, 12, "..##.#.");
    const LineRows line{0, 4, 11, 15};
    for (const int32_t margin : {16, 0}) {
        SCOPED_TRACE(margin);
        GlyphFixture fixture(spurred, line, margin);
        recognizeLetterSmallF(fixture.context());
        EXPECT_EQ(candidateList(fixture.glyph()), margin == 16 ? "" : "f:99");
    }
}

// ---- F ----

// A sans F of 16 rows: a two-row top bar, a two-row middle bar ending two columns short and a
// two-pixel stem.
const std::vector<std::string> SANS_CAP_F = {
    "########", "########", "##......", "##......", "##......", "##......", "##......", "######..",
    "######..", "##......", "##......", "##......", "##......", "##......", "##......", "##......",
};

TEST_F(FklhTest, CapitalF)
{
    runCases(recognizeLetterCapitalF,
             {
                 {"sans F", SANS_CAP_F, Zone::Ascender, "F:100"},
                 {"reaching down: 99 %", SANS_CAP_F, Zone::Descender, "F:99"},
                 {"E: closed on the lower right",
                  withRow(withRow(SANS_CAP_F, 14, "########"), 15, "########"), Zone::Ascender, ""},
                 {"a hole between the bars: no F",
                  withRow(withRow(withRow(withRow(withRow(SANS_CAP_F, 2, "##...#.."), 3, "##...#.."), 4,
                                          "##...#.."),
                                  5, "##...#.."),
                          6, "##...#.."),
                  Zone::Ascender, ""},
                 {"no middle bar: no F", withRow(withRow(SANS_CAP_F, 7, "##......"), 8, "##......"),
                  Zone::Ascender, ""},
             });
}

// ---- L ----

// A sans L of 14 rows: a two-pixel stem and a two-row foot.
const std::vector<std::string> SANS_L = {
    "##......", "##......", "##......", "##......", "##......", "##......", "##......",
    "##......", "##......", "##......", "##......", "##......", "########", "########",
};

TEST_F(FklhTest, CapitalL)
{
    runCases(
        recognizeLetterCapitalL,
        {
            {"sans L", SANS_L, Zone::Ascender, "L:100"},
            {"not tall: 99 %", SANS_L, Zone::XHeight, "L:99"},
            {"reaching down: 80 % (and not tall: 99 %)", SANS_L, Zone::Descender, "L:79"},
            // The foot is the first dark run of a bottom row; it must span 3W/4 = 6 columns.
            {"a foot broken after 5 of 8 columns: no L",
             withRow(withRow(SANS_L, 12, "#####.##"), 13, "#####.##"), Zone::Ascender, ""},
            {"a foot broken after 6 of 8 columns", withRow(withRow(SANS_L, 12, "######.#"), 13, "######.#"),
             Zone::Ascender, "L:100"},
            {"a stem thickening at mid-height: no L", withRow(SANS_L, 7, "####...."), Zone::Ascender, ""},
        });
}

// ---- H ----

// A sans H of 14 rows: two-pixel stems and a two-row crossbar on rows 6-7.
const std::vector<std::string> SANS_H = {
    "##......##", "##......##", "##......##", "##......##", "##......##", "##......##", "##########",
    "##########", "##......##", "##......##", "##......##", "##......##", "##......##", "##......##",
};

TEST_F(FklhTest, CapitalH)
{
    runCases(recognizeLetterCapitalH,
             {
                 {"sans H", SANS_H, Zone::Ascender, "H:100"},
                 {"not tall: 98 %", SANS_H, Zone::XHeight, "H:98"},
                 {"reaching down: 99 (and not tall: 98 %)", SANS_H, Zone::Descender, "H:97"},
                 {"a three-row crossbar", withRow(SANS_H, 8, "##########"), Zone::Ascender, "H:100"},
                 {"a hole in the three-row crossbar: no H",
                  punched(punched(withRow(SANS_H, 8, "##########"), 4, {7}), 5, {7}), Zone::Ascender, ""},
                 {"a crossbar of half the width: no H",
                  withRow(withRow(SANS_H, 6, "#####...##"), 7, "#####...##"), Zone::Ascender, ""},
                 {"closed at the top (A-like, with a hole): no H", withRow(SANS_H, 0, "##########"),
                  Zone::Ascender, ""},
                 {"n: no crossbar",
                  {"##.####..", ".##...##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.",
                   ".#....##.", ".#....##.", "###..####"},
                  Zone::XHeight,
                  ""},
             });
}

// ---- k ----

// A k of 16 rows: a two-pixel stem, the arm from the upper right into the joint on row 10 and
// the leg down to the lower right.
const std::vector<std::string> SANS_K_SMALL = {
    "##.......", "##.......", "##.......", "##.......", "##.......", "##.......", "##....##.", "##...##..",
    "##..##...", "##.##....", "####.....", "##.##....", "##..##...", "##...##..", "##....##.", "##.....##",
};

TEST_F(FklhTest, SmallK)
{
    const LineRows shortLine{-20, 4, 15, 20};
    runCases(recognizeLetterSmallK,
             {
                 {"sans k", SANS_K_SMALL, Zone::Ascender, "k:100"},
                 {"reaching up and down: 98 %", SANS_K_SMALL, LineRows{0, 5, 10, 18}, "k:98"},
                 // The top must lie in the upper half of the ascender zone.
                 {"top below the middle of the ascender zone: no k", SANS_K_SMALL, shortLine, ""},
                 {"standing in the descender zone: no k", SANS_K_SMALL, Zone::Descender, ""},
                 {"arm reaching the top right (K-like): no k", withRow(SANS_K_SMALL, 0, "##......#"),
                  Zone::Ascender, ""},
                 {"leg missing: one stroke at the bottom",
                  withRow(withRow(SANS_K_SMALL, 14, "##......."), 15, "##......."), Zone::Ascender, ""},
             });
}

// The zone test of k adds two page rows: rows beyond 2^30 must not wrap the sum.
TEST_F(FklhTest, SmallKOnRowsBeyondTwoToThe30)
{
    GlyphFixture fixture(SANS_K_SMALL, Zone::Ascender);
    RecognitionContext *context = fixture.context();
    fixture.glyph().ascenderY = 1'500'000'000;
    fixture.glyph().xHeightY = 1'500'000'010;
    recognizeLetterSmallK(context);
    EXPECT_EQ(candidateList(fixture.glyph()), "k:100");
}

// ---- K ----

TEST_F(FklhTest, CapitalK)
{
    // A K of 16 rows, 8 columns wide: below 9 columns the stem must run down from row 1 for
    // more than 3W/4 = 6 rows in one of the three leftmost columns.
    const std::vector<std::string> narrowK = {
        "##....##", "##...##.", "##...##.", "##..##..", "##..##..", "##.##...", "##.##...", "####....",
        "####....", "##.##...", "##.##...", "##..##..", "##..##..", "##...##.", "##...##.", "##....##",
    };
    std::vector<std::string> brokenStem = narrowK;
    for (int32_t y : {1, 2, 3, 4, 9, 10, 11, 12})
        brokenStem[y][0] = brokenStem[y][1] = brokenStem[y][2] = '.';
    for (int32_t y : {1, 2, 3, 4, 9, 10, 11, 12})
        brokenStem[y][1] = '#';
    for (int32_t y : {5, 13})
        brokenStem[y][0] = brokenStem[y][1] = brokenStem[y][2] = '.';
    // The same K with one of its two joint rows left out: 15 rows.
    std::vector<std::string> narrowK15 = narrowK;
    narrowK15.erase(narrowK15.begin() + 8);
    const LineRows lowLine{-20, 4, 15, 20};
    runCases(recognizeLetterCapitalK,
             {
                 {"narrow K", narrowK, Zone::Ascender, "K:100"},
                 {"narrow K of 16 rows, not tall: 96 %", narrowK, lowLine, "K:96"},
                 {"narrow K of 15 rows", narrowK15, Zone::Ascender, "K:100"},
                 {"narrow K of 15 rows, not tall: no K", narrowK15, lowLine, ""},
                 {"narrow K whose stem breaks every four rows: no K", brokenStem, Zone::Ascender, ""},
                 {"H: no notch between the arms", SANS_H, Zone::Ascender, ""},
             });
}

// ---- rendered letters ----

struct RecognizerLetter {
    char letter;
    Recognizer recognize;
};

const RecognizerLetter RECOGNIZERS[] = {
    {'f', recognizeLetterSmallF},   {'F', recognizeLetterCapitalF}, {'L', recognizeLetterCapitalL},
    {'H', recognizeLetterCapitalH}, {'k', recognizeLetterSmallK},   {'K', recognizeLetterCapitalK},
};

// Each rendered letter (reference rows from the font) is accepted by its own recogniser with
// the weight given, and none of the other five adds anything, except where a second
// recogniser is named: the sans f and F also pass each other's tests, at weights that leave
// the right letter first in the chain (f at position 2 reaches 98 and F adds 98 behind it; F
// at position 5 reaches 100 after f added 96).
TEST_F(FklhTest, RenderedLetters)
{
    struct Rendered {
        const char *file;
        char letter;
        const char *candidates;
        char other = 0;
        const char *otherCandidates = "";
    };

    const Rendered letters[] = {
        {"dejavu-sans-12-300-f.txt", 'f', "f:98", 'F', "F:98"},
        {"dejavu-sans-12-300-capF.txt", 'F', "F:100", 'f', "f:96"},
        {"dejavu-sans-12-300-capL.txt", 'L', "L:100"},
        {"dejavu-sans-12-300-capH.txt", 'H', "H:100"},
        {"dejavu-sans-12-300-k.txt", 'k', "k:100"},
        {"dejavu-sans-12-300-capK.txt", 'K', "K:100"},
        {"liberation-serif-10-150-f.txt", 'f', "f:100"},
        // The serif foot stands off the left edge under a stem open far up: 98 %.
        {"liberation-serif-10-150-capF.txt", 'F', "F:98"},
        {"liberation-serif-10-150-capL.txt", 'L', "L:100"},
        {"liberation-serif-10-150-capH.txt", 'H', "H:100"},
        {"liberation-serif-10-150-k.txt", 'k', "k:100"},
        {"liberation-serif-10-150-capK.txt", 'K', "K:100"},
    };
    for (const Rendered &letter : letters) {
        const GlyphPicture picture = readGlyphPicture(dataFile(letter.file));
        for (const RecognizerLetter &r : RECOGNIZERS) {
            SCOPED_TRACE(std::string(letter.file) + " through the " + r.letter + " recogniser");
            GlyphFixture fixture(picture);
            r.recognize(fixture.context());
            const char *expected = r.letter == letter.letter  ? letter.candidates
                                   : r.letter == letter.other ? letter.otherCandidates
                                                              : "";
            EXPECT_EQ(candidateList(fixture.glyph()), expected);
        }
    }
}

// Other letters of the same fonts that none of the six takes.
TEST_F(FklhTest, RenderedOthersRejected)
{
    for (const char *file :
         {"dejavu-sans-12-300-capE.txt", "dejavu-sans-12-300-h.txt", "dejavu-sans-12-300-n.txt",
          "dejavu-sans-12-300-capR.txt", "liberation-serif-10-150-capE.txt", "liberation-serif-10-150-h.txt",
          "liberation-serif-10-150-r.txt", "liberation-serif-10-150-capR.txt"}) {
        const GlyphPicture picture = readGlyphPicture(dataFile(file));
        for (const RecognizerLetter &r : RECOGNIZERS) {
            SCOPED_TRACE(std::string(file) + " through the " + r.letter + " recogniser");
            GlyphFixture fixture(picture);
            r.recognize(fixture.context());
            EXPECT_EQ(candidateList(fixture.glyph()), "");
        }
    }
}

// The recognisers sit in the chain at their positions.
TEST(FklhChain, Positions)
{
    const ChainPosition expected[] = {
        {2, recognizeLetterSmallF},    {5, recognizeLetterCapitalF}, {20, recognizeLetterCapitalL},
        {29, recognizeLetterCapitalH}, {30, recognizeLetterSmallK},  {31, recognizeLetterCapitalK},
    };

    expectChainPositions(expected);
}

} // namespace
