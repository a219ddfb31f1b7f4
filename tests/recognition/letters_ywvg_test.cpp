// The recognisers of v/V, g/G, y/Y and w/W on small drawn glyphs and on letters rendered from
// real fonts (tests/recognition/make_fixtures writes those pictures): each accept path with its
// weight, the letter chosen by the glyph's height, and the rejections that matter.
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_ywvg.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LettersYwvgTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

std::vector<std::string> rendered(const std::string &name) { return readGlyphPicture(dataFile(name)).rows; }

// The rows of a picture with extra text appended to the rows from..to (a neighbour's ink).
std::vector<std::string> withNeighbour(std::vector<std::string> rows, int32_t from, int32_t to,
                                       const std::string &ink)
{
    for (int32_t y = from; y <= to; ++y)
        rows[y] += ink;
    return rows;
}

// ---- v, V ----

// A sans v, 11 x 9: two-pixel arms meeting in a three-pixel point.
const std::vector<std::string> SANS_V = {
    "##.......##", "##.......##", ".##.....##.", ".##.....##.", "..##...##..",
    "..##...##..", "...##.##...", "...#####...", "....###....",
};

// A v with top serifs five pixels wide and a seven-pixel foot, 13 x 10: the arm at row H/4 is
// two wide, so both ends exceed it by more than W/32 + 2 = 2.
const std::vector<std::string> SERIF_V = {
    "#####...#####", ".##.......##.", ".##.......##.", "..##.....##..", "..##.....##..",
    "...##...##...", "...##...##...", "....##.##....", "....#####....", "...#######...",
};

TEST_F(LettersYwvgTest, V)
{
    runCases(recognizeLetterV,
             {
                 {"x-height v: never certain, 99", SANS_V, Zone::XHeight, 'v', "v:99"},
                 {"tall: V", SANS_V, Zone::Ascender, 'V', "V:99"},
                 {"deep: 99 twice", SANS_V, Zone::Descender, 'v', "v:98"},
                 {"serifs at both ends, top at the x-height: v, 96 for the wider margin above the foot",
                  SERIF_V, Zone::XHeight, 'v', "v:95"},
                 {"serifs at both ends, top above the x-height: no V", SERIF_V, Zone::Ascender, NONE, ""},
                 {"u: the bottom corners are not empty",
                  {"##.....##", "##.....##", "##.....##", "##.....##", "##.....##", "##.....##", "###...###",
                   ".#######.", "..#####.."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"3 x 4, margins no wider at the bottom than above: 99, then 99 again",
                  {"#.#", "#.#", ".#.", ".#."},
                  Zone::XHeight,
                  'v',
                  "v:98"},
                 {"3 x 3: too low", {"#.#", "#.#", ".#."}, Zone::XHeight, NONE, ""},
             });
}

// ---- g, G ----

TEST_F(LettersYwvgTest, G)
{
    const std::vector<std::string> sansG = rendered("dejavu-sans-12-300-g.txt");
    const std::vector<std::string> serifG = rendered("liberation-serif-10-150-g.txt");
    const int32_t H = static_cast<int32_t>(sansG.size());
    // A neighbour with two strokes beside the lower rows: more than two crossings from L to
    // W/4 beyond R at B - H/4 and B - H/8.
    const std::vector<std::string> sansGNeighbour =
        withNeighbour(sansG, H - H / 4 - 2, H - H / 8 + 1, "..*.*");
    runCases(
        recognizeLetterG,
        {
            {"open-loop g (sans), deep", sansG, Zone::Descender, 'g', "g:100"},
            {"open-loop g not reaching down: 96", sansG, Zone::XHeight, 'g', "g:96"},
            {"open-loop g beside a neighbour's ink: 90", sansGNeighbour, Zone::Descender, 'g', "g:90"},
            {"closed-bowl g (serif), deep: added at 98 of its weight", serifG, Zone::Descender, 'g', "g:98"},
            {"closed-bowl g not reaching down: 96, then 98 of that", serifG, Zone::XHeight, 'g', "g:94"},
            {"G, tall", rendered("dejavu-sans-12-300-capG.txt"), Zone::Ascender, 'G', "G:100"},
            {"G at the x-height: 90", rendered("dejavu-sans-12-300-capG.txt"), Zone::XHeight, 'G', "G:90"},
            {"small serif G", rendered("liberation-serif-10-150-capG.txt"), Zone::Ascender, 'G', "G:100"},
            {"o: no g, no G", rendered("dejavu-sans-12-300-o.txt"), Zone::XHeight, NONE, ""},
        });
}

// ---- y, Y ----

TEST_F(LettersYwvgTest, Y)
{
    const std::vector<std::string> sansY = rendered("dejavu-sans-12-300-y.txt");
    const std::vector<std::string> sansCapY = rendered("dejavu-sans-12-300-capY.txt");
    runCases(recognizeLetterY,
             {
                 {"y with a straight right stroke, deep", sansY, Zone::Descender, 'y', "y:100"},
                 {"the same neither tall nor deep: 98", sansY, Zone::XHeight, 'y', "y:98"},
                 {"the same tall and not deep: Y", sansY, Zone::Ascender, 'Y', "Y:100"},
                 {"Y with a stem, tall", sansCapY, Zone::Ascender, 'Y', "Y:100"},
                 {"the same at the x-height: y, 98", sansCapY, Zone::XHeight, 'y', "y:98"},
                 {"small serif y", rendered("liberation-serif-10-150-y.txt"), Zone::Descender, 'y', "y:100"},
                 {"v: no opening down to (3H)/8 and no stem", SANS_V, Zone::XHeight, NONE, ""},
                 // The line from the middle of the wide top-right serif to the joint runs left of
                 // the arm, through the open counter, and moving its start onto the serif's end
                 // makes it steeper still.
                 {"serif Y: the right arm does not run straight from its serif to the joint",
                  rendered("dejavu-serif-12-300-capY.txt"), Zone::Ascender, NONE, ""},
             });
}

// ---- w, W ----

// A rounded w, 13 x 9: three stems joined by two bowls at the bottom, closed across the last
// row (so no row near the bottom is crossed twice and the pointed form does not apply).
const std::vector<std::string> ROUNDED_W = {
    "#.....#.....#", "#.....#.....#", "#.....#.....#", "#.....#.....#", "#.....#.....#",
    "#.....#.....#", "#.....#.....#", "##...###...##", ".###########.",
};

TEST_F(LettersYwvgTest, W)
{
    std::vector<std::string> cutMiddle = ROUNDED_W;
    cutMiddle[4] = "#...........#";
    runCases(recognizeLetterW,
             {
                 {"pointed w, returned at once", rendered("dejavu-sans-12-300-w.txt"), Zone::XHeight, 'w',
                  "w:100"},
                 {"pointed W", rendered("dejavu-sans-12-300-capW.txt"), Zone::Ascender, 'W', "W:100"},
                 {"pointed w reaching down: 98, not returned", rendered("dejavu-sans-12-300-w.txt"),
                  Zone::Descender, 'w', "w:98"},
                 {"small serif w", rendered("liberation-serif-10-150-w.txt"), Zone::XHeight, 'w', "w:100"},
                 {"rounded w", ROUNDED_W, Zone::XHeight, 'w', "w:100"},
                 {"rounded W", ROUNDED_W, Zone::Ascender, 'W', "W:100"},
                 {"rounded w reaching down: 98", ROUNDED_W, Zone::Descender, 'w', "w:98"},
                 {"middle stem cut at mid-height: no w", cutMiddle, Zone::XHeight, NONE, ""},
                 {"W broken into pieces at 150 dpi: no W", rendered("liberation-serif-10-150-capW.txt"),
                  Zone::Ascender, NONE, ""},
             });
}

// ---- every rendered letter through all four recognisers ----

const RecognizerName RECOGNIZERS[] = {
    {"v", recognizeLetterV},
    {"g", recognizeLetterG},
    {"y", recognizeLetterY},
    {"w", recognizeLetterW},
};

// Each rendered letter (reference rows from the font) is accepted by its own recogniser with
// the weight given, and none of the other three adds anything.
TEST_F(LettersYwvgTest, RenderedLetters)
{
    const RenderedLetter letters[] = {
        {"dejavu-sans-12-300-v.txt", "v", 'v', "v:99"},
        {"dejavu-sans-12-300-capV.txt", "v", 'V', "V:99"},
        {"dejavu-sans-12-300-g.txt", "g", 'g', "g:100"},
        {"dejavu-sans-12-300-capG.txt", "g", 'G', "G:100"},
        {"dejavu-sans-12-300-y.txt", "y", 'y', "y:100"},
        {"dejavu-sans-12-300-capY.txt", "y", 'Y', "Y:100"},
        {"dejavu-sans-12-300-w.txt", "w", 'w', "w:100"},
        {"dejavu-sans-12-300-capW.txt", "w", 'W', "W:100"},
        {"liberation-serif-10-150-v.txt", "v", 'v', "v:99"},
        {"liberation-serif-10-150-capV.txt", "v", 'V', "V:99"},
        {"liberation-serif-10-150-g.txt", "g", 'g', "g:98"},
        {"liberation-serif-10-150-capG.txt", "g", 'G', "G:100"},
        {"liberation-serif-10-150-y.txt", "y", 'y', "y:100"},
        {"liberation-serif-10-150-capY.txt", "y", 'Y', "Y:100"},
        {"liberation-serif-10-150-w.txt", "w", 'w', "w:100"},
    };
    runRenderedLetters(RECOGNIZERS, letters);
}

// The recognisers sit in the chain at their positions.
TEST(LettersYwvgChain, Positions)
{
    const ChainPosition expected[] = {
        {8, recognizeLetterV},
        {13, recognizeLetterG},
        {15, recognizeLetterY},
        {17, recognizeLetterW},
    };

    expectChainPositions(expected);
}

} // namespace
