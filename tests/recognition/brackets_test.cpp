// The recogniser of / \ < > ( ) [ ] { } on small drawn glyphs (each group of tests with its
// accept paths and the rejections that matter) and on signs rendered from real fonts
// (tests/recognition/make_fixtures writes those pictures).
#include "recognition/brackets.h"
#include "recognition/sign_cases.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A straight stroke `stroke` pixels wide from one corner of a W x H box to the opposite one:
// rising from the lower left to the upper right ('/'), or falling ('\').
std::vector<std::string> diagonal(int32_t W, int32_t H, int32_t stroke, bool rising)
{
    // H must be at least 2, because the slope divides by H - 1, and stroke must not exceed W, or
    // the dot counts below turn negative and become huge string lengths.
    std::vector<std::string> rows;
    for (int32_t y = 0; y < H; ++y) {
        // The offset runs over W - stroke, not W, so the stroke touches both side edges without
        // leaving the box. Multiplying before dividing keeps the slope: for 10 x 20 with stroke 2,
        // rising, row 0 gives 8 * 19 / 19 = 8, row 10 gives 8 * 9 / 19 = 3 and row 19 gives 0. The
        // division cuts down, so falling is rising turned upside down, but not its exact
        // left-right mirror: row 1 rising starts at 7, while the mirrored falling row would start
        // at 8.
        const int32_t x0 = (W - stroke) * (rising ? H - 1 - y : y) / (H - 1);
        // The three pieces always add up to W, so every row has the same length.
        rows.push_back(std::string(x0, '.') + std::string(stroke, '#') + std::string(W - stroke - x0, '.'));
    }
    return rows;
}

// A brace 5 wide and 12 high with its point at the left edge.
const std::vector<std::string> OPENING_BRACE = {"..###", ".##..", ".##..", ".##..", ".##..", "##...",
                                                "##...", ".##..", ".##..", ".##..", ".##..", "..###"};
// The opening brace mirrored left to right, row by row; the point is again on rows 5 and 6, now at
// the right edge.
const std::vector<std::string> CLOSING_BRACE = {"###..", "..##.", "..##.", "..##.", "..##.", "...##",
                                                "...##", "..##.", "..##.", "..##.", "..##.", "###.."};

// GoogleTest builds a new fixture object for each TEST_F, so the job exists before the test body
// starts and is destroyed after it; the cases of one table all run within the life of the same
// job.
class BracketsTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

TEST_F(BracketsTest, SlashesAndAngleBrackets)
{
    // Each case gives a description, the picture, the zone it stands in, the expected best sign
    // and the expected candidates with their weights. NONE goes with an empty list. A sign
    // accepted by two tests is listed once with the higher weight, so '/' taken with 96 and then
    // 99 reads "/:99".
    runCases(
        recognizeBrackets,
        {
            {"rising diagonal 10 wide: '/' with 96, then with 99 (ends within W/10)",
             diagonal(10, 20, 2, true), Zone::Ascender, '/', "/:99"},
            {"rising diagonal 8 wide: W/10 is 0, the end at the top is 1 in: 96 only",
             diagonal(8, 16, 2, true), Zone::Ascender, '/', "/:96"},
            {"falling diagonal: '\\' with 99", diagonal(10, 20, 2, false), Zone::Ascender, '\\', "\\:99"},
            {"four rows high: nothing",
             {"##......", "..##....", "....##..", "......##"},
             Zone::XHeight,
             NONE,
             ""},
            {"wide '<', apex on the left edge",
             {"......##", "....###.", "..###...", "###.....", "###.....", "..###...", "....###.", "......##"},
             Zone::XHeight,
             '<',
             "<:98"},
            {"wide '>', apex on the right edge",
             {"##......", ".###....", "...###..", ".....###", ".....###", "...###..", ".###....", "##......"},
             Zone::XHeight,
             '>',
             ">:98"},
            {"the same '<' with a bar under it (two strokes on a row): no angle bracket",
             {"......##", "....###.", "..###...", "###.....", "###.....", "..###...", "....###.", "......##",
              "########"},
             Zone::XHeight,
             NONE,
             ""},
        });
}

TEST_F(BracketsTest, Parentheses)
{
    // The curve touches the left edge on rows 4 to 9 of 14 and bends away evenly above and below,
    // so neither end is favoured.
    const std::vector<std::string> open = {"...##", "..##.", ".##..", ".##..", "##...", "##...", "##...",
                                           "##...", "##...", "##...", ".##..", ".##..", "..##.", "...##"};
    const std::vector<std::string> close = {"##...", ".##..", "..##.", "..##.", "...##", "...##", "...##",
                                            "...##", "...##", "...##", "..##.", "..##.", ".##..", "##..."};
    // The first and third cases use the same picture, so only the zone can change the answer: tall
    // gives both signs with '(' ahead at 98, not tall leaves the brace alone. The brace weights
    // are 99 or 96 reduced twice to 98 percent: 99 to 97 to 95, and 96 to 94 to 92, fractions
    // dropped.
    runCases(recognizeBrackets,
             {
                 // The brace tests run after a parenthesis and take these curves too, with less weight.
                 {"'(' standing in the ascender zone", open, Zone::Ascender, '(', "(:98 {:95"},
                 {"')' standing in the ascender zone", close, Zone::Ascender, ')', "):98 }:95"},
                 {"'(' lower than mid descender to x-height: short, no parenthesis; '{' not tall", open,
                  Zone::XHeight, '{', "{:92"},
             });
}

TEST_F(BracketsTest, SquareBrackets)
{
    const std::vector<std::string> open = {"####", "####", "##..", "##..", "##..", "##..",
                                           "##..", "##..", "##..", "##..", "####", "####"};
    const std::vector<std::string> close = {"####", "####", "..##", "..##", "..##", "..##",
                                            "..##", "..##", "..##", "..##", "####", "####"};
    // Only the top bar is shortened, by one column; the stem and the full bottom bar match the
    // accepted '['. The rejection therefore comes from the top bar alone.
    const std::vector<std::string> shortBars = {"###.", "###.", "##..", "##..", "##..", "##..",
                                                "##..", "##..", "##..", "##..", "####", "####"};
    // The same '[' is drawn in both zones: standing lower costs it 3 points but, unlike the
    // parenthesis, does not rule it out.
    runCases(recognizeBrackets, {
                                    {"'[' tall: 98", open, Zone::Ascender, '[', "[:98"},
                                    {"'[' not tall: 95", open, Zone::XHeight, '[', "[:95"},
                                    {"']' tall: 98", close, Zone::Ascender, ']', "]:98"},
                                    {"top bar short of the right edge on both top rows: no bracket",
                                     shortBars, Zone::Ascender, NONE, ""},
                                });
}

TEST_F(BracketsTest, Braces)
{
    // The tall brace keeps both candidates, and '(' is the best sign because 98 beats 95. In the
    // x-height zone the parenthesis drops out, so the brace wins even with its lower weight of 92.
    runCases(recognizeBrackets,
             {
                 // Tall: the thin-stroke tests take it for '(' first; the brace test still runs.
                 {"'{' tall: '(' 98, and '{' 99 x98 x98 (short light runs in column 1)", OPENING_BRACE,
                  Zone::Ascender, '(', "(:98 {:95"},
                 {"'{' not tall: 96 x98 x98", OPENING_BRACE, Zone::XHeight, '{', "{:92"},
                 {"'}' not tall: 96 x98 x98", CLOSING_BRACE, Zone::XHeight, '}', "}:92"},
             });
}

TEST_F(BracketsTest, RenderedSigns)
{
    // These cases name a stored picture and carry no zone. The braces again come second to a
    // parenthesis, but with 97 instead of the 95 of the drawn ones, which is what 99 reduced only
    // once to 98 percent gives.
    runRenderedCases(recognizeBrackets, {
                                            {"dejavu-sans-12-300-slash", '/', "/:99"},
                                            {"dejavu-sans-12-300-less", '<', "<:98"},
                                            {"dejavu-sans-12-300-greater", '>', ">:98"},
                                            {"dejavu-sans-12-300-lparen", '(', "(:98 {:95"},
                                            {"dejavu-sans-12-300-rparen", ')', "):98 }:95"},
                                            {"dejavu-sans-12-300-lbracket", '[', "[:98"},
                                            {"dejavu-sans-12-300-rbracket", ']', "]:98"},
                                            {"dejavu-sans-12-300-lbrace", '(', "(:98 {:97"},
                                            {"dejavu-sans-12-300-rbrace", ')', "):98 }:97"},
                                            {"liberation-serif-10-150-less", '<', "<:98"},
                                            {"liberation-serif-10-150-greater", '>', ">:98"},
                                            {"liberation-serif-10-150-lbracket", '[', "[:98"},
                                            {"liberation-serif-10-150-rbracket", ']', "]:98"},
                                            {"liberation-serif-10-150-lbrace", '(', "(:98 {:97"},
                                            {"liberation-serif-10-150-rbrace", ')', "):98 }:97"},
                                            // The margin a sixteenth from the top end is one pixel narrower
                                            // than the mean of the middle one: the parenthesis test claims
                                            // the straight stroke before the slash test is reached.
                                            {"dejavu-sans-12-300-backslash", '(', "(:98"},
                                            {"liberation-serif-10-150-slash", '(', "(:98"},
                                            {"liberation-serif-10-150-backslash", ')', "):98"},
                                        });
}

} // namespace
