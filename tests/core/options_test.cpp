// Option parsing of the engine's argument vector.
#include "core/engine_error.h"
#include "core/options.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs parseOptions on short argument vectors and compares what it leaves in the job. The table
// cases go through parse, which supplies the leading program-name slot and a fresh job for each
// call, so no value carries over between cases. Help requests arrive as an EngineError, not as a
// result. The tests that need an opener or other job fields call parseOptions directly and must
// pass the matching argument count.
struct Parsed {
    int32_t outputFormat, modeFlags, threshold;
    std::string inputName;
};

Parsed parse(std::vector<const char *> args)
{
    // The parser skips slot 0 as the program name; without this entry the first real argument
    // would be lost.
    args.insert(args.begin(), "");
    OcrJob job;
    parseOptions(&job, static_cast<int>(args.size()), args.data(), nullptr);
    return {job.outputFormat, job.modeFlags, job.threshold, job.inputName};
}

TEST(Options, Table)
{
    // Repeated -m values combine (2 and 64 give 66), while a later input name replaces an earlier
    // one. -c and -v take their values with them, so "####" and "0" do not become the input name.
    struct Case {
        std::vector<const char *> args;
        int32_t format, mode, threshold;
        const char *input;
    } cases[] = {
        {{"-f", "XML"}, 3, 0, 0, "-"},
        {{"-f", "xml"}, 0, 0, 0, "-"}, // unknown name consumed, ignored
        {{"-m", "2", "-m", "64"}, 0, 66, 0, "-"},
        {{"-q", "page.pnm"}, 0, 0, 0, "page.pnm"}, // unknown letter consumes nothing
        {{"-lxyz", "200"}, 0, 0, 200, "-"},        // only the second character counts
        {{"x.pnm", "-l"}, 0, 0, 0, "x.pnm"},       // trailing -l: empty value, 0
        {{"-i", "first.pnm", "second.pnm"}, 0, 0, 0, "second.pnm"},
        {{"a.pnm", "-"}, 0, 0, 0, "-"},
        {{"-f", "UTF8", "-c", "####", "-v", "0", "p.pnm"}, 5, 0, 0, "p.pnm"},
    };

    for (const Case &c : cases) {
        Parsed p = parse(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(p.outputFormat, c.format);
        EXPECT_EQ(p.modeFlags, c.mode);
        EXPECT_EQ(p.threshold, c.threshold);
        EXPECT_EQ(p.inputName, c.input);
    }
}

TEST(Options, HelpRequests)
{
    for (std::vector<const char *> args :
         {std::vector<const char *>{"--help"}, {"-h"}, {"page.pnm", "--help"}}) {
        try {
            parse(args);
            // Reached only when parse returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no help request for " << args[0];
        } catch (const EngineError &e) {
            EXPECT_EQ(e.failure(), EngineFailure::HelpRequested);
        }
    }
    // A count of 1, the program name alone, must also throw.
    OcrJob job;
    const char *only[] = {"nvocr"};
    EXPECT_THROW(parseOptions(&job, 1, only, nullptr), EngineError);
}

// 99999999999 fits a 64-bit long, so strtol's own range limit is not enough there: the result has
// to be clamped to 32 bits as well.
TEST(Options, IntegersFollowStrtolAndClamp)
{
    struct Case {
        const char *text;
        int32_t value;
    } cases[] = {{"  12", 12},
                 {"+5", 5},
                 {"-7", -7},
                 {"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN}};

    for (const Case &c : cases)
        EXPECT_EQ(parseOptionInteger(c.text), c.value) << c.text;
}

TEST(Options, ProgressOptionCallsTheOpener)
{
    static std::vector<std::string> opened;
    opened.clear();
    OcrJob job;
    const char *args[] = {"", "-x", "a.log", "-x", "-", "p.pnm"};
    // The opener gets each -x value in order, "-" included.
    parseOptions(&job, 6, args, [](const char *name) {
        opened.emplace_back(name);
        return 0;
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"a.log", "-"}));
}

TEST(Options, DatabasePathAndVerbosity)
{
    OcrJob job;
    const char *args[] = {"", "-v", "0", "-p", "fonts/db/", "-v", "1", "p.pnm"};
    parseOptions(&job, 8, args, nullptr);
    EXPECT_STREQ(job.databasePath, "fonts/db/");
    EXPECT_EQ(job.verbosity, 1); // the last -v wins, so a caller's -v overrides a fixed -v 0
}

} // namespace
