// Splitting glyphs that span two lines or are joined by serifs, merging marks and broken
// parts, and deleting strays, on glyph lists and small pages built here.
#include "layout/split_merge.h"
#include "split_merge_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// ---- splitLineSpanning ----

const LineRows LINE1{10, 14, 20, 24};
const LineRows LINE2{32, 36, 42, 46};

class SplitLineSpanning : public LayoutJobTest {
  protected:
    void SetUp() override
    {
        LayoutJobTest::SetUp();
        job.averageWidth = 5;
        job.averageHeight = 10;
    }
};

TEST_F(SplitLineSpanning, DescenderFusedWithNextLineIsCutAtTheDescenderRow)
{
    // A 'g' of line 1 whose descender touches an ascender of line 2.
    Glyph *g = addGlyph({50, 56, 10, 40}, 1, LINE1);
    g->attachedText = "kept";
    addGlyph({60, 64, 36, 42}, 2, LINE2);
    const int32_t countBefore = job.objectCount;

    EXPECT_EQ(splitLineSpanning(), 0);

    const std::vector<Glyph *> all = glyphs();
    ASSERT_EQ(all.size(), 3u);
    const Glyph *upper = all[0];
    EXPECT_EQ(all[1], g);
    EXPECT_EQ((BoxSpec{upper->left, upper->right, upper->top, upper->bottom}), (BoxSpec{50, 56, 10, 24}));
    EXPECT_EQ(upper->lineIndex, 1);
    EXPECT_EQ(upper->baselineY, LINE1.baseline);
    EXPECT_EQ(upper->objectNumber, countBefore);
    EXPECT_FALSE(upper->attachedText.has_value());
    // The lower part moves to line 2 and takes the rows of the line-2 glyph the walk stopped at.
    EXPECT_EQ((BoxSpec{g->left, g->right, g->top, g->bottom}), (BoxSpec{50, 56, 25, 40}));
    EXPECT_EQ(g->lineIndex, 2);
    EXPECT_EQ(g->ascenderY, LINE2.ascender);
    EXPECT_EQ(g->xHeightY, LINE2.xHeight);
    EXPECT_EQ(g->baselineY, LINE2.baseline);
    EXPECT_EQ(g->descenderY, LINE2.descender);
    EXPECT_EQ(g->attachedText, "kept");
    EXPECT_EQ(job.objectCount, countBefore + 1);
}

TEST_F(SplitLineSpanning, WalkStoppingOnTheOwnLineKeepsTheGlyphsRows)
{
    // The next-line glyph comes first, so the pair is complete at a glyph of line 1 (whose
    // rows differ a little, as on a skewed page).
    addGlyph({60, 64, 36, 42}, 2, LINE2);
    addGlyph({40, 44, 11, 21}, 1, {11, 15, 21, 25});
    Glyph *g = addGlyph({50, 56, 10, 40}, 1, LINE1);

    splitLineSpanning();

    ASSERT_EQ(glyphs().size(), 4u);
    EXPECT_EQ(g->top, 25);
    EXPECT_EQ(g->lineIndex, 2);
    EXPECT_EQ(g->ascenderY, LINE1.ascender);
    EXPECT_EQ(g->xHeightY, LINE1.xHeight);
    EXPECT_EQ(g->baselineY, LINE1.baseline);
    EXPECT_EQ(g->descenderY, LINE1.descender);
}

struct SpanCase {
    const char *name;
    int32_t top, bottom;         // of the tall glyph (columns 50..56)
    int32_t nextLeft, nextRight; // of the line-2 glyph
    bool split;
};

class SplitLineSpanningCases : public SplitLineSpanning, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SplitLineSpanningCases, SplitsOnlyQualifyingGlyphsWithBothLinesInTheMargin)
{
    const SpanCase &c = GetParam();
    addGlyph({50, 56, c.top, c.bottom}, 1, LINE1);
    addGlyph({c.nextLeft, c.nextRight, 36, 42}, 2, LINE2);

    splitLineSpanning();

    EXPECT_EQ(glyphs().size(), c.split ? 3u : 2u);
}

// avgW 5, avgH 10, W' 6: margin 4 * (5 + 6) + 4 = 48 on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLineSpanningCases,
    ::testing::Values(SpanCase{"three_heights_no_next_line_glyph_near", 10, 39, 150, 154, false},
                      SpanCase{"next_line_glyph_at_right_margin", 10, 40, 104, 108, true},
                      SpanCase{"next_line_glyph_just_past_right_margin", 10, 40, 105, 109, false},
                      SpanCase{"next_line_glyph_at_left_margin", 10, 40, 0, 2, true},
                      SpanCase{"next_line_glyph_just_past_left_margin", 10, 40, 0, 1, false},
                      SpanCase{"just_under_six_heights", 10, 68, 60, 64, true},
                      SpanCase{"six_heights", 10, 69, 60, 64, false},
                      SpanCase{"ends_a_mean_height_below_descender", 10, 32, 60, 64, true},
                      SpanCase{"ends_just_short_of_that", 10, 31, 60, 64, false},
                      SpanCase{"starts_at_x_height_plus_2", 16, 40, 60, 64, true},
                      SpanCase{"starts_below_x_height_plus_2", 17, 40, 60, 64, false},
                      SpanCase{"starts_at_ascender_minus_2", 8, 40, 60, 64, true},
                      SpanCase{"starts_above_ascender_minus_2", 7, 40, 60, 64, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SplitLineSpanning, GlyphOfALineWithoutAscenderRowIsNotSplit)
{
    addGlyph({50, 56, 10, 40}, 1, {0, 14, 20, 24});
    addGlyph({60, 64, 36, 42}, 2, LINE2);

    splitLineSpanning();

    EXPECT_EQ(glyphs().size(), 2u);
}

// ---- cutSerifJoins ----

// Two letters joined only by their top serifs: a dotless i and an r (its arm runs on to the
// right), stems at columns 4-5 and 11-12.
std::vector<std::string> serifJoinedPair()
{
    std::vector<std::string> rows(18, std::string(20, '.'));
    rows[1] = "..###############...";
    for (int y = 2; y <= 16; ++y)
        rows[y] = "....##.....##.......";
    return rows;
}

class CutSerifJoins : public LayoutJobTest {};

TEST_F(CutSerifJoins, LettersJoinedAlongTheTopRowAreCutWithTheCutColumnInNeither)
{
    drawPage(serifJoinedPair());
    Glyph *g = addGlyph({2, 16, 1, 16});
    const int32_t countBefore = job.objectCount;

    EXPECT_EQ(cutSerifJoins(&job.image), 0);

    // Probe row 2 finds the gap 6..10 and cuts at column 8.
    EXPECT_EQ(boxes(), (std::vector<BoxSpec>{{2, 7, 1, 16}, {9, 16, 1, 16}}));
    EXPECT_EQ(glyphs()[1], g);
    EXPECT_EQ(glyphs()[0]->objectNumber, countBefore);
    EXPECT_EQ(job.objectCount, countBefore + 1);
    // The join was lightened in the cut column over (H' + 5)/8 = 2 rows.
    EXPECT_FALSE(dark(8, 1));
    EXPECT_TRUE(dark(7, 1));
    EXPECT_TRUE(dark(9, 1));
}

TEST_F(CutSerifJoins, LettersJoinedAlongTheBottomRowGiveTheCutColumnToTheRightPart)
{
    std::vector<std::string> rows = serifJoinedPair();
    std::vector<std::string> flipped(rows.rbegin(), rows.rend());
    drawPage(flipped);
    addGlyph({2, 16, 1, 16});

    cutSerifJoins(&job.image);

    EXPECT_EQ(boxes(), (std::vector<BoxSpec>{{2, 7, 1, 16}, {8, 16, 1, 16}}));
    EXPECT_FALSE(dark(8, 16));
    EXPECT_FALSE(dark(8, 15));
}

TEST_F(CutSerifJoins, InkInTheCutColumnAboveTheMiddleBlocksTheCutButTheJoinStaysLightened)
{
    drawPage(serifJoinedPair());
    ink(8, 8, 5, 5);
    addGlyph({2, 16, 1, 16});

    cutSerifJoins(&job.image);

    EXPECT_EQ(boxes(), (std::vector<BoxSpec>{{2, 16, 1, 16}}));
    EXPECT_FALSE(dark(8, 1));
}

TEST_F(CutSerifJoins, InkBelowTheMiddleIsPassedByAClearNeighbouringColumn)
{
    drawPage(serifJoinedPair());
    ink(8, 8, 12, 12);
    addGlyph({2, 16, 1, 16});

    cutSerifJoins(&job.image);

    EXPECT_EQ(boxes(), (std::vector<BoxSpec>{{2, 7, 1, 16}, {9, 16, 1, 16}}));
}

// The smallest join the rules can cut: an overhang, a stem, a gap of 2, a stem, one more
// column of serif (the gap rules alone already need a run of six).
struct RunCase {
    const char *name;
    const char *topRow;
    size_t glyphCount;
};

class CutSerifJoinsRunLength : public LayoutJobTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CutSerifJoinsRunLength, TopRunOfFiveOrLessIsNeverCut)
{
    std::vector<std::string> rows(14, std::string(12, '.'));
    rows[1] = GetParam().topRow;
    for (int y = 2; y <= 12; ++y)
        rows[y] = "...#..#.....";
    drawPage(rows);
    addGlyph({2, 9, 1, 12});

    cutSerifJoins(&job.image);

    EXPECT_EQ(glyphs().size(), GetParam().glyphCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutSerifJoinsRunLength,
                         ::testing::Values(RunCase{"run_of_six_is_cut", "..######....", 2},
                                           RunCase{"run_of_five_is_not", "..#####.....", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- mergeFragments ----

// Line rows for the mark tests: ascender 10, x-height 20, baseline 40, descender 50.
const LineRows TEXT{10, 20, 40, 50};

struct MarkCase {
    const char *name;
    BoxSpec mark;
    BoxSpec body;
    LineRows rows;
    bool markFirst;
    bool merged;
};

class MergeMarks : public LayoutJobTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MergeMarks, DotMergesIntoTheStemBelowIt)
{
    const MarkCase &c = GetParam();
    if (c.markFirst) addGlyph(c.mark, 1, c.rows);
    addGlyph(c.body, 1, c.rows);
    if (!c.markFirst) addGlyph(c.mark, 1, c.rows);
    const int32_t countBefore = job.objectCount;

    EXPECT_EQ(mergeFragments(&job.image), 0);

    if (c.merged) {
        const BoxSpec u{std::min(c.mark.left, c.body.left), std::max(c.mark.right, c.body.right),
                        std::min(c.mark.top, c.body.top), std::max(c.mark.bottom, c.body.bottom)};
        EXPECT_EQ(boxes(), (std::vector<BoxSpec>{u}));
        EXPECT_EQ(job.objectCount, countBefore - 1);
    } else {
        EXPECT_EQ(glyphs().size(), 2u);
        EXPECT_EQ(job.objectCount, countBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeMarks,
    ::testing::Values(
        MarkCase{"i_dot_over_stem", {100, 104, 12, 16}, {100, 104, 20, 40}, TEXT, true, true},
        MarkCase{"i_dot_after_stem_in_list", {100, 104, 12, 16}, {100, 104, 20, 40}, TEXT, false, true},
        MarkCase{"dot_right_of_wide_neighbour", {140, 144, 12, 16}, {100, 130, 20, 40}, TEXT, true, false},
        MarkCase{"dot_left_of_wide_neighbour", {80, 84, 12, 16}, {90, 130, 20, 40}, TEXT, true, false},
        // Gap at most 2 H' + 4 of the lower glyph (stem H' 20: 44 rows).
        MarkCase{
            "dot_44_rows_above_stem", {100, 104, 12, 16}, {100, 104, 60, 80}, {10, 20, 90, 100}, true, true},
        MarkCase{"dot_45_rows_above_stem",
                 {100, 104, 12, 16},
                 {100, 104, 61, 81},
                 {10, 20, 90, 100},
                 true,
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

class MergeFragments : public LayoutJobTest {};

TEST_F(MergeFragments, OnlyGlyphsOfTheSameLineThatAreNoPicturesMerge)
{
    addGlyph({100, 104, 12, 16}, 1, TEXT);
    addGlyph({100, 104, 20, 40}, 2, TEXT);
    addGlyph({120, 124, 12, 16}, 1, TEXT);
    addGlyph({120, 124, 20, 40}, 1, TEXT)->code = PICTURE_CODE;

    mergeFragments(&job.image);

    EXPECT_EQ(glyphs().size(), 4u);
}

TEST_F(MergeFragments, PieceTouchingItsLeftNeighbourAtTheBottomCornerIsJoined)
{
    // A piece ending above the middle of the x-height band, its corner pixel (50, 26) dark and
    // ink of the neighbour at (49, 27).
    Glyph *p = addGlyph({50, 54, 22, 26}, 1, TEXT);
    addGlyph({40, 49, 22, 30}, 1, TEXT);
    ink(50, 50, 26, 26);
    ink(49, 49, 27, 27);

    mergeFragments(&job.image);

    EXPECT_EQ(boxes(), (std::vector<BoxSpec>{{40, 54, 22, 30}}));
    EXPECT_EQ(glyphs()[0], p);
    EXPECT_TRUE(dark(50, 27)); // the join below the corner
}

TEST_F(MergeFragments, PieceWithALightCornerPixelStaysApart)
{
    addGlyph({50, 54, 22, 26}, 1, TEXT);
    addGlyph({40, 49, 22, 30}, 1, TEXT);
    ink(49, 49, 27, 27);

    mergeFragments(&job.image);

    EXPECT_EQ(glyphs().size(), 2u);
    EXPECT_FALSE(dark(50, 27));
}

// An n whose left stem broke off: the arch (rows 20-21 from column 60) and the right stem
// (columns 69-70) form one glyph, the stem piece (column 58) another.
class BrokenLeftStem : public LayoutJobTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BrokenLeftStem, StemPieceRightOfLeftMinus3IsJoinedBack)
{
    const int32_t pieceLeft = GetParam();
    ink(60, 70, 20, 21);
    ink(69, 70, 20, 40);
    ink(58, 58, 20, 40);
    addGlyph({pieceLeft, 59, 20, 40}, 1, TEXT);
    addGlyph({60, 70, 20, 40}, 1, TEXT);

    mergeFragments(&job.image);

    if (pieceLeft > 57) {
        EXPECT_EQ(boxes(), (std::vector<BoxSpec>{{pieceLeft, 70, 20, 40}}));
        // The two pixels left of the top of column L (the light run there is 0 long).
        EXPECT_TRUE(dark(59, 20));
        EXPECT_TRUE(dark(59, 21));
    } else {
        EXPECT_EQ(glyphs().size(), 2u);
        EXPECT_FALSE(dark(59, 20));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLeftStem, ::testing::Values(58, 57));

// ---- removeStrays ----

struct StrayCase {
    const char *name;
    BoxSpec speck;
    int32_t descender;
    uint16_t code;
    bool deleted;
};

class RemoveStrays : public LayoutJobTest, public ::testing::WithParamInterface<StrayCase> {
  protected:
    void SetUp() override
    {
        LayoutJobTest::SetUp();
        blankPage(100, 400); // quarters end at rows 100 and 300
    }
};

TEST_P(RemoveStrays, SpecksNearTheTopAndBottomOutsideAnyLineAreDeleted)
{
    const StrayCase &c = GetParam();
    addGlyph({10, 19, 200, 209});
    addGlyph({30, 39, 200, 209});
    Glyph *speck = addGlyph(c.speck, c.descender != 0 ? 1 : 0, {0, 0, 0, c.descender});
    speck->code = c.code;
    // Three glyphs, heightSum 30: mean height 10, so "lower than 1.5 mean heights" is rows < 15.
    job.heightSum = 30;
    const int32_t countBefore = job.objectCount;

    EXPECT_EQ(removeStrays(), 0);

    EXPECT_EQ(glyphs().size(), c.deleted ? 2u : 3u);
    EXPECT_EQ(job.objectCount, c.deleted ? countBefore - 1 : countBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveStrays,
    ::testing::Values(StrayCase{"speck_in_top_quarter", {50, 51, 20, 21}, 0, UNKNOWN_CODE, true},
                      StrayCase{"same_speck_in_a_line", {50, 51, 20, 21}, 25, UNKNOWN_CODE, false},
                      StrayCase{"recognised_speck", {50, 51, 20, 21}, 0, 'a', false},
                      StrayCase{"ends_on_row_99", {50, 51, 98, 99}, 0, UNKNOWN_CODE, true},
                      StrayCase{"ends_on_row_100", {50, 51, 99, 100}, 0, UNKNOWN_CODE, false},
                      StrayCase{"starts_on_row_301", {50, 51, 301, 302}, 0, UNKNOWN_CODE, true},
                      StrayCase{"starts_on_row_300", {50, 51, 300, 302}, 0, UNKNOWN_CODE, false},
                      StrayCase{"14_rows_high", {50, 51, 20, 33}, 0, UNKNOWN_CODE, true},
                      StrayCase{"15_rows_high", {50, 51, 20, 34}, 0, UNKNOWN_CODE, false}),
    [](const auto &info) { return std::string(info.param.name); });

class StrayPage : public LayoutJobTest {
  protected:
    void SetUp() override
    {
        LayoutJobTest::SetUp();
        blankPage(100, 400);
    }
};

TEST_F(StrayPage, GlyphInsideAnothersBoxIsDeleted)
{
    Glyph *outer = addGlyph({10, 40, 200, 230});
    addGlyph({15, 20, 205, 210}); // inside
    addGlyph({35, 45, 205, 210}); // reaches out of the box
    addGlyph({60, 70, 200, 210}); // elsewhere
    job.widthSum = 4 * 10;        // mean width 10: the outer box (31) is under 4 of them
    job.heightSum = 4 * 10;

    removeStrays();

    const std::vector<Glyph *> all = glyphs();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], outer);
    EXPECT_EQ(all[1]->left, 35);
    EXPECT_EQ(job.objectCount, 3);
}

TEST_F(StrayPage, GlyphsInsideAPictureOrAnOversizedBoxStay)
{
    addGlyph({10, 40, 200, 230})->code = PICTURE_CODE;
    addGlyph({15, 20, 205, 210});
    addGlyph({50, 99, 150, 249}); // 50 x 100: at least 4 mean widths and 4 mean heights
    addGlyph({60, 70, 160, 170});
    job.widthSum = 4 * 10;
    job.heightSum = 4 * 10;

    removeStrays();

    EXPECT_EQ(glyphs().size(), 4u);
}

TEST_F(StrayPage, TheLastObjectIsNeverDeletedAsASpeck)
{
    addGlyph({50, 51, 20, 21});
    job.heightSum = 30;

    removeStrays();

    EXPECT_EQ(glyphs().size(), 1u);
    EXPECT_EQ(job.objectCount, 1);
}

TEST_F(StrayPage, TheLastObjectIsNeverDeleted)
{
    addGlyph({10, 40, 200, 230});
    addGlyph({15, 20, 205, 210});
    job.objectCount = 1;

    removeStrays();

    EXPECT_EQ(glyphs().size(), 2u);
}

} // namespace
