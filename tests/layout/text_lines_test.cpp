// Skew estimate and line search on small pages of rectangles drawn in the test and extracted
// as a real page is: capitals are solid boxes, small letters shorter boxes hanging from the
// x-height, descender letters boxes reaching below the baseline.
#include "layout/test_page.h"
#include "layout/text_lines.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct LineRows {
    int32_t ascender;
    int32_t xHeight;
    int32_t baseline;
    int32_t descender;

    bool operator==(const LineRows &) const = default;
};

std::ostream &operator<<(std::ostream &out, const LineRows &r)
{
    return out << "{" << r.ascender << ", " << r.xHeight << ", " << r.baseline << ", " << r.descender << "}";
}

LineRows rowsOf(const TextLineTable &table, int32_t i)
{
    return {table.ascenderRow[i], table.xHeightRow[i], table.baselineRow[i], table.descenderRow[i]};
}

// A row of capitals of the given height, 10 columns wide, 15 columns apart.
void drawCapitals(TestPage &page, int32_t x0, int32_t top, int32_t rows, int32_t count)
{
    for (int32_t k = 0; k < count; ++k)
        page.fill(x0 + 15 * k, top, x0 + 15 * k + 9, top + rows - 1);
}

// Text rising 10 pixels over the 1000-pixel width: a 10 x 20 box at column x ends on row
// 110 - 10x/1000.
void drawRisingGlyph(TestPage &page, int32_t x)
{
    const int32_t bottom = 110 - 10 * x / 1000;
    page.fill(x, bottom - 19, x + 9, bottom);
}

} // namespace

TEST(EstimateSkew, BusiestRowBetweenOuterQuarters)
{
    struct Case {
        const char *name;
        int32_t left;   // glyphs in the left quarter (columns 20, 60, ...)
        int32_t middle; // glyphs in the middle (columns 400, 440, ...)
        int32_t right;  // glyphs in the right quarter (columns 980, 940, ...)
        int32_t rule;   // length of a one-row rule on row 150, 0 for none
        int32_t skew;
    };

    const Case cases[] = {
        {"rising line", 6, 8, 6, 0, -10},
        {"ten glyphs on the busiest row", 4, 2, 4, 0, 0},
        {"eleven glyphs on the busiest row", 4, 3, 4, 0, -9},
        {"three glyphs in the left quarter", 3, 8, 6, 0, 0},
        {"rule over half the page keeps the skew", 6, 8, 6, 503, 7},
        {"rule of half the page", 6, 8, 6, 502, -10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(1000, 200);
        for (int32_t k = 0; k < c.left; ++k)
            drawRisingGlyph(page, 20 + 40 * k);
        for (int32_t k = 0; k < c.middle; ++k)
            drawRisingGlyph(page, 400 + 40 * k);
        for (int32_t k = 0; k < c.right; ++k)
            drawRisingGlyph(page, 980 - 40 * k);
        if (c.rule > 0) page.fill(0, 150, c.rule - 1, 150);
        page.extract();
        page.job.lineTable.skew = 7;
        estimateSkew(&page.job);
        EXPECT_EQ(page.job.lineTable.skew, c.skew);
    }
}

TEST(EstimateSkew, DriftAtColumn)
{
    // With skew -10 over 1000 columns a glyph at column 500 sits 5 rows higher.
    EXPECT_EQ(drift(-10, 500, 1000), -5);
    EXPECT_EQ(drift(-10, 999, 1000), -9);
}

TEST(FindTextLines, GlyphsOfFiveRowsFormNoLine)
{
    struct Case {
        int32_t rows;
        int32_t lineCount;
    };

    for (const Case &c : {Case{5, 1}, Case{6, 2}}) {
        SCOPED_TRACE(c.rows);
        TestPage page(200, 60);
        for (int32_t k = 0; k < 8; ++k)
            page.fill(10 + 10 * k, 10, 15 + 10 * k, 10 + c.rows - 1);
        page.extract();
        EXPECT_EQ(findTextLines(&page.job.image, 0), 0);
        const TextLineTable &table = page.job.lineTable;
        EXPECT_EQ(table.lineCount, c.lineCount);
        // The sentinel slot 0.
        EXPECT_EQ(rowsOf(table, 0), (LineRows{0, 0, 0, 0}));
        EXPECT_EQ(table.lineLeft[0], 200);
        EXPECT_EQ(table.lineRight[0], 0);
        if (c.lineCount == 2) {
            EXPECT_EQ(rowsOf(table, 1), (LineRows{10, 12, 15, 17}));
        }
    }
}

// Lines showing neither an ascender nor a descender zone.
TEST(FindTextLines, LineOfCapitals)
{
    struct Case {
        const char *name;
        int32_t rows;   // rows of the capitals (top row 10)
        bool markAbove; // a 3 x 3 mark on rows 2..4
        bool shortLine; // a second line of 12-row glyphs lowering the mean height to 18
        LineRows line;
    };

    const Case cases[] = {
        // x-height a quarter of the way from the top to the baseline, plus 1; descender
        // a quarter of the line's height below the baseline, plus 1.
        {"capitals", 20, false, false, {10, 15, 29, 34}},
        // The mark shows where the ascender zone begins: the capitals' top is the x-height.
        {"capitals under a mark", 20, true, false, {2, 10, 29, 36}},
        // Taller than the mean height 18: both zones 18/8 + 1 inside.
        {"capitals taller than the mean", 24, false, true, {10, 13, 33, 36}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(300, 100);
        if (c.markAbove) page.fill(12, 2, 14, 4);
        drawCapitals(page, 20, 10, c.rows, c.shortLine ? 5 : 8);
        if (c.shortLine) drawCapitals(page, 20, 60, 12, 5);
        page.extract();
        findTextLines(&page.job.image, 0);
        const TextLineTable &table = page.job.lineTable;
        ASSERT_EQ(table.lineCount, 2);
        EXPECT_EQ(rowsOf(table, 1), c.line);
        EXPECT_EQ(table.lineLeft[1], 20);
    }
}

// Line A's descenders (rows 20..39) reach below line B's ascender tops (row 36); the scan
// jumps into A's descender zone and finds B next.
TEST(FindTextLines, OverlappingLinesFoundOneAfterTheOther)
{
    TestPage page(200, 80);
    // Per column k (10 wide, 15 apart): 'A' ascender letter, 'D' descender letter, 'x' small letter.
    const char lineA[] = "AxDAxDAxDx";
    const char lineB[] = "DAxDAxDAxx";
    for (int32_t k = 0; k < 10; ++k) {
        const int32_t x = 10 + 15 * k;
        const int32_t a = lineA[k] == 'A' ? 10 : 20;
        page.fill(x, a, x + 9, lineA[k] == 'D' ? 39 : 29);
        const int32_t b = lineB[k] == 'A' ? 36 : 46;
        page.fill(x, b, x + 9, lineB[k] == 'D' ? 65 : 55);
    }
    ASSERT_EQ(page.extract(), 20);
    findTextLines(&page.job.image, 0);
    const TextLineTable &table = page.job.lineTable;
    ASSERT_EQ(table.lineCount, 3);
    EXPECT_EQ(rowsOf(table, 1), (LineRows{10, 20, 29, 39}));
    EXPECT_EQ(rowsOf(table, 2), (LineRows{36, 46, 55, 65}));
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(table.lineLeft[i], 10);
        EXPECT_EQ(table.lineRight[i], 154);
    }
}

// Two columns of five lines of capitals with a 122-column gap between them.
TEST(FindTextLines, TwoColumnsCutApartWithModeBit4)
{
    struct Case {
        int32_t modeFlags;
        int32_t lineCount;
    };

    for (const Case &c : {Case{4, 11}, Case{0, 6}}) {
        SCOPED_TRACE(c.modeFlags);
        TestPage page(400, 150);
        for (int32_t line = 0; line < 5; ++line) {
            for (int32_t k = 0; k < 8; ++k) {
                page.fill(20 + 14 * k, 10 + 25 * line, 29 + 14 * k, 29 + 25 * line);
                page.fill(250 + 14 * k, 10 + 25 * line, 259 + 14 * k, 29 + 25 * line);
            }
        }
        page.extract();
        findTextLines(&page.job.image, c.modeFlags);
        const TextLineTable &table = page.job.lineTable;
        ASSERT_EQ(table.lineCount, c.lineCount);
        for (int32_t i = 1; i < table.lineCount; ++i) {
            SCOPED_TRACE(i);
            const int32_t line = c.modeFlags == 4 ? (i - 1) % 5 : i - 1;
            const int32_t top = 10 + 25 * line;
            EXPECT_EQ(rowsOf(table, i), (LineRows{top, top + 5, top + 19, top + 24}));
            const bool rightColumn = c.modeFlags == 4 && i > 5;
            EXPECT_EQ(table.lineLeft[i], rightColumn ? 250 : 20);
            EXPECT_EQ(table.lineRight[i], c.modeFlags == 4 && !rightColumn ? 127 : 357);
        }
    }
}

// Four columns of 350 tiny lines each, cut apart with mode bit 4: the table fills up in the
// third column, and the fourth column's search writes nothing.
TEST(FindTextLines, FullTableTakesNoMoreLines)
{
    TestPage page(120, 3170);
    for (int32_t column = 0; column < 4; ++column)
        for (int32_t line = 0; line < 350; ++line)
            page.fill(10 + 30 * column, 10 + 9 * line, 15 + 30 * column, 15 + 9 * line);
    ASSERT_EQ(page.extract(), 1400);
    findTextLines(&page.job.image, 4);
    const TextLineTable &table = page.job.lineTable;
    EXPECT_EQ(table.lineCount, LINE_SLOTS);
    EXPECT_EQ(table.lineLeft[0], 120);
    EXPECT_EQ(table.lineRight[0], 0);
    EXPECT_EQ(rowsOf(table, 1), (LineRows{10, 12, 15, 17}));
    EXPECT_EQ(table.lineLeft[351], 40);
    // Slot 1023: line 322 of the third column.
    const int32_t top = 10 + 9 * 322;
    EXPECT_EQ(rowsOf(table, LINE_SLOTS - 1), (LineRows{top, top + 2, top + 5, top + 7}));
    EXPECT_EQ(table.lineLeft[LINE_SLOTS - 1], 70);
    EXPECT_EQ(table.lineRight[LINE_SLOTS - 1], 75);
}

TEST(CutLayout, DepthLimitAndEmptyRectangle)
{
    TestPage page(100, 100);
    page.fill(10, 10, 19, 29);
    page.extract();
    EXPECT_EQ(cutLayout(&page.job.image, 0, 0, 100, 100, 1001), -1);
    EXPECT_EQ(cutLayout(&page.job.image, 0, 0, 0, 100, 1001), 0);
    EXPECT_EQ(cutLayout(&page.job.image, 0, 0, 100, 100, 1000), 0);
    EXPECT_EQ(page.job.lineTable.lineCount, 2);
}
