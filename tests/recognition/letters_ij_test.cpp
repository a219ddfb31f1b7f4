// The i, j, I and J recogniser on drawn glyphs (the quick dotted-i test and its limits, the dot
// apart from, touching or beside the stem, j's descender, I with and without serifs, J with and
// without a mark) and on letters rendered from real fonts; then whole words through the engine.
#include "nvocr.h"
#include "recognition/chain.h"
#include "recognition/glyph_fixture.h"
#include "recognition/letters_ij.h"
#include "recognition/recognizer_cases.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

Picture stacked(std::initializer_list<Picture> blocks)
{
    Picture rows;
    for (const Picture &b : blocks)
        rows.insert(rows.end(), b.begin(), b.end());
    return rows;
}

Picture repeated(const std::string &row, int32_t rows) { return Picture(rows, row); }

// A line with the ascender at picture row 0, the x-height at row 5, the baseline at row 19 and
// the descender at row 25.
constexpr LineRows LINE = {0, 5, 19, 25};

// A dot of three rows, two light rows, and a stem from the x-height down to `bottom`.
Picture dottedStem(const std::string &dot, const std::string &stem, int32_t bottom)
{
    return stacked({repeated(dot, 3), repeated(std::string(dot.size(), '.'), 2), repeated(stem, bottom - 4)});
}

void runCases(const std::vector<Case> &cases) { ::runCases(recognizeLettersIJ, cases); }

TEST(LettersIJ, DottedI)
{
    ScopedTestJob job;
    const Picture i = dottedStem("###", "###", 19);
    runCases({
        {"dot apart from a stem on the baseline, dot counted as a mark: i at 100, returned at once", i, LINE,
         'i', "i:100", 1},
        {"the same without a mark: 98", i, LINE, 'i', "i:98"},
        // The quick test wants the stem's end at base - 2 or lower; above that the full test
        // runs, which adds i, then j (x96 not deep) after it.
        {"stem ending three rows above the baseline: the full test, i and j",
         i,
         {0, 5, 22, 28},
         'i',
         "i:100 j:96",
         1},
        {"dot touching the stem: no light row under it, no i",
         stacked({repeated("###", 3), repeated(".#.", 17)}), LINE, NONE, ""},
        // The dot is another object: the search for the first dark row starts at the ascender.
        {"dot beside the glyph box, above a stem at the x-height: i, and j (not deep, no mark)",
         stacked({repeated("***", 3), repeated("...", 2), repeated("###", 15)}), LINE, 'i', "i:98 j:94"},
        {"four rows high: none of the four letters", {"#", ".", "#", "#"}, {0, 1, 3, 5}, NONE, ""},
        {"two holes: none of the four letters",
         {"###", "#.#", "###", "#.#", "###", "###"},
         {0, 1, 5, 7},
         NONE,
         ""},
    });
}

TEST(LettersIJ, DottedJ)
{
    ScopedTestJob job;
    const GlyphPicture dejavu = readGlyphPicture(dataFile("dejavu-sans-12-300-j.txt"));
    const GlyphPicture serif = readGlyphPicture(dataFile("liberation-serif-10-150-j.txt"));
    // A sans j whose stem stands over the box's centre column down to the hook: the quick i
    // test (stem end at or below the baseline, stem top at the x-height, a clean gap under the
    // dot) takes it before the j test runs.
    const Picture centredJ = stacked({dottedStem("..###", "..###", 22), {".###.", "####.", "###.."}});
    runCases({
        {"rendered j reaching into the descender, dot counted as a mark", dejavu.rows, dejavu.line, 'j',
         "j:100", 1},
        {"the same without a mark: x98", dejavu.rows, dejavu.line, 'j', "j:98"},
        {"small serif j with a mark: its row W/2 (the gap under the dot) starts further right than its top "
         "row, 97",
         serif.rows, serif.line, 'j', "j:97", 1},
        {"a sans j with the stem over the centre column: taken as i at once", centredJ, LINE, 'i', "i:100",
         1},
    });
}

TEST(LettersIJ, CapitalI)
{
    ScopedTestJob job;
    const GlyphPicture sans = readGlyphPicture(dataFile("dejavu-sans-12-300-capI.txt"));
    const GlyphPicture serif = readGlyphPicture(dataFile("liberation-serif-10-150-capI.txt"));
    runCases({
        {"serif I", serif.rows, serif.line, 'I', "I:100"},
        {"sans I: no serif x99, no paper in the box x99", sans.rows, sans.line, 'I', "I:98"},
        {"a mark above it: no I", sans.rows, sans.line, NONE, "", 1},
        {"sans I not reaching the ascender zone: 70, then no paper x99", sans.rows,
         zoneRows(Zone::XHeight, 0, static_cast<int32_t>(sans.rows.size()) - 1), 'I', "I:69"},
    });
}

TEST(LettersIJ, CapitalJ)
{
    ScopedTestJob job;
    const GlyphPicture sans = readGlyphPicture(dataFile("dejavu-sans-12-300-capJ.txt"));
    const GlyphPicture serif = readGlyphPicture(dataFile("liberation-serif-10-150-capJ.txt"));
    runCases({
        {"sans J reaching into the descender: 100, returned at once", sans.rows, sans.line, 'J', "J:100"},
        {"with a mark above it: a small j at 99", sans.rows, sans.line, 'j', "j:99", 1},
        {"serif J", serif.rows, serif.line, 'J', "J:99"},
    });
}

TEST(LettersIJ, SitsAtItsChainPosition)
{
    int32_t found = 0;
    for (const RecognizerRow &row : recognizerChain())
        if (row.recognize == recognizeLettersIJ) {
            EXPECT_EQ(row.position, 24);
            found += 1;
        }
    EXPECT_EQ(found, 1);
}

// ---- through the engine ----

std::string take(const char *text)
{
    std::string s = text ? text : "(null)";
    std::free(const_cast<char *>(text));
    return s;
}

// The words of a recognised page, one line after the other.
std::vector<std::string> wordsOf(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string withoutSpaces(const std::string &text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n') s += c;
    return s;
}

// "a little jam in the mill" / "fill a jolly lily hill" at 12 pt, 300 dpi.
TEST(LettersIJThroughTheEngine, WordsWithLAndIAndJ)
{
    // A Times-like serif: every word comes out as written.
    const std::vector<std::string> serif =
        wordsOf(take(OCR(dataFile("urw-serif-12-300-words-lij.png").c_str(), -1)));
    ASSERT_EQ(serif.size(), 11u);
    const std::vector<std::string> expected = {"a", "little", "jam", "in", "the", "mill"};
    EXPECT_EQ(std::vector<std::string>(serif.begin(), serif.begin() + 6), expected);
    EXPECT_EQ(std::vector<std::string>(serif.begin() + 6, serif.end()),
              (std::vector<std::string>{"fill", "a", "jolly", "lily", "hill"}));
    // A sans: the letters come out right; the word gaps next to narrow letters are measured too
    // wide in this font, so the text is compared without spaces.
    const std::string sans =
        withoutSpaces(take(OCR(dataFile("dejavu-sans-12-300-words-lij.png").c_str(), -1)));
    EXPECT_EQ(sans, "alittlejaminthemillfillajollylilyhill");
}

} // namespace
