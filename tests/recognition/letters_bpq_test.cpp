// The recognisers of b/B, p/P and q/Q on letters rendered from real fonts
// (tests/recognition/make_fixtures writes those pictures), changed in one place where a case
// needs it: each accept path with its weight, the letter chosen by the glyph's height, and the
// rejections that matter.
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_bpq.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A glyph placed by its zone, or by reference rows given in picture rows that are set over
// those of the zone.
struct BpqCase {
    const char *name;
    std::vector<std::string> picture;
    Zone zone;
    uint16_t returned;      // what the recogniser returns
    const char *candidates; // the glyph's candidates afterwards
    bool ownRows = false;   // place by `rows` instead of `zone`
    LineRows rows{};
};

class LettersBpqTest : public ::testing::Test {
  protected:
    static void runCases(Recognizer recognize, const std::vector<BpqCase> &cases)
    {
        for (const BpqCase &c : cases) {
            SCOPED_TRACE(c.name);
            GlyphFixture fixture(c.picture, c.zone);
            if (c.ownRows) fixture.setRows(c.rows);
            EXPECT_EQ(recognize(fixture.context()), c.returned);
            EXPECT_EQ(candidateList(fixture.glyph()), c.candidates);
        }
    }

    ScopedTestJob job;
};

std::vector<std::string> rendered(const std::string &name) { return readGlyphPicture(dataFile(name)).rows; }

// The picture with the paper between the first and the last ink of each row y0..y1 inked.
std::vector<std::string> filled(std::vector<std::string> rows, int32_t y0, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y) {
        const size_t first = rows[y].find('#');
        const size_t last = rows[y].rfind('#');
        for (size_t x = first; x <= last; ++x)
            rows[y][x] = '#';
    }
    return rows;
}

// The picture without row y.
std::vector<std::string> withoutRow(std::vector<std::string> rows, int32_t y)
{
    rows.erase(rows.begin() + y);
    return rows;
}

// Reference rows that make a glyph of picture rows 0..h-1 both tall and deep.
LineRows tallAndDeep(int32_t h) { return {0, 2, h - 3, h - 1}; }

// ---- B, b ----

TEST_F(LettersBpqTest, B)
{
    const std::vector<std::string> sans = rendered("dejavu-sans-12-300-capB.txt");
    const std::vector<std::string> serif = rendered("liberation-serif-10-150-capB.txt");
    runCases(recognizeLetterB, {
                                   {"tall B: 100, but no early return", sans, Zone::Ascender, 'B', "B:100"},
                                   {"B at the x-height: 99", sans, Zone::XHeight, 'B', "B:99"},
                                   {"B reaching down: 99, then 98", sans, Zone::Descender, 'B', "B:97"},
                                   {"small serif B reaching down: 99, 98 and 98 again when narrower than 16",
                                    serif, Zone::Descender, 'B', "B:95"},
                                   {"B with its upper counter filled (one hole): no B, and no b",
                                    filled(sans, 4, 14), Zone::Ascender, NONE, ""},
                               });
}

TEST_F(LettersBpqTest, SmallB)
{
    const std::vector<std::string> sans = rendered("dejavu-sans-12-300-b.txt");
    runCases(recognizeLetterB,
             {
                 {"tall b, not deep: 100, returned at once", sans, Zone::Ascender, 'b', "b:100"},
                 {"b at the x-height: 98", sans, Zone::XHeight, 'b', "b:98"},
                 {"small serif b", rendered("liberation-serif-10-150-b.txt"), Zone::Ascender, 'b', "b:100"},
                 {"o: no b", rendered("dejavu-sans-12-300-o.txt"), Zone::XHeight, NONE, ""},
             });
}

// ---- p, P ----

TEST_F(LettersBpqTest, P)
{
    const std::vector<std::string> sans = rendered("dejavu-sans-12-300-p.txt");
    const std::vector<std::string> serif = rendered("liberation-serif-10-150-p.txt"); // 14 rows
    const std::vector<std::string> serif13 = withoutRow(serif, 11);
    runCases(
        recognizeLetterP,
        {
            {"deep p", sans, Zone::Descender, 'p', "p:100"},
            {"neither tall nor deep: p, 95 then 98", sans, Zone::XHeight, 'p', "p:93"},
            {"tall, not deep: P", rendered("dejavu-sans-12-300-capP.txt"), Zone::Ascender, 'P', "P:100"},
            {"tall and deep, 14 rows: p, 95 then 98", serif, Zone::XHeight, 'p', "p:93", true,
             tallAndDeep(14)},
            {"tall and deep, 13 rows: P", serif13, Zone::XHeight, 'P', "P:93", true, tallAndDeep(13)},
            {"o: not open on the lower right", rendered("dejavu-sans-12-300-o.txt"), Zone::XHeight, NONE, ""},
        });
}

// ---- Q, q ----

TEST_F(LettersBpqTest, Q)
{
    const std::vector<std::string> sans = rendered("dejavu-sans-12-300-capQ.txt");
    runCases(recognizeLetterQ,
             {
                 {"Q with its tail below the baseline", sans, Zone::Ascender, 'Q', "Q:98"},
                 {"small serif Q: not certain, so q is tested too (not deep, tall: 90 twice)",
                  rendered("liberation-serif-10-150-capQ.txt"), Zone::Ascender, 'Q', "Q:98 q:81"},
                 {"Q not tall, tail on the baseline: 98, then 96", sans, Zone::XHeight, 'Q', "Q:94"},
                 {"O: no dent of a tail on the right", rendered("dejavu-sans-12-300-capO.txt"),
                  Zone::Ascender, NONE, ""},
             });
}

TEST_F(LettersBpqTest, SmallQ)
{
    const std::vector<std::string> sans = rendered("dejavu-sans-12-300-q.txt");
    runCases(recognizeLetterQ,
             {
                 {"deep q", sans, Zone::Descender, 'q', "q:100"},
                 {"q not reaching down: 90", sans, Zone::XHeight, 'q', "q:90"},
                 {"small serif q", rendered("liberation-serif-10-150-q.txt"), Zone::Descender, 'q', "q:100"},
                 {"o: the left margin never reaches half the width", rendered("dejavu-sans-12-300-o.txt"),
                  Zone::XHeight, NONE, ""},
             });
}

// ---- every rendered letter through all three recognisers ----

const RecognizerName RECOGNIZERS[] = {
    {"b", recognizeLetterB},
    {"p", recognizeLetterP},
    {"q", recognizeLetterQ},
};

// Each rendered letter (reference rows from the font) is accepted by its own recogniser with
// the weight given, and none of the other two adds anything.
TEST_F(LettersBpqTest, RenderedLetters)
{
    const RenderedLetter letters[] = {
        {"dejavu-sans-12-300-b.txt", "b", 'b', "b:100"},
        {"dejavu-sans-12-300-capB.txt", "b", 'B', "B:100"},
        {"dejavu-sans-12-300-p.txt", "p", 'p', "p:100"},
        {"dejavu-sans-12-300-capP.txt", "p", 'P', "P:100"},
        {"dejavu-sans-12-300-q.txt", "q", 'q', "q:100"},
        {"dejavu-sans-12-300-capQ.txt", "q", 'Q', "Q:100"},
        {"liberation-serif-10-150-b.txt", "b", 'b', "b:100"},
        {"liberation-serif-10-150-capB.txt", "b", 'B', "B:100"},
        {"liberation-serif-10-150-p.txt", "p", 'p', "p:100"},
        {"liberation-serif-10-150-capP.txt", "p", 'P', "P:100"},
        {"liberation-serif-10-150-q.txt", "q", 'q', "q:100"},
        {"liberation-serif-10-150-capQ.txt", "q", 'Q', "Q:100"},
    };
    runRenderedLetters(RECOGNIZERS, letters);
}

// The recognisers sit in the chain at their positions.
TEST(LettersBpqChain, Positions)
{
    const ChainPosition expected[] = {
        {3, recognizeLetterB},
        {22, recognizeLetterP},
        {23, recognizeLetterQ},
    };

    expectChainPositions(expected);
}

} // namespace
