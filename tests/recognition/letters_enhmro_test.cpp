// The recognisers of e/E, n, h, m, r/R and o/O on small drawn glyphs (one table per recogniser:
// each accept path with its weight, and the rejections that matter, with glyphs just inside and
// just outside the tightest conditions) and on letters rendered from real fonts
// (tests/recognition/make_fixtures writes those pictures).
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_enhmro.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Base of the tests below that run recognisers. GoogleTest builds a fresh object of this class for
// each TEST_F, so no state kept in a member passes from one test to another; the position test at
// the end is a plain TEST and has no such object.
class LettersTest : public ::testing::Test {
  protected:
    // Exists before a test body starts and until after it ends, so one job spans every case of a
    // table, not one job per case.
    ScopedTestJob job;
};

// The spacing acute accent, U+00B4. It is handed to a case as its last value, after the 0 or 1
// that other cases use for a mark, and there it turns the expected candidate into the composed
// letter while the returned value stays the plain one.
constexpr uint16_t ACUTE = 0xB4;

// The rows of a picture with the pixels (x, y) for each y in ys made paper.
std::vector<std::string> punched(std::vector<std::string> rows, int32_t x, std::vector<int32_t> ys)
{
    // Neither x nor y is checked against the picture, so both must lie inside it. Pixels that are
    // paper already simply stay paper.
    for (int32_t y : ys)
        rows[y][x] = '.';
    // The rows came in by value, so the caller's picture is unchanged and can serve other cases.
    // As one call covers a single column, a hole two columns wide, or holes in different columns,
    // takes nested calls.
    return rows;
}

// A sans-serif h, 15 rows: a two-pixel stem at the left, the arch on row 5 and a two-pixel
// right leg whose left edge is column legX. With footGap the stem misses row 11 (H - H/4 - 1),
// so the left margin there reaches the leg: r = legX.
std::vector<std::string> sansH(int32_t legX, bool footGap)
{
    // Rows 0 to 4 hold only the stem, which leaves the upper right open as an h needs; rows 6 to
    // 14 hold stem and leg. The leg needs legX of at least 3 to stay apart from the stem: with 3,
    // columns 0 and 1 are stem, column 2 is paper, and columns 3 and 4 are leg.
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 15; ++y) {
        // Each row starts as paper over the full width, legX + 2, so the rows come out equally
        // long whatever is inked afterwards.
        std::string row(legX + 2, '.');
        // For H = 15 the row is 15 - 3 - 1 = 11. With the stem missing there, the first ink from
        // the left is the leg, and legX alone sets the margin that the recogniser measures.
        if (!(footGap && y == 11)) row[0] = row[1] = '#';
        // The arch stops at legX, one column short of the leg's right edge, which rounds the
        // shoulder by a pixel.
        if (y == 5)
            for (int32_t x = 2; x <= legX; ++x)
                row[x] = '#';
        // The leg starts one row below the arch and runs through row 11 as well, so the gap in the
        // stem never leaves an empty row.
        if (y >= 6) row[legX] = row[legX + 1] = '#';
        rows.push_back(row);
    }
    return rows;
}

// ---- e and E ----

TEST_F(LettersTest, SmallE)
{
    // Most cases differ from the first in a few pixels or only in the zone, so a failure points at
    // one rule. The bay cases have W = 8 and W/2 = 4: "####...." leaves 4 columns of paper at the
    // right and passes, "#####..." leaves 3 and needs the two-row search, which brings 97. The
    // accent case has the same picture as the rejection before it, so the accent alone makes the
    // difference. The last four cases fix the smallest size: 3 x 5 is accepted, while one column
    // or one row less is not.
    runCases(recognizeLetterE,
             {
                 {"serif e: every rule passes, returned at once",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##......", "##......",
                   "##......", ".##.....", "..#####."},
                  Zone::XHeight,
                  'e',
                  "e:100"},
                 {"bay exactly W/2 deep (the one-row search just passes)",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "####....", "####....",
                   "####....", ".##.....", "..#####."},
                  Zone::XHeight,
                  'e',
                  "e:100"},
                 {"bay W/2 - 1 deep in a small glyph: found over two rows, 97, E tested after",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "#####...", "#####...",
                   "#####...", ".##.....", "..#####."},
                  Zone::XHeight,
                  'e',
                  "e:97"},
                 {"stepped bay: no row alone is W/2 deep, two rows together are",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##...#..", "##....#.",
                   "##...#..", ".##.....", "..#####."},
                  Zone::XHeight,
                  'e',
                  "e:97"},
                 {"open lower right: 99",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##......", "##......",
                   "##......", ".##.....", "..####.."},
                  Zone::XHeight,
                  'e',
                  "e:99"},
                 {"open lower right reaching into the descender zone: no e",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##......", "##......",
                   "##......", ".##.....", "..####.."},
                  Zone::Descender,
                  NONE,
                  ""},
                 {"tall e: 98",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##......", "##......",
                   "##......", ".##.....", "..#####."},
                  Zone::Ascender,
                  'e',
                  "e:98"},
                 {"eye open at the right, no hole: ink below the top in enough columns",
                  {"..####..", ".##...#.", "##......", "##....##", "########", "##......", "##......",
                   "##......", ".##.....", "..#####."},
                  Zone::XHeight,
                  'e',
                  "e:100"},
                 {"the same, tall: no e",
                  {"..####..", ".##...#.", "##......", "##....##", "########", "##......", "##......",
                   "##......", ".##.....", "..#####."},
                  Zone::Ascender,
                  NONE,
                  ""},
                 {"widest left margin at mid-height: no e",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##......", "..##....",
                   "##......", ".##.....", "..#####."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"the same with an acute accent: e composed to U+00E9, returned as e",
                  {"..####..", ".##..##.", "##....#.", "##....##", "########", "##......", "..##....",
                   "##......", ".##.....", "..#####."},
                  Zone::XHeight,
                  'e',
                  "U+00E9:100",
                  0,
                  ACUTE},
                 {"o: no bar, no column meets three strokes",
                  {"..####..", ".##..##.", "##....##", "##....##", "##....##", "##....##", "##....##",
                   "##....##", ".##..##.", "..####.."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"c: no e",
                  {"..####..", ".##..##.", "##......", "##......", "##......", "##......", "##......",
                   "##......", ".##..##.", "..####.."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"4 x 5: accepted", {".##.", "#..#", "####", "#...", ".###"}, Zone::XHeight, 'e', "e:100"},
                 {"4 x 4: too low for e and E", {".##.", "#..#", "####", ".###"}, Zone::XHeight, NONE, ""},
                 {"3 x 5: accepted", {".#.", "#.#", "###", "#..", ".##"}, Zone::XHeight, 'e', "e:100"},
                 {"2 x 5: too narrow for e and E", {"##", "#.", "##", "#.", "##"}, Zone::XHeight, NONE, ""},
             });
}

// A rendered e (dejavu-sans, 12 pt at 300 dpi, 25 x 29) changed in one place at a time.
TEST_F(LettersTest, RenderedSmallEChanged)
{
    // The row and column numbers in this test belong to this very picture. If the fixture is
    // rendered anew with other measures, the punched pixels and the replaced rows have to be
    // worked out again.
    const GlyphPicture e = readGlyphPicture(dataFile("dejavu-sans-12-300-e.txt"));
    // ASSERT rather than EXPECT: it ends the test here on another height, before row 27 is
    // replaced and rows 12 and 13 are punched by index.
    ASSERT_EQ(e.rows.size(), 29u);
    // Row 27 is H - 2 for H = 29, and the other row of the rule is 29 - 3 - 1 = 25, with a left
    // margin of 4. Here four columns of paper come first, so the margins are equal. The new row
    // must keep the width of 25: 4 + 12 + 9.
    std::vector<std::string> bulge4 = e.rows;
    bulge4[27] = "....############.........";
    // The same run of twelve pixels moved one column to the left, 3 + 12 + 10 = 25. The margin of
    // 4 at row 25 now exceeds the 3 here, so the pair of pictures brackets the limit by a single
    // pixel.
    std::vector<std::string> bulge3 = e.rows;
    bulge3[27] = "...############..........";
    // The rendered e has one hole, its eye. Punching column 10 in rows 12 and 13 adds a second,
    // which is still accepted at full weight; punching column 14 too adds a third, and then
    // neither e nor E is added. The descender case costs only 2 here, whereas the drawn e with an
    // open lower right is rejected in that zone.
    const std::vector<Case> cases = {
        {"as rendered", e.rows, Zone::XHeight, 'e', "e:100"},
        {"two holes (one punched into the bar)", punched(e.rows, 10, {12, 13}), Zone::XHeight, 'e', "e:100"},
        {"three holes: no e, and no E", punched(punched(e.rows, 10, {12, 13}), 14, {12, 13}), Zone::XHeight,
         NONE, ""},
        // From H = 17 on, the margin at row H - H/8 - 1 (4) must not exceed the one at H - 2.
        {"margin at row H - 2 equal: passes", bulge4, Zone::XHeight, 'e', "e:100"},
        {"margin at row H - 2 one less: no e", bulge3, Zone::XHeight, NONE, ""},
        {"reaching into the descender zone: 98", e.rows, Zone::Descender, 'e', "e:98"},
    };
    runCases(recognizeLetterE, cases);
}

// A sans-serif E, 20 rows: three-row top and bottom bars, a two-row middle bar ending five
// columns short, and a stem `stem` columns wide.
std::vector<std::string> sansE(int32_t width, int32_t stem, bool bottomBar)
{
    // Needs width of at least 5 and stem no larger than width: the lengths below are differences,
    // and a negative one would become a huge string size. Each row comes out width columns long.
    // For width 16 the middle bar has 11 columns of ink and 5 of paper.
    std::vector<std::string> rows;
    // Rows 0 to 2 are the top bar, 9 and 10 the middle bar, and 17 to 19 the bottom bar. Without
    // bottomBar the last three rows fall through to the plain stem, which turns the E into an F of
    // the same height.
    for (int32_t y = 0; y < 20; ++y) {
        if (y < 3 || (bottomBar && y >= 17))
            rows.push_back(std::string(width, '#'));
        else if (y == 9 || y == 10)
            rows.push_back(std::string(width - 5, '#') + std::string(5, '.'));
        else
            rows.push_back(std::string(stem, '#') + std::string(width - stem, '.'));
    }
    return rows;
}

// The zone decides the weight here: the same picture gets 100 as a tall letter and 98 at the
// x-height.
TEST_F(LettersTest, CapitalE)
{
    // Penalties multiply and the fraction is dropped: the one-pixel stem at the x-height gives 99
    // * 98 / 100 = 97.02, hence 97. Widths 15 and 16 lie on either side of the limit for the stem
    // penalty. The hole in the last case covers columns 7 and 8 of row 18, the middle row of the
    // bottom bar, so rows 17 and 19 close it above and below; both columns need their own punched
    // call.
    const std::vector<Case> cases = {
        {"tall E", sansE(16, 3, true), Zone::Ascender, 'E', "E:100"},
        {"x-height E: 98", sansE(16, 3, true), Zone::XHeight, 'E', "E:98"},
        // The walk under the top bar stops on the box's left column only when the stem
        // is one pixel wide; that costs 1 only in boxes wider than 15.
        {"one-pixel stem, W = 16: 99", sansE(16, 1, true), Zone::Ascender, 'E', "E:99"},
        {"one-pixel stem, W = 15: 100", sansE(15, 1, true), Zone::Ascender, 'E', "E:100"},
        {"one-pixel stem, W = 16, x-height: 99 then x98", sansE(16, 1, true), Zone::XHeight, 'E', "E:97"},
        {"F: no bottom bar", sansE(16, 3, false), Zone::Ascender, NONE, ""},
        {"E with a hole in its bottom bar (the walks want none)",
         punched(punched(sansE(16, 3, true), 7, {18}), 8, {18}), Zone::Ascender, NONE, ""},
    };
    runCases(recognizeLetterE, cases);
}

// ---- n ----

TEST_F(LettersTest, N)
{
    // The serifs of the last row reach column 8 while the right stem ends at column 7. That one
    // column keeps the stem off the right edge at mid-height, which is what spares this n the x98
    // of a later case.
    const std::vector<std::string> serifN = {
        "##.####..", ".##...##.", ".#....##.", ".#....##.", ".#....##.",
        ".#....##.", ".#....##.", ".#....##.", ".#....##.", "###..####",
    };
    // The two narrow-foot cases differ only in the top row. In the first it reaches column 8, past
    // the stem at column 7, and the weight is 90; in the second it ends at column 6, the stem
    // becomes the rightmost ink, and 90 * 98 / 100 = 88.2 gives 88. In the two mark cases rows 0
    // and 1 are the mark and a blank row, and the glyph below is the one accepted just before: a
    // mark in columns 6 and 7 of 9 blocks it, one in columns 0 and 1 does not. At width 3, four
    // rows are the least accepted.
    runCases(recognizeLetterN,
             {
                 {"serif n", serifN, Zone::XHeight, 'n', "n:100"},
                 {"tall: x96", serifN, Zone::Ascender, 'n', "n:96"},
                 {"deep: x96", serifN, Zone::Descender, 'n', "n:96"},
                 {"right stem touching the box at mid-height, W/8 + 1 in at row H - H/8 - 1: x98",
                  {".#.####..", ".##...##.", ".#.....##", ".#.....##", ".#.....##", ".#.....##", ".#....##.",
                   ".#....##.", ".#...##..", ".#...##.."},
                  Zone::XHeight,
                  'n',
                  "n:98"},
                 {"foot narrower than the middle: 90",
                  {"##.######", ".##...##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.",
                   "..#..##..", "...#.#...", "...#.#..."},
                  Zone::XHeight,
                  'n',
                  "n:90"},
                 {"foot narrower and the right stem touching at mid-height: 90, then x98",
                  {"##.####..", ".##...##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.",
                   "..#..##..", "...#.#...", "...#.#..."},
                  Zone::XHeight,
                  'n',
                  "n:88"},
                 {"three strokes in the top rows, no mark",
                  {"#.##.##..", "##.##.##.", "#.....##.", "#.....##.", "#.....##.", "#.....##.", "#.....##.",
                   "#.....##.", "#.....##.", "#.....##."},
                  Zone::XHeight,
                  'n',
                  "n:100"},
                 {"the same with a mark found above the right half: no n",
                  {"......**.", ".........", "#.##.##..", "##.##.##.", "#.....##.", "#.....##.", "#.....##.",
                   "#.....##.", "#.....##.", "#.....##.", "#.....##.", "#.....##."},
                  Zone::XHeight,
                  NONE,
                  "",
                  1},
                 {"the same with the mark above the left half",
                  {"**.......", ".........", "#.##.##..", "##.##.##.", "#.....##.", "#.....##.", "#.....##.",
                   "#.....##.", "#.....##.", "#.....##.", "#.....##.", "#.....##."},
                  Zone::XHeight,
                  'n',
                  "n:100",
                  1},
                 {"tall h: the middle column is open at the top",
                  {"###.......", "..#.......", "..#.......", "..#.......", "..#.......", "..#.####..",
                   "..##...##.", "..#....##.", "..#....##.", "..#....##.", "..#....##.", "..#....##.",
                   "..#....##.", "..#....##.", ".###..####"},
                  Zone::Ascender,
                  NONE,
                  ""},
                 {"3 x 4: accepted", {"###", "#.#", "#.#", "#.#"}, Zone::XHeight, 'n', "n:100"},
                 {"3 x 3: too low", {"###", "#.#", "#.#"}, Zone::XHeight, NONE, ""},
             });
}

// ---- h ----

TEST_F(LettersTest, H)
{
    // A tall h with its stem in column 2, so the serifs at top and foot stick out to the left of
    // it. One picture serves three zones, so the first three weights differ by the zone alone.
    const std::vector<std::string> serifH = {
        "###.......", "..#.......", "..#.......", "..#.......", "..#.......",
        "..#.####..", "..##...##.", "..#....##.", "..#....##.", "..#....##.",
        "..#....##.", "..#....##.", "..#....##.", "..#....##.", ".###..####",
    };
    // A deep h that is not tall pays twice: 100 * 98 / 100 = 98, then 98 * 97 / 100 = 95.06, hence
    // 95. The foot margin cases bracket the point where nothing is left of the weight: 2^6 = 64
    // leaves 35, but 2^7 = 128 is more than 99. Margin 40 must be turned down before any 32-bit
    // shift by that amount. The wide h without a gap has the same legX of 40 and gets 100, which
    // shows that the gap and not the width causes that rejection.
    const std::vector<Case> cases = {
        {"serif h: never returned at once", serifH, Zone::Ascender, 'h', "h:100"},
        {"not tall: x97", serifH, Zone::XHeight, 'h', "h:97"},
        {"deep and not tall: x98 x97", serifH, Zone::Descender, 'h', "h:95"},
        {"sans h", sansH(6, false), Zone::Ascender, 'h', "h:100"},
        {"wide sans h", sansH(40, false), Zone::Ascender, 'h', "h:100"},
        // A left margin r > 1 at row H - H/4 - 1 gives 99 - 2^r.
        {"foot margin 3: 99 - 8", sansH(3, true), Zone::Ascender, 'h', "h:91"},
        {"foot margin 6: 99 - 64", sansH(6, true), Zone::Ascender, 'h', "h:35"},
        {"foot margin 7: rejected", sansH(7, true), Zone::Ascender, NONE, ""},
        {"foot margin 40 (wider than a 32-bit shift): rejected", sansH(40, true), Zone::Ascender, NONE, ""},
        {"n: ink in the upper right",
         {"##.####..", ".##...##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.",
          ".#....##.", ".#....##.", "###..####"},
         Zone::XHeight,
         NONE,
         ""},
        {"b: legs joined at the bottom",
         {"##......", "##......", "##......", "##......", "##......", "#######.", "##....##", "##....##",
          "##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "#######."},
         Zone::Ascender,
         NONE,
         ""},
    };
    runCases(recognizeLetterH, cases);
}

// ---- m ----

TEST_F(LettersTest, M)
{
    // Three stems and two arches in 10 rows. Used unchanged in four cases, so the differences in
    // weight come from the zone and the mark only.
    const std::vector<std::string> serifM = {
        "#############..", ".##...##....##.", ".#....##....##.", ".#....##....##.", ".#....##....##.",
        ".#....##....##.", ".#....##....##.", ".#....##....##.", ".#....##....##.", "####.####..####",
    };
    // For H = 10 the middle stem starts at row 2 = H/4, below the limit (10 + 2)/4 = 3, so only
    // x99 applies. For H = 12 it starts at row 4, past both 12/4 and 14/4 = 3, so 99 * 95 / 100 =
    // 94.05 gives 94. In the low-arch pair the right arch starts at row 4, below H/3 = 3. With the
    // one-pixel stem, row 2 has two paper pixels from column 1 against a foot margin of 0; with
    // the two-pixel stem both are 0. For the counters, 6/16 + 2 and 7/16 + 2 are both 2, so a
    // difference of 2 passes and 3 fails.
    runCases(recognizeLetterM,
             {
                 {"serif m", serifM, Zone::XHeight, 'm', "m:100"},
                 {"tall: x95", serifM, Zone::Ascender, 'm', "m:95"},
                 {"deep: 90", serifM, Zone::Descender, 'm', "m:90"},
                 {"with an accent mark: x99", serifM, Zone::XHeight, 'm', "m:99", 1},
                 // Arch tops at H/4 or lower cost x99 each, below (H + 2)/4 also x95.
                 {"middle stem starting 2 rows down (H = 10): x99",
                  {".###...###.", "#...#.#...#", "#....#....#", "#....#....#", "#....#....#", "#....#....#",
                   "#....#....#", "#....#....#", "#....#....#", "#....#....#"},
                  Zone::XHeight,
                  'm',
                  "m:99"},
                 {"middle stem starting 4 rows down (H = 12): x99 x95",
                  {".###...###.", "#...#.#...#", "#.........#", "#.........#", "#....#....#", "#....#....#",
                   "#....#....#", "#....#....#", "#....#....#", "#....#....#", "#....#....#", "#....#....#"},
                  Zone::XHeight,
                  'm',
                  "m:94"},
                 // A provisional m is added at 90 % when the foot's left margin is smaller than
                 // the margin from column 1 at H/4 (a one-pixel stem); the last loop then rejects the
                 // right arch, whose top lies below H/3.
                 {"low right arch, one-pixel stem: the provisional m stays",
                  {"###.......", "#..#......", "#..#......", "#..#......", "#..#####..", "#..#...#..",
                   "#..#...#..", "#..#...#..", "#..#...#..", "#..#...#.."},
                  Zone::XHeight,
                  'm',
                  "m:90"},
                 {"low right arch, two-pixel stem: nothing",
                  {".###.......", "##.##......", "##.##......", "##.##......", "##.######..", "##.##...##.",
                   "##.##...##.", "##.##...##.", "##.##...##.", "##.##...##."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 // Counters k1 = 2, k2 = 4 pass |k1 - k2| <= (k1 + k2)/16 + 2; k2 = 5 does not.
                 {"counters 2 and 4",
                  {"###########", "##..##....#", "##..##....#", "##..##....#", "##..##....#", "##..##....#",
                   "##..##....#", "##..##....#"},
                  Zone::XHeight,
                  'm',
                  "m:100"},
                 {"counters 2 and 5: no m",
                  {"############", "##..##.....#", "##..##.....#", "##..##.....#", "##..##.....#",
                   "##..##.....#", "##..##.....#", "##..##.....#"},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"n: two strokes only",
                  {"##.####..", ".##...##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.",
                   ".#....##.", ".#....##.", "###..####"},
                  Zone::XHeight,
                  NONE,
                  ""},
             });
}

// ---- r and R ----

TEST_F(LettersTest, SmallR)
{
    // The arm comes down the right edge only to row 2. One more pixel, at column 5 of row 3, is
    // all that the case with the long arm adds, and 3 * 10 / 8 = 3 is the row that matters there.
    const std::vector<std::string> serifR = {
        "##..##", ".#####", ".#...#", ".#....", ".#....", ".#....", ".#....", ".#....", ".#....", "####..",
    };
    // The last width cases trace the margin rule. At W = 4 the limit is 4/8 + 1 = 1, and a margin
    // of 2 exceeds it. At W = 5 it is 5/8 + 2 = 2, so 3 passes and 2 does not. The same margin of
    // 2 is thus accepted in the narrower box and refused in the wider one. The narrow pictures
    // have a notch in the top row, as the serif r does.
    runCases(recognizeLetterR,
             {
                 {"serif r: never returned at once", serifR, Zone::XHeight, 'r', "r:100"},
                 {"with an accent mark: x98", serifR, Zone::XHeight, 'r', "r:98", 1},
                 {"tall: x96", serifR, Zone::Ascender, 'r', "r:96"},
                 {"deep: x97", serifR, Zone::Descender, 'r', "r:97"},
                 {"arm reaching down the right edge past 3H/8: 98",
                  {"##..##", ".#####", ".#...#", ".#...#", ".#....", ".#....", ".#....", ".#....", ".#....",
                   "####.."},
                  Zone::XHeight,
                  'r',
                  "r:98"},
                 // The right margin at mid-height must exceed W/8 + 1, and W/8 + 2 from W = 5 on.
                 {"W = 4, margin 2",
                  {"#.##", "####", "##..", "##..", "##..", "##..", "##..", "##.."},
                  Zone::XHeight,
                  'r',
                  "r:100"},
                 {"W = 5, margin 3",
                  {"#.###", "#####", "##...", "##...", "##...", "##...", "##...", "##..."},
                  Zone::XHeight,
                  'r',
                  "r:100"},
                 {"W = 5, margin 2: no r",
                  {"##.##", "#####", "###..", "###..", "###..", "###..", "###..", "###.."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"n: two legs",
                  {"##.####..", ".##...##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.", ".#....##.",
                   ".#....##.", ".#....##.", "###..####"},
                  Zone::XHeight,
                  NONE,
                  ""},
             });
}

// Covers the number of holes from none to three as well as the height: a closed bowl is one hole,
// and the two extra holes are punched into the stem.
TEST_F(LettersTest, CapitalR)
{
    // The top bar is a single pixel thick, and column 3 just below it is paper. Clearing column 3
    // of row 0 is therefore enough to open the bowl to the outside and take away the only hole.
    const std::vector<std::string> serifR = {
        "#########....", ".##....###...", ".##.....##...", ".##......##..", ".##.....##...",
        ".##.....##...", ".##....###...", ".#######.....", ".##...##.....", ".##....##....",
        ".##....###...", ".##.....##...", ".##......##..", "#####....####",
    };
    // The rendered letter has a stem thick enough to hold a closed hole, which the two-pixel stem
    // of the drawn R cannot. The picture must have at least 30 rows, as rows up to 29 are punched
    // by index.
    const GlyphPicture rendered = readGlyphPicture(dataFile("dejavu-sans-12-300-capR.txt"));
    // Kept by itself because the next step builds on it: punching rows 28 and 29 of the same
    // column adds the third hole, and rows 26 and 27 stay inked between them so that the two do
    // not merge.
    const std::vector<std::string> twoHoles = punched(rendered.rows, 2, {24, 25});
    // Without a hole both tests of the bowl cost a factor: 90 * 90 / 100 = 81. Two holes and three
    // holes end alike, with NONE and no candidate, but by different ways: the first is looked at
    // and turned down, the second is never tried. The P has the same rows as the serif R down to
    // the bowl's lower edge, so only the missing leg decides.
    const std::vector<Case> cases = {
        {"serif R: never returned at once", serifR, Zone::Ascender, 'R', "R:100"},
        {"not tall: x98", serifR, Zone::XHeight, 'R', "R:98"},
        {"bowl open at the top, no hole in the box or its upper two thirds: x90 x90", punched(serifR, 3, {0}),
         Zone::Ascender, 'R', "R:81"},
        {"rendered R with a second hole in its stem: rejected", twoHoles, Zone::Ascender, NONE, ""},
        {"rendered R with three holes: not tested", punched(twoHoles, 2, {28, 29}), Zone::Ascender, NONE, ""},
        {"P: one stroke near the bottom",
         {"#########....", ".##....###...", ".##.....##...", ".##......##..", ".##.....##...",
          ".##.....##...", ".##....###...", ".#######.....", ".##..........", ".##..........",
          ".##..........", ".##..........", ".##..........", "#####........"},
         Zone::Ascender,
         NONE,
         ""},
    };
    runCases(recognizeLetterR, cases);
}

// ---- o and O ----

TEST_F(LettersTest, O)
{
    // Round at all four corners with a single hole, the two things that the rejected pictures take
    // away one at a time.
    const std::vector<std::string> serifO = {
        "..#####..", ".##...##.", "##....##.", "##.....##", "##.....##",
        "##.....##", "##.....##", "##....##.", ".##...##.", "..#####..",
    };
    // The zone chooses the letter: only the tall case gives O, and it stops at 99, as do the
    // rendered capitals in the last table. The case with the square lower left keeps the rounded
    // top left, so it fails on the bottom corner and not for the reason the square box does. The
    // theta has a full row 4 that splits the hole in two, and the c lacks the right side in rows 2
    // to 7, which leaves the inside open.
    runCases(recognizeLetterO, {
                                   {"o: never returned at once", serifO, Zone::XHeight, 'o', "o:100"},
                                   {"deep o: 99", serifO, Zone::Descender, 'o', "o:99"},
                                   {"tall: O, at most 99 (and no o)", serifO, Zone::Ascender, 'O', "O:99"},
                                   {"square box: the top left is not rounded",
                                    {"#########", "##.....##", "##.....##", "##.....##", "##.....##",
                                     "##.....##", "##.....##", "##.....##", "##.....##", "#########"},
                                    Zone::XHeight,
                                    NONE,
                                    ""},
                                   {"square lower left, both right corners empty",
                                    {"..#####..", ".##...##.", "##....##.", "##.....##", "##.....##",
                                     "##.....##", "##.....##", "##....##.", "##....##.", "#######.."},
                                    Zone::XHeight,
                                    NONE,
                                    ""},
                                   {"two holes: theta",
                                    {"..#####..", ".##...##.", "##....##.", "##.....##", "#########",
                                     "##.....##", "##.....##", "##....##.", ".##...##.", "..#####.."},
                                    Zone::XHeight,
                                    NONE,
                                    ""},
                                   {"c: no hole",
                                    {"..#####..", ".##...##.", "##.......", "##.......", "##.......",
                                     "##.......", "##.......", "##.......", ".##...##.", "..#####.."},
                                    Zone::XHeight,
                                    NONE,
                                    ""},
                               });
}

// ---- rendered letters ----

const RecognizerName RECOGNIZERS[] = {
    {"e", recognizeLetterE}, {"n", recognizeLetterN}, {"h", recognizeLetterH},
    {"m", recognizeLetterM}, {"r", recognizeLetterR}, {"o", recognizeLetterO},
};

// Each rendered letter (reference rows from the font) is accepted by its own recogniser with
// the weight given, and none of the other five adds anything.
TEST_F(LettersTest, RenderedLetters)
{
    // The second value names the recogniser by its entry in RECOGNIZERS, so it must match one of
    // those names; small and capital letters share an entry, as "e" does for e and E. No zone is
    // given, because the reference rows come from the font. Both fonts list the same nine letters,
    // and O is the one expected at 99 instead of 100.
    const RenderedLetter letters[] = {
        {"dejavu-sans-12-300-e.txt", "e", 'e', "e:100"},
        {"dejavu-sans-12-300-capE.txt", "e", 'E', "E:100"},
        {"dejavu-sans-12-300-n.txt", "n", 'n', "n:100"},
        {"dejavu-sans-12-300-h.txt", "h", 'h', "h:100"},
        {"dejavu-sans-12-300-m.txt", "m", 'm', "m:100"},
        {"dejavu-sans-12-300-r.txt", "r", 'r', "r:100"},
        {"dejavu-sans-12-300-capR.txt", "r", 'R', "R:100"},
        {"dejavu-sans-12-300-o.txt", "o", 'o', "o:100"},
        {"dejavu-sans-12-300-capO.txt", "o", 'O', "O:99"},
        {"liberation-serif-10-150-e.txt", "e", 'e', "e:100"},
        {"liberation-serif-10-150-capE.txt", "e", 'E', "E:100"},
        {"liberation-serif-10-150-n.txt", "n", 'n', "n:100"},
        {"liberation-serif-10-150-h.txt", "h", 'h', "h:100"},
        {"liberation-serif-10-150-m.txt", "m", 'm', "m:100"},
        {"liberation-serif-10-150-r.txt", "r", 'r', "r:100"},
        {"liberation-serif-10-150-capR.txt", "r", 'R', "R:100"},
        {"liberation-serif-10-150-o.txt", "o", 'o', "o:100"},
        {"liberation-serif-10-150-capO.txt", "o", 'O', "O:99"},
    };
    runRenderedLetters(RECOGNIZERS, letters);
}

// The recognisers sit in the chain at their positions.
TEST(LettersChain, Positions)
{
    // Listed by position, not in the order of RECOGNIZERS. The numbers are absolute places in the
    // chain, so a recogniser put in or taken out ahead of one of these shifts it and the expected
    // number has to follow.
    const ChainPosition expected[] = {
        {1, recognizeLetterE},  {9, recognizeLetterR},  {10, recognizeLetterM},
        {21, recognizeLetterO}, {25, recognizeLetterN}, {28, recognizeLetterH},
    };

    expectChainPositions(expected);
}

} // namespace
