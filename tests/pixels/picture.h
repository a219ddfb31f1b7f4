// Small synthetic pages for the pixel tests, drawn one "...\n" literal per image row: '#' is ink
// (0), '.' is paper (248, white without mark bits), and a few letters stand for the grey
// values the views care about.
#pragma once

#include "core/job.h"
#include "core/records.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

inline int32_t rowWidth(std::string_view rows) { return static_cast<int32_t>(rows.find('\n')); }

inline int32_t rowCount(std::string_view rows)
{
    return static_cast<int32_t>(std::count(rows.begin(), rows.end(), '\n'));
}

inline uint8_t pictureValue(char c)
{
    switch (c) {
    case '#':
        return 0;
    case 'g':
        return 136; // a binarised dark value that the views count as high
    case 'x':
        return 0x47; // grey 64 with all three mark bits set
    default:
        return 248;
    }
}

// A page that owns its pixels; `image` points into them.
struct Picture {
    std::vector<uint8_t> pixels;
    GrayImage image;

    Picture(int32_t width, int32_t height, uint8_t fill) : pixels(static_cast<size_t>(width) * height, fill)
    {
        image.data = pixels.data();
        image.width = width;
        image.height = height;
    }

    // Rows end in '\n' and all have the width of the first.
    Picture(const char *text) : Picture(std::string_view(text)) {}

    explicit Picture(std::string_view rows) : Picture(rowWidth(rows), rowCount(rows), 248)
    {
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                at(x, y) = pictureValue(rows[static_cast<size_t>(y) * (image.width + 1) + x]);
    }

    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    uint8_t &at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * image.width + x]; }

    // Paints x0..x1 x y0..y1 (inclusive) with one value.
    void fill(int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint8_t value)
    {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                at(x, y) = value;
    }
};

// Every pixel stage reads the job of the run in progress; each test gets a fresh one with the
// threshold of a binarised page.
class PixelJobTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        job.threshold = 160;
        setCurrentJob(&job);
    }

    void TearDown() override { setCurrentJob(nullptr); }

    OcrJob job;
};
