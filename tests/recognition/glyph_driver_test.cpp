// The per-glyph driver: which dispatches it makes (threshold and pixel view of each, seen by a
// recording recogniser row), the second attempt, the foot cut, the box tightening, the
// composition with a found accent mark, and the picture limit of the cut-out.
#include "recognition/glyph_driver.h"
#include "recognition/synthetic_page.h"
#include "shapes/candidates.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Two stems joined by a bottom bar that reaches one column beyond each stem: the shape the
// foot cut splits in the middle of its bar.
const Picture U_SHAPE = {".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.",
                         ".#...#.", ".#...#.", ".#...#.", ".#...#.", "#######"};

// (threshold, pixelMode) of every dispatch that reached the chain.
std::vector<std::pair<int32_t, int32_t>> dispatches;

uint16_t recordingRecognizer(RecognitionContext *c)
{
    dispatches.emplace_back(c->threshold, currentJob()->pixelMode);
    return UNKNOWN_CODE;
}

uint16_t certainE(RecognitionContext *c)
{
    addCandidate(c->glyph, 'e', 100);
    return 'e';
}

int32_t accentModes[4];
int32_t accentCalls = 0;

int32_t noMarkAccentDetector(Glyph *, int32_t, int32_t mode, uint16_t *markOut)
{
    accentModes[accentCalls++ % 4] = mode;
    *markOut = 0;
    return 0;
}

int32_t acuteAccentDetector(Glyph *, int32_t, int32_t, uint16_t *markOut)
{
    *markOut = 0xB4;
    return 1;
}

using Dispatches = std::vector<std::pair<int32_t, int32_t>>;

TEST(GlyphDriver, UnknownGlyphIsDispatchedSixTimesThenTriedAgain)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    TestChainScope chain({{1, "recorder", recordingRecognizer}});
    dispatches.clear();

    EXPECT_EQ(recognizeGlyph(g, 160, 0), UNKNOWN_CODE);

    // First attempt: plain, foot cut, smoothed view, pattern view, t + 32, t - 32. The second
    // attempt finds the bar already cut on the page, so it has no foot cut of its own.
    const Dispatches expected = {{160, 0}, {160, 0}, {160, 1}, {160, 2}, {192, 0}, {128, 0},
                                 {160, 0}, {160, 1}, {160, 2}, {192, 0}, {128, 0}};
    EXPECT_EQ(dispatches, expected);
    EXPECT_EQ(page.job.pixelMode, 0);
}

TEST(GlyphDriver, FootCutLightensTheMiddleOfTheBarOnThePage)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    TestChainScope chain;

    recognizeGlyph(g, 160, 0);

    EXPECT_EQ(page.at(23, 29), 176);
    EXPECT_EQ(page.at(22, 29), 0);
    EXPECT_EQ(page.at(24, 29), 0);
}

TEST(GlyphDriver, NoSecondAttemptWhenTheAccentDetectionFoundNoMark)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    TestChainScope chain({{1, "recorder", recordingRecognizer}});
    accentDetector = noMarkAccentDetector;
    accentCalls = 0;
    dispatches.clear();

    EXPECT_EQ(recognizeGlyph(g, 160, 0), UNKNOWN_CODE);

    EXPECT_EQ(dispatches.size(), 6u);
    EXPECT_EQ(accentCalls, 1);
    EXPECT_EQ(accentModes[0], 1);
}

TEST(GlyphDriver, ConfidentGlyphIsDispatchedOnce)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    TestChainScope chain({{1, "e", certainE}, {2, "recorder", recordingRecognizer}});
    dispatches.clear();

    EXPECT_EQ(recognizeGlyph(g, 160, 0), 'e');
    EXPECT_TRUE(dispatches.empty());
    EXPECT_EQ(g->code, 'e');
}

TEST(GlyphDriver, FoundMarkIsComposedIntoResultAndFallback)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    g->fallbackCode = 'e';
    TestChainScope chain({{1, "e", certainE}});
    accentDetector = acuteAccentDetector;

    EXPECT_EQ(recognizeGlyph(g, 160, 0), 0x00E9);
    EXPECT_EQ(g->fallbackCode, 0x00E9);
}

TEST(GlyphDriver, BoxIsTightenedAroundTheInk)
{
    SyntheticPage page(60, 50);
    Glyph *g = page.addGlyph(20, 20, U_SHAPE);
    g->left = 17;
    g->right = 29;
    g->top = 16;
    g->bottom = 33;
    TestChainScope chain({{1, "e", certainE}});

    recognizeGlyph(g, 160, 0);

    EXPECT_EQ(g->left, 20);
    EXPECT_EQ(g->right, 26);
    EXPECT_EQ(g->top, 20);
    EXPECT_EQ(g->bottom, 29);
}

// A rectangular frame of the given size, one pixel thick, whose box cannot shrink.
Picture frame(int32_t width, int32_t height)
{
    Picture rows(height, "#" + std::string(width - 2, '.') + "#");
    rows.front() = std::string(width, '#');
    rows.back() = std::string(width, '#');
    return rows;
}

struct PictureCase {
    const char *name;
    int32_t width, height;
    bool picture;
};

const PictureCase PICTURE_CASES[] = {
    {"150 x 150 is a picture", 150, 150, true},
    {"100 x 201 is a picture", 100, 201, true},
    {"100 x 200 fits the cut-out", 100, 200, false},
};

class PictureLimit : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureLimit, BoxesOver20000PixelsArePicturesWithoutDispatch)
{
    const PictureCase &c = GetParam();
    SyntheticPage page(c.width + 10, c.height + 10);
    Glyph *g = page.addGlyph(5, 5, frame(c.width, c.height));
    TestChainScope chain({{1, "recorder", recordingRecognizer}});
    dispatches.clear();

    const uint16_t code = recognizeGlyph(g, 160, 0);

    EXPECT_EQ(code == PICTURE_CODE, c.picture);
    EXPECT_EQ(dispatches.empty(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(GlyphDriver, PictureLimit, testing::ValuesIn(PICTURE_CASES));

} // namespace
