// A rendered line of brackets and symbols, "(a) [b] {c} x/y <z> $5 & ? ! * § @ ß", read end to
// end through recognizeFile in two fonts (tools/make-test-images renders the images). The
// letters, digits and spaces of the line belong to other recognisers and to the spacing, so
// the test compares only the signs that come out, in order, against what the sign rules give.
#include "interface/recognize.h"

#include <gtest/gtest.h>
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

TEST(SymbolLine, SignsComeOutAsTheRulesGiveThem)
{
    struct Case {
        const char *file;
        const char *signs;
    } cases[] = {
        // DejaVu Sans. '{' and '}': the thin-stroke test takes each brace for a parenthesis
        // (98) before the brace test (97) runs, so they read '(' and ')'. '&': the open form
        // wants both holes left of R - W/4, the closed form three strokes across row H/4; the
        // glyph stays unknown. '*': neither asterisk form fits (the letter x claims it).
        {"symbols-sans.png", "()[]()/<>$?!\xA7@\xDF"},
        // Liberation Serif: the braces and '&' come out right; '*' reads as x as above; the
        // section sign is not recognised.
        {"symbols-serif.png", "()[]{}/<>$&?!@\xDF"},
    };

    for (const Case &c : cases) {
        const Recognition result = recognizeFile((DATA + c.file).c_str(), -1);
        ASSERT_FALSE(result.failed) << c.file << ": " << result.text;
        EXPECT_EQ(signsOf(result.text), c.signs) << c.file << ": " << result.text;
    }
}

} // namespace
