// Two pangram lines through the whole engine, in a sans and in a serif at 12 pt, 300 dpi
// (tests/recognition/make_fixtures renders the pages): every lower-case letter on the first
// line, every capital on a line of capitals only on the second.
//
// What comes out is pinned, letter by letter. The lower-case line comes out right. On the line
// of capitals the line finder sees no ascender zone: the x-height row lies on the capitals' top,
// so no capital is tall, and every letter whose case the recognisers tell by tallness alone
// comes out in lower case (P C O X W V Z U S, and Q beside q in the serif). A Y is taken by the
// v test at 98 in the sans, where the y tests give only 98 as well, and the earlier candidate
// stays first. The remaining losses are letters of other recognisers: the sans J (deep, no
// test claims it) and the serif l of "lazy".
#include "nvocr.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string dataFile(const std::string &name)
{
    return std::string(NVOCR_SOURCE_DIR) + "/tests/recognition/data/" + name;
}

std::string take(const char *text)
{
    std::string s = text ? text : "(null)";
    std::free(const_cast<char *>(text));
    return s;
}

// The non-empty lines of the engine's text, without their line ends.
std::vector<std::string> linesOf(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

struct PangramPage {
    const char *file;
    const char *lowerLine;
    const char *capitalLine;
};

TEST(PangramsThroughTheEngine, WhatComesOut)
{
    const PangramPage pages[] = {
        {"dejavu-sans-12-300-pangrams.png", "The quick brown fox jumps over the lazy dog",
         "pAcK Mv Box wITH FIvE DozEN LIQuoR  uGs"},
        {"liberation-serif-12-300-pangrams.png", "The quick brown fox jumps over the  azy dog",
         "pAcK My Box wITH FIvE DozEN LIquoR JuGs"},
    };
    for (const PangramPage &page : pages) {
        SCOPED_TRACE(page.file);
        const std::vector<std::string> lines = linesOf(take(OCR(dataFile(page.file).c_str(), -1)));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], page.lowerLine);
        EXPECT_EQ(lines[1], page.capitalLine);
    }
}

} // namespace
