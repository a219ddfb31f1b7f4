// The recogniser of the sharp s and + $ & ? ! * @ § on small drawn glyphs (accept paths and the
// rejections that matter) and on signs rendered from real fonts
// (tests/recognition/make_fixtures writes those pictures).
#include "recognition/sign_cases.h"
#include "recognition/symbols.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr uint16_t SHARP_S = 0xDF;

class SymbolsTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

// A cross of one-pixel strokes in a 7 x 7 box: the stem in the middle column, a full-width
// bar on row `bar`, with paper at column `gap` of the bar when gap >= 0.
std::vector<std::string> cross(int32_t bar, int32_t gap = -1)
{
    std::vector<std::string> rows(7, "...#...");
    rows[bar] = "#######";
    if (gap >= 0) rows[bar][gap] = '.';
    return rows;
}

// A stroke two pixels wide and 12 high with a gap of two rows starting at row gapRow.
std::vector<std::string> exclamation(int32_t gapRow)
{
    std::vector<std::string> rows(12, "##");
    rows[gapRow] = rows[gapRow + 1] = "..";
    return rows;
}

TEST_F(SymbolsTest, PlusSign)
{
    runCases(recognizeSymbols,
             {
                 {"bar across the middle row, empty corners: '+' 100, returned at once", cross(3),
                  Zone::XHeight, '+', "+:100"},
                 {"bar in the middle third but not the middle row", cross(2), Zone::XHeight, '+', "+:100"},
                 {"bar with a gap: no '+'", cross(3, 5), Zone::XHeight, NONE, ""},
                 {"bar in the top row: a dark corner, no '+'", cross(0), Zone::XHeight, NONE, ""},
             });
}

TEST_F(SymbolsTest, ExclamationMark)
{
    runCases(recognizeSymbols,
             {
                 {"gap in the lower half, tall: 99", exclamation(8), Zone::Ascender, NONE, "!:99"},
                 {"gap in the lower half, not tall: 99 x96", exclamation(8), Zone::XHeight, NONE, "!:95"},
                 {"gap starting in the upper half: no '!'", exclamation(4), Zone::Ascender, NONE, ""},
             });
}

TEST_F(SymbolsTest, Asterisk)
{
    // Six arms: three strokes across rows 1 and 5, two down each side, one across the middle row
    // away from the edges.
    const std::vector<std::string> narrow = {"..#..", "#.#.#", ".###.", "..#..",
                                             ".###.", "#.#.#", "..#..", "..#.."};
    std::vector<std::string> middleTouchesEdge = narrow;
    middleTouchesEdge[4] = "####.";
    runCases(recognizeSymbols,
             {
                 {"five wide: the second form without its line checks, 98; never '@'", narrow, Zone::XHeight,
                  NONE, "*:98"},
                 {"middle row reaching the left edge: no '*'", middleTouchesEdge, Zone::XHeight, NONE, ""},
             });
}

TEST_F(SymbolsTest, RenderedSigns)
{
    runRenderedCases(recognizeSymbols,
                     {
                         {"dejavu-sans-12-300-sharps", SHARP_S, "U+00DF:98"},
                         {"dejavu-sans-12-300-plus", '+', "+:100"},
                         {"dejavu-sans-12-300-dollar", '$', "$:100"},
                         {"dejavu-sans-12-300-question", '?', "?:98"},
                         {"dejavu-sans-12-300-exclam", NONE, "!:99"},
                         {"dejavu-sans-12-300-at", NONE, "@:99"},
                         {"dejavu-sans-12-300-section", NONE, "U+00A7:96"},
                         {"liberation-serif-10-150-sharps", SHARP_S, "U+00DF:98"},
                         {"liberation-serif-10-150-plus", '+', "+:100"},
                         {"liberation-serif-10-150-dollar", '$', "$:100"},
                         {"liberation-serif-10-150-ampersand", '&', "&:99"},
                         {"liberation-serif-10-150-question", '?', "?:98"},
                         {"liberation-serif-10-150-exclam", NONE, "!:99"},
                         {"liberation-serif-10-150-at", NONE, "@:99"},
                         // 15 rows or fewer: never a section sign.
                         {"liberation-serif-10-150-section", NONE, ""},
                         // The open '&' needs both holes left of R - W/4; the closed '&' wants three
                         // strokes across row H/4 and four across H/2. DejaVu's '&' meets neither.
                         {"dejavu-sans-12-300-ampersand", NONE, ""},
                         // The star form wants one stroke along the diagonal and two across the
                         // bottom row, the cross form three strokes across row H/8: neither fits.
                         {"dejavu-sans-12-300-asterisk", NONE, ""},
                         {"liberation-serif-10-150-asterisk", NONE, ""},
                     });
}

} // namespace
