// Line assignment, space and line-break insertion and text assembly on glyph lists and line
// tables filled by hand: blank lines from the line gaps, space counts, indentation, the XML box
// records, attached texts, unknown glyphs and the gap limits of the space insertion.
#include "core/job.h"
#include "core/list.h"
#include "core/records.h"
#include "output/text_assembly.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Rows and column span of one line for setLines. The default span 0..2000000 covers the glyph
// columns used with it here, even on the page 2000000 wide, so a test sets left or right only when
// the span matters.
struct LineRows {
    int32_t ascender;
    int32_t xHeight;
    int32_t baseline;
    int32_t descender;
    int32_t left = 0;
    int32_t right = 2000000;
};

// Fixture holding a job in place of the earlier recognition steps: a test fills the line table and
// glyph list by hand, runs one stage and reads the result back through lines() or glyphs(). The
// helpers append at the end, so glyphs must be added in reading order.
class TextAssemblyTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // assembleText and assignLines take no job argument, so the job must be registered before
        // either runs.
        setCurrentJob(&job);
        job.image.width = 1000;
        job.image.height = 1000;
        // The expected numbers below rest on these two means: a width of 5 makes one further space
        // per 10 columns and one indentation space per 5, and a height of 8 gives assignLines 16
        // rows of slack.
        job.averageWidth = 5;
        job.averageHeight = 8;
    }

    // The job is a member of the fixture and dies with it, so the global pointer is cleared first.
    void TearDown() override { setCurrentJob(nullptr); }

    // Lines 1.. of the table; slot 0 is the sentinel as the line search leaves it.
    void setLines(const std::vector<LineRows> &rows)
    {
        TextLineTable &t = job.lineTable;
        // The sentinel takes the page width at the time of the call, so a test that changes
        // job.image.width does so before calling setLines.
        t.lineLeft[0] = job.image.width;
        // The count includes slot 0: two rows give 3, and an empty vector gives 1. Rows left over
        // from a longer earlier table lie beyond the count.
        t.lineCount = static_cast<int32_t>(rows.size()) + 1;
        for (size_t i = 0; i < rows.size(); ++i) {
            const size_t j = i + 1;
            t.ascenderRow[j] = rows[i].ascender;
            t.xHeightRow[j] = rows[i].xHeight;
            t.baselineRow[j] = rows[i].baseline;
            t.descenderRow[j] = rows[i].descender;
            t.lineLeft[j] = rows[i].left;
            t.lineRight[j] = rows[i].right;
        }
    }

    // A found glyph (objectNumber 1) or an inserted one (objectNumber -1) at the end of the list.
    Glyph *add(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t line,
               int32_t objectNumber = 1)
    {
        Glyph *g = newGlyph();
        g->code = code;
        g->left = left;
        g->top = top;
        g->right = right;
        g->bottom = bottom;
        g->lineIndex = line;
        g->objectNumber = objectNumber;
        g->image = &job.image;
        // The list holds the glyph from here on. The returned pointer is for adjusting fields or
        // checking them later and is dead after clearLists.
        listAppend(&job.glyphs, g);
        return g;
    }

    // `line` is the line that starts after the break, the same convention insertSpaces follows for
    // the breaks it creates.
    Glyph *addLineFeed(int32_t line) { return add('\n', 0, 0, 0, 0, line, -1); }

    Glyph *addSpace(int32_t left, int32_t right, int32_t line)
    {
        // The rows are zero because the number of spaces written depends on the width alone.
        return add(' ', left, 0, right, 0, line, -1);
    }

    // Empties the glyph list and the result lines (between the cases of a table).
    void clearLists()
    {
        // The list stores untyped pointers, so each list needs the release that fits its elements:
        // releaseGlyph for glyphs, and a unique_ptr that deletes the string for result lines.
        listFreeAll(&job.glyphs, [](void *g) { releaseGlyph(static_cast<Glyph *>(g)); });
        listFreeAll(&job.resultLines,
                    [](void *s) { std::unique_ptr<std::string> owned(static_cast<std::string *>(s)); });
    }

    Lines lines()
    {
        Lines out;
        // The strings are copied, so the returned lines stay valid after clearLists.
        forEachElement<std::string>(&job.resultLines, [&](std::string *s) { out.push_back(*s); });
        return out;
    }

    std::vector<Glyph *> glyphs()
    {
        // These are the list's own pointers, not copies, which lets a test check that an element
        // is the very glyph it added.
        std::vector<Glyph *> out;
        forEachElement<Glyph>(&job.glyphs, [&](Glyph *g) { out.push_back(g); });
        return out;
    }

    OcrJob job;
};

// ---- medianLineGap and leftMargin ----

TEST_F(TextAssemblyTest, MedianLineGapCountsTheStepFromLineZero)
{
    struct Case {
        const char *name;
        std::vector<LineRows> rows; // lines 1..
        int32_t expected;
    };

    // A gap is a line's x-height row minus the baseline of the line before, with 0 as the baseline
    // of row 0. The second case gives 50 - 0, 80 - 60 and 95 - 90; sorted 5 20 50, the middle is
    // 20. With an even count the upper middle is taken: 5 10 30 40 gives 30.
    const std::vector<Case> cases = {
        {"one line: only the step from row 0", {{40, 50, 60, 65}}, 50},
        {"gaps 50 20 5: middle of three", {{40, 50, 60, 65}, {70, 80, 90, 95}, {85, 95, 105, 110}}, 20},
        {"gaps 40 10 30 5: position 2 of four",
         {{30, 40, 50, 55}, {50, 60, 70, 75}, {90, 100, 110, 115}, {105, 115, 125, 130}},
         30},
    };
    for (const Case &c : cases) {
        setLines(c.rows);
        EXPECT_EQ(medianLineGap(&job.lineTable), c.expected) << c.name;
    }
    // A count of 0 and a count of 1 (the sentinel alone) both mean no lines, and the median is
    // then 0.
    TextLineTable none;
    EXPECT_EQ(medianLineGap(&none), 0);
    none.lineCount = 1;
    EXPECT_EQ(medianLineGap(&none), 0);
}

TEST_F(TextAssemblyTest, LeftMarginIsTheSmallestDeskewedLeftOfFoundGlyphs)
{
    // Without a found glyph the result is the largest int32_t, the start value of a minimum
    // search, so callers can't take it for a column.
    EXPECT_EQ(leftMargin(&job.glyphs, 1000, 0), 2147483647);
    add(' ', 3, 0, 8, 10, 1, -1); // inserted glyphs do not count
    EXPECT_EQ(leftMargin(&job.glyphs, 1000, 0), 2147483647);
    add('a', 40, 500, 45, 510, 1);
    add('b', 30, 900, 35, 910, 1);
    EXPECT_EQ(leftMargin(&job.glyphs, 1000, 0), 30);
    // skew 20: 40 + 10 = 50 and 30 + 18 = 48.
    EXPECT_EQ(leftMargin(&job.glyphs, 1000, 20), 48);
    // skew -30: 40 - 15 = 25 and 30 - 27 = 3.
    EXPECT_EQ(leftMargin(&job.glyphs, 1000, -30), 3);
    // Truncation toward zero: -3 * 1 / 2 is -1, not -2.
    clearLists();
    // Rounding down would give 10 - 2 = 8 here; the expected 9 pins the truncating division.
    Glyph *g = add('a', 10, 1, 14, 11, 1);
    EXPECT_EQ(leftMargin(&job.glyphs, 2, -3), 9);
    // The skew product in 64 bits: 50000 * 100000 passes 32 bits.
    g->top = 100000;
    EXPECT_EQ(leftMargin(&job.glyphs, 1000000, 50000), 10 + 5000);
}

// ---- assembleText ----

TEST_F(TextAssemblyTest, BlankLinesFromTheGapBeyondSevenQuartersOfTheMedian)
{
    // Median gap m = 16, so t = 28; each further m beyond t gives one more blank line.
    struct Case {
        int32_t gap;
        int32_t blankLines;
    };

    // The count is (gap - 28) / 16 rounded up: 44 is 16 beyond the threshold and still gives one
    // blank line, 45 is 17 beyond and gives two.
    const std::vector<Case> cases = {{16, 0}, {28, 0}, {29, 1}, {40, 1}, {44, 1}, {45, 2}, {48, 2}};
    for (const Case &c : cases) {
        clearLists();
        // Lines 1..5; the gap after line 1 is the case's, the others are m.
        std::vector<LineRows> rows;
        // Starting at 90 makes the step from row 0 the largest gap. The five gaps are 90, the
        // case's and three of 16, so sorted position 2 stays 16 whatever the case's gap is.
        int32_t xh = 90;
        for (int32_t j = 1; j <= 5; ++j) {
            rows.push_back({xh - 10, xh, xh + 10, xh + 14});
            xh += 10 + (j == 1 ? c.gap : 16);
        }
        setLines(rows);
        ASSERT_EQ(medianLineGap(&job.lineTable), 16);
        add('a', 0, 90, 4, 100, 1);
        addLineFeed(2);
        add('b', 0, rows[1].xHeight, 4, rows[1].baseline, 2);
        assembleText(0);
        // Blank lines are not elements of their own: they are line feeds appended to the text of
        // the line before the break, so gap 45 gives "a\n\n" followed by "b".
        EXPECT_EQ(lines(), (Lines{"a" + std::string(static_cast<size_t>(c.blankLines), '\n'), "b"}))
            << "gap " << c.gap;
    }
}

TEST_F(TextAssemblyTest, LineZeroCountsAsALineAtRowZero)
{
    // An unlined glyph, then line 1 with its x-height row at 90: 90 - 0 - 28 = 62 gives four
    // blank lines at m = 16.
    setLines({{80, 90, 100, 104}, {110, 116, 126, 130}, {132, 142, 152, 156}, {158, 168, 178, 182}});
    // The gaps are 90, 16, 16 and 16; position 2 of the sorted four is 16.
    ASSERT_EQ(medianLineGap(&job.lineTable), 16);
    add('x', 0, 10, 4, 20, 0);
    addLineFeed(1);
    add('a', 0, 90, 4, 100, 1);
    assembleText(0);
    EXPECT_EQ(lines(), (Lines{"x\n\n\n\n", "a"}));
}

TEST_F(TextAssemblyTest, WithoutAPositiveMedianGapTheStepIsEightAndTheThresholdTwelve)
{
    // Gaps 0 (row 0 to line 1), the case's gap, and -5 (overlapping lines): the median is 0 at
    // most, so m = 8 and t = 12.
    struct Case {
        int32_t gap;
        int32_t blankLines;
    };

    // The threshold of 12 belongs to the fallback alone: a measured median of 8 gives 8 * 7 / 4 =
    // 14. Beyond it the steps are 8 rows, so 20 still gives one blank line and 21 gives two.
    const std::vector<Case> cases = {{12, 0}, {13, 1}, {20, 1}, {21, 2}};
    for (const Case &c : cases) {
        clearLists();
        const int32_t xh2 = 10 + c.gap;
        setLines(
            {{-10, 0, 10, 14}, {xh2 - 10, xh2, xh2 + 10, xh2 + 14}, {xh2 - 5, xh2 + 5, xh2 + 15, xh2 + 19}});
        // A positive median would select the seven-quarters threshold and the table above would
        // test the wrong branch.
        ASSERT_LE(medianLineGap(&job.lineTable), 0);
        add('a', 0, 0, 4, 10, 1);
        addLineFeed(2);
        add('b', 0, xh2, 4, xh2 + 10, 2);
        assembleText(0);
        EXPECT_EQ(lines(), (Lines{"a" + std::string(static_cast<size_t>(c.blankLines), '\n'), "b"}))
            << "gap " << c.gap;
    }
}

TEST_F(TextAssemblyTest, SpaceGlyphGivesOneSpacePerTwoMeanWidthsPlusOne)
{
    struct Case {
        int32_t width; // right - left of the space glyph
        int32_t spaces;
    };

    // averageWidth 5: n = width / 10 + 1.
    const std::vector<Case> cases = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {25, 3}};
    // The division truncates, so widths 20 and 25 both give 2 + 1 = 3, and a space glyph of width
    // 0 still writes one space.
    for (const Case &c : cases) {
        clearLists();
        add('a', 0, 0, 4, 10, 0);
        addSpace(6, 6 + c.width, 0);
        add('b', 8 + c.width, 0, 12 + c.width, 10, 0);
        assembleText(0);
        EXPECT_EQ(lines(), (Lines{"a" + std::string(static_cast<size_t>(c.spaces), ' ') + "b"}))
            << "width " << c.width;
    }
}

TEST_F(TextAssemblyTest, IndentationFromTheDeskewedDistanceBeyondTheMargin)
{
    // skew 100 over 1000 columns; x at column 10 of line 1 sets the margin 10. The first glyph
    // of line 2 (lineLeft 20) at column 60, row 200: (20 - 20 - 10 + 60) / 5 = 10 spaces.
    job.lineTable.skew = 100;
    setLines({{0, 4, 10, 12}, {190, 196, 206, 210, 20}});
    add('x', 10, 0, 14, 10, 1);
    addLineFeed(2);
    // The terms are the drift 200 * 100 / 1000 = 20, minus the line's left 20, minus the margin
    // 10, plus the glyph's left 60; 50 / 5 gives 10 spaces. The drift uses the glyph's own top,
    // not the line's rows.
    add('a', 60, 200, 64, 210, 2);
    addSpace(66, 91, 2);
    add('b', 93, 200, 97, 210, 2);
    assembleText(0);
    EXPECT_EQ(lines(), (Lines{"x", std::string(10, ' ') + "a   b"}));
}

TEST_F(TextAssemblyTest, IndentationSkewProductIn64Bits)
{
    // 50000 * 100000 passes 32 bits; the drift is 5000: (5000 - 20 - 10 + 60) / 5 = 1006.
    job.image.width = 1000000;
    job.lineTable.skew = 50000;
    setLines({{0, 4, 10, 12}, {190, 196, 206, 210, 20}});
    add('x', 10, 0, 14, 10, 1);
    addLineFeed(2);
    add('a', 60, 100000, 64, 100010, 2);
    assembleText(0);
    EXPECT_EQ(lines(), (Lines{"x", std::string(1006, ' ') + "a"}));
}

TEST_F(TextAssemblyTest, NoSpacesOrIndentationWithoutAMeanWidth)
{
    // The mean width is the divisor for both space glyphs and indentation. At 0 both are left out,
    // so the space between a and b vanishes from the text as well.
    job.averageWidth = 0;
    job.lineTable.skew = 100;
    setLines({{0, 4, 10, 12}, {190, 196, 206, 210, 20}});
    add('x', 10, 0, 14, 10, 1);
    addLineFeed(2);
    add('a', 60, 200, 64, 210, 2);
    addSpace(66, 91, 2);
    add('b', 93, 200, 97, 210, 2);
    assembleText(0);
    EXPECT_EQ(lines(), (Lines{"x", "ab"}));
}

TEST_F(TextAssemblyTest, XmlWritesABoxRecordAroundEachCharacter)
{
    job.outputFormat = FORMAT_XML;
    // With the line's left at 10 the indentation comes to 0 - 10 - 10 + 10 = -10, and a negative
    // distance writes no spaces before the first box.
    setLines({{18, 20, 31, 33, 10}});
    Glyph *a = add('a', 10, 20, 17, 31, 1);
    // numac is the candidate count and weight0 the first weight; the weights 90 and 80 don't
    // appear in the record. The sizes count both edges: 17 - 10 + 1 = 8 columns and 31 - 20 + 1 =
    // 12 rows.
    a->candidateCount = 3;
    a->candidateCodes = {'a', 'o', 'e'};
    a->candidateWeights = {98, 90, 80};
    addSpace(19, 29, 1); // 10 wide: two spaces
    // No candidate code is set, so the character in the box comes from the glyph's code, and it is
    // escaped as &amp; inside the record.
    Glyph *amp = add('&', 30, 20, 36, 31, 1);
    amp->candidateCount = 1;
    amp->candidateWeights = {75};
    assembleText(0);
    EXPECT_EQ(
        lines(),
        (Lines{"<box posx=\"10\" posy=\"20\" dposx=\"8\" dposy=\"12\" numac=\"3\" weight0=\"98\" >a</box>"
               "  "
               "<box posx=\"30\" posy=\"20\" dposx=\"7\" dposy=\"12\" numac=\"1\" weight0=\"75\" "
               ">&amp;</box>"}));
}

TEST_F(TextAssemblyTest, HtmlHasNoBoxRecords)
{
    // HTML shares the character encoding with XML in many cases, so this pins that the box records
    // depend on the format being XML.
    job.outputFormat = FORMAT_HTML;
    add('a', 10, 20, 17, 31, 0);
    assembleText(0);
    EXPECT_EQ(lines(), (Lines{"a"}));
}

TEST_F(TextAssemblyTest, AttachedTextIsWrittenInPlaceOfTheGlyph)
{
    struct Case {
        int32_t format;
        const char *text;
        const char *expected;
    };

    // Only HTML and XML escape the attached text. SGML copies it unchanged although it writes the
    // neighbours x and y as numbers 120 and 121. In XML the text sits in the glyph's own box, with
    // numac and weight0 at 0 because no candidates were set.
    const std::vector<Case> cases = {
        {FORMAT_ISO8859_1, "[BARCODESTART12345[BARCODEEND", "x[BARCODESTART12345[BARCODEENDy"},
        {FORMAT_ISO8859_1, "<a&b>", "x<a&b>y"},
        {FORMAT_UTF8, "<a&b>", "x<a&b>y"},
        {FORMAT_TEX, "<a&b>", "x<a&b>y"},
        {FORMAT_SGML, "<a&b>", "&#120;<a&b>&#121;"},
        {FORMAT_HTML, "<a&b>", "x&lt;a&amp;b&gt;y"},
        {FORMAT_XML, "<a&b>",
         "<box posx=\"0\" posy=\"0\" dposx=\"5\" dposy=\"11\" numac=\"0\" weight0=\"0\" >x</box>"
         "<box posx=\"6\" posy=\"0\" dposx=\"5\" dposy=\"11\" numac=\"0\" weight0=\"0\" "
         ">&lt;a&amp;b&gt;</box>"
         "<box posx=\"12\" posy=\"0\" dposx=\"5\" dposy=\"11\" numac=\"0\" weight0=\"0\" >y</box>"},
        {FORMAT_ISO8859_1, "ff", "xffy"}, // a pattern text in place of an unknown glyph
    };
    for (const Case &c : cases) {
        clearLists();
        job.outputFormat = c.format;
        add('x', 0, 0, 4, 10, 0);
        // The code is the unknown one, so if the text were not used in its place, the fallback or
        // "#&*!@" would show up between x and y.
        Glyph *g = add(UNKNOWN_CODE, 6, 0, 10, 10, 0);
        g->attachedText = c.text;
        add('y', 12, 0, 16, 10, 0);
        assembleText(0);
        EXPECT_EQ(lines(), (Lines{c.expected})) << "format " << c.format << " text " << c.text;
        // Assembly consumes the text: a second run over the same glyph list could not write it
        // again.
        EXPECT_FALSE(g->attachedText.has_value()) << "the text is released once written";
    }
}

TEST_F(TextAssemblyTest, UnknownGlyphsPrintTheirFallbackUnlessModeBit08)
{
    struct Case {
        uint16_t code;
        int32_t modeFlags;
        const char *expected;
    };

    // Code 0 is treated like UNKNOWN_CODE. With bit 0x08 it prints "#&*!@", whereas encodeChar
    // gives an empty string for code 0 in this format. A known code such as 'a' ignores both the
    // fallback and the bit.
    const std::vector<Case> cases = {
        {UNKNOWN_CODE, 0, "x"},    {0, 0, "x"},      {UNKNOWN_CODE, 0x08, "#&*!@"},
        {0, 0x08 | 0x20, "#&*!@"}, {'a', 0x08, "a"}, {UNKNOWN_CODE, 0x07, "x"}, // other bits do not matter
    };
    for (const Case &c : cases) {
        clearLists();
        Glyph *g = add(c.code, 0, 0, 4, 10, 0);
        g->fallbackCode = 'x';
        assembleText(c.modeFlags);
        EXPECT_EQ(lines(), (Lines{c.expected})) << "code " << c.code << " flags " << c.modeFlags;
    }
}

TEST_F(TextAssemblyTest, EmptyGlyphListGivesOneEmptyLine)
{
    // What follows the last line feed is stored as a line at the end of the list, so even a list
    // without glyphs leaves one entry.
    assembleText(0);
    EXPECT_EQ(lines(), (Lines{""}));
}

TEST_F(TextAssemblyTest, LinesEndAtLineFeedsAndTheLastLineIsStoredEvenWhenEmpty)
{
    setLines({{0, 4, 10, 12}, {14, 18, 24, 26}});
    add('a', 0, 4, 4, 10, 1);
    // The first feed closes "a", the second closes an empty line, and the end of the list stores
    // the empty rest: two feeds give three entries.
    addLineFeed(2);
    addLineFeed(2);
    assembleText(0);
    // Gaps: 4 (row 0 to line 1) and 8: m = 8, t = 14, no blank lines.
    EXPECT_EQ(lines(), (Lines{"a", "", ""}));
}

// ---- insertSpaces ----

// The smallest |G.left - P.right| at which insertSpaces puts a space between two glyphs of
// `line` (one less than the gap limit), or -1.
int32_t smallestSpacedGap(OcrJob &job, int32_t line, int32_t spaceWidth)
{
    // The limits in the table below reach 20 at most, so a search up to 100 finds them, and -1
    // means no space was inserted at all.
    for (int32_t gap = 0; gap <= 100; ++gap) {
        // insertSpaces changes the list it works on, so every gap starts from a new pair.
        listFreeAll(&job.glyphs, [](void *g) { releaseGlyph(static_cast<Glyph *>(g)); });
        // The first glyph covers columns 0..9 and the second starts at 9 + gap, which makes G.left
        // - P.right equal to gap.
        for (int32_t left : {0, 9 + gap}) {
            Glyph *g = newGlyph();
            g->left = left;
            g->right = left + 9;
            g->code = 'a';
            g->lineIndex = line;
            g->objectNumber = 1;
            listAppend(&job.glyphs, g);
        }
        insertSpaces(&job.image, spaceWidth);
        // Both glyphs are on the same line, so a third element is a space and not a line break.
        if (listCount(&job.glyphs) == 3) return gap;
    }
    return -1;
}

TEST_F(TextAssemblyTest, GapLimitScalesWithTheLineHeightOverTheMeanLineHeight)
{
    struct Case {
        const char *name;
        std::vector<int32_t> heights; // of lines 1..
        int32_t line;
        int32_t spaceWidth;
        int32_t smallestGap;
    };

    // The limit is spaceWidth * line height / H, and a space appears once gap + 1 reaches it,
    // hence limit 10 gives 9. H is the mean height, replaced by the mean of the heights within
    // about 80 to 120 percent of it when that is above 7. The last two three-line cases tell the
    // branches apart: taking 7 would give 9 * 16 / 7 = 20, not taking 8 would give 8 * 16 / 10 =
    // 12.
    const std::vector<Case> cases = {
        // Mean 30 (20 and 40, neither within 24..36): limit 15 * 20 / 30 = 10.
        {"short line of two", {20, 40}, 1, 15, 9},
        {"tall line of two", {20, 40}, 2, 15, 19}, // 15 * 40 / 30 = 20
        // Mean 27, typical 21..32 holds 22 only: H = 22, limit 11 * 22 / 22 = 11.
        {"typical lines' mean", {20, 22, 40}, 2, 11, 10},
        // Mean 9, typical 7..10 holds 7, which is not above 7: H stays 9, limit 16.
        {"typical mean of 7 not taken", {6, 7, 16}, 3, 9, 15},
        // Mean 10, typical 8..12 holds 8: H = 8, limit 8 * 16 / 8 = 16.
        {"typical mean of 8 taken", {6, 8, 16}, 3, 8, 15},
        // No lines: H = 8 * 110 / 100 + 1 = 9; line 0 is one row high: limit 90 / 9 = 10.
        {"no lines, unlined glyphs", {}, 0, 90, 9},
        {"no limit", {20, 40}, 1, 0, 0},
    };
    for (const Case &c : cases) {
        std::vector<LineRows> rows;
        for (size_t i = 0; i < c.heights.size(); ++i) {
            const int32_t top = 100 * static_cast<int32_t>(i + 1);
            // Ascender and descender rows both count towards the height, so the descender is at
            // top + height - 1.
            rows.push_back({top, top + 2, top + c.heights[i] - 3, top + c.heights[i] - 1});
        }
        setLines(rows);
        EXPECT_EQ(smallestSpacedGap(job, c.line, c.spaceWidth), c.smallestGap) << c.name;
    }
}

TEST_F(TextAssemblyTest, InsertedSpaceSpansTheGapAndTakesTheLineOfTheNextGlyph)
{
    // The line is 24 rows high and is the only one, so the limit is the space width itself, 10;
    // the gap of 30 - 9 = 21 is well beyond it.
    setLines({{100, 105, 119, 123, 3}});
    Glyph *a = add('a', 0, 100, 9, 119, 1);
    Glyph *b = add('b', 30, 101, 39, 118, 1);
    // The reference rows that assignLines would have written are filled in by hand, because
    // insertSpaces runs on its own here.
    b->ascenderY = 100;
    b->xHeightY = 105;
    b->baselineY = 119;
    b->descenderY = 123;
    insertSpaces(&job.image, 10);
    const std::vector<Glyph *> list = glyphs();
    ASSERT_EQ(list.size(), 3u);
    // The neighbours must be the same objects as before: insertion links a new glyph between them
    // and leaves them in place.
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[2], b);
    const Glyph *s = list[1];
    EXPECT_EQ(s->code, ' ');
    // The space keeps two columns from each neighbour: 9 + 2 = 11 and 30 - 2 = 28. Its rows 101
    // and 118 match b, not a, whose rows are 100 and 119.
    EXPECT_EQ(s->left, 11);
    EXPECT_EQ(s->right, 28);
    EXPECT_EQ(s->top, 101);
    EXPECT_EQ(s->bottom, 118);
    EXPECT_EQ(s->seedX, 29);
    EXPECT_EQ(s->seedY, 101);
    EXPECT_EQ(s->lineIndex, 1);
    EXPECT_EQ(s->ascenderY, 100);
    EXPECT_EQ(s->xHeightY, 105);
    EXPECT_EQ(s->baselineY, 119);
    EXPECT_EQ(s->descenderY, 123);
    // The number -1 marks an inserted glyph, which leftMargin skips; otherwise a space could set
    // the margin.
    EXPECT_EQ(s->objectNumber, -1);
    EXPECT_EQ(s->image, &job.image);
    EXPECT_EQ(s->fallbackCode, 0);
    EXPECT_EQ(s->modifier, 0);
    EXPECT_EQ(s->markCount, 0);
    EXPECT_EQ(s->candidateCount, 0);
    EXPECT_FALSE(s->attachedText.has_value());
}

TEST_F(TextAssemblyTest, LineBreakStartsAtTheLineLeftAndReplacesTheSpace)
{
    setLines({{100, 105, 119, 123}, {200, 205, 219, 223, 3}});
    add('a', 0, 100, 9, 119, 1);
    add('b', 11, 100, 20, 121, 1);
    // The distance back from b is |5 - 20| = 15, beyond the limit of 10, so a space would be due
    // here if the change of line did not take precedence.
    Glyph *c = add('c', 5, 200, 14, 219, 2);
    c->xHeightY = 205;
    insertSpaces(&job.image, 10);
    const std::vector<Glyph *> list = glyphs();
    ASSERT_EQ(list.size(), 4u); // a b LF c: no space in line 1, no space with the break
    const Glyph *lf = list[2];
    EXPECT_EQ(lf->code, '\n');
    EXPECT_EQ(lf->left, 3);
    EXPECT_EQ(lf->right, 3);
    EXPECT_EQ(lf->top, 121); // from the bottom of the glyph before the break
    EXPECT_EQ(lf->bottom, 200);
    EXPECT_EQ(lf->seedX, 4);
    EXPECT_EQ(lf->seedY, 200);
    EXPECT_EQ(lf->lineIndex, 2);
    EXPECT_EQ(lf->xHeightY, 205);
    EXPECT_EQ(lf->objectNumber, -1);
}

TEST_F(TextAssemblyTest, UnlinedGlyphInsideALineIsSetApart)
{
    setLines({{100, 105, 119, 123}});
    add('a', 0, 100, 9, 119, 1);
    add('u', 10, 100, 12, 119, 0); // touching, but on no line
    add('b', 13, 100, 20, 119, 1);
    insertSpaces(&job.image, 10);
    std::string codes;
    for (const Glyph *g : glyphs())
        codes += static_cast<char>(g->code);
    EXPECT_EQ(codes, "a ub");
}

// ---- assignLines ----

TEST_F(TextAssemblyTest, AssignLinesTakesTheClosestXHeightAndDropsFarGlyphs)
{
    // The glyph's top is compared with the x-height rows, shifted by centre column * skew / page
    // width; the slack is measured from the top to the descender below and from the bottom to the
    // ascender above.
    struct Case {
        const char *name;
        int32_t skew;
        int32_t pageWidth;
        int32_t left, top, right, bottom;
        int32_t line;    // expected lineIndex
        int32_t xHeight; // expected xHeightY
    };

    // Line 1: rows 90/100/110/115, line 2: 130/140/150/155; averageHeight 8, so 16 rows of slack.
    const std::vector<Case> cases = {
        {"closer to line 1", 0, 1000, 10, 118, 15, 128, 1, 100},
        {"closer to line 2", 0, 1000, 10, 121, 15, 131, 2, 140},
        {"tie keeps the earlier line", 0, 1000, 10, 120, 15, 130, 1, 100},
        {"skew at the centre column lowers the rows", 40, 1000, 490, 139, 510, 149, 1, 120},
        {"negative drift truncates toward zero", -3, 1000, 490, 120, 510, 130, 2, 139},
        {"skew product in 64 bits", 3000, 2000000, 999990, 1641, 1000010, 1651, 2, 1640},
        {"just within 16 rows below", 0, 1000, 10, 171, 15, 180, 2, 140},
        {"more than 16 rows below", 0, 1000, 10, 172, 15, 180, 0, 0},
        {"just within 16 rows above", 0, 1000, 10, 60, 15, 74, 1, 100},
        {"more than 16 rows above", 0, 1000, 10, 60, 15, 73, 0, 0},
    };
    for (const Case &c : cases) {
        clearLists();
        // Width and skew come before setLines and assignLines. With skew -3 the drift at column
        // 500 is -1.5, cut to -1, so the rows are 99 and 139; with skew 3000 the product 1000000 *
        // 3000 passes 32 bits and the drift is 1500.
        job.image.width = c.pageWidth;
        job.lineTable.skew = c.skew;
        setLines({{90, 100, 110, 115}, {130, 140, 150, 155}});
        Glyph *g = add('a', c.left, c.top, c.right, c.bottom, 0);
        assignLines();
        EXPECT_EQ(g->lineIndex, c.line) << c.name;
        EXPECT_EQ(g->xHeightY, c.xHeight) << c.name;
        // A glyph dropped from the lines has all four reference rows at 0 along with line index 0.
        if (c.line == 0) {
            EXPECT_EQ(g->ascenderY, 0) << c.name;
            EXPECT_EQ(g->baselineY, 0) << c.name;
            EXPECT_EQ(g->descenderY, 0) << c.name;
        } else {
            // Both lines have the same spacing, 10 up and 10 and 15 down from the x-height row,
            // and the drift moves all four rows together, so the offsets hold for either line.
            EXPECT_EQ(g->ascenderY, c.xHeight - 10) << c.name;
            EXPECT_EQ(g->baselineY, c.xHeight + 10) << c.name;
            EXPECT_EQ(g->descenderY, c.xHeight + 15) << c.name;
        }
    }
}

TEST_F(TextAssemblyTest, AssignLinesSkipsLinesThatDoNotSpanTheGlyph)
{
    // Line 2 spans columns 500..800 only; a glyph at 100..110 whose top (121) is closer to line 2
    // goes to line 1, and so does one reaching past column 800.
    setLines({{90, 100, 110, 115, 0, 999}, {130, 140, 150, 155, 500, 800}});
    Glyph *outside = add('a', 100, 121, 110, 131, 0);
    Glyph *past = add('a', 790, 121, 801, 131, 0);
    // Both ends of the span are inclusive: 500..800 fits exactly, while the glyph ending at 801 is
    // one column too far.
    Glyph *inside = add('a', 500, 121, 800, 131, 0);
    assignLines();
    EXPECT_EQ(outside->lineIndex, 1);
    EXPECT_EQ(past->lineIndex, 1);
    EXPECT_EQ(inside->lineIndex, 2);
}

} // namespace
