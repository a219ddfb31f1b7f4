// The dispatcher's punctuation rules and its recogniser chain, on small glyphs drawn on a
// synthetic page whose reference rows are set directly (x-height band 20..30 unless a case
// says otherwise). A counting recogniser row shows whether a rule ended the dispatch at once.
#include "recognition/dispatcher.h"
#include "recognition/synthetic_page.h"
#include "shapes/candidates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives dispatchGlyph with small glyphs drawn on a synthetic page and replaces the recognisers
// behind it with stubs that count calls, record arguments or add fixed candidates. A test draws
// the glyph, sets its mark count or the job's mode, takes the cut-out, installs the chain and
// hooks, and then dispatches and checks result, weights and calls. The counters are globals shared
// by the whole file, so a test that checks one sets it to zero before dispatching. Two tables
// cover the punctuation rules and the end of the chain; single tests cover the cut of a lower
// part, accent detection, the letter l hook and numbers-only mode.
int32_t chainCalls = 0;

// Adds no candidate, so the weights seen after a dispatch come from elsewhere. Its UNKNOWN_CODE
// still counts as a row's result and replaces an earlier weak one, as the last chain case shows.
uint16_t countingRecognizer(RecognitionContext *)
{
    ++chainCalls;
    return UNKNOWN_CODE;
}

// The weight of one code and the final result are checked separately, so a case can look at a
// losing candidate: the bar under a mark expects weight 0 for '-' while the dispatch returns '='.
struct PunctuationCase {
    const char *name;
    Picture picture;
    int32_t top; // the picture's left column is 20
    int32_t markCount;
    LineRows line;
    uint16_t code;   // the candidate looked at
    int32_t weight;  // its expected weight (0: not a candidate)
    bool endsAtOnce; // the rule returned before the recogniser chain
    uint16_t result; // what dispatchGlyph returns
};

// Ten rows: three of ink, four light, three of ink. With its top at 21 the lower dot ends on row
// 30, the baseline; at 22 it ends on row 31 and at 23 on row 32, which is already too low for a
// colon.
const Picture DOTS_3_3 = {"###", "###", "###", "...", "...", "...", "...", "###", "###", "###"};
// One row taller than the picture above, so with its top at 21 it ends on row 31 and still gives a
// certain colon, where the three-row lower dot on that row gets only 99.
const Picture DOTS_3_4 = {"###", "###", "###", "...", "...", "...", "...", "###", "###", "###", "###"};
// Drawn from row 22, the lower dot fills rows 28 to 30 and the tail hangs below the baseline on
// rows 31 to 33.
const Picture SEMICOLON = {"###", "###", "###", "...", "...", "...",
                           "###", "###", "###", ".##", ".#.", "#.."};
// The tail runs to the left and ends in column 0. The straight comma below lacks this slant and
// gets 96 in place of 99.
const Picture SLANTED_COMMA = {".##", "###", "###", ".##", ".#.", "#.."};
const Picture STRAIGHT_COMMA = {"##", "##", "##", "##", ".#"};
const Picture DOT_4 = {"####", "####", "####", "####"};
// A single light pixel in the middle is enough to rule out the full stop, though the outline is a
// solid square.
const Picture RING_5 = {"#####", "#####", "##.##", "#####", "#####"};
const Picture DOUBLE_QUOTE = {"##..##", "##..##", "##..##", "##..##", "##..##"};
const Picture CIRCUMFLEX = {"..#..", ".#.#.", "#...#"};
// Two rows high, so the width limit of three heights is 6: the 7-wide dash in the table is just
// above it and certain, the 6-wide one is not.
const Picture BAR_10 = {"##########", "##########"};
const Picture TWO_BARS = {"########", "########", "........", "########", "########"};
// The lower bar has one light pixel in its last row, and that alone costs the '=' candidate.
const Picture BROKEN_BARS = {"########", "########", "........", "########", "###.####"};
// One dark pixel in the gap row joins the bars, again enough to lose the '='.
const Picture JOINED_BARS = {"########", "########", "...#....", "########", "########"};

// The last row set to 0 means that the line has no descender row. With it the same bar drops from
// 100 to 96 and no longer ends the dispatch.
constexpr LineRows NO_DESCENDER{10, 20, 30, 0};

// A weight of 100 usually goes with an immediate end, but the underscore shows that they are
// separate: it is certain and the chain still runs. Several pictures appear twice with different
// codes, because one dispatch can leave more than one candidate and a row checks only one of them.
const PunctuationCase PUNCTUATION_CASES[] = {
    // Horizontal bar.
    {"dash above the baseline", BAR_10, 24, 0, STANDARD_LINE, '-', 100, true, '-'},
    {"dash 7 wide still certain", {"#######", "#######"}, 24, 0, STANDARD_LINE, '-', 100, true, '-'},
    {"dash 6 wide (width <= 3 height)", {"######", "######"}, 24, 0, STANDARD_LINE, '-', 99, false, '-'},
    {"bar under a mark is equals", BAR_10, 24, 1, STANDARD_LINE, '=', 97, false, '='},
    {"bar under a mark is no dash", BAR_10, 24, 1, STANDARD_LINE, '-', 0, false, '='},
    {"bar on the baseline is underscore", BAR_10, 29, 0, STANDARD_LINE, '_', 100, false, '_'},
    {"no descender row caps the dash", BAR_10, 24, 0, NO_DESCENDER, '-', 96, false, '-'},
    // Two bars.
    {"two bars", TWO_BARS, 22, 0, STANDARD_LINE, '=', 100, true, '='},
    {"two bars, lower one broken", BROKEN_BARS, 22, 0, STANDARD_LINE, '=', 0, false, UNKNOWN_CODE},
    {"two bars joined in the middle", JOINED_BARS, 22, 0, STANDARD_LINE, '=', 0, false, UNKNOWN_CODE},
    // Colon.
    {"colon, 3-row lower dot below the baseline", DOTS_3_3, 22, 1, STANDARD_LINE, ':', 99, false, ':'},
    {"colon on the baseline", DOTS_3_3, 21, 1, STANDARD_LINE, ':', 100, true, ':'},
    {"colon, 4-row lower dot below the baseline", DOTS_3_4, 21, 1, STANDARD_LINE, ':', 100, true, ':'},
    {"colon without its upper dot as a mark", DOTS_3_3, 22, 0, STANDARD_LINE, ':', 95, false, ';'},
    {"colon two rows below the baseline", DOTS_3_3, 23, 1, STANDARD_LINE, ':', 0, false, ';'},
    // Semicolon.
    {"semicolon with a tail", SEMICOLON, 22, 0, STANDARD_LINE, ';', 100, true, ';'},
    {"two equal dots on the baseline", DOTS_3_3, 21, 0, STANDARD_LINE, ';', 96, false, ':'},
    // Full stop.
    {"full stop 4x4 on the baseline", DOT_4, 27, 0, STANDARD_LINE, '.', 99, false, '.'},
    {"full stop under a mark gives colon", DOT_4, 27, 1, STANDARD_LINE, ':', 99, false, ':'},
    {"full stop under a mark keeps the stop", DOT_4, 27, 1, STANDARD_LINE, '.', 97, false, ':'},
    {"full stop one row up", DOT_4, 26, 0, STANDARD_LINE, '.', 99, false, '.'},
    {"full stop two rows up is too high", DOT_4, 25, 0, STANDARD_LINE, '.', 0, false, UNKNOWN_CODE},
    {"a ring is no full stop", RING_5, 26, 0, STANDARD_LINE, '.', 0, false, ','},
    // Comma.
    {"slanted comma", SLANTED_COMMA, 28, 0, STANDARD_LINE, ',', 99, false, ','},
    {"slanted comma under a mark gives semicolon", SLANTED_COMMA, 28, 1, STANDARD_LINE, ';', 99, false, ';'},
    {"slanted comma under a mark keeps the comma", SLANTED_COMMA, 28, 1, STANDARD_LINE, ',', 98, false, ';'},
    {"straight comma", STRAIGHT_COMMA, 28, 0, STANDARD_LINE, ',', 96, false, ','},
    {"full stop also looks like a comma", DOT_4, 27, 0, STANDARD_LINE, ',', 96, false, '.'},
    // Apostrophe and double quote.
    {"apostrophe", {"##", "##", "##", "##", "##", "##"}, 10, 0, STANDARD_LINE, '\'', 100, true, '\''},
    {"double quote", DOUBLE_QUOTE, 10, 0, STANDARD_LINE, '"', 100, true, '"'},
    // Tilde and circumflex.
    {"tilde", {".##..#", "#..##."}, 12, 0, STANDARD_LINE, '~', 99, false, '~'},
    {"circumflex", CIRCUMFLEX, 11, 0, STANDARD_LINE, '^', 99, false, '^'},
    {"circumflex also a weak double quote", CIRCUMFLEX, 11, 0, STANDARD_LINE, '"', 96, false, '^'},
};

class PunctuationRules : public testing::TestWithParam<PunctuationCase> {};

TEST_P(PunctuationRules, AddCandidateAndEndAsTheRuleSays)
{
    const PunctuationCase &c = GetParam();
    // The order of setup matters: the glyph must be drawn and its mark count set before the
    // dispatch, and the cut-out is taken from the glyph after drawing.
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, c.top, c.picture, c.line);
    g->markCount = c.markCount;
    Cutout cutout(g);
    TestChainScope chain({{1, "counter", countingRecognizer}});
    chainCalls = 0;

    const uint16_t result = dispatchGlyph(g, &cutout.image, 160);

    EXPECT_EQ(candidateWeight(g, c.code), c.weight);
    // The counting row is the whole chain here, so one call means that the rules let the glyph
    // through and none means that a rule returned first.
    EXPECT_EQ(chainCalls, c.endsAtOnce ? 0 : 1);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Dispatcher, PunctuationRules, testing::ValuesIn(PUNCTUATION_CASES), CaseName{});

TEST(Dispatcher, ApostropheWithInkBelowInItsColumnsIsNotCertain)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 10, {"##", "##", "##", "##", "##", "##"});
    // The glyph covers columns 20 and 21 and rows 10 to 15. Half-way down the x-height band is row
    // 25, so this pixel at row 27 lies below it. The same picture without the pixel gets 100 in
    // the table; with it the weight is 98 and the chain is asked.
    page.draw(20, 27, {"#"}); // another object, in the glyph's columns below mid x-height
    Cutout cutout(g);
    TestChainScope chain({{1, "counter", countingRecognizer}});
    chainCalls = 0;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), '\'');
    EXPECT_EQ(candidateWeight(g, '\''), 98);
    EXPECT_EQ(chainCalls, 1);
}

TEST(Dispatcher, CutsOffADetachedLowerPart)
{
    SyntheticPage page(60, 50);
    // The body takes rows 22 to 27, row 28 is light, and the one-pixel tail runs from 29 to 35.
    Glyph *g = page.addGlyph(20, 22,
                             {"#####", "#####", "#####", "#####", "#####", "#####", ".....", "#....", "#....",
                              "#....", "#....", "#....", "#....", "#...."});
    // Confirms the starting box, so that the value checked after the dispatch shows a real change.
    ASSERT_EQ(g->bottom, 35);
    Cutout cutout(g);
    TestChainScope chain;

    dispatchGlyph(g, &cutout.image, 160);

    EXPECT_EQ(g->bottom, 28); // the first light row below the body
}

// ---- Accent check ----

int32_t accentCalls = 0;
int32_t accentMode = 0;
uint16_t accentMarkIn = 0;

// The mark argument is read before anything is written to it, which records what the dispatcher
// passes in. Returning 0 and leaving the mark alone reports that no accent was found.
int32_t recordingAccentDetector(Glyph *, int32_t, int32_t mode, uint16_t *markOut)
{
    ++accentCalls;
    accentMode = mode;
    accentMarkIn = *markOut;
    return 0;
}

TEST(Dispatcher, GlyphWithAGapBelowItsTopGoesToTheAccentDetection)
{
    SyntheticPage page(60, 50);
    // The light rows 25 to 28 between the dots are the gap that sends this glyph to the detector.
    Glyph *g = page.addGlyph(20, 22, DOTS_3_3);
    Cutout cutout(g);
    TestChainScope chain;
    accentDetector = recordingAccentDetector;
    accentCalls = 0;

    dispatchGlyph(g, &cutout.image, 160);

    EXPECT_EQ(accentCalls, 1);
    EXPECT_EQ(accentMode, 2);
    EXPECT_EQ(accentMarkIn, 32);
}

TEST(Dispatcher, GlyphWithAMarkFoundIsNotCheckedForAnAccentAgain)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 22, DOTS_3_3);
    // The only difference from the test before, so the missing call is due to the mark count.
    g->markCount = 1;
    Cutout cutout(g);
    TestChainScope chain;
    accentDetector = recordingAccentDetector;
    accentCalls = 0;

    dispatchGlyph(g, &cutout.image, 160);

    EXPECT_EQ(accentCalls, 0);
}

// ---- Recogniser chain ----

// A glyph that no punctuation rule claims: two stems joined at the bottom, in the x-height band.
const Picture U_SHAPE = {".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.",
                         ".#...#.", ".#...#.", ".#...#.", ".#...#.", "#######"};

int32_t lCalls = 0;

uint16_t certainE(RecognitionContext *c)
{
    addCandidate(c->glyph, 'E', 100);
    return 'E';
}

uint16_t nearlyCertainE(RecognitionContext *c)
{
    addCandidate(c->glyph, 'E', 99);
    return 'E';
}

// Separates the two conditions for stopping: the candidate is certain, but without a returned code
// the next row is still asked.
uint16_t certainCandidateButUnknown(RecognitionContext *c)
{
    addCandidate(c->glyph, 'E', 100);
    return UNKNOWN_CODE;
}

// Returns the weaker of its two candidates on purpose, so a result of 'a' can only come from the
// dispatcher's choice of the best one.
uint16_t weakPair(RecognitionContext *c)
{
    addCandidate(c->glyph, 'a', 90);
    addCandidate(c->glyph, 'b', 80);
    return 'b';
}

// Returns a code that it never adds as a candidate, to show that a candidate of 90 does not
// replace it.
uint16_t weakOther(RecognitionContext *c)
{
    addCandidate(c->glyph, 'a', 90);
    return 'z';
}

// Adds no candidate, so the 'l' reaches the caller only through the return value.
uint16_t letterL(Glyph *, GrayImage *, int32_t)
{
    ++lCalls;
    return 'l';
}

uint16_t digitOne(RecognitionContext *c)
{
    addCandidate(c->glyph, '1', 100);
    return '1';
}

struct ChainCase {
    const char *name;
    Recognizer tested;
    bool testedLast;      // the tested row comes after the counting row
    int32_t counterCalls; // calls of the counting row
    uint16_t result;
};

// At the end a candidate of 99 or more wins even if the last row returned UNKNOWN_CODE, as in the
// second and third cases. The candidates of 90 do not: in the last case the counting row runs
// after weakPair and its unknown result stands.
const ChainCase CHAIN_CASES[] = {
    {"certain after the first row", certainE, false, 0, 'E'},
    {"99 is not certain", nearlyCertainE, false, 1, 'E'},
    {"a certain candidate needs a code returned", certainCandidateButUnknown, false, 1, 'E'},
    {"result among the candidates gives the best", weakPair, true, 1, 'a'},
    {"result not among weak candidates stays", weakOther, true, 1, 'z'},
    {"weak candidates leave the last result", weakPair, false, 1, UNKNOWN_CODE},
};

class RecognizerChain : public testing::TestWithParam<ChainCase> {};

TEST_P(RecognizerChain, StopsAtTheFirstCertainRecognizer)
{
    const ChainCase &c = GetParam();
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    Cutout cutout(g);
    const RecognizerRow tested{1, "tested", c.tested};
    const RecognizerRow counter{2, "counter", countingRecognizer};
    // The order in the vector decides which row runs first, not the position numbers, which stay 1
    // and 2 in both arrangements.
    TestChainScope chain(c.testedLast ? std::vector<RecognizerRow>{counter, tested}
                                      : std::vector<RecognizerRow>{tested, counter});
    chainCalls = 0;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), c.result);
    EXPECT_EQ(chainCalls, c.counterCalls);
}

INSTANTIATE_TEST_SUITE_P(Dispatcher, RecognizerChain, testing::ValuesIn(CHAIN_CASES), CaseName{});

TEST(Dispatcher, ConfidentBestCandidateBecomesTheGlyphsCode)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    Cutout cutout(g);
    TestChainScope chain({{1, "E", nearlyCertainE}, {2, "counter", countingRecognizer}});
    // Cleared first, so that the 'E' checked below must have been stored by the dispatch.
    g->code = UNKNOWN_CODE;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), 'E');
    EXPECT_EQ(g->code, 'E');
}

TEST(Dispatcher, LetterLComesBeforeTheChain)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    Cutout cutout(g);
    TestChainScope chain({{1, "counter", countingRecognizer}});
    letterLRecognizer = letterL;
    chainCalls = 0;
    lCalls = 0;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), 'l');
    EXPECT_EQ(lCalls, 1);
    EXPECT_EQ(chainCalls, 0);
}

TEST(Dispatcher, LetterLsCodeIsTheResultAsItIs)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    // With 99 this candidate would win at the end of the chain; here it must not displace the code
    // that the hook returns.
    addCandidate(g, 'x', 99); // a confident candidate of an earlier dispatch
    Cutout cutout(g);
    TestChainScope chain({{1, "counter", countingRecognizer}});
    letterLRecognizer = letterL;
    chainCalls = 0;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), 'l');
    EXPECT_EQ(chainCalls, 0);
}

TEST(Dispatcher, NumbersOnlyAsksTheDigitRecognizerAlone)
{
    SyntheticPage page(60, 50);
    // The mode is set on the page's job before the dispatch. All three kinds of recogniser are
    // installed, so the zero counts show that the other two are passed over and not merely absent.
    page.job.numbersOnly = 1;
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    Cutout cutout(g);
    TestChainScope chain({{1, "counter", countingRecognizer}});
    letterLRecognizer = letterL;
    numbersOnlyRecognizer = digitOne;
    chainCalls = 0;
    lCalls = 0;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), '1');
    EXPECT_EQ(lCalls, 0);
    EXPECT_EQ(chainCalls, 0);
}

TEST(Dispatcher, NumbersOnlyWithoutDigitRecognizerIsUnknown)
{
    SyntheticPage page(60, 50);
    page.job.numbersOnly = 1;
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    Cutout cutout(g);
    // No digit recogniser is installed, and the counting row proves that the ordinary chain is not
    // used in its place.
    TestChainScope chain({{1, "counter", countingRecognizer}});
    chainCalls = 0;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), UNKNOWN_CODE);
    EXPECT_EQ(chainCalls, 0);
}

TEST(Dispatcher, NumbersOnlyStillRunsThePunctuationRules)
{
    SyntheticPage page(60, 50);
    page.job.numbersOnly = 1;
    // The same bar at the same height as the first dash case. digitOne would answer '1' with
    // certainty, so a '-' shows that the punctuation rule returned before it.
    Glyph *g = page.addGlyph(20, 24, {"##########", "##########"});
    Cutout cutout(g);
    TestChainScope chain;
    numbersOnlyRecognizer = digitOne;

    EXPECT_EQ(dispatchGlyph(g, &cutout.image, 160), '-');
}

} // namespace
