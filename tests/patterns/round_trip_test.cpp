// The pattern database end to end through the command-line program: learn two glyphs of a
// rendered page from scripted answers (one as a character code, one as a text), then read the
// same page, and another page of the same letters, with the database alone. The pages hold
// Cyrillic letters, which no rule-based recogniser reads (tests/patterns/make_fixtures renders
// them).
#include "imageio/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string NVOCR = std::string(NVOCR_BINARY_DIR) + "/src/cli/nvocr";
const std::string DATA = std::string(NVOCR_SOURCE_DIR) + "/tests/patterns/data/";
const std::string PAGE = DATA + "cyrillic-page.png";
const std::string OTHER_PAGE = DATA + "cyrillic-other-page.png";

// Runs nvocr with the arguments on a page, standard input from a file; returns its standard
// output.
std::string runNvocr(const TempDir &dir, const std::string &arguments, const std::string &input,
                     const std::string &page = PAGE)
{
    const std::string in = dir.write("stdin.txt", input);
    const std::string out = dir.pathOf("stdout.txt");
    const std::string command =
        "'" + NVOCR + "' " + arguments + " '" + page + "' < '" + in + "' > '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readFileBytes(out);
}

TEST(PatternRoundTrip, LearnedGlyphsAreReadFromTheDatabase)
{
    TempDir dir;
    std::filesystem::create_directory(dir.pathOf("db"));
    const std::string db = "-p '" + dir.pathOf("db") + "/'";
    // The page reads "Я Ю, Ю Я" as four unknown glyphs.
    ASSERT_EQ(runNvocr(dir, "--raw -m 2 " + db, ""), "#&*!@#&*!@ #&*!@#&*!@\r\n");

    // Learning: Я as code 042f, Ю as the text "yu", both stored. The second Ю and Я on the page
    // match the glyphs just learned, so there are only two questions.
    const std::string learned = "\xd0\xafyu yu\xd0\xaf\r\n";
    EXPECT_EQ(runNvocr(dir, "-m 2 -m 128 " + db, "042f\n2\n\"yu\"\n2\n"), learned);
    const std::string list = readFileBytes(dir.pathOf("db/db.lst"));
    const size_t firstEnd = list.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << list;
    const std::string first = list.substr(0, firstEnd);
    const std::string second = list.substr(firstEnd + 1);
    EXPECT_EQ(first.substr(first.find(' ')), " 042f");
    EXPECT_EQ(second.substr(second.find(' ')), " \"yu\"\n");
    // Two images of their own (both are likely stored within one second), binary bitmaps.
    const std::string firstImage = first.substr(0, first.find(' '));
    const std::string secondImage = second.substr(0, second.find(' '));
    EXPECT_NE(firstImage, secondImage);
    for (const std::string &name : {firstImage, secondImage}) {
        EXPECT_EQ(name.rfind("db_", 0), 0u) << name;
        EXPECT_EQ(readFileBytes(dir.pathOf("db/" + name)).substr(0, 3), "P4\n") << name;
    }

    // Recognition with the database only: the same characters and text, no question asked;
    // and the same on another page of these letters.
    EXPECT_EQ(runNvocr(dir, "-m 2 " + db, ""), learned);
    EXPECT_EQ(runNvocr(dir, "-m 2 " + db, "", OTHER_PAGE), "yu\xd0\xaf\xd0\xaf \xd0\xafyu\r\n");
}

} // namespace
