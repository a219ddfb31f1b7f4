// The context correction on rendered look-alikes, through the whole engine: a page read with
// the correction switched off (mode bit 32) and with it on. The lines are "Il1 O0 10 lO" and
// "In 2050 Oslo" at 12 pt, 300 dpi (tests/recognition/make_fixtures renders them); unknown
// glyphs are kept as "#&*!@".
#include "interface/recognize.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string dataFile(const std::string &name)
{
    return std::string(NVOCR_SOURCE_DIR) + "/tests/recognition/data/" + name;
}

std::string read(const std::string &file, bool corrected)
{
    RecognizeOptions options;
    options.raw = true;
    if (!corrected) options.engineArgs = {"-m", "32"};
    const Recognition r = recognizeFile(dataFile(file).c_str(), -1, options);
    EXPECT_FALSE(r.failed) << r.text;
    return r.text;
}

struct Page {
    const char *file;
    const char *raw;       // without the correction
    const char *corrected; // with it
};

// What the correction settles here: the 0 of "10" and the zeros of "2050", read as O (the O
// recogniser and the digit recogniser both give 99, and O comes first), become 0 beside a
// digit; the sans I at the line start, read as l (a plain bar: l 99, I 98), becomes I before
// the n. What it leaves: "O0", where neither neighbour of the 0 is a digit; the sans "Il",
// whose first glyph has no glyph before it and whose second stands before an unknown glyph
// (the sans 1, which no recogniser takes); the l of "lO", whose rule asks for 1, which is not
// among its candidates; the serif I, certain at 100 against r at 96. The serif l comes out
// unknown: its flag and its foot are both wider than its stem, which the l recogniser takes
// for a serif I, and no other recogniser takes it.
TEST(LookAlikesInContext, SettledByTheirNeighbours)
{
    const Page pages[] = {
        {"dejavu-sans-12-300-lookalikes.png", "ll#&*!@ OO #&*!@O lO\r\nln 2O5O Oslo\r\n",
         "ll#&*!@ OO #&*!@O lO\r\nIn 2050 Oslo\r\n"},
        {"dejavu-serif-12-300-lookalikes.png", "I#&*!@1 OO 1O #&*!@O\r\nIn 2O5O Os#&*!@o\r\n",
         "I#&*!@1 OO 10 #&*!@O\r\nIn 2050 Os#&*!@o\r\n"},
    };
    for (const Page &p : pages) {
        SCOPED_TRACE(p.file);
        const std::string raw = read(p.file, false);
        const std::string corrected = read(p.file, true);
        EXPECT_EQ(raw, p.raw);
        EXPECT_EQ(corrected, p.corrected);
        // Only look-alikes change, one for another.
        ASSERT_EQ(raw.size(), corrected.size());
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] != corrected[i]) {
                EXPECT_NE(std::string("Il1|O0").find(raw[i]), std::string::npos) << i;
                EXPECT_NE(std::string("Il1|O0").find(corrected[i]), std::string::npos) << i;
            }
    }
}

} // namespace
