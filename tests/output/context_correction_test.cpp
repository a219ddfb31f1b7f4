// Context correction on short glyph lists built by hand: the I/l/1/| and O/0 choices from the
// neighbours (only among the glyph's candidates, never for a certain glyph), the word break
// before a capital, narrow spaces before punctuation and the joining of two single quotes.
#include "core/job.h"
#include "core/list.h"
#include "core/records.h"
#include "output/context_correction.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Candidates = std::vector<std::pair<uint16_t, int32_t>>;

class ContextCorrectionTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setCurrentJob(&job);
        job.image.width = 1000;
        job.averageWidth = 5;
    }

    void TearDown() override { setCurrentJob(nullptr); }

    // A glyph at the end of the list; glyphs without an explicit box stand 10 columns apart and
    // are 5 wide, so no gap rule is triggered by accident.
    Glyph *add(uint16_t code, const Candidates &candidates = {},
               std::optional<std::pair<int32_t, int32_t>> box = {})
    {
        const int32_t slot = listCount(&job.glyphs);
        Glyph *g = newGlyph();
        g->code = code;
        g->left = box ? box->first : 10 * slot;
        g->right = box ? box->second : 10 * slot + 5;
        g->top = 100;
        g->bottom = 120;
        g->objectNumber = slot + 1;
        g->image = &job.image;
        for (const auto &[c, w] : candidates) {
            g->candidateCodes[static_cast<size_t>(g->candidateCount)] = c;
            g->candidateWeights[static_cast<size_t>(g->candidateCount)] = w;
            g->candidateCount += 1;
        }
        listAppend(&job.glyphs, g);
        return g;
    }

    void clearGlyphs()
    {
        listFreeAll(&job.glyphs, [](void *g) { releaseGlyph(static_cast<Glyph *>(g)); });
    }

    // The codes of the list (all below 256 here) as a text.
    std::string codes()
    {
        std::string out;
        forEachElement<Glyph>(&job.glyphs, [&](Glyph *g) { out += static_cast<char>(g->code); });
        return out;
    }

    OcrJob job;
};

TEST_F(ContextCorrectionTest, LookAlikesFollowTheirNeighbours)
{
    constexpr std::optional<uint16_t> none;

    struct Case {
        const char *name;
        std::optional<uint16_t> beforePrev; // glyph before the previous one
        std::optional<uint16_t> prev;
        uint16_t code;
        std::optional<uint16_t> next;
        Candidates candidates;
        uint16_t expected;
    };

    const Candidates lI = {{'l', 90}, {'I', 80}};
    const Candidates Il = {{'I', 90}, {'l', 80}};
    const std::vector<Case> cases = {
        // Rule 1: line or sentence start before a letter other than i.
        {"I after a line feed before n", none, '\n', 'l', 'n', lI, 'I'},
        {"I after a line feed before a capital", none, '\n', 'l', 'B', lI, 'I'},
        {"I after a full stop and space before a", '.', ' ', 'l', 'a', lI, 'I'},
        {"l after a comma and space before a", ',', ' ', 'I', 'a', Il, 'l'},
        {"l after a line feed before i", none, '\n', 'I', 'i', Il, 'l'},
        // Rule 2: word start before a consonant.
        {"I between a space and s", none, ' ', 'l', 's', lI, 'I'},
        {"I between a double quote and t", none, '"', 'l', 't', lI, 'I'},
        {"1 stays a digit at a word start", none, ' ', '1', 's', {{'1', 90}, {'I', 80}}, '1'},
        // Rule 3: before a vowel.
        {"l before a", none, 'x', 'I', 'a', Il, 'l'},
        {"l before y", none, ' ', 'I', 'y', Il, 'l'},
        // Rule 4: before a capital.
        {"I between capitals", none, 'A', 'l', 'B', lI, 'I'},
        {"no I before O after a letter", none, 'A', 'l', 'O', {{'l', 90}, {'I', 80}, {'1', 70}}, 'l'},
        {"no I after a digit before a capital", none, '2', 'l', 'B', {{'l', 90}, {'I', 80}, {'1', 70}}, '1'},
        // Rule 5: after a small letter.
        {"l after a small letter", none, 'x', 'I', 'z', Il, 'l'},
        {"a Latin-1 small letter is no letter here", none, 0xE9, 'I', 'z', Il, 'I'},
        // Rule 6: next to digits, or before O without a letter in front.
        {"1 before O after a space", none, ' ', 'l', 'O', {{'l', 90}, {'I', 80}, {'1', 70}}, '1'},
        {"l between digits becomes 1", none, '3', 'l', '4', {{'l', 90}, {'1', 80}}, '1'},
        {"l between digits stays without a 1 candidate", none, '3', 'l', '4', lI, 'l'},
        {"bar between digits becomes 1", none, '3', '|', '4', {{'|', 90}, {'1', 80}}, '1'},
        {"no rule applies", none, '-', 'I', '-', {{'I', 90}, {'l', 80}, {'1', 70}}, 'I'},
        // O and 0.
        {"0 between letters becomes O", none, 'a', '0', 'b', {{'0', 90}, {'O', 80}}, 'O'},
        {"0 after a space before a letter becomes O", none, ' ', '0', 'b', {{'0', 90}, {'O', 80}}, 'O'},
        {"O between digits becomes 0", none, '5', 'O', '7', {{'O', 90}, {'0', 80}}, '0'},
        {"O after a digit before a space becomes 0", none, '5', 'O', ' ', {{'O', 90}, {'0', 80}}, '0'},
        {"0 between punctuation stays", none, '.', '0', ',', {{'0', 90}, {'O', 80}}, '0'},
        // When a glyph is considered at all.
        {"certain glyph never changed", none, '3', 'l', '4', {{'l', 100}, {'1', 99}}, 'l'},
        {"two certain candidates may change", none, '3', 'l', '4', {{'l', 100}, {'1', 100}}, '1'},
        {"a single candidate", none, '3', 'l', '4', {{'l', 90}}, 'l'},
        {"neighbour code above 255", none, 0x201E, 'l', '4', {{'l', 90}, {'1', 80}}, 'l'},
        {"neighbour code 255 counts", none, 0xFF, 'l', '4', {{'l', 90}, {'1', 80}}, '1'},
        {"without a next glyph", none, 'x', 'I', none, Il, 'I'},
        {"without a previous glyph", none, none, 'l', '4', {{'l', 90}, {'1', 80}}, 'l'},
    };
    for (const Case &c : cases) {
        clearGlyphs();
        if (c.beforePrev) add(*c.beforePrev);
        if (c.prev) add(*c.prev);
        Glyph *g = add(c.code, c.candidates);
        if (c.next) add(*c.next);
        EXPECT_EQ(correctByContext(&job.image), 0);
        EXPECT_EQ(g->code, c.expected) << c.name;
    }
}

TEST_F(ContextCorrectionTest, WordBreakBeforeACapitalAfterAWideGap)
{
    struct Case {
        int32_t gapBefore; // G.left - P.right
        int32_t gapAfter;  // N.left - G.right
        Candidates candidates;
        bool inserted;
    };

    const Candidates uncertain = {{'B', 90}, {'R', 80}};
    const std::vector<Case> cases = {
        {10, 6, uncertain, true},                // 20 > 18
        {9, 6, uncertain, false},                // 18 > 18 fails
        {10, 7, uncertain, false},               // 20 > 21 fails
        {10, 6, {{'B', 100}, {'R', 80}}, false}, // a certain glyph is left alone
    };
    for (const Case &c : cases) {
        clearGlyphs();
        Glyph *p = add('a', {}, std::pair{0, 9});
        p->lineIndex = 3;
        const int32_t gl = 9 + c.gapBefore;
        Glyph *g = add('B', c.candidates, std::pair{gl, gl + 9});
        g->lineIndex = 4;
        g->xHeightY = 105;
        g->baselineY = 120;
        add('c', {}, std::pair{gl + 9 + c.gapAfter, gl + 15 + c.gapAfter});
        correctByContext(&job.image);
        ASSERT_EQ(codes(), c.inserted ? "a Bc" : "aBc") << c.gapBefore << " " << c.gapAfter;
        if (!c.inserted) continue;
        const Glyph *s = static_cast<const Glyph *>(listPrevious(&job.glyphs, g));
        EXPECT_EQ(s->left, 11);
        EXPECT_EQ(s->right, gl - 2);
        EXPECT_EQ(s->top, 100);
        EXPECT_EQ(s->bottom, 120);
        EXPECT_EQ(s->seedX, gl - 1);
        EXPECT_EQ(s->seedY, 100);
        EXPECT_EQ(s->lineIndex, 3); // the previous glyph's line
        EXPECT_EQ(s->xHeightY, 0);
        EXPECT_EQ(s->baselineY, 0);
        EXPECT_EQ(s->objectNumber, -1);
        EXPECT_EQ(s->image, &job.image);
        EXPECT_EQ(s->fallbackCode, 0);
        EXPECT_EQ(s->candidateCount, 0);
    }
}

TEST_F(ContextCorrectionTest, NarrowSpaceBeforePunctuationIsRemoved)
{
    struct Case {
        uint16_t punctuation;
        int32_t spaceWidth; // right - left
        Candidates candidates;
        const char *expected;
    };

    // averageWidth 5: spaces narrower than 10 go.
    const std::vector<Case> cases = {
        {',', 9, {{',', 90}, {'.', 80}}, "a,"},   {',', 10, {{',', 90}, {'.', 80}}, "a ,"},
        {')', 0, {{')', 90}, {']', 80}}, "a)"},   {'?', 3, {{'?', 90}, {'7', 80}}, "a?"},
        {'-', 3, {{'-', 90}, {'~', 80}}, "a -"},  // no punctuation of the set
        {',', 3, {{',', 100}, {'.', 80}}, "a ,"}, // a certain comma is left alone
    };
    for (const Case &c : cases) {
        clearGlyphs();
        add('a', {}, std::pair{0, 5});
        add(' ', {}, std::pair{7, 7 + c.spaceWidth});
        add(c.punctuation, c.candidates, std::pair{9 + c.spaceWidth, 12 + c.spaceWidth});
        correctByContext(&job.image);
        EXPECT_EQ(codes(), c.expected) << c.punctuation << " after a space " << c.spaceWidth << " wide";
    }
}

TEST_F(ContextCorrectionTest, TwoSingleQuotesBecomeOneDoubleQuote)
{
    struct Case {
        uint16_t first;
        uint16_t second;
        int32_t overlap; // P.right - G.left
        const char *expected;
    };

    const std::vector<Case> cases = {
        {'\'', '\'', -2, "\""}, {'`', '`', -2, "\""},  {'`', '\'', -2, "\""},
        {'\'', '\'', 4, "\""},  {'\'', '\'', 5, "''"}, // not below averageWidth 5
        {',', '\'', -2, ",'"},
    };
    for (const Case &c : cases) {
        clearGlyphs();
        add(c.first, {}, std::pair{0, 2});
        Glyph *g = add(c.second, {{c.second, 90}, {',', 80}}, std::pair{2 - c.overlap, 4 - c.overlap});
        correctByContext(&job.image);
        EXPECT_EQ(codes(), c.expected) << c.first << c.second << " overlap " << c.overlap;
        if (std::string(c.expected) == "\"") {
            EXPECT_EQ(static_cast<Glyph *>(job.glyphs.first->data), g) << "the first quote is removed";
        }
    }
}

TEST_F(ContextCorrectionTest, TheGlyphAfterAJoinSeesTheJoinedQuote)
{
    // The first quote is removed while the second is looked at; the l after them then has the
    // double quote before it, a word start before a consonant (rule 2).
    add('\'', {}, std::pair{0, 2});
    add('\'', {{'\'', 90}, {',', 80}}, std::pair{4, 6});
    add('l', {{'l', 90}, {'I', 80}}, std::pair{10, 14});
    add('s', {}, std::pair{20, 24});
    correctByContext(&job.image);
    EXPECT_EQ(codes(), "\"Is");
}

TEST_F(ContextCorrectionTest, RemovedQuoteLeavesThePatternListToo)
{
    // A learned pattern is a page glyph in both lists; once released it must not stay a pattern.
    Glyph *learned = add('\'', {}, std::pair{0, 2});
    add('\'', {{'\'', 90}, {',', 80}}, std::pair{4, 6});
    listAppend(&job.patterns, learned);
    correctByContext(&job.image);
    EXPECT_EQ(codes(), "\"");
    EXPECT_EQ(listCount(&job.patterns), 0);
}

TEST_F(ContextCorrectionTest, ModeBit20IsLeftToThePipeline)
{
    job.modeFlags = 0x20;
    add('3');
    Glyph *g = add('l', {{'l', 90}, {'1', 80}});
    add('4');
    correctByContext(&job.image);
    EXPECT_EQ(g->code, '1');
}

TEST_F(ContextCorrectionTest, EveryGlyphOfALineIsLookedAt)
{
    // The glyphs are corrected one by one from the left; each one sees the already corrected
    // glyph before it (the second O follows a 0 by then).
    add('\n');
    add('l', {{'l', 90}, {'I', 80}});
    add('n');
    add(' ');
    add('0', {{'0', 90}, {'O', 80}});
    add('x');
    add('3');
    add('O', {{'O', 90}, {'0', 80}});
    add('O', {{'O', 90}, {'0', 80}});
    add('7');
    correctByContext(&job.image);
    EXPECT_EQ(codes(), "\nIn Ox3007");
}

} // namespace
