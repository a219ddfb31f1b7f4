// The pattern database end to end through the command-line program: learn two glyphs of a
// rendered page from scripted answers (one as a character code, one as a text), then read the
// same page again with the database alone. The page holds Cyrillic letters, which no rule-based
// recogniser reads (tests/patterns/make_fixtures renders it).
#include "imageio/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string NVOCR = std::string(NVOCR_BINARY_DIR) + "/src/cli/nvocr";
const std::string PAGE = std::string(NVOCR_SOURCE_DIR) + "/tests/patterns/data/cyrillic-page.png";

// Runs nvocr with the arguments, standard input from a file; returns its standard output.
std::string runNvocr(const TempDir &dir, const std::string &arguments, const std::string &input)
{
    const std::string in = dir.write("stdin.txt", input);
    const std::string out = dir.pathOf("stdout.txt");
    const std::string command =
        "'" + NVOCR + "' " + arguments + " '" + PAGE + "' < '" + in + "' > '" + out + "'";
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
    EXPECT_TRUE(std::filesystem::exists(dir.pathOf("db/" + first.substr(0, first.find(' ')))));
    EXPECT_TRUE(std::filesystem::exists(dir.pathOf("db/" + second.substr(0, second.find(' ')))));

    // Recognition with the database only: the same characters and text, no question asked.
    EXPECT_EQ(runNvocr(dir, "-m 2 " + db, ""), learned);
}

} // namespace
