// The straight-l latch through the library, job after job in one process: a page of flagged
// diagonals reads as l until a page with a large straight stroke has been read; from then on
// the same page reads as 7. The pages are drawn here (black strokes on white, binary PGM).
// This file holds only this test: the latch, once set, stays set for the whole process.
#include "imageio/temp_dir.h"
#include "interface/recognize.h"
#include "recognition/letter_l_state.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A white page on which strokes are drawn, written as binary PGM.
class Page {
  public:
    Page(int32_t width, int32_t height) : width_(width), height_(height), pixels_(width * height, 255) {}

    // Sets the rectangle (both corners included) to a grey value: 0 ink, 255 paper.
    void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, unsigned char value = 0)
    {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                pixels_[y * width_ + x] = value;
    }

    std::string pgm() const
    {
        return "P5\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n"
               + std::string(pixels_.begin(), pixels_.end());
    }

  private:
    int32_t width_, height_;
    std::vector<unsigned char> pixels_;
};

// Four strokes 8 x 25: a bar over the top right six columns and a stroke 3 wide from column 5
// down to column 0 (a 7 without the left end of its bar). With the latch clear each is an l.
std::string diagonalsPage()
{
    Page page(300, 120);
    for (int32_t left : {40, 80, 120, 160}) {
        page.fill(left + 2, 40, left + 7, 40);
        for (int32_t y = 1; y < 25; ++y) {
            const int32_t x = 5 - (5 * (y - 1)) / 23;
            page.fill(left + x, 40 + y, left + x + 2, 40 + y);
        }
    }
    return page.pgm();
}

// Three bars 16 x 300; the first one's left column starts 100 rows below its top. That notch
// makes the l recogniser return the first bar as l by itself, and its straight left edge sets
// the latch.
std::string largeBarsPage()
{
    Page page(400, 420);
    for (int32_t left : {100, 160, 220})
        page.fill(left, 50, left + 15, 349);
    page.fill(100, 50, 100, 149, 255);
    return page.pgm();
}

std::string textOf(const std::string &path)
{
    const Recognition r = recognizeFile(path.c_str(), -1);
    EXPECT_FALSE(r.failed) << r.text;
    return r.text;
}

TEST(LetterLLatchThroughTheLibrary, LaterJobsSeeIt)
{
    ASSERT_FALSE(straightLLatched()) << "an earlier test of this process set the latch";
    TempDir dir;
    const std::string diagonals = dir.write("diagonals.pgm", diagonalsPage());
    const std::string bars = dir.write("bars.pgm", largeBarsPage());
    EXPECT_EQ(textOf(diagonals), "llll\r\n");
    EXPECT_FALSE(straightLLatched());
    EXPECT_EQ(textOf(bars), "lll\r\n");
    EXPECT_TRUE(straightLLatched());
    // The next jobs: the flag at the top right with the foot at the lower left is no l now.
    EXPECT_EQ(textOf(diagonals), "7777\r\n");
    EXPECT_EQ(textOf(bars), "lll\r\n");
}

} // namespace
