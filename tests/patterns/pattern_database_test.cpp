// Loading a database directory (all line forms, damaged lines, unreadable and empty images, a
// long directory path) and storing patterns into it.
#include "core/list.h"
#include "imageio/temp_dir.h"
#include "patterns/pattern_database.h"
#include "patterns/pattern_fixture.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// A plain-text bitmap file of the rows ('#' black).
std::string bitmapFile(const std::vector<std::string> &rows)
{
    // The width comes from the first row, so all rows must have the same length. SMALL gives the
    // header "3 4", and no rows at all give "0 0".
    std::string text =
        "P1\n" + std::to_string(rows.empty() ? 0 : rows[0].size()) + " " + std::to_string(rows.size()) + "\n";
    for (const std::string &row : rows) {
        for (char c : row)
            text += c == '#' ? "1 " : "0 ";
        text += "\n";
    }
    return text;
}

const std::vector<std::string> SMALL = {"##.", "#.#", "##.", "#.."};

// Holds copies of the two fields that differ between the line forms, so that they can be compared
// without walking the list again.
struct Loaded {
    uint16_t code;
    std::optional<std::string> text;
};

std::vector<Loaded> loadedEntries(OcrJob &job)
{
    // Entries keep the order of the job's list, which lets a test compare them by index with the
    // lines it wrote.
    std::vector<Loaded> entries;
    forEachElement<Glyph>(&job.patterns, [&](Glyph *g) { entries.push_back({g->code, g->attachedText}); });
    return entries;
}

TEST(LoadPatternDatabase, MissingListMeansNoPatterns)
{
    JobScope scope;
    TempDir dir;
    const std::string prefix = dir.pathOf("");
    scope.job.databasePath = prefix.c_str();
    // A missing list gives 1, whereas a list that was read gives 0 even if none of its entries
    // could be used.
    EXPECT_EQ(loadPatternDatabase(), 1);
    EXPECT_EQ(listCount(&scope.job.patterns), 0);
}

TEST(LoadPatternDatabase, ReadsEveryFormAndSkipsDamagedEntries)
{
    JobScope scope;
    TempDir dir;
    // Both f.pbm and g.pbm exist on purpose. If the over-long line were accepted, or its tail
    // taken as an entry, the image would load and the extra entry would show; a missing image
    // would hide the mistake.
    for (const char *name :
         {"a.pbm", "b.pbm", "c.pbm", "d.pbm", "f.pbm", "g.pbm", "h.pbm", "i.pbm", "j.pbm", "k.pbm"})
        dir.write(name, bitmapFile(SMALL));
    // The header is well formed but the width is 0, so there are no pixels to match against.
    dir.write("zero.pbm", "P1\n0 5\n");
    // A line of 300 bytes: cut after 255, it would leave "g.pbm 0047 ..." as an entry of its own.
    const std::string overLong = "f.pbm " + std::string(249, 'x') + "g.pbm 0047 " + std::string(34, 'y');
    // Four of these lines leave no entry: the blank one, the over-long one, the one whose image is
    // missing and the one whose image is empty. The last line has no line feed and must still be
    // read.
    dir.write("db.lst", "a.pbm 0041\n"
                        "b.pbm B\n"
                        "c.pbm \"fi\"\n"
                        "\n"
                        "d.pbm 00e9\r\n"
                            + overLong
                            + "\n"
                              "missing.pbm 004d\n"
                              "zero.pbm 005a\n"
                              "h.pbm ffffffffff\n"
                              "i.pbm 041\n"
                              "j.pbm,0041\n"
                              "k.pbm K");
    const std::string prefix = dir.pathOf("");
    scope.job.databasePath = prefix.c_str();
    ASSERT_EQ(loadPatternDatabase(), 0);
    const std::vector<Loaded> entries = loadedEntries(scope.job);
    // In list order: ffffffffff keeps its low 16 bits, 0xffff; 041 has only three digits and
    // counts as the character '0'; the comma right after j.pbm is itself the code. The 0 belongs
    // to c.pbm, which carries text instead.
    const std::vector<uint16_t> codes = {0x41, 'B', 0, 0xe9, 0xffff, '0', ',', 'K'};
    // Stops here on a mismatch, as the loop below indexes both vectors with the same counter.
    ASSERT_EQ(entries.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(entries[i].code, codes[i]) << "entry " << i;
        EXPECT_EQ(entries[i].text, i == 2 ? std::optional<std::string>("fi") : std::nullopt) << "entry " << i;
    }
    // A loaded entry spans its own image and lies on no line.
    const auto *first = static_cast<const Glyph *>(scope.job.patterns.first->data);
    // The box edges are inclusive, so an image 3 wide and 4 high spans 0 to 2 across and 0 to 3
    // down.
    EXPECT_EQ(first->left, 0);
    EXPECT_EQ(first->right, 2);
    EXPECT_EQ(first->top, 0);
    EXPECT_EQ(first->bottom, 3);
    EXPECT_EQ(first->lineIndex, -1);
    EXPECT_EQ(first->fallbackCode, '_');
    EXPECT_EQ(first->image->width, 3);
}

TEST(LoadPatternDatabase, UnreadableImageWarnsOnlyWhenVerbose)
{
    for (int32_t verbosity : {0, 1}) {
        // Job and directory are new in each round, so nothing from the silent run can reach the
        // verbose one.
        JobScope scope;
        TempDir dir;
        dir.write("db.lst", "missing.pbm A\n");
        const std::string prefix = dir.pathOf("");
        scope.job.databasePath = prefix.c_str();
        scope.job.verbosity = verbosity;
        testing::internal::CaptureStderr();
        // An unreadable image costs only its own entry; the load as a whole still succeeds.
        EXPECT_EQ(loadPatternDatabase(), 0);
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(listCount(&scope.job.patterns), 0);
        if (verbosity == 0) {
            EXPECT_EQ(warnings, "");
        } else {
            EXPECT_NE(warnings.find("missing.pbm"), std::string::npos) << warnings;
        }
    }
}

TEST(LoadPatternDatabase, NamesAreFilesBesideOrAboveTheDirectory)
{
    // A list is the user's own: a name climbing out of the directory is read as it is, and a
    // name "-" is a file (not standard input) even when the directory prefix is empty.
    JobScope scope;
    TempDir dir;
    std::filesystem::create_directory(dir.pathOf("db"));
    dir.write("up.pbm", bitmapFile(SMALL));
    // The name is joined to the directory prefix, so ../up.pbm in db/ leads to the up.pbm written
    // one level higher.
    dir.write("db/db.lst", "../up.pbm U\n");
    const std::string prefix = dir.pathOf("db/");
    scope.job.databasePath = prefix.c_str();
    ASSERT_EQ(loadPatternDatabase(), 0);
    ASSERT_EQ(listCount(&scope.job.patterns), 1);
    EXPECT_EQ(static_cast<const Glyph *>(scope.job.patterns.first->data)->code, 'U');

    // This second job becomes current while the first still exists. The scopes nest: dash is
    // destroyed first and makes the first job current again.
    JobScope dash;
    // The working directory belongs to the whole process. It is restored right after the load and
    // before the next assertion, because a failed ASSERT returns from the test and would leave
    // later tests in the temporary directory.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.pathOf(""));
    dir.write("-", bitmapFile(SMALL));
    dir.write("db.lst", "- D\n");
    dash.job.databasePath = "";
    const int32_t loaded = loadPatternDatabase();
    std::filesystem::current_path(saved);
    ASSERT_EQ(loaded, 0);
    ASSERT_EQ(listCount(&dash.job.patterns), 1);
    // The height of 4 shows that the pixels came from the file named "-".
    EXPECT_EQ(static_cast<const Glyph *>(dash.job.patterns.first->data)->image->height, 4);
}

TEST(LoadPatternDatabase, LongDirectoryPathIsUsedWhole)
{
    JobScope scope;
    TempDir dir;
    std::filesystem::path deep = dir.pathOf("");
    // Six names of 50 letters with their separators add 306 characters to the path. The length is
    // spread over nested directories because file systems limit the length of a single name.
    for (int i = 0; i < 6; ++i)
        deep /= std::string(50, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    const std::string prefix = deep.string() + "/";
    ASSERT_GT(prefix.size(), 300u);
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the load.
        std::ofstream(prefix + "db.lst") << "a.pbm A\n";
        std::ofstream(prefix + "a.pbm") << bitmapFile(SMALL);
    }
    scope.job.databasePath = prefix.c_str();
    EXPECT_EQ(loadPatternDatabase(), 0);
    EXPECT_EQ(listCount(&scope.job.patterns), 1);
}

TEST(StorePattern, TwoStoresInOneSecondGiveTwoImagesAndTwoLines)
{
    PageGlyph a(letterShape());
    PageGlyph b(solidBlock(5, 9));
    // One letter and one punctuation mark, so that both written forms of a code appear in the
    // list.
    a.glyph.code = 'a';
    b.glyph.code = '?';
    JobScope scope;
    TempDir dir;
    const std::string prefix = dir.pathOf("");
    scope.job.databasePath = prefix.c_str();
    // Images already stored this second and the next two must stay as they are.
    const long now = static_cast<long>(std::time(nullptr));
    std::set<std::string> taken;
    // Three names are taken so that the test still holds if the clock ticks during the stores. If
    // now is 1000, these are db_1000.pbm to db_1002.pbm.
    for (long t = now; t < now + 3; ++t)
        taken.insert(std::filesystem::path(dir.write("db_" + std::to_string(t) + ".pbm", "keep")).filename());
    ASSERT_EQ(storePattern(&a.glyph), 0);
    ASSERT_EQ(storePattern(&b.glyph), 0);
    const std::string list = readFileBytes(dir.pathOf("db.lst"));
    const size_t firstEnd = list.find('\n');
    const std::string nameA = list.substr(0, list.find(' '));
    // The second name runs from just after the first line feed to the next blank. In "x a\ny
    // 003f\n" the line feed is at 3 and the blank at 5, so the length is 5 - 3 - 1 = 1.
    const std::string nameB = list.substr(firstEnd + 1, list.find(' ', firstEnd) - firstEnd - 1);
    EXPECT_NE(nameA, nameB);
    // A letter is written as itself, while '?' becomes its code in four hexadecimal digits, 003f.
    EXPECT_EQ(list, nameA + " a\n" + nameB + " 003f\n");
    for (const std::string &name : taken) {
        EXPECT_NE(name, nameA);
        EXPECT_NE(name, nameB);
        // The old content shows that a stored image was not overwritten.
        EXPECT_EQ(readFileBytes(dir.pathOf(name)), "keep");
    }
    // Both images are there and load back with their codes and sizes.
    JobScope reload;
    reload.job.databasePath = prefix.c_str();
    ASSERT_EQ(loadPatternDatabase(), 0);
    ASSERT_EQ(listCount(&reload.job.patterns), 2);
    const auto *first = static_cast<const Glyph *>(reload.job.patterns.first->data);
    const auto *second = static_cast<const Glyph *>(reload.job.patterns.last->data);
    EXPECT_EQ(first->code, 'a');
    // The width of 8 is that of the letter shape and the height of 9 below is that of the block,
    // so each line leads to its own image.
    EXPECT_EQ(first->image->width, 8);
    EXPECT_EQ(second->code, '?');
    EXPECT_EQ(second->image->height, 9);
}

TEST(StorePattern, FailuresReturnTheirStatus)
{
    PageGlyph glyph(letterShape());
    JobScope scope;
    TempDir dir;
    const std::string missing = dir.pathOf("no-such-directory/");
    scope.job.databasePath = missing.c_str();
    // The image cannot be created in a directory that does not exist, which is reported as 1; the
    // unusable box below gives -1 instead.
    EXPECT_EQ(storePattern(&glyph.glyph), 1);
    const std::string prefix = dir.pathOf("");
    scope.job.databasePath = prefix.c_str();
    glyph.glyph.right = glyph.glyph.left - 2; // a box of width -1
    EXPECT_EQ(storePattern(&glyph.glyph), -1);
    // A refused glyph must leave no line behind, or the list would name an image that was never
    // stored.
    EXPECT_EQ(readFileBytes(dir.pathOf("db.lst")), "");
}

} // namespace
