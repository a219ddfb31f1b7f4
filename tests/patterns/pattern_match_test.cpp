// patternDistance on identical, shifted, scaled and stretched glyphs, and matchPattern's
// decisions: the code and text of a close match, a weak candidate from a distant one.
#include "core/list.h"
#include "patterns/pattern_fixture.h"
#include "patterns/pattern_match.h"

#include <gtest/gtest.h>

namespace {

int32_t distance(const PageGlyph &pattern, const PageGlyph &glyph)
{
    return patternDistance(&pattern.page.image, &pattern.glyph, &glyph.page.image, &glyph.glyph,
                           TEST_THRESHOLD);
}

// A loaded-style pattern entry for the picture (the job's pattern list owns the record).
Glyph *addPattern(OcrJob &job, const PageGlyph &picture, uint16_t code, std::optional<std::string> text = {})
{
    Glyph *entry = newGlyph();
    *entry = picture.glyph;
    entry->lineIndex = -1;
    entry->code = code;
    entry->attachedText = std::move(text);
    listAppend(&job.patterns, entry);
    return entry;
}

TEST(PatternDistance, IdenticalGlyphsAreZeroApart)
{
    JobScope scope;
    const PageGlyph a(letterShape());
    const PageGlyph b(letterShape(), 7); // the same glyph elsewhere on its page
    EXPECT_EQ(distance(a, a), 0);
    EXPECT_EQ(distance(a, b), 0);
}

TEST(PatternDistance, ShiftedGlyphIsNoMatch)
{
    JobScope scope;
    const PageGlyph pattern(letterShape());
    std::vector<std::string> shifted;
    for (const std::string &row : letterShape())
        shifted.push_back(".." + row.substr(0, row.size() - 2));
    const PageGlyph glyph(shifted);
    EXPECT_GE(distance(pattern, glyph), MATCH_DISTANCE_LIMIT);
}

TEST(PatternDistance, ScaledGlyphOfTheSameShapeIsClose)
{
    JobScope scope;
    const PageGlyph big(enlarged(letterShape(), 2, 2));
    const PageGlyph small(letterShape());
    EXPECT_LT(distance(big, small), MATCH_DISTANCE_LIMIT);
    EXPECT_LT(distance(small, big), MATCH_DISTANCE_LIMIT);
}

TEST(PatternDistance, StretchedGlyphAddsTheAspectDifference)
{
    JobScope scope;
    // 8 x 16 against 16 x 16: every sample agrees; 10 |16*8 - 16*16| / (16*16) = 5.
    const PageGlyph pattern(enlarged(letterShape(), 1, 1));
    const PageGlyph stretched(enlarged(letterShape(), 2, 1));
    EXPECT_EQ(distance(pattern, stretched), 5);
}

TEST(PatternDistance, DescenderOnThePatternOnly)
{
    JobScope scope;
    PageGlyph pattern(solidBlock(6, 12));
    PageGlyph glyph(solidBlock(6, 12));
    EXPECT_EQ(distance(pattern, glyph), 0);
    // Reference rows with the pattern reaching well below the middle of its descender zone and
    // the glyph ending on its baseline.
    for (Glyph *g : {&pattern.glyph, &glyph.glyph}) {
        g->ascenderY = 0;
        g->xHeightY = 3;
        g->baselineY = 10;
        g->descenderY = 14;
    }
    glyph.glyph.baselineY = 15;
    glyph.glyph.descenderY = 19;
    // 72 equal samples (16 each) against the 128 of the descender: 12800 / 1280.
    EXPECT_EQ(distance(pattern, glyph), 10);
}

TEST(PatternDistance, EmptyGlyphBoxIsAsFarAsCanBe)
{
    JobScope scope;
    const PageGlyph pattern(letterShape());
    PageGlyph glyph(letterShape());
    glyph.glyph.bottom = glyph.glyph.top - 1;
    EXPECT_EQ(distance(pattern, glyph), 100);
}

TEST(MatchPattern, ExactMatchGivesTheCodeAndTheFirstExactPatternWins)
{
    JobScope scope;
    const PageGlyph picture(letterShape());
    addPattern(scope.job, picture, 'P');
    addPattern(scope.job, picture, 'R');
    PageGlyph glyph(letterShape(), 5);
    EXPECT_EQ(matchPattern(&glyph.glyph), 'P');
    ASSERT_EQ(glyph.glyph.candidateCount, 1);
    EXPECT_EQ(glyph.glyph.candidateCodes[0], 'P');
    EXPECT_EQ(glyph.glyph.candidateWeights[0], 100);
    EXPECT_EQ(glyph.glyph.code, 'P');
}

TEST(MatchPattern, DistanceFiveMatchesAndSixOnlyAddsACandidate)
{
    JobScope scope;
    const PageGlyph picture(solidBlock(8, 16));
    addPattern(scope.job, picture, 'I');
    // Solid blocks agree in every sample; only the aspect term 10 |8 - w| / 16 remains.
    PageGlyph five(solidBlock(16, 16));
    PageGlyph six(solidBlock(18, 16));
    ASSERT_EQ(distance(picture, five), 5);
    ASSERT_EQ(distance(picture, six), 6);
    EXPECT_EQ(matchPattern(&five.glyph), 'I');
    EXPECT_EQ(five.glyph.candidateWeights[0], 95);
    EXPECT_EQ(matchPattern(&six.glyph), UNKNOWN_CODE);
    ASSERT_EQ(six.glyph.candidateCount, 1);
    EXPECT_EQ(six.glyph.candidateCodes[0], 'I');
    EXPECT_EQ(six.glyph.candidateWeights[0], 94);
}

TEST(MatchPattern, TextPatternAttachesItsTextWithoutCandidate)
{
    JobScope scope;
    const PageGlyph picture(letterShape());
    addPattern(scope.job, picture, 0, "fi");
    PageGlyph glyph(letterShape());
    glyph.glyph.attachedText = "old";
    EXPECT_EQ(matchPattern(&glyph.glyph), 0);
    EXPECT_EQ(glyph.glyph.attachedText, "fi");
    EXPECT_EQ(glyph.glyph.candidateCount, 0);
    EXPECT_EQ(glyph.glyph.code, UNKNOWN_CODE);
}

TEST(MatchPattern, WithoutPatternsAndLearningTheGlyphStaysUnknown)
{
    JobScope scope;
    PageGlyph glyph(letterShape());
    EXPECT_EQ(matchPattern(&glyph.glyph), UNKNOWN_CODE);
    EXPECT_EQ(glyph.glyph.candidateCount, 0);
}

} // namespace
