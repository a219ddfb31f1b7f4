// Pixel reads in the three views, the direct writes and the rectangle copy.
#include "picture.h"
#include "pixels/pixels.h"

#include <cstdint>

namespace {

using PixelAccessTest = PixelJobTest;

// Outside the page a read gives 248, the same value as white paper, so callers may look at
// neighbours of edge pixels without a bounds check of their own. Inside, the low three bits are
// masked off: 0x47 is 71, and 71 - 7 = 64.
TEST_F(PixelAccessTest, ReadsLightOutsideTheImageAndDropsTheMarkBits)
{
    Picture page("x#.\n"
                 "#.#\n");

    struct Case {
        int32_t x, y, expected;
    };

    const Case cases[] = {
        {-1, 0, 248}, {0, -1, 248}, {3, 0, 248}, {0, 2, 248}, // just outside each side
        {0, 0, 64},                                           // byte 0x47
        {1, 0, 0},    {2, 0, 248},  {2, 1, 0},                // the last column and row are inside
    };
    for (const Case &c : cases)
        EXPECT_EQ(readPixel(&page.image, c.x, c.y), c.expected) << c.x << "," << c.y;
}

// A light pixel reads as 64, which is dark at threshold 160, when the pixel below it and one
// beside it are dark while the diagonal cell between those two is light. If that cell is dark too,
// the two strokes already join and the pixel keeps its value.
TEST_F(PixelAccessTest, SmoothingClosesADiagonalGapBelowALightPixel)
{
    // The same pixel is read twice: plain is the value in mode 0, smoothed the value in mode 1.
    struct Case {
        const char *name;
        Picture page;
        int32_t x, y, plain, smoothed;
    };

    // The third case matters because 136 lies below the threshold of 160 and still counts as high,
    // both as the pixel to be closed and as the free corner. In the last case the neighbours would
    // fit, but the pixel lies on the page's edge, where smoothing is not applied.
    const Case cases[] = {
        {"gap to the lower right",
         "....\n"
         "..#.\n"
         ".#..\n"
         "....\n",
         1, 1, 248, 64},
        {"gap to the lower left",
         "....\n"
         ".#..\n"
         "..#.\n"
         "....\n",
         2, 1, 248, 64},
        {"value 136 counts as high",
         "....\n"
         ".g#.\n"
         ".#g.\n"
         "....\n",
         1, 1, 136, 64},
        {"corner not free",
         "....\n"
         "..#.\n"
         ".##.\n"
         "....\n",
         1, 1, 248, 248},
        {"dark pixel kept",
         "....\n"
         ".##.\n"
         ".#..\n"
         "....\n",
         1, 1, 0, 0},
        {"border pixel read plainly",
         ".#..\n"
         "#...\n"
         "....\n"
         "....\n",
         0, 0, 248, 248},
    };
    for (const Case &c : cases) {
        // readPixel takes the view from the current job, which the fixture has set to this one, so
        // changing the field is enough to switch views between two reads of an unchanged page.
        job.pixelMode = 0;
        EXPECT_EQ(readPixel(&c.page.image, c.x, c.y), c.plain) << c.name;
        job.pixelMode = 1;
        EXPECT_EQ(readPixel(&c.page.image, c.x, c.y), c.smoothed) << c.name;
    }
}

// Five of the patterns turn a light centre into 0. Pattern 4 works the other way and lifts a dark
// centre to the job's threshold, which is already light because dark means below it.
TEST_F(PixelAccessTest, PatternViewAppliesTheSixPatterns)
{
    job.threshold = 160;

    struct Case {
        const char *name;
        Picture page;
        int32_t x, y, expected;
    };

    // The two-row page puts the centre on the last row, so unlike smoothing this view also works
    // on edge pixels. "#x#" has the neighbours of pattern 2 but a dark centre, so it falls back to
    // the plain value 64. The last case shows that one extra dark neighbour is enough to break a
    // pattern.
    const Case cases[] = {
        {"pattern 1",
         "...\n"
         "..#\n"
         "#..\n",
         1, 1, 0},
        {"pattern 2",
         "...\n"
         "#.#\n"
         "...\n",
         1, 1, 0},
        {"pattern 3",
         "#..\n"
         "..#\n"
         "...\n",
         1, 1, 0},
        {"pattern 4, lower left light",
         "##.\n"
         ".#.\n"
         ".##\n",
         1, 1, 160},
        {"pattern 4, lower left dark",
         "##.\n"
         ".#.\n"
         "###\n",
         1, 1, 160},
        {"pattern 4 with the row below outside the image",
         "##.\n"
         ".#.\n",
         1, 1, 160},
        {"pattern 5",
         "..#\n"
         "...\n"
         "##.\n",
         1, 1, 0},
        {"pattern 6",
         ".#.\n"
         "...\n"
         "#..\n",
         1, 1, 0},
        {"pattern 6, either cell dark",
         ".#.\n"
         "...\n"
         "##.\n",
         1, 1, 0},
        {"no pattern: plain value",
         "...\n"
         "#x#\n"
         "...\n",
         1, 1, 64},
        {"one cell off pattern 2",
         "...\n"
         "#.#\n"
         "..#\n",
         1, 1, 248},
    };
    job.pixelMode = 2;
    for (const Case &c : cases)
        EXPECT_EQ(readPixel(&c.page.image, c.x, c.y), c.expected) << c.name;
}

TEST_F(PixelAccessTest, PatternLightResultIsTheJobsThreshold)
{
    Picture page("##.\n"
                 ".#.\n"
                 ".##\n");
    job.pixelMode = 2;
    // A value other than the fixture's 160 proves that the result follows the job and is not a
    // constant.
    job.threshold = 200;
    EXPECT_EQ(readPixel(&page.image, 1, 1), 200);
}

TEST_F(PixelAccessTest, PatternViewWinsOverSmoothing)
{
    // Pattern 2 darkens the centre; smoothing alone leaves it light.
    Picture page(".....\n"
                 ".#.#.\n"
                 ".....\n");
    // Smoothing has nothing to close here: the centre has dark pixels on both sides but a light
    // one below.
    job.pixelMode = 1;
    EXPECT_EQ(readPixel(&page.image, 2, 1), 248);
    // Mode 3 has both bits set, 1 for smoothing and 2 for the patterns.
    job.pixelMode = 3;
    EXPECT_EQ(readPixel(&page.image, 2, 1), 0);
}

TEST_F(PixelAccessTest, MarksAreTheLowThreeBits)
{
    Picture page("x#\n");
    // Ink is 0, so the byte now holds nothing but the middle mark bit. Positions outside the page
    // report no marks.
    page.at(1, 0) = 0x02;
    EXPECT_EQ(pixelMarks(&page.image, 0, 0), 7);
    EXPECT_EQ(pixelMarks(&page.image, 1, 0), 2);
    EXPECT_EQ(pixelMarks(&page.image, -1, 0), 0);
    EXPECT_EQ(pixelMarks(&page.image, 2, 0), 0);
}

// The byte becomes (byte & keep) | set. With keep 63 and set 0, 255 turns into 63, which reads as
// 56 once the mark bits are dropped. With keep 255 and set 192, 40 turns into 232. With keep 0 the
// old value is lost and only 176 remains.
TEST_F(PixelAccessTest, SetPixelBitsKeepsAndSets)
{
    Picture page(3, 2, 255);
    setPixelBits(&page.image, 1, 0, 63, 0);
    EXPECT_EQ(page.at(1, 0), 63);
    EXPECT_EQ(readPixel(&page.image, 1, 0), 56);
    EXPECT_LT(readPixel(&page.image, 1, 0), job.threshold);
    page.at(2, 1) = 40;
    setPixelBits(&page.image, 2, 1, 255, 192);
    EXPECT_EQ(page.at(2, 1), 232);
    setPixelBits(&page.image, 0, 1, 0, 176);
    EXPECT_EQ(page.at(0, 1), 176);
}

TEST_F(PixelAccessTest, SetPixelBitsOutsideChangesNothing)
{
    Picture page("...\n"
                 "...\n");
    const std::vector<uint8_t> before = page.pixels;
    // In the row-by-row buffer (3, 0) would land on the byte of (0, 1). Checking the buffer's
    // length alone would not catch that, but comparing the whole page does.
    const int32_t outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}};
    for (const auto &p : outside)
        setPixelBits(&page.image, p[0], p[1], 0, 0);
    EXPECT_EQ(page.pixels, before);
}

TEST_F(PixelAccessTest, ClearMarksOnlyInsideTheRectangle)
{
    Picture page(4, 3, 0x47);
    // The bounds come as left, right, top, bottom and are inclusive: columns 1..2 and rows 0..1
    // lose their marks and keep the grey value 0x40.
    clearMarks(&page.image, 1, 2, 0, 1);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y <= 1;
            EXPECT_EQ(page.at(x, y), inside ? 0x40 : 0x47) << x << "," << y;
        }
}

TEST_F(PixelAccessTest, CopyRectReadsTheViewAndFillsOutsideWithLight)
{
    Picture page("x#\n"
                 ".#\n");
    uint8_t buffer[9] = {};
    GrayImage copy;
    copy.data = buffer;
    // The caller supplies the buffer and its capacity; copyRect fills in the size fields and
    // returns 0 on success. The 3 x 3 request reaches past the 2 x 2 page, so the third column and
    // row come out as 248.
    ASSERT_EQ(copyRect(&page.image, 0, 0, 3, 3, &copy, 9), 0);
    EXPECT_EQ(copy.width, 3);
    EXPECT_EQ(copy.height, 3);
    EXPECT_EQ(copy.bytesPerPixel, 1);
    const uint8_t expected[9] = {64, 0, 248, 248, 0, 248, 248, 248, 248};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(buffer[i], expected[i]) << i;
}

TEST_F(PixelAccessTest, CopyRectRefusesWithoutRoom)
{
    Picture page("##\n"
                 "##\n");
    uint8_t buffer[4] = {9, 9, 9, 9};

    struct Case {
        const char *name;
        uint8_t *data;
        int32_t w, h;
        int64_t capacity;
    };

    // In the last case the wrapped product equals the given capacity, so a check done in 32 bits
    // would let the copy through.
    const Case cases[] = {
        {"capacity one short", buffer, 2, 2, 3},
        {"no buffer", nullptr, 1, 1, 4},
        {"negative width", buffer, -1, 2, 4},
        {"negative height", buffer, 2, -1, 4},
        {"area past 32 bits", buffer, 65536, 65537, 65536}, // w * h wraps to 65536 in 32 bits
    };
    for (const Case &c : cases) {
        GrayImage copy;
        copy.data = c.data;
        // Arbitrary sizes that no case asks for, to show that a refusal leaves the caller's header
        // as it was.
        copy.width = 7;
        copy.height = 5;
        copy.bytesPerPixel = 3;
        EXPECT_EQ(copyRect(&page.image, 0, 0, c.w, c.h, &copy, c.capacity), 1) << c.name;
        EXPECT_EQ(copy.width, 7) << c.name;
        EXPECT_EQ(copy.height, 5) << c.name;
        EXPECT_EQ(copy.bytesPerPixel, 3) << c.name;
    }
    EXPECT_EQ(buffer[0], 9);
    GrayImage copy;
    copy.data = buffer;
    // A capacity exactly equal to the area is enough.
    EXPECT_EQ(copyRect(&page.image, 0, 0, 2, 2, &copy, 4), 0);
}

// Zero is a valid size, unlike a negative one: the area 0 x 5 fits a capacity of 0, and the size
// fields are still set.
TEST_F(PixelAccessTest, CopyRectOfZeroWidthSucceedsAndCopiesNothing)
{
    Picture page("##\n");
    uint8_t buffer[1] = {9};
    GrayImage copy;
    copy.data = buffer;
    EXPECT_EQ(copyRect(&page.image, 0, 0, 0, 5, &copy, 0), 0);
    EXPECT_EQ(copy.width, 0);
    EXPECT_EQ(copy.height, 5);
    EXPECT_EQ(buffer[0], 9);
}

} // namespace
