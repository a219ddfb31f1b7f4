// The automatic threshold and the contrast stretch, on bare pixel arrays.
#include "pixels/threshold.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(OtsuThreshold, DegeneratePages)
{
    struct Case {
        const char *name;
        std::vector<uint8_t> pixels;
        int32_t w, h, expected;
    };

    const Case cases[] = {
        {"uniform black", std::vector<uint8_t>(12, 0), 4, 3, 1},
        {"uniform grey", std::vector<uint8_t>(12, 100), 4, 3, 1},
        {"uniform white", std::vector<uint8_t>(12, 255), 4, 3, 1},
        {"empty width", std::vector<uint8_t>(12, 100), 0, 3, 160},
        {"empty height", std::vector<uint8_t>(12, 100), 4, 0, 160},
        {"black and white", {0, 255, 255, 0, 255, 0}, 3, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(otsuThreshold(c.pixels.data(), c.w, 0, 0, c.w, c.h), c.expected) << c.name;
}

TEST(OtsuThreshold, SplitsBetweenTheTwoClasses)
{
    // 30 pixels of 40 and 10 of 200: every k from 40 to 199 splits alike; the lowest wins.
    std::vector<uint8_t> pixels(40, 40);
    for (int i = 0; i < 10; ++i)
        pixels[i * 4] = 200;
    EXPECT_EQ(otsuThreshold(pixels.data(), 8, 0, 0, 8, 5), 40);
}

TEST(OtsuThreshold, WorksOnASubRectangle)
{
    // Outside the rectangle (columns 1..2, rows 1..2) everything is 0.
    std::vector<uint8_t> pixels(16, 0);
    pixels[5] = 60;
    pixels[6] = 60;
    pixels[9] = 220;
    pixels[10] = 220;
    EXPECT_EQ(otsuThreshold(pixels.data(), 4, 1, 1, 2, 2), 60);
}

TEST(OtsuThreshold, SamplesEverySecondRowFrom512Rows)
{
    // One column; even rows 10, odd rows 200.
    for (int32_t h : {511, 512}) {
        std::vector<uint8_t> pixels(h);
        for (int32_t y = 0; y < h; ++y)
            pixels[y] = y % 2 == 0 ? 10 : 200;
        // 511 rows: both values are seen; 512 rows: only the even rows, a uniform page.
        EXPECT_EQ(otsuThreshold(pixels.data(), 1, 0, 0, 1, h), h == 511 ? 10 : 1) << h;
    }
}

// A 4 x 4 rectangle whose interior (the 2 x 2 centre) holds `interior`, frame pixels `frame`.
std::vector<uint8_t> framed(const uint8_t (&interior)[4], uint8_t frame)
{
    std::vector<uint8_t> pixels(16, frame);
    pixels[5] = interior[0];
    pixels[6] = interior[1];
    pixels[9] = interior[2];
    pixels[10] = interior[3];
    return pixels;
}

TEST(Binarize, ChoosesTheThreshold)
{
    // Interior range 40..200; its middle is 120.
    struct Case {
        int32_t t, expected;
    };

    const Case cases[] = {
        {39, 120},  {40, 40},   {100, 100}, {199, 199}, // inside the range: kept
        {200, 120}, {250, 120}, {-5, 120},              // outside, the maximum included
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> pixels = framed({40, 120, 121, 200}, 120);
        EXPECT_EQ(binarize(pixels.data(), 4, 0, 0, 4, 4, c.t), c.expected) << c.t;
    }
}

TEST(Binarize, StretchesBothSides)
{
    std::vector<uint8_t> pixels = framed({40, 120, 121, 200}, 120);
    ASSERT_EQ(binarize(pixels.data(), 4, 0, 0, 4, 4, 250), 120);
    EXPECT_EQ(pixels[5], 0);    // lo
    EXPECT_EQ(pixels[6], 148);  // t: 80 * 150 / 81
    EXPECT_EQ(pixels[9], 177);  // 255 + (-79 * 80) / 81, truncated toward zero
    EXPECT_EQ(pixels[10], 255); // hi
    EXPECT_EQ(pixels[0], 148);  // the frame is rewritten too
}

TEST(Binarize, BlackAndWhiteStayAsTheyAre)
{
    std::vector<uint8_t> pixels = framed({0, 255, 255, 0}, 255);
    pixels[0] = 0;
    EXPECT_EQ(binarize(pixels.data(), 4, 0, 0, 4, 4, 0), 0);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 255, 255, 255, 255, 0, 255, 255, 255, 255, 0, 255, 255, 255,
                                            255, 255}));
}

TEST(Binarize, FramePixelsBeyondTheInteriorRangeAreClamped)
{
    std::vector<uint8_t> pixels = framed({100, 110, 150, 160}, 130);
    pixels[0] = 250; // lighter than every interior pixel
    pixels[15] = 5;  // darker than every interior pixel
    ASSERT_EQ(binarize(pixels.data(), 4, 0, 0, 4, 4, 120), 120);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[15], 0);
}

TEST(Binarize, AStripWithoutInteriorIsLeftUnchanged)
{
    for (int32_t w : {1, 2}) {
        std::vector<uint8_t> pixels = {0, 30, 200, 255, 90, 128};
        const std::vector<uint8_t> before = pixels;
        EXPECT_EQ(binarize(pixels.data(), w, 0, 0, w, 6 / w, 60), 127) << w;
        EXPECT_EQ(pixels, before) << w;
        EXPECT_EQ(binarize(pixels.data(), 6 / w, 0, 0, 6 / w, w, 60), 127) << w;
        EXPECT_EQ(pixels, before) << w;
    }
}

TEST(Binarize, OnlyTheRectangleIsRewritten)
{
    // 5 x 5 page; the rectangle is columns 1..4, rows 1..4; row 0 and column 0 stay.
    std::vector<uint8_t> pixels(25, 77);
    pixels[6 + 5 + 1] = 10;
    pixels[6 + 5 + 2] = 240;
    binarize(pixels.data(), 5, 1, 1, 4, 4, 100);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pixels[i], 77) << i;
        EXPECT_EQ(pixels[i * 5], 77) << i;
    }
    EXPECT_EQ(pixels[12], 0);
    EXPECT_EQ(pixels[13], 255);
}

} // namespace
