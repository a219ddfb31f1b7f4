// Rendered lines read end to end through recognizeFile in two fonts (tools/make-test-images
// renders the images): a line of brackets and symbols, "(a) [b] {c} x/y <z> $5 & ? ! * § @ ß",
// and a line of words with ff, fi and fl drawn as the fonts' ligature glyphs.
#include "interface/recognize.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

const std::string DATA = std::string(NVOCR_SOURCE_DIR) + "/tests/data/";

// The signs of the text, in order: everything but letters, digits, spaces and line ends.
// ISO8859_1 text, so the section sign is byte 0xA7 and the sharp s byte 0xDF.
std::string signsOf(const std::string &text)
{
    std::string signs;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool letterOrDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!letterOrDigit && u != ' ' && u != '\r' && u != '\n') signs += c;
    }
    return signs;
}

// The words of the text joined by single spaces.
std::string wordsOf(const std::string &text)
{
    std::istringstream in(text);
    std::string words;
    for (std::string word; in >> word;)
        words += (words.empty() ? "" : " ") + word;
    return words;
}

// The letters, digits and spaces of the line belong to other recognisers and to the spacing, so
// the test compares only the signs that come out, in order, against what the sign rules give.
TEST(SymbolLine, SignsComeOutAsTheRulesGiveThem)
{
    struct Case {
        const char *file;
        const char *signs;
    } cases[] = {
        // DejaVu Sans. '{' and '}': the thin-stroke test takes each brace for a parenthesis
        // (98: its margins narrow to the point at mid-height) before the brace test runs; the
        // brace test gives 97 (99, x98 for the short light run in the column next to the
        // point's edge), so they read '(' and ')'. '&': the font draws the upper loop open, so
        // the glyph has one hole: the first form asks for two holes, the second for three
        // strokes across row H/4 (there is one). '*': a six-armed star whose arms end well
        // below the top and whose stem reaches the bottom row: the first form asks for two
        // strokes across the bottom row, the second for three across row H/8; the letter x
        // claims it.
        {"symbols-sans.png", "()[]()/<>$?!\xA7@\xDF"},
        // Liberation Serif: the braces and '&' come out right; '*' is the same six-armed star
        // and reads as x; '§': the upper curve's stroke on row H/4 reaches column W/2, where
        // the rule wants no ink from W/2 to the right edge.
        {"symbols-serif.png", "()[]{}/<>$&?!@\xDF"},
    };

    for (const Case &c : cases) {
        const Recognition result = recognizeFile((DATA + c.file).c_str(), -1);
        ASSERT_FALSE(result.failed) << c.file << ": " << result.text;
        EXPECT_EQ(signsOf(result.text), c.signs) << c.file << ": " << result.text;
    }
}

// "offer fifty flaw staff fish flag cliff". Only ff has a ligature recogniser, and a
// recognised ff is written "ff" in ISO8859_1; fi and fl glyphs have none. The raw text keeps
// unknown glyphs as "#&*!@".
TEST(SymbolLine, LigatureWordsComeOutAsTheRulesGiveThem)
{
    struct Case {
        const char *file;
        const char *words;
    } cases[] = {
        // DejaVu Sans draws ff, fi and fl as single glyphs. Its ff has two separate hooks with
        // a gap between them: the ff test wants ink in the top quarter of every column from
        // W/2 to W - W/4 and finds that gap, so each ff stays unknown, as do fi and fl.
        {"ligatures-sans.png", "o#&*!@er #&*!@fty #&*!@aw sta#&*!@ #&*!@sh #&*!@ag cli#&*!@"},
        // Liberation Serif has no ff glyph (two letters f, read as f f); its fl glyph is cut
        // into f and l by the glyph splitting; its fi glyph stays unknown. The l of "cliff"
        // stays unknown too.
        {"ligatures-serif.png", "offer #&*!@fty flaw staff #&*!@sh flag c#&*!@iff"},
    };

    RecognizeOptions options;
    options.raw = true;
    for (const Case &c : cases) {
        const Recognition result = recognizeFile((DATA + c.file).c_str(), -1, options);
        ASSERT_FALSE(result.failed) << c.file << ": " << result.text;
        EXPECT_EQ(wordsOf(result.text), c.words) << c.file << ": " << result.text;
    }
}

} // namespace
