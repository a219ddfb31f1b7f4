// The recognition passes on synthetic pages: what pass 1 recognises and reports, which
// references pass 2 borrows codes from, glyphDifference's size limits, and pass 3's split of
// three joined stems into parts, whose codes a test recogniser chooses by the part's columns.
#include "recognition/passes.h"
#include "recognition/synthetic_page.h"
#include "shapes/candidates.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const Picture U_SHAPE = {".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.",
                         ".#...#.", ".#...#.", ".#...#.", ".#...#.", "#######"};

std::vector<Glyph *> recognised;     // glyph of every dispatch that reached the chain
std::vector<int32_t> thresholdsSeen; // its threshold

uint16_t recordingRecognizer(RecognitionContext *c)
{
    recognised.push_back(c->glyph);
    thresholdsSeen.push_back(c->threshold);
    return UNKNOWN_CODE;
}

std::vector<Glyph *> matched;

uint16_t recordingMatcher(Glyph *g)
{
    matched.push_back(g);
    return UNKNOWN_CODE;
}

std::vector<std::pair<int32_t, int32_t>> reports;

void recordReport(int32_t stage, int32_t pass) { reports.emplace_back(stage, pass); }

struct PatternMatcherScope {
    PatternMatcher saved = patternMatcher;

    explicit PatternMatcherScope(PatternMatcher m) { patternMatcher = m; }

    ~PatternMatcherScope() { patternMatcher = saved; }
};

// ---- Pass 1 ----

TEST(RecognitionPass1, RecognisesUnknownGlyphsOnlyAndReportsEach)
{
    SyntheticPage page(80, 50);
    Glyph *unknown = page.addGlyph(20, 20, U_SHAPE);
    Glyph *coded = page.addGlyph(40, 20, U_SHAPE);
    coded->code = 'x';
    TestChainScope chain({{1, "recorder", recordingRecognizer}});
    recognised.clear();
    thresholdsSeen.clear();
    reports.clear();

    EXPECT_EQ(recognitionPass1(page.page(), 0, recordReport), 0);

    for (Glyph *g : recognised)
        EXPECT_EQ(g, unknown);
    // Still unknown at t, so tried again at t + 32, whose retries reach t + 64.
    EXPECT_NE(std::find(thresholdsSeen.begin(), thresholdsSeen.end(), 224), thresholdsSeen.end());
    const std::vector<std::pair<int32_t, int32_t>> expected = {{-1, 50}, {-1, 100}};
    EXPECT_EQ(reports, expected);
}

TEST(RecognitionPass1, ModeBit100RecognisesNothing)
{
    SyntheticPage page(60, 50);
    page.addGlyph(20, 20, U_SHAPE);
    TestChainScope chain({{1, "recorder", recordingRecognizer}});
    PatternMatcherScope matcher(recordingMatcher);
    recognised.clear();
    matched.clear();

    recognitionPass1(page.page(), 0x100, nullptr);

    EXPECT_TRUE(recognised.empty());
    EXPECT_TRUE(matched.empty());
}

TEST(RecognitionPass1, ModeBit02MatchesUnknownGlyphsAgainstPatterns)
{
    SyntheticPage page(80, 50);
    Glyph *unknown = page.addGlyph(20, 20, U_SHAPE);
    Glyph *coded = page.addGlyph(40, 20, U_SHAPE);
    coded->code = 'x';
    TestChainScope chain;
    PatternMatcherScope matcher(recordingMatcher);
    matched.clear();

    recognitionPass1(page.page(), 0x100 | 0x02, nullptr);

    EXPECT_EQ(matched, std::vector<Glyph *>{unknown});
}

// ---- Pass 2 ----

// A box outline of the given size.
Picture outline(int32_t width, int32_t height)
{
    Picture rows(height, "#" + std::string(width - 2, '.') + "#");
    rows.front() = std::string(width, '#');
    rows.back() = std::string(width, '#');
    return rows;
}

// P's line one x-height higher than E's: P then reaches below its mid descender and E does not,
// which alone adds 128 to the difference of two identical images (128 x 100 / (128 + 16 w h)).
constexpr LineRows RAISED_LINE{0, 10, 20, 28};

struct BorrowCase {
    const char *name;
    int32_t height;    // of both glyphs, 8 wide
    int32_t refWeight; // the reference's candidate weight; 0: no candidate, code only
    bool raisedLine;   // P stands on RAISED_LINE
    int32_t expected;  // P's weight of 'x' afterwards (0: not borrowed)
};

const BorrowCase BORROW_CASES[] = {
    {"identical, certain reference", 10, 100, false, 100},
    {"reference of weight 96", 10, 96, false, 96},
    {"reference of weight 95 is not used", 10, 95, false, 0},
    {"reference without candidates counts as 97", 10, 0, false, 97},
    {"difference 9 is borrowed", 10, 100, true, 91},
    {"difference 10 is not", 9, 100, true, 0},
};

class RecognitionPass2 : public testing::TestWithParam<BorrowCase> {};

TEST_P(RecognitionPass2, BorrowsFromConfidentLookAlikes)
{
    const BorrowCase &c = GetParam();
    SyntheticPage page(80, 50);
    Glyph *reference = page.addGlyph(10, 20, outline(8, c.height));
    reference->code = 'x';
    if (c.refWeight > 0) addCandidate(reference, 'x', c.refWeight);
    Glyph *p = page.addGlyph(40, 20, outline(8, c.height), c.raisedLine ? RAISED_LINE : STANDARD_LINE);

    recognitionPass2(page.page(), 0, nullptr);

    EXPECT_EQ(candidateWeight(p, 'x'), c.expected);
}

INSTANTIATE_TEST_SUITE_P(RecognitionPasses, RecognitionPass2, testing::ValuesIn(BORROW_CASES), CaseName{});

TEST(RecognitionPasses, Pass2DoesNothingWithModeBit08)
{
    SyntheticPage page(80, 50);
    Glyph *reference = page.addGlyph(10, 20, outline(8, 10));
    addCandidate(reference, 'x', 100);
    Glyph *p = page.addGlyph(40, 20, outline(8, 10));

    recognitionPass2(page.page(), 0x08, nullptr);

    EXPECT_EQ(p->candidateCount, 0);
}

// ---- glyphDifference ----

struct DifferenceCase {
    const char *name;
    int32_t widthA, widthB, heightA, heightB;
    bool tooDifferent;
};

const DifferenceCase DIFFERENCE_CASES[] = {
    {"widths 16 and 13 differ by more than 16/16 + 1", 16, 13, 10, 10, true},
    {"widths 16 and 14 are close enough", 16, 14, 10, 10, false},
    {"heights 32 and 28 differ by more than 32/16 + 1", 8, 8, 32, 28, true},
    {"heights 32 and 29 are close enough", 8, 8, 32, 29, false},
};

class GlyphDifference : public testing::TestWithParam<DifferenceCase> {};

TEST_P(GlyphDifference, SizesTooDifferentGive100)
{
    const DifferenceCase &c = GetParam();
    SyntheticPage page(80, 80);
    Glyph *a = page.addGlyph(5, 5, outline(c.widthA, c.heightA));
    Glyph *b = page.addGlyph(40, 5, outline(c.widthB, c.heightB));

    const int32_t d = glyphDifference(page.page(), a, page.page(), b, 160);

    if (c.tooDifferent)
        EXPECT_EQ(d, 100);
    else
        EXPECT_LT(d, 100);
}

INSTANTIATE_TEST_SUITE_P(RecognitionPasses, GlyphDifference, testing::ValuesIn(DIFFERENCE_CASES));

TEST(RecognitionPasses, GlyphDifferenceOfAGlyphWithItselfIsZero)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);

    EXPECT_EQ(glyphDifference(page.page(), g, page.page(), g, 160), 0);
}

TEST(RecognitionPasses, GlyphDifferenceOfTwoEmptyBoxesIs99)
{
    SyntheticPage page(60, 50);
    Glyph *a = page.addGlyph(20, 20, U_SHAPE);
    Glyph *b = page.addGlyph(40, 20, U_SHAPE);
    a->right = a->left - 1;
    b->right = b->left - 1;

    EXPECT_EQ(glyphDifference(page.page(), a, page.page(), b, 160), 99);
}

// ---- Pass 3 ----

// Three stems joined by a top bar, 14 x 10 in the x-height band: cut best at columns 5 and 8.
const Picture THREE_STEMS = {"##############", "##....##....##", "##....##....##", "##....##....##",
                             "##....##....##", "##....##....##", "##....##....##", "##....##....##",
                             "##....##....##", "##....##....##"};

constexpr int32_t STEMS_LEFT = 20;
uint16_t rightPartCode = 'm';
bool partHadText = false; // a scratch part reached the recogniser with an attached text

// Parts up to 6 columns wide are certain: 'r' at the glyph's left edge, rightPartCode from
// column 9 on, 'n' between. Wider parts are not recognised.
uint16_t partRecognizer(RecognitionContext *c)
{
    Glyph *g = c->glyph;
    partHadText = partHadText || g->attachedText.has_value();
    if (g->right - g->left + 1 > 6) return UNKNOWN_CODE;
    const uint16_t code = g->left == STEMS_LEFT ? 'r' : g->left >= STEMS_LEFT + 9 ? rightPartCode : 'n';
    addCandidate(g, code, 100);
    return code;
}

std::vector<Glyph *> glyphList(OcrJob *job)
{
    std::vector<Glyph *> list;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) { list.push_back(g); });
    return list;
}

TEST(RecognitionPass3, SplitsIntoThreeConfidentParts)
{
    SyntheticPage page(60, 50);
    page.job.objectCount = 7;
    Glyph *p = page.addGlyph(STEMS_LEFT, 20, THREE_STEMS);
    p->attachedText = "kept";
    TestChainScope chain({{1, "parts", partRecognizer}});
    rightPartCode = 'm';
    partHadText = false;

    recognitionPass3(page.page(), 0);

    EXPECT_FALSE(partHadText); // the trial parts do not share P's text
    const std::vector<Glyph *> list = glyphList(&page.job);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->left, 20);
    EXPECT_EQ(list[0]->right, 25);
    EXPECT_EQ(list[0]->code, 'r');
    EXPECT_EQ(list[0]->objectNumber, 7);
    EXPECT_FALSE(list[0]->attachedText.has_value());
    EXPECT_EQ(list[1]->left, 26);
    EXPECT_EQ(list[1]->right, 28);
    EXPECT_EQ(list[1]->code, 'n');
    EXPECT_EQ(list[1]->objectNumber, 8);
    EXPECT_FALSE(list[1]->attachedText.has_value());
    EXPECT_EQ(list[2], p);
    EXPECT_EQ(p->attachedText, "kept");
    EXPECT_EQ(p->left, 29);
    EXPECT_EQ(p->right, 33);
    EXPECT_EQ(p->code, 'm');
    EXPECT_EQ(p->candidateCount, 1);
    EXPECT_EQ(candidateWeight(p, 'm'), 93); // scale 98 (three strokes) x 95 / 100
    EXPECT_EQ(page.job.objectCount, 9);
}

TEST(RecognitionPass3, RefusesACutWhosePartIsAFullStop)
{
    SyntheticPage page(60, 50);
    Glyph *p = page.addGlyph(STEMS_LEFT, 20, THREE_STEMS);
    TestChainScope chain({{1, "parts", partRecognizer}});
    rightPartCode = '.';

    recognitionPass3(page.page(), 0);

    const std::vector<Glyph *> list = glyphList(&page.job);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(p->left, 20);
    EXPECT_EQ(p->right, 33);
    EXPECT_EQ(p->code, UNKNOWN_CODE);
}

TEST(RecognitionPass3, DoesNothingWithModeBit10)
{
    SyntheticPage page(60, 50);
    page.addGlyph(STEMS_LEFT, 20, THREE_STEMS);
    TestChainScope chain({{1, "parts", partRecognizer}});
    rightPartCode = 'm';

    recognitionPass3(page.page(), 0x10);

    EXPECT_EQ(glyphList(&page.job).size(), 1u);
}

} // namespace
