// The digit recogniser on rendered digits (tests/recognition/make_fixtures writes the pictures)
// changed in one place at a time and on a few drawn glyphs: one table per digit with its accept
// paths, their weights and the rejections that matter; the rendered digits of two fonts each
// taken by their own test alone; the recogniser's place in the chain and in numbers-only mode;
// and two rendered pages read through the whole engine (tools/make-test-images makes them).
#include "interface/recognize.h"
#include "recognition/chain.h"
#include "recognition/digits.h"
#include "recognition/glyph_fixture.h"
#include "recognition/recognizer_cases.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks recognizeDigit as a step from one glyph picture, its zone in the line and its mark count
// to a returned code and a weighted candidate list. The digit tests load a rendered picture,
// change a few rows, and hand runCases a table that names the expected code and the exact
// candidate text, so an extra candidate fails a case as surely as a missing one. The later tests
// use no fixture: they look at the registered chain and the numbers-only hook, then send whole
// page images through recognizeFile and compare the text that comes back.
class DigitsTest : public ::testing::Test {
  protected:
    // The leading :: is needed: inside the class the plain name finds this one-argument member,
    // which hides the shared function, and the two-argument call would not compile.
    static void runCases(const std::vector<Case> &cases) { ::runCases(recognizeDigit, cases); }

    // GoogleTest builds a new fixture object for each TEST_F, so this job is created before the
    // test body and destroyed after it, also around the tests that call recognizeDigit directly.
    ScopedTestJob job;
};

// The picture rows of a rendered digit: liberation-serif 10 pt at 150 dpi (about 9 x 14) unless
// another font is named.
std::vector<std::string> rendered(char digit, const std::string &font = "liberation-serif-10-150")
{
    // The digit is appended as a character, so rendered('5') reads liberation-serif-10-150-5.txt.
    // Only the rows are kept here; RenderedDigits hands the whole picture to its fixture instead.
    return readGlyphPicture(dataFile(font + "-" + digit + ".txt")).rows;
}

// The picture with some rows replaced.
std::vector<std::string> withRows(std::vector<std::string> rows,
                                  const std::vector<std::pair<int, std::string>> &changes)
{
    // The rows came in by value, so the caller's base picture stays unchanged for its other cases.
    // The index y is not checked: it must lie inside the picture, and a replacement should be as
    // wide as the row it replaces.
    for (const auto &[y, row] : changes)
        rows[y] = row;
    return rows;
}

// ---- 5 ----

TEST_F(DigitsTest, Five)
{
    const std::vector<std::string> five = rendered('5');
    // Penalties multiply one after the other and the fraction is dropped: 98 * 98 / 100 = 96.04
    // gives 96. For the short top bar W is 9, so the margin is taken at column 9 - 1 - 1 = 7,
    // while the new rows 0 and 1 have ink only up to column 6. The closed bowl shows that a
    // refused 5 does not end the call, as the 6 is still tried.
    runCases({
        {"rendered: 100, returned at once", five, Zone::Ascender, '5', "5:100"},
        {"not tall: x98, no early return", five, Zone::XHeight, '5', "5:98"},
        {"deep and not tall: x98 x98", five, Zone::Descender, '5', "5:96"},
        {"top bar short of the right edge (top margin at W - 1 - W/8 over H/8): x90",
         withRows(five, {{0, ".######.."}, {1, ".######.."}}), Zone::Ascender, '5', "5:90"},
        {"lower bowl closed on the left (a hole): no 5, a 6 instead",
         withRows(five, {{7, "##....##."}, {8, "##.....#."}, {9, "##.....##"}, {10, "##.....##"}}),
         Zone::Ascender, '6', "6:100"},
    });
}

// ---- 1 ----

TEST_F(DigitsTest, One)
{
    const std::vector<std::string> one = rendered('1');
    // The number after the candidate text is the mark count, and one mark and two marks give
    // opposite results here. The plain bar is a single column wide, so its stem has width 1 and a
    // left margin of 0. The refused sans 1 is the same picture that has an empty candidate text in
    // RenderedDigits.
    runCases({
        {"rendered serif 1: 100", one, Zone::Ascender, '1', "1:100"},
        {"not tall: x98", one, Zone::XHeight, '1', "1:98"},
        {"deep and not tall: x98 x98", one, Zone::Descender, '1', "1:96"},
        {"with a one-part mark above: no 1", one, Zone::Ascender, NONE, "", 1},
        {"with a two-part mark above: 100", one, Zone::Ascender, '1', "1:100", 2},
        {"a plain bar: the stem at mid-height is wider than its left margin, no 1",
         std::vector<std::string>(14, "#"), Zone::Ascender, NONE, ""},
        {"sans 1 whose flag starts within H/16 of the stem's top at W/8: no 1",
         rendered('1', "dejavu-sans-12-300"), Zone::Ascender, NONE, ""},
    });
}

// ---- 2 ----

TEST_F(DigitsTest, Two)
{
    const std::vector<std::string> two = rendered('2');
    // Each of the last two cases breaks one condition of the 2 and also expects an empty list, so
    // no other digit may pick up the damaged picture.
    runCases({
        {"rendered: 100, returned at once", two, Zone::Ascender, '2', "2:100"},
        {"not tall in a line with a descender: x80", two, Zone::XHeight, '2', "2:80"},
        {"with a mark: x98", two, Zone::Ascender, '2', "2:98", 1},
        {"base stroke reaching above B - H/3: no 2",
         withRows(two, {{9, "########"}, {10, "########"}, {11, "########"}}), Zone::Ascender, NONE, ""},
        {"the rising stroke closed off on the right (no way out right of it): no 2",
         withRows(two,
                  {{7, ".....#.#"}, {8, "....#..#"}, {9, "...#...#"}, {10, "..#....#"}, {11, ".#.....#"}}),
         Zone::Ascender, NONE, ""},
    });
}

// A line without a descender height (descenderY 0): a short 2 keeps 100.
TEST_F(DigitsTest, TwoOnLineWithoutDescender)
{
    const std::vector<std::string> two = rendered('2');
    // Built by hand because the reference rows must be changed before recognition, which a table
    // case has no field for. The picture and zone equal those of the x80 case in Two, so the
    // difference between 80 and 100 comes from the descender row alone.
    GlyphFixture fixture(two, Zone::XHeight);
    LineRows rows = zoneRows(Zone::XHeight, 0, static_cast<int32_t>(two.size()) - 1);
    rows.desc = -GlyphFixture::DEFAULT_MARGIN; // page row 0: no descender height
    fixture.setRows(rows);
    EXPECT_EQ(recognizeDigit(fixture.context()), '2');
    EXPECT_EQ(candidateList(fixture.glyph()), "2:100");
}

// ---- 3 ----

TEST_F(DigitsTest, Three)
{
    const std::vector<std::string> three = rendered('3');
    // In the shallow-bay case W is 9 and W/2 is 4: the new rows start with four light columns,
    // which is not more than 4, so the bay fails by the smallest possible step. The three-row
    // picture is refused for its height, whereas Zero has a four-row ring that is accepted.
    runCases({
        {"rendered: 100, returned at once", three, Zone::Ascender, '3', "3:100"},
        {"not tall: still 100 (no height penalties)", three, Zone::XHeight, '3', "3:100"},
        {"upper bay no deeper than W/2: no 3",
         withRows(three, {{3, "....#.##."}, {4, "....#.##."}, {5, "....###.."}}), Zone::Ascender, NONE, ""},
        {"3 rows high: no digit", {"#####", "...##", "#####"}, Zone::Ascender, NONE, ""},
    });
}

// ---- 4 ----

TEST_F(DigitsTest, Four)
{
    const std::vector<std::string> four = rendered('4');
    // The three factors are applied with the fraction dropped each time: 100 becomes 99, then 99 *
    // 97 / 100 = 96.03 gives 96, then 96 * 98 / 100 = 94.08 gives 94. Cutting the picture at
    // begin() + 11 keeps rows 0 to 10 and needs a picture of at least that height. With 14 rows, B
    // - H/6 is 13 - 2 = 11, the row that gets ink in column 0.
    runCases({
        {"rendered: 100", four, Zone::Ascender, '4', "4:100"},
        {"deep and not tall: x99; the light run up column 0 beats the one at W/8 + 1 by over H/16: x97; x98",
         four, Zone::Descender, '4', "4:94"},
        {"no stem below the bar: no 4", std::vector<std::string>(four.begin(), four.begin() + 11),
         Zone::Ascender, NONE, ""},
        {"lower left inked at B - H/6: no 4", withRows(four, {{11, "#......#.."}}), Zone::Ascender, NONE, ""},
    });
}

// ---- 6 ----

TEST_F(DigitsTest, Six)
{
    const std::vector<std::string> six = rendered('6');
    // The last case clears the right side of two bowl rows and keeps the left stroke, so the
    // enclosed area joins the outside and the hole is gone.
    runCases({
        {"rendered: 100", six, Zone::Ascender, '6', "6:100"},
        {"not tall: x98", six, Zone::XHeight, '6', "6:98"},
        {"not tall, with a mark: x98 x98", six, Zone::XHeight, '6', "6:96", 1},
        {"bowl open at the right (no hole): no 6", withRows(six, {{9, "##......."}, {10, "##......."}}),
         Zone::Ascender, NONE, ""},
    });
}

// ---- 7 ----

TEST_F(DigitsTest, Seven)
{
    // The serif 7 already starts at 98 for its stem position, so the height penalty gives 98 * 95
    // / 100 = 93.1, kept as 93 and not 95.
    runCases({
        {"sans 7 with the stem left of the middle at mid-height: 100", rendered('7', "dejavu-sans-12-300"),
         Zone::Ascender, '7', "7:100"},
        {"serif 7 with the stem at the middle: 98", rendered('7'), Zone::Ascender, '7', "7:98"},
        {"not tall: x95", rendered('7'), Zone::XHeight, '7', "7:93"},
        {"crossed stem (two strokes at 3H/4): no 7", withRows(rendered('7'), {{10, "..######."}}),
         Zone::Ascender, NONE, ""},
    });
}

// ---- 8 ----

TEST_F(DigitsTest, Eight)
{
    const std::vector<std::string> eight = rendered('8');
    // The serif 8 carries its row 1 penalty into the x-height case as well: 100 becomes 98, and 98
    // * 99 / 100 = 97.02 gives 97. Opening the upper bowl leaves the lower hole in place, yet the
    // picture must not pass as a 6 either.
    runCases({
        {"sans: 100", rendered('8', "dejavu-sans-12-300"), Zone::Ascender, '8', "8:100"},
        {"serif with row 1 crossed twice: x98", eight, Zone::Ascender, '8', "8:98"},
        {"not tall, top at the x-height: x98, then x99", eight, Zone::XHeight, '8', "8:97"},
        {"upper bowl open (one hole): no 8", withRows(eight, {{3, "##......."}, {4, "##......."}}),
         Zone::Ascender, NONE, ""},
    });
}

// ---- 9 ----

TEST_F(DigitsTest, Nine)
{
    const std::vector<std::string> nine = rendered('9');
    // The deep case gives 97 * 90 / 100 = 87.3, kept as 87. The two open bowls end differently:
    // opened at the top right the picture is no digit, opened at the left it meets all the
    // conditions of a 3.
    runCases({
        {"rendered: 100", nine, Zone::Ascender, '9', "9:100"},
        {"not tall: x90", nine, Zone::XHeight, '9', "9:90"},
        {"deep and not tall: x97 x90", nine, Zone::Descender, '9', "9:87"},
        {"bowl open at the top right (no hole): no 9", withRows(nine, {{1, "###......"}, {2, "##......."}}),
         Zone::Ascender, NONE, ""},
        {"bowl open at the left: no 9, and the 3 takes it",
         withRows(nine, {{3, "......##."}, {4, ".......#."}}), Zone::Ascender, '3', "3:100"},
    });
}

// ---- 0 ----

// An oval 12 x 16 with two-pixel sides; `inner` replaces its middle rows 7 and 8.
std::vector<std::string> oval(const std::string &row7, const std::string &row8)
{
    // Rows 7 and 8 are the two in the middle of 16. Both arguments must be 12 characters long like
    // the other rows, or the picture is no longer a rectangle.
    return {"...######...", "..##....##..", ".##......##.", "##........##", "##........##", "##........##",
            "##........##", row7,           row8,           "##........##", "##........##", "##........##",
            "##........##", ".##......##.", "..##....##..", "...######..."};
}

TEST_F(DigitsTest, Zero)
{
    const std::string plain = "##........##";
    // The worked weights are 99 * 95 / 100 = 94.05, kept as 94; 95 * 85 / 100 = 80.75, kept as 80;
    // and 80 * 90 / 100 = 72. The bar fills row 7 only and row 8 stays plain, so the oval has one
    // hole above and one below, and the exact list shows that it is not also taken as an 8.
    runCases({
        {"rendered oval: the open-oval test gives 99 at most", rendered('0'), Zone::Ascender, '0', "0:99"},
        {"drawn oval", oval(plain, plain), Zone::Ascender, '0', "0:99"},
        {"not tall: x95", oval(plain, plain), Zone::XHeight, '0', "0:94"},
        {"a bar across the middle (two holes): 100 by the inner-stroke test", oval("############", plain),
         Zone::Ascender, '0', "0:100"},
        {"an inner dot (one ring-shaped hole): 95 x85", oval("##...##...##", "##...##...##"), Zone::Ascender,
         '0', "0:80"},
        {"an inner dot, not tall: 95 x85 x90", oval("##...##...##", "##...##...##"), Zone::XHeight, '0',
         "0:72"},
        {"bottom quarter crossed three times on most rows: no 0",
         {"...######...", "..##....##..", ".##......##.", "##........##", "##........##", "##........##",
          "##........##", "##........##", "##........##", "##........##", "##........##", "##........##",
          "##..##...##.", "##..##..##..", ".##.##.##...", "...######..."},
         Zone::Ascender,
         NONE,
         ""},
        {"a 4 x 4 ring: only the 3 and open-oval tests admit 4 rows, 99",
         {".##.", "#..#", "#..#", ".##."},
         Zone::Ascender,
         '0',
         "0:99"},
        {"a 4 x 3 ring: no digit", {".##.", "#..#", ".##."}, Zone::Ascender, NONE, ""},
    });
}

// ---- rendered digits ----

// Every rendered digit of both fonts is taken by its own test alone, with the weight given.
TEST_F(DigitsTest, RenderedDigits)
{
    // An empty candidate text means that no digit is expected. The pointer must not be null, since
    // the loop reads its first character.
    struct Rendered {
        const char *font;
        char digit;
        const char *candidates;
    };

    const Rendered digits[] = {
        {"dejavu-sans-12-300", '0', "0:99"},       {"dejavu-sans-12-300", '1', ""},
        {"dejavu-sans-12-300", '2', "2:100"},      {"dejavu-sans-12-300", '3', "3:100"},
        {"dejavu-sans-12-300", '4', "4:100"},      {"dejavu-sans-12-300", '5', "5:100"},
        {"dejavu-sans-12-300", '6', "6:100"},      {"dejavu-sans-12-300", '7', "7:100"},
        {"dejavu-sans-12-300", '8', "8:100"},      {"dejavu-sans-12-300", '9', "9:100"},
        {"liberation-serif-10-150", '0', "0:99"},  {"liberation-serif-10-150", '1', "1:100"},
        {"liberation-serif-10-150", '2', "2:100"}, {"liberation-serif-10-150", '3', "3:100"},
        {"liberation-serif-10-150", '4', "4:100"}, {"liberation-serif-10-150", '5', "5:100"},
        {"liberation-serif-10-150", '6', "6:100"}, {"liberation-serif-10-150", '7', "7:98"},
        {"liberation-serif-10-150", '8', "8:98"},  {"liberation-serif-10-150", '9', "9:100"},
    };
    for (const Rendered &r : digits) {
        // All twenty digits share one test, so the trace adds font and digit to a failure message;
        // the EXPECT checks then let the loop go on to the next digit.
        SCOPED_TRACE(std::string(r.font) + " " + r.digit);
        // A new fixture for each digit keeps candidates of the previous one out of the list.
        GlyphFixture fixture(readGlyphPicture(dataFile(std::string(r.font) + "-" + r.digit + ".txt")));
        // Recognition has to run before the list is read, because it is this call that fills the
        // glyph's candidates.
        const uint16_t returned = recognizeDigit(fixture.context());
        EXPECT_EQ(candidateList(fixture.glyph()), r.candidates);
        // The expected code is the digit's own character code, or NONE where the table lists no
        // candidate.
        EXPECT_EQ(returned, r.candidates[0] == '\0' ? NONE : static_cast<uint16_t>(r.digit));
    }
}

// ---- place in the chain ----

TEST(DigitsChain, PositionAndNumbersOnlyHook)
{
    // Counting the matches matters: if the digit recogniser were not registered, the position
    // check in the loop would never run and the test would pass without it.
    int32_t found = 0;
    for (const RecognizerRow &row : recognizerChain())
        if (row.recognize == recognizeDigit) {
            EXPECT_EQ(row.position, 32);
            found += 1;
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(numbersOnlyRecognizer, recognizeDigit);
}

// ---- through the engine ----

const std::string DATA = std::string(NVOCR_SOURCE_DIR) + "/tests/data/";

// The lines of a text ("\r\n" after each), with all spaces dropped: word spacing is measured
// elsewhere and is not what these checks are about.
std::vector<std::string> linesWithoutSpaces(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // getline splits at the newline and leaves the carriage return, which the filter below drops:
    // "1 0\r\n" becomes "10". A blank line still adds an empty string, so an unexpected one makes
    // the comparison fail.
    while (std::getline(in, line)) {
        std::string kept;
        for (char c : line)
            if (c != ' ' && c != '\r') kept += c;
        lines.push_back(kept);
    }
    return lines;
}

// Two lines of 12-pt Liberation Sans numbers come out as printed.
TEST(DigitsEngine, RenderedNumbersComeOutRight)
{
    const Recognition r = recognizeFile((DATA + "digits.png").c_str(), -1);
    ASSERT_FALSE(r.failed) << r.text;
    // Comparing whole vectors also checks the number of lines and their order.
    const std::vector<std::string> expected = {"107030720238113519849012", "2492246364758567869"};
    EXPECT_EQ(linesWithoutSpaces(r.text), expected) << r.text;
}

// With -n 1 only digits (and punctuation) come out of a line that mixes words and numbers; the
// numbers are all there, in order.
TEST(DigitsEngine, NumbersOnlyOnMixedLine)
{
    const std::string page = DATA + "digits-words.png";
    // The normal run proves that the page has words to suppress. Without it, the check for letters
    // below would also pass on a page that reads as numbers alone.
    const Recognition normal = recognizeFile(page.c_str(), -1);
    ASSERT_FALSE(normal.failed) << normal.text;
    EXPECT_NE(normal.text.find("and"), std::string::npos) << normal.text;

    RecognizeOptions numbersOnly;
    numbersOnly.engineArgs = {"-n", "1"};
    const Recognition r = recognizeFile(page.c_str(), -1, numbersOnly);
    ASSERT_FALSE(r.failed) << r.text;
    for (char c : r.text)
        EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(c))) << r.text;
    // The search position moves behind each number found, so the numbers must appear in this order
    // and the final "7" cannot be matched by an earlier part of the text.
    size_t at = 0;
    for (const char *number : {"1984", "2023,", "350", "7"}) {
        at = r.text.find(number, at);
        // This has to stop the test: adding a length to npos would wrap round to a small index,
        // and the next search would start near the beginning again.
        ASSERT_NE(at, std::string::npos) << number << " in " << r.text;
        at += std::string(number).size();
    }
}

} // namespace
