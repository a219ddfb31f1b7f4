// The accent detection on marks drawn over a letter body: each accent shape gives its code, its
// part count and the moved top, and a letter added afterwards composes with the mark; then the
// exits (too small or too low a box, no gap, a one-row band, ink of a neighbour running into
// the band) and the measuring mode that leaves the glyph alone.
#include "recognition/accent.h"
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "shapes/candidates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

constexpr int32_t M = GlyphFixture::DEFAULT_MARGIN; // picture row 0 is page row M
constexpr uint16_t UNTOUCHED_MARK = 77;

const Picture BODY = {".#######.", "##.....##", "##.....##", "##.....##", "##.....##", ".#######."};
const Picture WIDE_BODY = {".###########.", "##.........##", "##.........##",
                           "##.........##", "##.........##", ".###########."};
const Picture STEM = {"##", "##", "##", "##", "##"};

// The mark's rows, one light gap row, then the body.
Picture stack(const Picture &mark, const Picture &body)
{
    Picture rows = mark;
    rows.push_back(std::string(body[0].size(), '.'));
    rows.insert(rows.end(), body.begin(), body.end());
    return rows;
}

// A line whose ascender is the mark's top row and whose x-height band is the body.
LineRows lineFor(const Picture &mark, const Picture &body)
{
    const int32_t bodyTop = static_cast<int32_t>(mark.size()) + 1;
    const int32_t bottom = bodyTop + static_cast<int32_t>(body.size()) - 1;
    return {0, bodyTop, bottom, bottom + 4};
}

struct MarkCase {
    const char *name;
    Picture mark;
    Picture body;
    int32_t parts;
    uint16_t code;
    int32_t movedTop;  // picture row of the top after mode 2
    uint16_t letter;   // added after the detection ...
    uint16_t composed; // ... lands as this candidate
};

const MarkCase MARK_CASES[] = {
    {"diaeresis", {".##...##.", ".##...##."}, BODY, 2, 168, 3, 'u', 0x00FC},
    {"acute", {".....##..", "....##...", "...##...."}, BODY, 1, 180, 3, 'e', 0x00E9},
    {"grave", {"..##.....", "...##....", "....##..."}, BODY, 1, 96, 3, 'a', 0x00E0},
    {"circumflex", {"....#....", "...#.#...", "..#...#.."}, BODY, 1, 94, 3, 'o', 0x00F4},
    {"tilde", {"..##....#", ".#..#..#.", "#....##.."}, BODY, 1, 126, 3, 'n', 0x00F1},
    {"macron", {"#########", "#########"}, BODY, 1, 175, 2, 'a', 0x0101},
    {"caron", {"..#...#..", "...#.#...", "....#...."}, BODY, 1, 711, 3, 'c', 0x010D},
    // Caron-shaped but wider than ten columns and bowed on the left: the later breve test wins.
    {"breve",
     {".#.........#.", ".#.........#.", "..#.......#..", "...#######..."},
     WIDE_BODY,
     1,
     728,
     4,
     'a',
     0x0103},
    {"dot above", {"##", "##"}, STEM, 1, 729, 2, 0x0131, 'i'},
    // A square ring also passes the circumflex test; the ring test comes later and wins.
    {"ring above", {"..#####..", "..#...#..", "..#...#..", "..#####.."}, BODY, 1, 730, 4, 'a', 0x00E5},
    // A one-part mark of none of the shapes.
    {"short stroke", {"....#....", "....#....", "....#...."}, BODY, 1, 0, 3, 'e', 'e'},
    // Two dots, but the second one only in the box's last column: the search for a second part
    // stops before R, so it is one part of no known shape.
    {"dot in last column", {".##.....#", ".##.....#"}, BODY, 1, 0, 2, 'u', 'u'},
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {
  protected:
    ScopedTestJob job;
};

TEST_P(MarkTest, ModeOneRecordsTheMarkAndComposesTheLetter)
{
    const MarkCase &c = GetParam();
    GlyphFixture fixture(stack(c.mark, c.body), lineFor(c.mark, c.body));
    Glyph &g = fixture.glyph();
    uint16_t mark = UNTOUCHED_MARK;

    EXPECT_EQ(detectAccent(&g, GLYPH_THRESHOLD, 1, &mark), c.parts);
    EXPECT_EQ(mark, c.code);
    EXPECT_EQ(g.markCount, c.parts);
    EXPECT_EQ(g.modifier, c.code);
    EXPECT_EQ(g.top, M); // mode 1 keeps the top on the mark

    addCandidate(&g, c.letter, 100);
    ASSERT_EQ(g.candidateCount, 1);
    EXPECT_EQ(g.candidateCodes[0], c.composed);
}

TEST_P(MarkTest, ModeTwoMovesTheTopBelowTheMark)
{
    const MarkCase &c = GetParam();
    GlyphFixture fixture(stack(c.mark, c.body), lineFor(c.mark, c.body));
    Glyph &g = fixture.glyph();
    uint16_t mark = UNTOUCHED_MARK;

    EXPECT_EQ(detectAccent(&g, GLYPH_THRESHOLD, 2, &mark), c.parts);
    EXPECT_EQ(mark, c.code);
    EXPECT_EQ(g.modifier, c.code);
    EXPECT_EQ(g.top, M + c.movedTop);
}

TEST_P(MarkTest, ModeZeroOnlyMeasures)
{
    const MarkCase &c = GetParam();
    GlyphFixture fixture(stack(c.mark, c.body), lineFor(c.mark, c.body));
    Glyph &g = fixture.glyph();
    g.markCount = 5;
    g.modifier = 32;
    uint16_t mark = UNTOUCHED_MARK;

    EXPECT_EQ(detectAccent(&g, GLYPH_THRESHOLD, 0, &mark), c.parts);
    EXPECT_EQ(mark, c.code);
    EXPECT_EQ(g.markCount, 5);
    EXPECT_EQ(g.modifier, 32);
    EXPECT_EQ(g.top, M);
}

INSTANTIATE_TEST_SUITE_P(Accents, MarkTest, ::testing::ValuesIn(MARK_CASES),
                         [](const ::testing::TestParamInfo<MarkCase> &info) {
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// The glyph after a call, against what it was before.
struct Outcome {
    int32_t result;
    uint16_t mark;
    int32_t top; // picture row
    int32_t markCount;
    uint16_t modifier;
};

// Runs the detection on a glyph preset with markCount 5 and modifier 32.
Outcome detect(GlyphFixture &fixture, int32_t mode)
{
    Glyph &g = fixture.glyph();
    g.markCount = 5;
    g.modifier = 32;
    uint16_t mark = UNTOUCHED_MARK;
    const int32_t result = detectAccent(&g, GLYPH_THRESHOLD, mode, &mark);
    return {result, mark, g.top - M, g.markCount, g.modifier};
}

void expectOutcome(const Outcome &got, const Outcome &want)
{
    EXPECT_EQ(got.result, want.result);
    EXPECT_EQ(got.mark, want.mark);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.markCount, want.markCount);
    EXPECT_EQ(got.modifier, want.modifier);
}

const Picture ONE_ROW_MARK = {"....##...", ".........", "..#####..", ".#.....#."};
const Picture ACUTE = stack({".....##..", "....##...", "...##...."}, BODY);
const LineRows ACUTE_LINE = lineFor({"", "", ""}, BODY);

class AccentEdgeTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

TEST_F(AccentEdgeTest, BoxOfFourRowsIsUntouchedAndFiveRowsIsLookedAt)
{
    // Four rows: returned at once, markOut kept.
    GlyphFixture four(ONE_ROW_MARK, LineRows{0, 2, 3, 6});
    expectOutcome(detect(four, 2), {0, UNTOUCHED_MARK, 0, 5, 32});
    // Five rows: the one-row band above the gap writes 0.
    Picture five = ONE_ROW_MARK;
    five.push_back(".#.....#.");
    GlyphFixture fiveRows(five, LineRows{0, 2, 4, 7});
    expectOutcome(detect(fiveRows, 1), {0, 0, 0, 5, 32});
}

TEST_F(AccentEdgeTest, GlyphStartingBelowTheUpperQuarterIsUntouched)
{
    // 4T > 3 xh + base: nothing written even with mode 2.
    GlyphFixture low(ACUTE, LineRows{-10, -4, 11, 14});
    expectOutcome(detect(low, 2), {0, UNTOUCHED_MARK, 0, 5, 32});
    // 4T = 3 xh + base: the mark is found.
    GlyphFixture reaching(ACUTE, LineRows{-10, -4, 12, 14});
    expectOutcome(detect(reaching, 1), {1, 180, 0, 1, 180});
}

TEST_F(AccentEdgeTest, GlyphInTheUpperHalfOfTheAscenderZoneTakesThePlainExit)
{
    // 2B = asc + xh (B is picture row 9): markCount cleared, the rest kept.
    GlyphFixture high(ACUTE, LineRows{8, 10, 20, 24});
    expectOutcome(detect(high, 2), {0, UNTOUCHED_MARK, 0, 0, 32});
    // 2B = asc + xh + 1: the mark is found.
    GlyphFixture lower(ACUTE, LineRows{7, 10, 20, 24});
    expectOutcome(detect(lower, 1), {1, 180, 0, 1, 180});
}

TEST_F(AccentEdgeTest, NoLightRowInTheUpperHalfTakesThePlainExit)
{
    GlyphFixture solid(BODY, LineRows{-6, 0, 5, 8});
    expectOutcome(detect(solid, 1), {0, UNTOUCHED_MARK, 0, 0, 32});
    // Mode 0 does not even clear markCount.
    GlyphFixture measured(BODY, LineRows{-6, 0, 5, 8});
    expectOutcome(detect(measured, 0), {0, UNTOUCHED_MARK, 0, 5, 32});
}

TEST_F(AccentEdgeTest, GapMustLieAboveTheMiddle)
{
    const Picture ring = {"..#####..", "..#...#..", "..#...#..", "..#####.."};
    // Gap at row 4 of rows 0..8: 2 yg = B + T, no gap in the upper half.
    const Picture shortBody = {".#######.", "##.....##", "##.....##", ".#######."};
    GlyphFixture atMiddle(stack(ring, shortBody), LineRows{0, 5, 8, 12});
    expectOutcome(detect(atMiddle, 1), {0, UNTOUCHED_MARK, 0, 0, 32});
    // Rows 0..9: 2 yg < B + T, the ring is found.
    const Picture body = {".#######.", "##.....##", "##.....##", "##.....##", ".#######."};
    GlyphFixture above(stack(ring, body), LineRows{0, 5, 9, 12});
    expectOutcome(detect(above, 1), {1, 730, 0, 1, 730});
}

TEST_F(AccentEdgeTest, OneRowMarkWritesZeroButModeTwoHasMovedTheTop)
{
    const Picture rows = stack({"....##..."}, BODY);
    GlyphFixture first(rows, lineFor({""}, BODY));
    expectOutcome(detect(first, 1), {0, 0, 0, 5, 32});
    GlyphFixture second(rows, lineFor({""}, BODY));
    expectOutcome(detect(second, 2), {0, 0, 2, 5, 32});
}

TEST_F(AccentEdgeTest, LightTopRowTakesThePlainExitAfterModeTwoMovedTheTop)
{
    // The box starts one row above the ink (picture row -1): the gap is row T itself; mode 2
    // has moved the top to the ink's first row 0 before the exit.
    GlyphFixture fixture(ACUTE, ACUTE_LINE);
    fixture.glyph().top -= 1;
    expectOutcome(detect(fixture, 2), {0, UNTOUCHED_MARK, 0, 0, 32});
}

TEST_F(AccentEdgeTest, InkRunningInThroughTheRightSideIsNoMark)
{
    // '*' is another object's ink, right of the box.
    const Picture touching = stack({".......##*", ".......##*", ".......##*"}, BODY);
    // Mode 1 re-tightens the top (it stays on row 0) and clears the modifier.
    GlyphFixture first(touching, ACUTE_LINE);
    expectOutcome(detect(first, 1), {0, 0, 0, 0, 0});
    // Mode 2 had moved the top to the letter; the no-mark exit puts it back on row 0.
    GlyphFixture second(touching, ACUTE_LINE);
    expectOutcome(detect(second, 2), {0, 0, 0, 0, 0});
    // Mode 0 only writes markOut.
    GlyphFixture measured(touching, ACUTE_LINE);
    expectOutcome(detect(measured, 0), {0, 0, 0, 5, 32});
    // One light column between the mark and the neighbour: a mark.
    const Picture apart = stack({".......##.*", ".......##.*", ".......##.*"}, BODY);
    GlyphFixture separate(apart, ACUTE_LINE);
    EXPECT_EQ(detect(separate, 1).result, 1);
}

TEST_F(AccentEdgeTest, InkRunningInFromTheLeftMovesTheBandEdge)
{
    // The body stands one column in, so that the neighbour's ink ('*') can lie left of the box.
    Picture body;
    for (const std::string &row : BODY)
        body.push_back("." + row);
    // Ink from the left up to the middle of the box: the band edge stops on it, no mark.
    GlyphFixture touching(stack({"*#####....", "*#####....", "*#####...."}, body), ACUTE_LINE);
    expectOutcome(detect(touching, 1), {0, 0, 0, 0, 0});
    // Ink from the left that ends at the box's first column: the band starts after it and the
    // stroke on the right is a one-part mark (of no known shape).
    GlyphFixture separate(stack({"*#.....#..", "*#.....#..", "*#.....#.."}, body), ACUTE_LINE);
    expectOutcome(detect(separate, 1), {1, 0, 0, 1, 0});
    // Without the ink from the left the first column belongs to the band: two parts.
    GlyphFixture both(stack({".#.....#..", ".#.....#..", ".#.....#.."}, body), ACUTE_LINE);
    expectOutcome(detect(both, 1), {2, 168, 0, 2, 168});
}

TEST_F(AccentEdgeTest, MarkOutMayBeNull)
{
    GlyphFixture fixture(ACUTE, ACUTE_LINE);
    EXPECT_EQ(detectAccent(&fixture.glyph(), GLYPH_THRESHOLD, 1, nullptr), 1);
    EXPECT_EQ(fixture.glyph().modifier, 180);
}

TEST(AccentHook, DispatcherAndDriverReachTheDetection) { EXPECT_EQ(accentDetector, &detectAccent); }

} // namespace
