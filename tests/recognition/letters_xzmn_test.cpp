// The recognisers of x/X, z/Z, M, N and the micro sign on small drawn glyphs (one table per
// recogniser: the accept paths with their weights and the rejections that matter) and on
// letters rendered from real fonts (tests/recognition/make_fixtures writes those pictures).
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_xzmn.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class XzmnTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

// The rows of a picture with row y replaced.
std::vector<std::string> withRow(std::vector<std::string> rows, int32_t y, const std::string &row)
{
    rows[y] = row;
    return rows;
}

// The picture moved right by `columns` and down by `rows` paper pixels: the same glyph at
// another place on the page (its box-local pixels are unchanged).
std::vector<std::string> moved(const std::vector<std::string> &picture, int32_t columns, int32_t rows)
{
    std::vector<std::string> out(static_cast<size_t>(rows), std::string(1, '.'));
    for (const std::string &row : picture)
        out.push_back(std::string(static_cast<size_t>(columns), '.') + row);
    return out;
}

// ---- x and X ----

// A sans x of 10 rows, two-pixel diagonals crossing on rows 4-5.
const std::vector<std::string> SANS_X = {
    "##......##", ".##....##.", "..##..##..", "...####...", "....##....",
    "....##....", "...####...", "..##..##..", ".##....##.", "##......##",
};

TEST_F(XzmnTest, X)
{
    runCases(recognizeLetterX,
             {
                 {"sans x", SANS_X, Zone::XHeight, 'x', "x:100"},
                 {"tall: X", SANS_X, Zone::Ascender, 'X', "X:100"},
                 {"deep: x all the same", SANS_X, Zone::Descender, 'x', "x:100"},
                 // More than two strokes on row T + H/8 (a serif split off an arm): 90.
                 {"a split top arm: 90", withRow(SANS_X, 1, ".##..#.##."), Zone::XHeight, 'x', "x:90"},
                 {"o: no crossing in the middle",
                  {"..######..", ".##....##.", "##......##", "##......##", "##......##", "##......##",
                   "##......##", "##......##", ".##....##.", "..######.."},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"k-like: two strokes in the right quarter's upper middle",
                  {"##......##", ".##....##.", "..##..##..", "...####..#", "....##...#", "....##....",
                   "...####...", "..##..##..", ".##....##.", "##......##"},
                  Zone::XHeight,
                  NONE,
                  ""},
             });
}

TEST_F(XzmnTest, SecondFormOfX)
{
    // A serif x: the crossed form takes it at 100 (the second form's 99 stays behind).
    const std::vector<std::string> serifX = {
        "###.#.###", ".##...##.", "..#...#..", "..##.##..", "...###...",
        "...###...", "..##.##..", "..#...#..", ".##...##.", "###.#.###",
    };
    // The same with spurs beside the upper right and the lower left arm: a right-quarter column
    // meets two strokes in the upper middle, which the crossed form rejects; the second form
    // wants only empty sides at mid-height, one stroke between them and three strokes at a
    // quarter from the top and from the bottom (the spurs give the third).
    std::vector<std::string> spurX =
        withRow(withRow(withRow(serifX, 2, "..#...#.#"), 4, "...###..#"), 7, "#.#...#..");
    runCases(recognizeLetterX, {
                                   {"serif x", serifX, Zone::XHeight, 'x', "x:100"},
                                   {"spur: second form only, 99", spurX, Zone::XHeight, 'x', "x:99"},
                                   {"spur, deep: 96", spurX, Zone::Descender, 'x', "x:96"},
                                   {"spur, tall: 99 x 96 %, still x", spurX, Zone::Ascender, 'x', "x:95"},
                                   {"spur, but a stroke touching the left side at mid-height: nothing",
                                    withRow(spurX, 5, "#..###..."), Zone::XHeight, NONE, ""},
                               });
}

// ---- z and Z ----

// A sans z of 10 rows: two-row bars and a two-pixel diagonal.
const std::vector<std::string> SANS_Z = {
    "##########", "##########", ".......##.", "......##..", ".....##...",
    "....##....", "...##.....", "..##......", "##########", "##########",
};

TEST_F(XzmnTest, Z)
{
    runCases(recognizeLetterZ,
             {
                 {"sans z", SANS_Z, Zone::XHeight, 'z', "z:100"},
                 {"tall: Z", SANS_Z, Zone::Ascender, 'Z', "Z:100"},
                 {"deep: 96 %", SANS_Z, Zone::Descender, 'z', "z:96"},
                 {"mirrored (an s-like diagonal): no z",
                  {"##########", "##########", ".##.......", "..##......", "...##.....", "....##....",
                   ".....##...", "......##..", "##########", "##########"},
                  Zone::XHeight,
                  NONE,
                  ""},
                 {"no bottom bar: no z", withRow(withRow(SANS_Z, 8, "##........"), 9, "##........"),
                  Zone::XHeight, NONE, ""},
             });
}

// ---- M ----

// A sans M of 14 rows, 13 columns: two-pixel stems, the middle V reaching row 9.
const std::vector<std::string> SANS_M = {
    "###.......###", "####.....####", "##.##...##.##", "##.##...##.##", "##..##.##..##",
    "##..##.##..##", "##...###...##", "##...###...##", "##....#....##", "##.........##",
    "##.........##", "##.........##", "##.........##", "##.........##",
};

TEST_F(XzmnTest, CapitalM)
{
    runCases(recognizeLetterCapitalM,
             {
                 {"sans M: returned at once", SANS_M, Zone::Ascender, 'M', "M:100"},
                 {"not tall: 98 %", SANS_M, Zone::XHeight, 'M', "M:98"},
                 {"reaching down (and not tall): 98 %, 94 %", SANS_M, Zone::Descender, 'M', "M:92"},
                 {"the notch closed at the top into a hole: no M", withRow(SANS_M, 0, "#############"),
                  Zone::Ascender, NONE, ""},
                 {"H: no middle notch from the top",
                  {"##.........##", "##.........##", "##.........##", "##.........##", "##.........##",
                   "##.........##", "#############", "#############", "##.........##", "##.........##",
                   "##.........##", "##.........##", "##.........##", "##.........##"},
                  Zone::Ascender,
                  NONE,
                  ""},
             });
}

// ---- N ----

// A sans N of 14 rows, 11 columns: two-pixel stems and a two-pixel diagonal.
const std::vector<std::string> SANS_N = {
    "###......##", "###......##", "####.....##", "##.##....##", "##..##...##", "##..##...##", "##...##..##",
    "##...##..##", "##....##.##", "##....##.##", "##.....####", "##.....####", "##......###", "##......###",
};

TEST_F(XzmnTest, CapitalN)
{
    runCases(recognizeLetterCapitalN,
             {
                 {"sans N: returned at once", SANS_N, Zone::Ascender, 'N', "N:100"},
                 {"not tall: 99 %", SANS_N, Zone::XHeight, 'N', "N:99"},
                 {"reaching down (and not tall): 99 %, 98 %", SANS_N, Zone::Descender, 'N', "N:97"},
                 {"H: no diagonal",
                  {"##.......##", "##.......##", "##.......##", "##.......##", "##.......##", "##.......##",
                   "###########", "###########", "##.......##", "##.......##", "##.......##", "##.......##",
                   "##.......##", "##.......##"},
                  Zone::Ascender,
                  NONE,
                  ""},
                 {"mirrored (a diagonal from the upper right): no N",
                  {"##......###", "##......###", "##.....####", "##....##.##", "##...##..##", "##...##..##",
                   "##..##...##", "##..##...##", "##.##....##", "##.##....##", "####.....##", "####.....##",
                   "###......##", "###......##"},
                  Zone::Ascender,
                  NONE,
                  ""},
             });
}

// ---- micro sign ----

// A micro sign of 14 rows: a u on rows 0-9 whose left stem runs on down to row 13.
const std::vector<std::string> MICRO = {
    "##.....##.", "##.....##.", "##.....##.", "##.....##.", "##.....##.", "##.....##.", "##.....##.",
    "##....###.", "##########", "##.####.##", "##........", "##........", "##........", "##........",
};

// The diagonal's start (page row yA) is compared with the page column xq of the notch on the
// right: when xq lies left of yA the line to the right edge ends H/8 rows higher. An N whose
// right stem steps out on the row above the diagonal's start meets only one stroke on that
// line, so it is accepted high up or far right on the page and rejected low down on the left.
TEST_F(XzmnTest, CapitalNDependsOnPlace)
{
    const std::vector<std::string> stepped = withRow(withRow(SANS_N, 2, "####.....#."), 3, "##.##.....#");
    runCases(recognizeLetterCapitalN,
             {
                 {"stepped N near the top left", moved(stepped, 0, 0), Zone::Ascender, 'N', "N:100"},
                 {"stepped N 20 rows lower: no N", moved(stepped, 0, 20), Zone::Ascender, NONE, ""},
                 {"stepped N 20 rows lower and 40 columns right", moved(stepped, 40, 20), Zone::Ascender, 'N',
                  "N:100"},
                 {"plain N 20 rows lower", moved(SANS_N, 0, 20), Zone::Ascender, 'N', "N:100"},
             });
}

TEST_F(XzmnTest, MicroSign)
{
    // The glyph from the x-height to the descender: deep, not tall.
    const LineRows deepLine{-5, 0, 9, 13};
    runCases(recognizeMicroSign,
             {
                 {"micro sign", MICRO, deepLine, 0xB5, "U+00B5:100"},
                 {"not deep: not tested", MICRO, Zone::XHeight, NONE, ""},
                 {"tall: not tested", MICRO, Zone::Ascender, NONE, ""},
                 {"the right arm running on into the descender zone: no sign",
                  withRow(withRow(MICRO, 10, "##.......#"), 11, "##.......#"), deepLine, NONE, ""},
                 {"p-like: closed at the top", withRow(MICRO, 0, "#########."), deepLine, NONE, ""},
             });
}

// The row where the right arm ends is box-local and is compared with the baseline and the
// descender line as page rows: the same sign in the same line is taken on a page whose top is
// 16 rows above it, and not when it stands at the page's top edge.
TEST_F(XzmnTest, MicroSignDependsOnPlace)
{
    // A line whose baseline lies two rows above the arm's end (box row 10 of 14).
    const LineRows line{-5, 0, 7, 12};
    for (const int32_t margin : {16, 0}) {
        SCOPED_TRACE(margin);
        GlyphFixture fixture(MICRO, line, margin);
        recognizeMicroSign(fixture.context());
        EXPECT_EQ(candidateList(fixture.glyph()), margin == 16 ? "U+00B5:100" : "");
    }
}

// ---- rendered letters ----

const RecognizerName RECOGNIZERS[] = {
    {"x", recognizeLetterX},        {"z", recognizeLetterZ},       {"M", recognizeLetterCapitalM},
    {"N", recognizeLetterCapitalN}, {"micro", recognizeMicroSign},
};

// Each rendered letter (reference rows from the font) is accepted by its own recogniser with
// the weight given, and none of the other four adds anything.
TEST_F(XzmnTest, RenderedLetters)
{
    const RenderedLetter letters[] = {
        {"dejavu-sans-12-300-x.txt", "x", 'x', "x:100"},
        {"dejavu-sans-12-300-capX.txt", "x", 'X', "X:100"},
        {"dejavu-sans-12-300-z.txt", "z", 'z', "z:100"},
        {"dejavu-sans-12-300-capZ.txt", "z", 'Z', "Z:100"},
        {"dejavu-sans-12-300-capM.txt", "M", 'M', "M:100"},
        {"dejavu-sans-12-300-capN.txt", "N", 'N', "N:100"},
        {"dejavu-sans-12-300-micro.txt", "micro", 0xB5, "U+00B5:100"},
        {"liberation-serif-10-150-x.txt", "x", 'x', "x:100"},
        {"liberation-serif-10-150-capX.txt", "x", 'X', "X:100"},
        {"liberation-serif-10-150-z.txt", "z", 'z', "z:100"},
        {"liberation-serif-10-150-capZ.txt", "z", 'Z', "Z:100"},
        {"liberation-serif-10-150-capM.txt", "M", 'M', "M:100"},
        {"liberation-serif-10-150-capN.txt", "N", 'N', "N:100"},
        {"liberation-serif-10-150-micro.txt", "micro", 0xB5, "U+00B5:100"},
    };
    runRenderedLetters(RECOGNIZERS, letters);
}

// Other letters of the same fonts that none of the five takes.
TEST_F(XzmnTest, RenderedOthersRejected)
{
    for (const char *file :
         {"dejavu-sans-12-300-capH.txt", "dejavu-sans-12-300-capK.txt", "dejavu-sans-12-300-n.txt",
          "dejavu-sans-12-300-m.txt", "dejavu-sans-12-300-u.txt", "liberation-serif-10-150-capH.txt",
          "liberation-serif-10-150-k.txt", "liberation-serif-10-150-m.txt",
          "liberation-serif-10-150-u.txt"}) {
        const GlyphPicture picture = readGlyphPicture(dataFile(file));
        for (const RecognizerName &r : RECOGNIZERS) {
            SCOPED_TRACE(std::string(file) + " through the " + r.name + " recogniser");
            GlyphFixture fixture(picture);
            EXPECT_EQ(r.recognize(fixture.context()), NONE);
            EXPECT_EQ(candidateList(fixture.glyph()), "");
        }
    }
}

// The recognisers sit in the chain at their positions.
TEST(XzmnChain, Positions)
{
    const ChainPosition expected[] = {
        {7, recognizeMicroSign},       {14, recognizeLetterX},        {16, recognizeLetterZ},
        {26, recognizeLetterCapitalM}, {27, recognizeLetterCapitalN},
    };

    expectChainPositions(expected);
}

} // namespace
