// The lines of "db.lst": the three forms, the damaged lines a list may hold, and the forms the
// engine writes reading back as written.
#include "patterns/pattern_list.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the text side of the pattern list without touching the disk: parsing one line, splitting
// a whole text into lines and formatting an entry. Single lines come from a table in which each
// row runs as a test of its own. Whole texts go through parsePatternList, which returns the
// entries in list order and a count of the lines dropped for their length. The last test sends
// formatted lines back through the parser, so a change to the writer or the reader alone shows up.
struct LineCase {
    const char *name;
    std::string line;
    bool entry; // false: the line names no file
    // This field and the two below are compared only when entry is true; rows that name no file
    // hold fillers.
    std::string fileName;
    uint16_t code;
    // Without a value there is no usable quoted text, which is also the result for an empty or
    // unclosed quote.
    std::optional<std::string> text;
};

// One character more than the 39 that quoted text may have. It must stand above the table, since
// objects in one file are initialised in the order of their definitions.
const std::string TEXT_40(40, 'x');

// Four or more hexadecimal digits form a code unless their value is zero; otherwise the first byte
// counts. The test for zero comes before the cut to 16 bits: 0000 is the character '0', but 10000
// is not zero and leaves the code 0. The rows with a NUL byte pass an explicit length, as a string
// built from the bare literal would end at that byte.
const LineCase LINE_CASES[] = {
    {"hexadecimal code", "db_1.pbm 0041", true, "db_1.pbm", 0x41, std::nullopt},
    {"character", "db_1.pbm A", true, "db_1.pbm", 'A', std::nullopt},
    {"quoted text", "db_1.pbm \"fi\"", true, "db_1.pbm", 0, "fi"},
    {"tab and blanks before the field", "db_1.pbm\t \t00e9", true, "db_1.pbm", 0xe9, std::nullopt},
    {"three digits are a character", "db_1.pbm 041", true, "db_1.pbm", '0', std::nullopt},
    {"zero is a character", "db_1.pbm 0000", true, "db_1.pbm", '0', std::nullopt},
    {"code beyond 16 bits keeps its low 16", "db_1.pbm ffffffffff", true, "db_1.pbm", 0xffff, std::nullopt},
    {"low 16 bits zero", "db_1.pbm 10000", true, "db_1.pbm", 0, std::nullopt},
    {"comma after the name is the code", "db_1.pbm,0041", true, "db_1.pbm", ',', std::nullopt},
    {"semicolon after the name is the code", "db_1.pbm;0041", true, "db_1.pbm", ';', std::nullopt},
    {"text of 39 characters", "a.pbm \"" + std::string(39, 'y') + "\"", true, "a.pbm", 0,
     std::string(39, 'y')},
    {"text of 40 characters ignored", "a.pbm \"" + TEXT_40 + "\"", true, "a.pbm", 0, std::nullopt},
    {"empty text ignored", "a.pbm \"\"", true, "a.pbm", 0, std::nullopt},
    {"text without closing quote ignored", "a.pbm \"abc", true, "a.pbm", 0, std::nullopt},
    {"CRLF line end", "db_1.pbm 0041\r", true, "db_1.pbm", 0x41, std::nullopt},
    {"CRLF after a character", "db_1.pbm A\r", true, "db_1.pbm", 'A', std::nullopt},
    {"name only", "db_1.pbm", true, "db_1.pbm", 0, std::nullopt},
    {"name and blanks only", "db_1.pbm  ", true, "db_1.pbm", 0, std::nullopt},
    {"UTF-8 character gives its first byte", "db_1.pbm \xd0\xaf", true, "db_1.pbm", 0xd0, std::nullopt},
    {"NUL byte ends the entry", std::string("db_1.pbm A\0B", 12), true, "db_1.pbm", 'A', std::nullopt},
    {"NUL byte inside the name", std::string("db_1\0.pbm 0041", 14), true, "db_1", 0, std::nullopt},
    {"name climbing out of the directory", "../x.pbm 0041", true, "../x.pbm", 0x41, std::nullopt},
    {"blank line", "", false, "", 0, std::nullopt},
    {"CR only", "\r", false, "", 0, std::nullopt},
    {"line starting with a blank", " db_1.pbm 0041", false, "", 0, std::nullopt},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Failures then show the row's name.
void PrintTo(const LineCase &c, std::ostream *out) { *out << c.name; }

class ListLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListLineTest, ParsesLine)
{
    const LineCase &c = GetParam();
    const std::optional<PatternLine> entry = parseListLine(c.line);
    ASSERT_EQ(entry.has_value(), c.entry);
    // At this point the row expected no entry and got none, so there is nothing to dereference.
    if (!entry) return;
    EXPECT_EQ(entry->fileName, c.fileName);
    EXPECT_EQ(entry->code, c.code);
    EXPECT_EQ(entry->text, c.text);
}

// googletest wants test names that are unique and made of letters, digits and underscores. "CRLF
// line end" becomes "CRLF_line_end", so two row names must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Lines, ListLineTest, ::testing::ValuesIn(LINE_CASES), [](const auto &info) {
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The file names of a list's entries, in list order.
std::vector<std::string> entryNames(const PatternListContents &contents)
{
    std::vector<std::string> names;
    for (const PatternLine &entry : contents.entries)
        names.push_back(entry.fileName);
    return names;
}

TEST(ListFile, LastLineWithoutLineFeedIsRead)
{
    const PatternListContents contents = parsePatternList("a.pbm 0041\nb.pbm B");
    EXPECT_EQ(entryNames(contents), (std::vector<std::string>{"a.pbm", "b.pbm"}));
    EXPECT_EQ(contents.entries[1].code, 'B');
    EXPECT_EQ(contents.overLongLines, 0);
}

TEST(ListFile, OverLongLineIsDroppedWholeAndItsNeighboursKept)
{
    // Its tail looks like an entry of its own; it must not be taken for one.
    const std::string longLine = std::string(280, 'x') + " tail.pbm 0041";
    // The long line has 280 + 14 = 294 characters. All of it is skipped up to its line feed, and
    // reading goes on with b.pbm.
    const PatternListContents contents = parsePatternList("a.pbm A\n" + longLine + "\nb.pbm B\n");
    EXPECT_EQ(entryNames(contents), (std::vector<std::string>{"a.pbm", "b.pbm"}));
    EXPECT_EQ(contents.overLongLines, 1);
}

TEST(ListFile, LineAtTheLimitIsKeptAlsoWithCrlf)
{
    // The name and its blank take six characters, so the line is exactly LIST_LINE_LIMIT long.
    const std::string atLimit = "a.pbm " + std::string(LIST_LINE_LIMIT - 6, 'A');
    // The carriage return does not count towards the limit, so the first line is kept. The added b
    // makes the second one character too long, and it is dropped.
    const PatternListContents contents = parsePatternList(atLimit + "\r\n" + "b" + atLimit + "\n");
    EXPECT_EQ(entryNames(contents), (std::vector<std::string>{"a.pbm"}));
    EXPECT_EQ(contents.entries[0].code, 0xaaaa); // the whole line was read: its A's are a hex code
    EXPECT_EQ(contents.overLongLines, 1);
}

// A whole list as the loader reads it: blank and CR-only lines name nothing, an over-long line
// is counted and dropped, each line form gives its code.
TEST(ListText, ParsesAWholeListAsTheLoaderReadsIt)
{
    // The first 255 characters end just before g.pbm, so a reader that cut the line there would
    // find a well-formed entry in the rest.
    const std::string overLong = "f.pbm " + std::string(249, 'x') + "g.pbm 0047";
    const std::string text = "a.pbm 0041\n\nb.pbm \"fi\"\r\n" + overLong + "\n\r\nc.pbm,0041\nd.pbm 041";
    const PatternListContents contents = parsePatternList(text);
    // The loop below indexes four entries, so a wrong count has to end the test here.
    ASSERT_EQ(contents.entries.size(), 4u);
    EXPECT_EQ(contents.overLongLines, 1);
    const char *names[] = {"a.pbm", "b.pbm", "c.pbm", "d.pbm"};
    const uint16_t codes[] = {0x41, 0, ',', '0'};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(contents.entries[i].fileName, names[i]);
        EXPECT_EQ(contents.entries[i].code, codes[i]);
    }
    EXPECT_EQ(contents.entries[1].text, "fi");
}

TEST(ListText, AnyBytesParseWithoutHarm)
{
    // Pseudo-random lists of bytes biased towards the separators; every entry has a name.
    uint32_t state = 12345;
    // The byte 0xff is negative where char is signed, and 'f', 'A' and '0' let hexadecimal codes
    // arise by chance. The braces add no terminator, so sizeof is the exact number of choices.
    const char alphabet[] = {' ', '\t', ',', ';', '"', '\n', '\r', '\0', '0', 'f', 'A', '\xff'};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = 0; i < 600; ++i) {
            // The fixed seed makes each run produce the same texts, so a failure can be repeated.
            // Unsigned arithmetic wraps by definition, and the next line takes the upper bits
            // because the low bits of such a generator repeat after short periods.
            state = state * 1103515245u + 12345u;
            text.push_back(alphabet[(state >> 16) % sizeof alphabet]);
        }
        for (const PatternLine &entry : parsePatternList(text).entries) {
            EXPECT_FALSE(entry.fileName.empty());
            // The length 6 is needed to make the NUL byte part of the searched set.
            EXPECT_EQ(entry.fileName.find_first_of(std::string(" \t,;\n\0", 6)), std::string::npos);
            if (entry.text) {
                EXPECT_LE(entry.text->size(), 39u);
            }
        }
    }
    EXPECT_TRUE(parsePatternList("").entries.empty());
}

// The expected line includes its line feed.
struct WrittenCase {
    uint16_t code;
    std::optional<std::string> text;
    const char *line;
};

TEST(ListFile, WrittenFormsReadBackAsWritten)
{
    // ASCII letters and digits are written as themselves, other codes as four lowercase
    // hexadecimal digits. A lone 5 reads back as the character, since a number needs at least four
    // digits. Where there is text, it is written in place of the code.
    const WrittenCase cases[] = {
        {'a', std::nullopt, "db_7.pbm a\n"},     {'Z', std::nullopt, "db_7.pbm Z\n"},
        {'5', std::nullopt, "db_7.pbm 5\n"},     {'?', std::nullopt, "db_7.pbm 003f\n"},
        {0xe9, std::nullopt, "db_7.pbm 00e9\n"}, {0x42f, std::nullopt, "db_7.pbm 042f\n"},
        {0xE001, "yu", "db_7.pbm \"yu\"\n"},
    };
    for (const WrittenCase &c : cases) {
        const std::string line = formatListLine("db_7.pbm", c.code, c.text);
        EXPECT_EQ(line, c.line);
        // The parser takes a line without its line feed, so the last character is cut off.
        const std::optional<PatternLine> back = parseListLine(line.substr(0, line.size() - 1));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->fileName, "db_7.pbm");
        // A line with text does not hold the code, so 0xE001 comes back as 0.
        EXPECT_EQ(back->code, c.text ? 0 : c.code) << line;
        EXPECT_EQ(back->text, c.text);
    }
}

} // namespace
