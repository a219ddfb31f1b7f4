// The learning dialogue: what each answer names, the end of the input, over-long answers, and a
// learned glyph serving as a pattern for the rest of the page.
#include "core/list.h"
#include "imageio/temp_dir.h"
#include "patterns/learning.h"
#include "patterns/pattern_fixture.h"
#include "patterns/pattern_match.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the learning dialogue on scripted answers read from a stream, with no terminal involved. A
// typical test draws a glyph on a small page, makes a fresh job current and supplies the answer
// text. It then checks the returned code, the glyph's own fields, the job's pattern list and the
// input left unread. The glyph, the current job and the stream are shared state, so their order of
// construction matters: a learned glyph is linked into the job by pointer and must outlive it. The
// classification of a single answer line is checked first, from a table and without a job.
constexpr int32_t MODE_PATTERNS_AND_LEARNING = 0x02 | 0x80;

// The code is compared only in rows of kind Code and the text only in rows of kind Text; in other
// rows they are fillers.
struct AnswerCase {
    std::string line;
    AnswerKind kind;
    uint16_t code;
    std::string text;
};

TEST(ClassifyAnswer, NamesWhatEachAnswerStandsFor)
{
    // One byte stands for itself and must not be sign-extended, or 0xe9 would become 0xffe9. Of
    // eight hexadecimal digits the low 16 bits count, so 12345678 gives 0x5678. Four characters
    // are read up to the first that is no hexadecimal digit, so 12zz gives 0x12 and zzzz gives 0,
    // while the five characters 123zz are refused.
    const AnswerCase cases[] = {
        {"", AnswerKind::Nothing, 0, ""},       {"a", AnswerKind::Code, 'a', ""},
        {"\"", AnswerKind::Code, '"', ""},      {"\xe9", AnswerKind::Code, 0xe9, ""},
        {"0041", AnswerKind::Code, 0x41, ""},   {"042F", AnswerKind::Code, 0x42f, ""},
        {"12zz", AnswerKind::Code, 0x12, ""},   {"zzzz", AnswerKind::Code, 0, ""},
        {"00e9x", AnswerKind::Code, 0xe9, ""},  {"12345678", AnswerKind::Code, 0x5678, ""},
        {"123zz", AnswerKind::Unusable, 0, ""}, {"123456789", AnswerKind::Unusable, 0, ""},
        {"ab", AnswerKind::Unusable, 0, ""},    {"abc", AnswerKind::Unusable, 0, ""},
        {"\"fi\"", AnswerKind::Text, 0, "fi"},  {"\"0041\"", AnswerKind::Text, 0, "0041"},
        {"\"\"", AnswerKind::Text, 0, ""},      {"\"a\"b\"", AnswerKind::Unusable, 0, ""},
    };
    for (const AnswerCase &c : cases) {
        const Answer answer = classifyAnswer(c.line);
        EXPECT_EQ(answer.kind, c.kind) << c.line;
        if (c.kind == AnswerKind::Code) {
            EXPECT_EQ(answer.code, c.code) << c.line;
        }
        if (c.kind == AnswerKind::Text) {
            EXPECT_EQ(answer.text, c.text) << c.line;
        }
    }
}

// A stream over fixed answer text (the rest is left for inspection).
class Answers {
  public:
    explicit Answers(std::string text) : text_(std::move(text))
    {
        // fmemopen may refuse a buffer of size zero, so empty text uses /dev/null, which reports
        // the end of input at the first read. Otherwise the stream reads straight from text_,
        // which must therefore stay unchanged while the stream is open.
        file_ = text_.empty() ? std::fopen("/dev/null", "r") : fmemopen(text_.data(), text_.size(), "r");
    }

    ~Answers() { std::fclose(file_); }

    // A copy would close the same stream a second time.
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;

    std::FILE *get() const { return file_; }

    // Reading uses the text up: a second call returns an empty string.
    std::string rest() const
    {
        std::string left;
        // c is an int so that a byte 0xff stays distinct from EOF.
        for (int c; (c = std::getc(file_)) != EOF;)
            left.push_back(static_cast<char>(c));
        return left;
    }

  private:
    std::string text_;
    std::FILE *file_;
};

TEST(LearnGlyph, ClosedInputLearnsNothing)
{
    PageGlyph glyph(letterShape());
    JobScope scope; // after the glyph: a job unlinks its learned patterns when it ends
    Answers answers("");
    EXPECT_EQ(learnGlyph(&glyph.glyph, answers.get()), UNKNOWN_CODE);
    EXPECT_EQ(listCount(&scope.job.patterns), 0);
    EXPECT_EQ(glyph.glyph.code, UNKNOWN_CODE);
}

TEST(LearnGlyph, EmptyAnswerSkipsTheGlyphWithoutTheStoreQuestion)
{
    PageGlyph glyph(letterShape());
    JobScope scope;
    // The lines after the empty one would be a valid answer and a store reply, so finding them
    // unread shows that no further question was asked.
    Answers answers("\nP\n1\n");
    EXPECT_EQ(learnGlyph(&glyph.glyph, answers.get()), UNKNOWN_CODE);
    EXPECT_EQ(listCount(&scope.job.patterns), 0);
    EXPECT_EQ(answers.rest(), "P\n1\n");
}

TEST(LearnGlyph, TailOfAnOverLongAnswerIsNeverTakenAsACode)
{
    PageGlyph glyph(letterShape());
    JobScope scope;
    // The 39 characters that fit are followed by what would read as a code.
    Answers answers(std::string(39, 'x') + "0041\n\n");
    // The question is asked again and the empty second line skips the glyph. Had the tail been
    // taken as an answer, the input would have offered the code 0x41.
    EXPECT_EQ(learnGlyph(&glyph.glyph, answers.get()), UNKNOWN_CODE);
    EXPECT_EQ(listCount(&scope.job.patterns), 0);
    EXPECT_EQ(answers.rest(), "");
}

TEST(LearnGlyph, UnusableAnswersAreAskedAgain)
{
    PageGlyph glyph(letterShape());
    JobScope scope;
    glyph.glyph.candidateCount = 1;
    // Three refused answers come first: one too long, one of three characters, one with a quote
    // inside its quotes. Then 0050 gives 'P' (0x50) and 1 answers the store question.
    Answers answers(std::string(60, 'y') + "\nabc\n\"a\"b\"\n0050\n1\nrest\n");
    EXPECT_EQ(learnGlyph(&glyph.glyph, answers.get()), 'P');
    EXPECT_EQ(glyph.glyph.code, 'P');
    EXPECT_EQ(glyph.glyph.candidateCount, 0);
    ASSERT_EQ(listCount(&scope.job.patterns), 1);
    // The list holds the page's glyph itself, not a copy.
    EXPECT_EQ(scope.job.patterns.first->data, &glyph.glyph);
    EXPECT_EQ(answers.rest(), "rest\n");
}

TEST(LearnGlyph, EndOfInputAtTheStoreQuestionMeansNo)
{
    PageGlyph glyph(letterShape());
    JobScope scope;
    Answers answers("P\n");
    learnGlyph(&glyph.glyph, answers.get());
    EXPECT_EQ(listCount(&scope.job.patterns), 0);
    // The code is not left on the glyph when the store question gets no reply, although P alone
    // was a usable answer.
    EXPECT_EQ(glyph.glyph.code, UNKNOWN_CODE);
}

TEST(LearnGlyph, QuotedTextIsPrintedForTheGlyph)
{
    PageGlyph glyph(letterShape());
    JobScope scope;
    Answers answers("\"fi\"\n1\n");
    EXPECT_EQ(learnGlyph(&glyph.glyph, answers.get()), PICTURE_CODE);
    EXPECT_EQ(glyph.glyph.code, PICTURE_CODE);
    EXPECT_EQ(glyph.glyph.attachedText, "fi");
    EXPECT_EQ(listCount(&scope.job.patterns), 1);
}

TEST(LearnGlyph, StoredGlyphWritesImageAndLine)
{
    TempDir dir;
    const std::string prefix = dir.pathOf("");
    PageGlyph glyph(letterShape());
    JobScope scope;
    scope.job.databasePath = prefix.c_str();
    Answers answers("P\n2\n");
    EXPECT_EQ(learnGlyph(&glyph.glyph, answers.get()), 'P');
    const std::string list = readFileBytes(dir.pathOf("db.lst"));
    ASSERT_EQ(list.rfind("db_", 0), 0u) << list;
    // The name is made up when the glyph is stored, so the test takes it from the list line.
    const std::string name = list.substr(0, list.find(' '));
    EXPECT_EQ(list, name + " P\n");
    // The header takes eight bytes; the ninth is the top row of the shape, "######..", packed with
    // the leftmost pixel in the highest bit: 11111100 is 0xfc. The page margin is not part of the
    // image.
    EXPECT_EQ(readFileBytes(dir.pathOf(name)).substr(0, 9), "P4\n8 16\n\xfc");
}

TEST(LearnGlyph, LearnedGlyphIsAPatternForTheRestOfThePage)
{
    PageGlyph first(letterShape());
    // The wider margin puts the same shape elsewhere on its page, so the match cannot depend on
    // equal coordinates.
    PageGlyph second(letterShape(), 6);
    JobScope scope;
    scope.job.modeFlags = MODE_PATTERNS_AND_LEARNING;
    Answers answers("P\n1\n");
    EXPECT_EQ(matchPatternWithAnswers(&first.glyph, answers.get()), 'P');
    // The second glyph matches the first; the dialogue is not asked (its input is used up).
    EXPECT_EQ(matchPatternWithAnswers(&second.glyph, answers.get()), 'P');
    EXPECT_EQ(second.glyph.code, 'P');
    EXPECT_EQ(second.glyph.candidateWeights[0], 100);
    EXPECT_EQ(listCount(&scope.job.patterns), 1);
}

TEST(LearnGlyph, JobReleasesLoadedEntriesAndOnlyUnlinksLearnedGlyphs)
{
    // A learned glyph is in both lists; releasing it from both would free it twice (the
    // sanitizer builds and the allocator's own check report that). The loaded entry is the
    // pattern list's own and is released with it.
    PageGlyph picture(letterShape());
    {
        JobScope scope;
        Glyph *loaded = newGlyph();
        *loaded = picture.glyph;
        loaded->lineIndex = -1;
        loaded->code = 'R';
        listAppend(&scope.job.patterns, loaded);
        Glyph *onPage = newGlyph();
        *onPage = picture.glyph;
        listAppend(&scope.job.glyphs, onPage);
        Answers answers("P\n1\n");
        ASSERT_EQ(learnGlyph(onPage, answers.get()), 'P');
        ASSERT_EQ(listCount(&scope.job.patterns), 2);
        // The learned glyph is appended behind the loaded entry.
        EXPECT_EQ(scope.job.patterns.last->data, onPage);
    }
    // The real check is the end of the block above, where the job is destroyed with both entries
    // still linked.
    SUCCEED();
}

} // namespace
