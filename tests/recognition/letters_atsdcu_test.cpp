// The recognisers of a/A, t/T, s/S, d/D, c/C/G and u/U on small drawn glyphs (one table per
// recogniser: each accept path with its weight, and the rejections that matter, with glyphs
// just inside and just outside the tightest conditions) and on letters rendered from real
// fonts (tests/recognition/make_fixtures writes those pictures).
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_atsdcu.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LettersAtsdcuTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

// Shapes used by several tables.
const std::vector<std::string> SMALL_O = {
    "..####..", ".##..##.", "##....##", "##....##", "##....##", "##....##", ".##..##.", "..####..",
};
const std::vector<std::string> SMALL_C = {
    "..####.", ".##..##", "##.....", "##.....", "##.....", "##.....", ".##..##", "..####.",
};
const std::vector<std::string> SMALL_E = {
    "..####..", ".##..##.", "##....##", "########", "##......", "##......", ".##..##.", "..####..",
};

// ---- D and d ----

const std::vector<std::string> CAPITAL_D = {
    "######..", "##...##.", "##....##", "##....##", "##....##",
    "##....##", "##....##", "##...##.", "######..",
};

const std::vector<std::string> SMALL_D = {
    "......##", "......##", "......##", "..######", ".##...##", "##....##",
    "##....##", "##....##", "##....##", ".##..###", "..######",
};

// A d of 17 rows; with solidFoot the rows 12 to 14 are dark across, so row H - H/4 - 1 (12)
// is one stroke.
std::vector<std::string> tallD(bool solidFoot)
{
    std::vector<std::string> rows(6, "......##");
    rows.insert(rows.end(), {"..######", ".##...##", "##....##", "##....##", "##....##", "##....##"});
    if (solidFoot)
        rows.insert(rows.end(), {"########", "########", "########"});
    else
        rows.insert(rows.end(), {"##....##", "##....##", "##....##"});
    rows.insert(rows.end(), {".##..###", "..######"});
    return rows;
}

TEST_F(LettersAtsdcuTest, D)
{
    runCases(recognizeLetterD,
             {
                 {"D: never returned at once", CAPITAL_D, Zone::Ascender, 'D', "D:100"},
                 {"D not tall: x99", CAPITAL_D, Zone::XHeight, 'D', "D:99"},
                 {"D with an accent mark: x94", CAPITAL_D, Zone::Ascender, 'D', "D:94", 1},
                 {"d", SMALL_D, Zone::Ascender, 'd', "d:100"},
                 {"d not tall: x98", SMALL_D, Zone::XHeight, 'd', "d:98"},
                 {"d, 11 high, one stroke at row H - H/4 - 1: 96",
                  {"......##", "......##", "......##", "..######", ".##...##", "##....##", "##....##",
                   "##....##", "########", "########", "..######"},
                  Zone::Ascender,
                  'd',
                  "d:96"},
                 {"d, 17 high", tallD(false), Zone::Ascender, 'd', "d:100"},
                 {"d, 17 high, one stroke at row H - H/4 - 1: no d", tallD(true), Zone::Ascender, NONE, ""},
                 {"o: neither D (corners) nor d (no stem)", SMALL_O, Zone::XHeight, NONE, ""},
             });
}

// ---- u and U ----

// A u of 9 rows whose arms are joined on row `joined` (-1: never).
std::vector<std::string> smallU(int32_t joined)
{
    std::vector<std::string> rows(7, "##....##");
    rows.insert(rows.end(), {"###..###", ".######."});
    if (joined >= 0) rows[joined] = "########";
    return rows;
}

TEST_F(LettersAtsdcuTest, U)
{
    runCases(recognizeLetterU,
             {
                 {"u", smallU(-1), Zone::XHeight, 'u', "u:100"},
                 {"u with a stem",
                  {"##....##.", "##....##.", "##....##.", "##....##.", "##....##.", "##....##.", "##....##.",
                   ".##..###.", "..####.##"},
                  Zone::XHeight,
                  'u',
                  "u:100"},
                 {"U",
                  {"##......##", "##......##", "##......##", "##......##", "##......##", "##......##",
                   "##......##", "##......##", "##......##", "##......##", ".##....##.", "..######.."},
                  Zone::Ascender,
                  'U',
                  "U:100"},
                 {"u with an accent mark: x99", smallU(-1), Zone::XHeight, 'u', "u:99", 1},
                 {"u reaching down: x98", smallU(-1), Zone::Descender, 'u', "u:98"},
                 // The arms must stay apart on the rows from T + H/8 (1) while y < B - H/4 (6).
                 {"arms joined on row T + H/8: no u", smallU(1), Zone::XHeight, NONE, ""},
                 {"arms joined on row B - H/4", smallU(6), Zone::XHeight, 'u', "u:100"},
                 {"n: the arms meet at the top",
                  {".######.", "###..###", "##....##", "##....##", "##....##", "##....##", "##....##",
                   "##....##", "##....##"},
                  Zone::XHeight,
                  NONE,
                  ""},
             });
}

// ---- T and t ----

// A T of `rows` rows: a two-row bar `width` wide and a two-pixel stem in the middle.
std::vector<std::string> capitalT(int32_t width, int32_t rows)
{
    std::vector<std::string> picture(2, std::string(width, '#'));
    std::string stem(width, '.');
    stem[width / 2 - 1] = stem[width / 2] = '#';
    picture.insert(picture.end(), rows - 2, stem);
    return picture;
}

const std::vector<std::string> SMALL_T = {
    ".##....", ".##....", ".##....", "#######", ".##....", ".##....",
    ".##....", ".##....", ".##....", ".##....", ".##..#.", "..###..",
};

TEST_F(LettersAtsdcuTest, T)
{
    std::vector<std::string> shifted = SMALL_T;
    shifted[4] = shifted[5] = "....##.";
    runCases(recognizeLetterT,
             {
                 {"T: returned at once", capitalT(10, 12), Zone::Ascender, 'T', "T:100"},
                 {"T reaching down: 95", capitalT(10, 12), Zone::Descender, 'T', "T:95"},
                 // The solid bar must lie on a row T + k with k < H/6, none for H < 6.
                 {"T 5 rows high: no T", capitalT(5, 5), Zone::Ascender, NONE, ""},
                 {"t", SMALL_T, Zone::Ascender, 't', "t:100"},
                 {"t in the x-height: 96, three times x98", SMALL_T, Zone::XHeight, 't', "t:90"},
                 {"t with an accent mark: x90", SMALL_T, Zone::Ascender, 't', "t:90", 1},
                 // Rows 4 and 5 lie between H/4 and H/2 in the crossbar search; a left margin
                 // above W/2 there rejects.
                 {"t with the stem right of W/2 under the bar: no t", shifted, Zone::Ascender, NONE, ""},
             });
}

// ---- s and S ----

const std::vector<std::string> SMALL_S = {
    ".#####.", "##...##", "##.....", ".###...", "...###.", ".....##", "##...##", ".#####.",
};

TEST_F(LettersAtsdcuTest, S)
{
    runCases(recognizeLetterS,
             {
                 {"s", SMALL_S, Zone::XHeight, 's', "s:100"},
                 {"s reaching down: 98", SMALL_S, Zone::Descender, 's', "s:98"},
                 {"S",
                  {"..#####..", ".##...##.", "##.....#.", "##.......", ".##......", "..####...", "....###..",
                   "......##.", ".......##", ".......##", "#.....##.", ".######.."},
                  Zone::Ascender,
                  'S',
                  "S:100"},
                 {"c: no s", SMALL_C, Zone::XHeight, NONE, ""},
                 {"o: no s", SMALL_O, Zone::XHeight, NONE, ""},
             });
}

// ---- A and a ----

// An a whose bowl's hole reaches the row above the bottom and whose arch joins the bowl in the
// middle column: both the two-storey form and the second form accept it.
const std::vector<std::string> BOTH_FORMS_A = {
    ".#####..", "##..###.", "##..###.", "....###.", ".######.",
    "##...##.", "##...##.", "##...##.", "##...##.", ".#######",
};

TEST_F(LettersAtsdcuTest, A)
{
    const std::vector<std::string> twoStorey = {
        ".#####..", "##...##.", ".....##.", ".######.", "##...##.", "##...##.", "##...##.", ".#####.#",
    };
    runCases(recognizeLetterA,
             {
                 {"A: returned at once",
                  {"....##....", "....##....", "...####...", "...#..#...", "..##..##..", "..##..##..",
                   ".########.", ".##....##.", "##......##", "##......##"},
                  Zone::Ascender,
                  'A',
                  "A:100"},
                 {"A without a crossbar (no hole): no A",
                  {"....##....", "....##....", "...####...", "...#..#...", "..##..##..", "..##..##..",
                   ".##....##.", ".##....##.", "##......##", "##......##"},
                  Zone::Ascender,
                  NONE,
                  ""},
                 {"two-storey a", twoStorey, Zone::XHeight, 'a', "a:100"},
                 {"two-storey a, tall: x96", twoStorey, Zone::Ascender, 'a', "a:96"},
                 {"single-storey a: 98",
                  {"..###.##.", ".##..###.", "##....##.", "##....##.", "##....##.", ".##..###.", "..###.###"},
                  Zone::XHeight,
                  'a',
                  "a:98"},
                 {"single-storey a whose stem never steps out: no a",
                  {"..###.##", ".##..###", "##....##", "##....##", "##....##", ".##..###", "..###.##"},
                  Zone::XHeight,
                  NONE,
                  ""},
                 // Added twice: 100 by the two-storey form, then 98, which the list drops.
                 {"both forms", BOTH_FORMS_A, Zone::XHeight, 'a', "a:100"},
                 // Added twice: 96 (tall) by the two-storey form, then 98, which replaces it.
                 {"both forms, tall", BOTH_FORMS_A, Zone::Ascender, 'a', "a:98"},
                 {"o: no a", SMALL_O, Zone::XHeight, NONE, ""},
             });
}

// ---- c, C and G ----

// A G without a crossbar, `rows` rows high (15 to 18): the lower arm rises on the right to row 8,
// so the opening on the right runs from row H/4 (4) to row 7.
std::vector<std::string> barlessG(int32_t rows)
{
    std::vector<std::string> picture = {"....####....", "..########..", ".###....###.", "##........##",
                                        "##..........", "##..........", "##..........", "##.........."};
    picture.insert(picture.end(), rows - 12, "##........##");
    picture.insert(picture.end(), {".##......##.", ".###....###.", "..########..", "....####...."});
    return picture;
}

TEST_F(LettersAtsdcuTest, C)
{
    runCases(
        recognizeLetterC,
        {
            {"c", SMALL_C, Zone::XHeight, 'c', "c:100"},
            {"c reaching down: x96", SMALL_C, Zone::Descender, 'c', "c:96"},
            {"C",
             {"...#####.", ".##....##", "##......#", "##.......", "##.......", "##.......", "##.......",
              "##.......", "##......#", ".##....##", "...#####."},
             Zone::Ascender,
             'C',
             "C:100"},
            {"G: tall, 18 high, opening from the top quarter: 90", barlessG(18), Zone::Ascender, 'G', "G:90"},
            // Under 16 rows the same shape is C; its upper arm turns down (an inner corner in
            // the upper quarter), which keeps 100.
            {"the same 15 high: C", barlessG(15), Zone::Ascender, 'C', "C:100"},
            {"C whose upper arm ends flat: 98",
             {".########", "##.......", "##.......", "##.......", "##.......", "##.......", "##.......",
              "##.......", "##.......", "##.......", ".########"},
             Zone::Ascender,
             'C',
             "C:98"},
            {"bracket: dark left column, top and bottom rows, light right column",
             {"#####", "##...", "##...", "##...", "##...", "##...", "##...", "##...", "#####"},
             Zone::XHeight,
             NONE,
             ""},
            {"o: no c", SMALL_O, Zone::XHeight, NONE, ""},
            {"e: no c", SMALL_E, Zone::XHeight, NONE, ""},
        });
}

// ---- rendered letters ----

const RecognizerName RECOGNIZERS[] = {
    {"d", recognizeLetterD}, {"u", recognizeLetterU}, {"t", recognizeLetterT},
    {"s", recognizeLetterS}, {"a", recognizeLetterA}, {"c", recognizeLetterC},
};

// Each rendered letter (reference rows from the font) is accepted by its own recogniser with
// the weight given, and none of the other five adds anything.
TEST_F(LettersAtsdcuTest, RenderedLetters)
{
    const RenderedLetter letters[] = {
        {"dejavu-sans-12-300-a.txt", "a", 'a', "a:100"},
        {"dejavu-sans-12-300-capA.txt", "a", 'A', "A:100"},
        {"dejavu-sans-12-300-t.txt", "t", 't', "t:100"},
        {"dejavu-sans-12-300-capT.txt", "t", 'T', "T:100"},
        {"dejavu-sans-12-300-s.txt", "s", 's', "s:100"},
        {"dejavu-sans-12-300-capS.txt", "s", 'S', "S:100"},
        {"dejavu-sans-12-300-d.txt", "d", 'd', "d:100"},
        {"dejavu-sans-12-300-capD.txt", "d", 'D', "D:100"},
        {"dejavu-sans-12-300-c.txt", "c", 'c', "c:100"},
        {"dejavu-sans-12-300-capC.txt", "c", 'C', "C:100"},
        {"dejavu-sans-12-300-u.txt", "u", 'u', "u:100"},
        {"dejavu-sans-12-300-capU.txt", "u", 'U', "U:100"},
        // The usual G has a crossbar with a spur: the inner corner under the bar rejects it
        // as c, C or G; it is left to the G recogniser.
        {"dejavu-sans-12-300-capG.txt", "c", NONE, ""},
        // 8 x 10: the bowl does not reach the middle column at the bottom (two-storey form) and
        // the hook is one stroke at T + H/4 (second form).
        {"liberation-serif-10-150-a.txt", "a", NONE, ""},
        {"liberation-serif-10-150-capA.txt", "a", 'A', "A:100"},
        {"liberation-serif-10-150-t.txt", "t", 't', "t:98"},
        {"liberation-serif-10-150-capT.txt", "t", 'T', "T:100"},
        {"liberation-serif-10-150-s.txt", "s", 's', "s:100"},
        {"liberation-serif-10-150-capS.txt", "s", 'S', "S:100"},
        {"liberation-serif-10-150-d.txt", "d", 'd', "d:100"},
        {"liberation-serif-10-150-capD.txt", "d", 'D', "D:100"},
        {"liberation-serif-10-150-c.txt", "c", 'c', "c:100"},
        {"liberation-serif-10-150-capC.txt", "c", 'C', "C:100"},
        // The bowl leaves a light column between itself and the stem down to the bottom row.
        {"liberation-serif-10-150-u.txt", "u", NONE, ""},
        {"liberation-serif-10-150-capU.txt", "u", 'U', "U:100"},
        {"liberation-serif-10-150-capG.txt", "c", NONE, ""},
    };
    runRenderedLetters(RECOGNIZERS, letters);
}

// The recognisers sit in the chain at their positions.
TEST(LettersAtsdcuChain, Positions)
{
    const ChainPosition expected[] = {
        {4, recognizeLetterD},  {6, recognizeLetterU},  {11, recognizeLetterT},
        {12, recognizeLetterS}, {18, recognizeLetterA}, {19, recognizeLetterC},
    };

    expectChainPositions(expected);
    for (size_t i = 1; i < recognizerChain().size(); ++i)
        EXPECT_LT(recognizerChain()[i - 1].position, recognizerChain()[i].position);
}

} // namespace
