// The word-gap statistics: the gap estimate from known gaps, the pitch samples and the
// fixed-pitch decision, and the process-wide values surviving pages without samples.
#include "layout/spacing.h"
#include "split_merge_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A value no measurement below produces, to see whether an estimate was left alone.
constexpr int32_t UNTOUCHED = 99;

class MeasureSpacing : public LayoutJobTest {
  protected:
    void SetUp() override
    {
        LayoutJobTest::SetUp();
        job.averageWidth = 10;
        job.averageHeight = 10;
        setGapSpaceEstimate(UNTOUCHED);
        setPitchSpaceEstimate(UNTOUCHED);
        setFixedPitch(UNTOUCHED);
    }

    void TearDown() override
    {
        resetSpacingEstimates();
        LayoutJobTest::TearDown();
    }

    // Glyphs whose doubled centre columns (left + right) step by the given distances.
    void addCentres(const std::vector<int32_t> &steps)
    {
        int32_t c = 0;
        addGlyph({0, 0, 0, 9});
        for (int32_t d : steps) {
            c += d;
            addGlyph({c / 2, c - c / 2, 0, 9});
        }
    }
};

TEST_F(MeasureSpacing, GapEstimateWeightsTheGapsBySize)
{
    // Gaps left - prev.right + 1 of 4 and 6: S1 = 10, S2 = 52, (5 + 52 + 1)/10 + 1 = 6.
    addGlyph({0, 9, 0, 9});
    addGlyph({12, 21, 0, 9});
    addGlyph({26, 35, 0, 9});

    measureSpacing();

    EXPECT_EQ(gapSpaceEstimate(), 6);
    // Centre steps 24 and 28: the 20th percentile is 24, 4/24 < 22 %; pitch 24/2.
    EXPECT_EQ(fixedPitch(), 1);
    EXPECT_EQ(pitchSpaceEstimate(), 12);
}

struct GapCase {
    const char *name;
    BoxSpec second; // after a glyph at 0..9 x 0..9
    int32_t estimate;
};

class GapSamples : public MeasureSpacing, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapSamples, OnlyNarrowGapsBetweenLevelBottomsCount)
{
    addGlyph({0, 9, 0, 9});
    addGlyph(GetParam().second);

    measureSpacing();

    EXPECT_EQ(gapSpaceEstimate(), GetParam().estimate);
}

// avgW 10: a gap counts while 2f < 30; avgH 10: while prev.bottom - bottom < 5.
INSTANTIATE_TEST_SUITE_P(Cases, GapSamples,
                         ::testing::Values(GapCase{"gap_14", {22, 31, 0, 9}, (7 + 196 + 1) / 14 + 1},
                                           GapCase{"gap_15_too_wide", {23, 32, 0, 9}, UNTOUCHED},
                                           GapCase{"bottom_4_higher", {12, 21, 0, 5}, (2 + 16 + 1) / 4 + 1},
                                           GapCase{"bottom_5_higher", {12, 21, 0, 4}, UNTOUCHED},
                                           GapCase{"bottom_lower", {12, 21, 0, 30}, (2 + 16 + 1) / 4 + 1},
                                           GapCase{"overlap_counts_as_0", {5, 14, 0, 9}, UNTOUCHED}),
                         [](const auto &info) { return std::string(info.param.name); });

struct PitchCase {
    const char *name;
    std::vector<int32_t> steps;
    int32_t fixed;
    int32_t pitch;
};

class PitchSamples : public MeasureSpacing, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchSamples, PercentilesDecideFixedPitch)
{
    addCentres(GetParam().steps);

    measureSpacing();

    EXPECT_EQ(fixedPitch(), GetParam().fixed);
    EXPECT_EQ(pitchSpaceEstimate(), GetParam().pitch);
}

// Ten samples, given unsorted: sorted, the 20th percentile is sample 2, the 70th sample 7,
// the pitch sample 4 (100, halved).
INSTANTIATE_TEST_SUITE_P(
    Cases, PitchSamples,
    ::testing::Values(PitchCase{"spread_21_percent", {116, 100, 140, 90, 121, 100, 94, 130, 110, 100}, 1, 50},
                      PitchCase{"spread_22_percent", {116, 100, 140, 90, 122, 100, 94, 130, 110, 100}, 0, 50},
                      PitchCase{"step_5_is_a_sample", {5}, 1, 2},
                      PitchCase{"step_149_is_a_sample", {149}, 1, 74},
                      PitchCase{"step_4_is_none", {4}, UNTOUCHED, UNTOUCHED},
                      PitchCase{"step_150_is_none", {150}, UNTOUCHED, UNTOUCHED}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MeasureSpacing, FewerThanTwoGlyphsLeaveTheValuesAsTheyWere)
{
    measureSpacing();
    EXPECT_EQ(gapSpaceEstimate(), UNTOUCHED);
    EXPECT_EQ(pitchSpaceEstimate(), UNTOUCHED);
    EXPECT_EQ(fixedPitch(), UNTOUCHED);

    addGlyph({0, 9, 0, 9});
    measureSpacing();
    EXPECT_EQ(gapSpaceEstimate(), UNTOUCHED);
    EXPECT_EQ(pitchSpaceEstimate(), UNTOUCHED);
    EXPECT_EQ(fixedPitch(), UNTOUCHED);
}

} // namespace
