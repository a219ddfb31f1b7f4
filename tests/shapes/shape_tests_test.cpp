// The shape tests on small drawn pages: colours in a box, crossings of a segment, run lengths
// (including the further legs of a run that leaves the page), cursor walks, ink and blocked
// shares of digital lines, and contour following.
#include "core/job.h"
#include "shapes/ascii_image.h"
#include "shapes/shape_tests.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ShapeTest : public ::testing::Test {
  protected:
    void SetUp() override { setCurrentJob(&job); }

    void TearDown() override { setCurrentJob(nullptr); }

    OcrJob job; // plain pixel view
};

constexpr int32_t T = TEST_THRESHOLD;

// ---- boxColours ----

TEST_F(ShapeTest, BoxColours)
{
    const AsciiImage page({
        "..##",
        "..##",
        "....",
    });

    struct Case {
        int32_t left, right, top, bottom, mask, result;
    };

    const Case cases[] = {
        {3, 2, 0, 2, 3, 0},     // left > right: empty
        {0, 3, 2, 1, 3, 0},     // top > bottom: empty
        {2, 3, 0, 1, 3, 1},     // uniform dark, both asked: only dark seen
        {2, 3, 0, 1, 1, 1},     //
        {2, 3, 0, 1, 2, 0},     //
        {0, 1, 0, 2, 1, 0},     // uniform light
        {0, 1, 0, 2, 2, 2},     //
        {0, 3, 0, 2, 3, 3},     // both
        {1, 2, 1, 1, 3, 3},     // one row across the edge of the block
        {0, 3, 0, 2, 0, 0},     // nothing asked
        {2, 100, -5, 1, 3, 1},  // clamped to the dark block; unclamped it would meet light
        {-5, 1, -5, 100, 3, 2}, // clamped to the light columns
        {-9, 99, -9, 99, 3, 3}, //
        {4, 9, 0, 2, 3, 0},     // wholly right of the page: clamped to right < left
    };
    for (const Case &c : cases)
        EXPECT_EQ(boxColours(c.left, c.right, c.top, c.bottom, page.get(), T, c.mask), c.result)
            << c.left << ".." << c.right << " x " << c.top << ".." << c.bottom << " mask " << c.mask;
}

// ---- countCrossings ----

TEST_F(ShapeTest, CountCrossings)
{
    const AsciiImage page({
        "#.#.##.",
        ".......",
        "..###..",
        ".#.....",
    });

    struct Case {
        int32_t x0, x1, y0, y1, result;
    };

    const Case cases[] = {
        {0, 0, 0, 0, 1},  // a single dark point
        {1, 1, 0, 0, 0},  // a single light point
        {0, 6, 0, 0, 3},  // three strokes, the first at the start
        {6, 0, 0, 0, 3},  // the same backwards
        {1, 6, 0, 0, 2},  //
        {2, 2, 0, 3, 2},  // down a column: dark, light, dark, light
        {-3, 9, 2, 2, 1}, // beyond the page on both sides
        {0, 4, 3, 0, 2},  // (1,3) then (4,0): -3 * 1 / 4 truncates toward zero (floor would miss (1,3))
    };
    for (const Case &c : cases)
        EXPECT_EQ(countCrossings(c.x0, c.x1, c.y0, c.y1, page.get(), T), c.result)
            << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
}

TEST_F(ShapeTest, CountCrossingsOnSegmentsLongerThan46340)
{
    // k * (x1 - x0) passes 32 bits on this segment; the last sample must still land on x = 50000.
    std::string row(50001, '.');
    row.back() = '#';
    const AsciiImage page({row});
    EXPECT_EQ(countCrossings(0, 50000, 0, 0, page.get(), T), 1);
    EXPECT_EQ(countCrossings(50000, 0, 0, 0, page.get(), T), 1);
}

// ---- runLength ----

TEST_F(ShapeTest, RunLengthWithinThePage)
{
    const AsciiImage page({
        "#####..",
        ".......",
    });

    struct Case {
        int32_t x, y, limit, colour, direction, result;
    };

    const Case cases[] = {
        {0, 0, 100, COLOUR_DARK, DIR_RIGHT, 5},   // five dark, then light
        {0, 0, 3, COLOUR_DARK, DIR_RIGHT, 3},     // capped
        {0, 0, 5, COLOUR_DARK, DIR_RIGHT, 5},     //
        {1, 0, 100, COLOUR_DARK, DIR_RIGHT, 4},   //
        {4, 0, 100, COLOUR_DARK, DIR_LEFT, 5},    // left to the edge: the right leg starts outside, light
        {4, 0, 100, COLOUR_LIGHT, DIR_LEFT, 0},   // start pixel of the other colour
        {5, 0, 100, COLOUR_LIGHT, DIR_LEFT, 1},   // one light, then dark: the right leg starts on dark
        {2, 0, 100, COLOUR_DARK, DIR_DOWN, 1},    //
        {2, 1, 100, COLOUR_DARK, DIR_UP, 0},      //
        {0, 0, 0, COLOUR_DARK, DIR_RIGHT, 0},     // no room
        {0, 0, -1, COLOUR_DARK, DIR_RIGHT, 0},    //
        {0, 0, 100, COLOUR_DARK, 0, 0},           // unknown directions
        {0, 0, 100, COLOUR_DARK, 5, 0},           //
        {-1, 0, 100, COLOUR_LIGHT, DIR_RIGHT, 0}, // start outside
        {0, -1, 100, COLOUR_LIGHT, DIR_DOWN, 0},  //
        {7, 0, 100, COLOUR_LIGHT, DIR_LEFT, 0},   //
        {0, 2, 100, COLOUR_LIGHT, DIR_UP, 0},     //
    };
    for (const Case &c : cases)
        EXPECT_EQ(runLength(page.get(), c.x, c.y, c.limit, T, c.colour, c.direction), c.result)
            << "(" << c.x << "," << c.y << ") limit " << c.limit << " colour " << c.colour << " dir "
            << c.direction;
}

TEST_F(ShapeTest, RunLengthUpThroughTheTopComesBackDown)
{
    const AsciiImage page({
        "...",
        "...",
        "...",
        ".#.",
        "...",
    });
    // Up: (1,2) (1,1) (1,0); down from (1,-1): that point and (1,0) (1,1) (1,2), stopping on dark.
    EXPECT_EQ(runLength(page.get(), 1, 2, 100, T, COLOUR_LIGHT, DIR_UP), 7);
    EXPECT_EQ(runLength(page.get(), 1, 2, 5, T, COLOUR_LIGHT, DIR_UP), 5);
    // A dark run that leaves the top ends on the light point above the page.
    const AsciiImage stem({
        ".#.",
        ".#.",
        "...",
    });
    EXPECT_EQ(runLength(stem.get(), 1, 1, 100, T, COLOUR_DARK, DIR_UP), 2);
}

TEST_F(ShapeTest, RunLengthUpInAnAllLightColumnWalksTheRowBelowThePage)
{
    const AsciiImage page({
        "...",
        "...",
        "...",
        "...",
    });
    // up 3 + down 1 + 4 (to below the page) + left 2 along row 4 + right 4 from x = -1 to x = 2.
    EXPECT_EQ(runLength(page.get(), 1, 2, 100, T, COLOUR_LIGHT, DIR_UP), 14);
    EXPECT_EQ(runLength(page.get(), 1, 2, 9, T, COLOUR_LIGHT, DIR_UP), 9);
}

TEST_F(ShapeTest, RunLengthLeftFromTheFirstColumn)
{
    // Pixel 0 light: 1 on the page, 1 for the point left of it, then the light run from x = 0 (2).
    const AsciiImage light({"..#.."});
    EXPECT_EQ(runLength(light.get(), 0, 0, 100, T, COLOUR_LIGHT, DIR_LEFT), 4);
    EXPECT_EQ(runLength(light.get(), 0, 0, 3, T, COLOUR_LIGHT, DIR_LEFT), 3);
    // Starting further in adds the pixels walked on the way to the edge.
    EXPECT_EQ(runLength(light.get(), 1, 0, 100, T, COLOUR_LIGHT, DIR_LEFT), 5);
    // A dark pixel 0 ends the run on the light point outside.
    const AsciiImage dark({"##..."});
    EXPECT_EQ(runLength(dark.get(), 0, 0, 100, T, COLOUR_DARK, DIR_LEFT), 1);
}

TEST_F(ShapeTest, RunLengthDownLeavingTheBottom)
{
    const AsciiImage open({
        "....",
        "....",
        "....",
    });
    // down 3, left along row 3 from x = 2 to 0 (3), right from x = -1 to 3 (5).
    EXPECT_EQ(runLength(open.get(), 2, 0, 100, T, COLOUR_LIGHT, DIR_DOWN), 11);
    const AsciiImage closed({
        "....",
        "....",
        "..#.",
    });
    EXPECT_EQ(runLength(closed.get(), 2, 0, 100, T, COLOUR_LIGHT, DIR_DOWN), 2);
    // Rightwards is a single leg: leaving the page ends it.
    EXPECT_EQ(runLength(open.get(), 1, 0, 100, T, COLOUR_LIGHT, DIR_RIGHT), 3);
}

// ---- walkCursor ----

TEST_F(ShapeTest, WalkCursor)
{
    const AsciiImage page({
        ".....",
        "..#..",
        ".....",
        ".....",
        ".....",
    });

    struct Case {
        int32_t x, y, xmin, xmax, ymin, ymax, light, dark, endX, endY;
    };

    const Case cases[] = {
        {2, 0, 0, 4, 0, 4, MOVE_DOWN, MOVE_STOP, 2, 1},   // down while light, stop on dark
        {2, 4, 0, 4, 0, 4, MOVE_UP, MOVE_STOP, 2, 1},     // up while light
        {0, 1, 0, 4, 0, 4, MOVE_RIGHT, MOVE_STOP, 2, 1},  // right while light
        {4, 1, 0, 4, 0, 4, MOVE_LEFT, MOVE_STOP, 2, 1},   // left while light
        {0, 0, 0, 4, 0, 4, MOVE_DOWN, MOVE_STOP, 0, 5},   // leaves the box at the bottom
        {0, 0, 0, 4, 0, 2, MOVE_DOWN, MOVE_STOP, 0, 3},   // a box smaller than the page
        {0, 1, 0, 4, 0, 4, MOVE_RIGHT, MOVE_DOWN, 5, 2},  // right while light, down while dark
        {2, 1, 0, 4, 0, 4, MOVE_STOP, MOVE_STOP, 2, 1},   // stops at once
        {2, 0, -1, 4, 0, 4, MOVE_DOWN, MOVE_STOP, 2, 0},  // corner left of the page: nothing
        {2, 0, 0, 4, -1, 4, MOVE_DOWN, MOVE_STOP, 2, 0},  // corner above the page
        {2, 0, 5, 9, 0, 4, MOVE_DOWN, MOVE_STOP, 2, 0},   // corner right of the page
        {2, 0, 0, 4, 5, 9, MOVE_DOWN, MOVE_STOP, 2, 0},   // corner below the page
        {2, 0, 3, 4, 0, 4, MOVE_DOWN, MOVE_STOP, 2, 0},   // cursor outside the box
        {2, 2, 0, 9, 0, 4, MOVE_RIGHT, MOVE_STOP, 10, 2}, // box wider than the page: outside reads light
    };
    for (const Case &c : cases) {
        int32_t x = c.x;
        int32_t y = c.y;
        walkCursor(page.get(), &x, &y, c.xmin, c.xmax, c.ymin, c.ymax, T, c.light, c.dark);
        EXPECT_EQ(x, c.endX) << "from (" << c.x << "," << c.y << ")";
        EXPECT_EQ(y, c.endY) << "from (" << c.x << "," << c.y << ")";
    }
}

// ---- lineInkShare ----

TEST_F(ShapeTest, LineInkShare)
{
    const AsciiImage page({
        "#####.....",
        "..........",
        "##........",
        "..........",
    });

    struct Case {
        int32_t x0, y0, x1, y1, scale, result;
    };

    const Case cases[] = {
        {0, 0, 4, 0, 100, 100}, // fully on ink
        {4, 0, 0, 0, 100, 100}, //
        {5, 0, 9, 0, 100, 0},   // fully on background
        {0, 1, 9, 1, 100, 0},   //
        {0, 2, 4, 2, 100, 40},  // two of five
        {0, 2, 4, 2, 101, 60},  // bit 0 set counts the light ones
        {0, 2, 2, 2, 100, 66},  // 200 / 3 truncates
        {0, 2, 0, 2, 100, 100}, // a single point
        {0, 0, 0, 3, 100, 50},  // along y: rows 0 and 2 dark
        {-5, 0, -1, 0, 100, 0}, // outside reads light
    };
    for (const Case &c : cases)
        EXPECT_EQ(lineInkShare(c.x0, c.y0, c.x1, c.y1, page.get(), T, c.scale), c.result)
            << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ") scale " << c.scale;
}

TEST_F(ShapeTest, LineInkShareFollowsBresenhamPixelsBothWays)
{
    // The ink of each page is the pixels of the lines drawn on it: (0,0)-(4,2) along x,
    // (0,0)-(2,4) along y, (0,2)-(4,0) rising, and the two diagonals, where dx = dy walks along y.
    const AsciiImage shallow({
        "##...",
        "..##.",
        "....#",
    });
    const AsciiImage steep({
        "#....",
        "#....",
        ".#...",
        ".#...",
        "..#..",
    });
    const AsciiImage rising({
        "....#",
        "..##.",
        "##...",
    });
    const AsciiImage diagonals({
        "#...#",
        ".#.#.",
        "..#..",
        ".#.#.",
        "#...#",
    });

    struct Case {
        const char *name;
        const AsciiImage *page;
        int32_t x0, y0, x1, y1, result;
    };

    const Case cases[] = {
        {"along x", &shallow, 0, 0, 4, 2, 100},
        {"along y", &steep, 0, 0, 2, 4, 100},
        {"rising", &rising, 0, 2, 4, 0, 100},
        {"falling diagonal", &diagonals, 0, 0, 4, 4, 100},
        {"rising diagonal", &diagonals, 4, 0, 0, 4, 100},
        {"beside the diagonals", &diagonals, 0, 1, 3, 4, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lineInkShare(c.x0, c.y0, c.x1, c.y1, c.page->get(), T, 100), c.result) << c.name;
        EXPECT_EQ(lineInkShare(c.x1, c.y1, c.x0, c.y0, c.page->get(), T, 100), c.result)
            << c.name << " backwards";
    }
}

// ---- lineBlockedShare ----

TEST_F(ShapeTest, LineBlockedShare)
{
    struct Case {
        const char *name;
        std::vector<std::string> rows;
        int32_t x0, y0, x1, y1, scale, result;
    };

    const Case cases[] = {
        // Open paper.
        {"open", {"..........", "..........", ".........."}, 0, 1, 9, 1, 100, 0},
        // Ink on the line blocks.
        {"on ink", {"..........", "##########", ".........."}, 0, 1, 9, 1, 100, 100},
        // Both sides start pending: a stroke above the start keeps the line blocked until
        // paper shows above too.
        {"pending at start", {"##........", "..........", ".........."}, 0, 1, 9, 1, 100, 20},
        {"pending below at start", {"..........", "..........", "###......."}, 0, 1, 9, 1, 100, 30},
        // A stroke pixel re-arms both sides; a stroke running along above keeps them blocked.
        {"along a stroke", {"####......", "#.........", ".........."}, 0, 1, 9, 1, 100, 40},
        // Once cleared, a side stays clear over later ink beside the line.
        {"cleared stays", {"..........", "..........", "..##......"}, 0, 1, 9, 1, 100, 0},
        // A narrow gap under a bar stays blocked; a wide gap and the gap after the last stem
        // are open once paper shows on both sides.
        {"gaps", {"##.#....#.", "#.##....#.", ".........."}, 0, 1, 9, 1, 100, 50},
        // Along y, the sides are right and left.
        {"along y", {"...", ".#.", "..#", "...", "..."}, 1, 0, 1, 4, 100, 40},
        // dx = dy walks along y: the stroke right of the start pixel is a side, not above it.
        {"diagonal", {".#..", "....", "....", "...."}, 0, 0, 3, 3, 100, 25},
        // Bit 0 set swaps dark and light.
        {"swapped", {"##########", "##########", "##########"}, 0, 1, 9, 1, 101, 0},
        {"swapped open", {"..........", "..........", ".........."}, 0, 1, 9, 1, 101, 100},
    };
    for (const Case &c : cases) {
        const AsciiImage page(c.rows);
        EXPECT_EQ(lineBlockedShare(c.x0, c.y0, c.x1, c.y1, page.get(), T, c.scale), c.result) << c.name;
    }
}

// ---- contourConnects ----

TEST_F(ShapeTest, ContourConnects)
{
    const AsciiImage ell({
        "#...",
        "#...",
        "#...",
        "####",
    });
    const AsciiImage broken({
        "#...",
        "#...",
        "....",
        "####",
    });
    const AsciiImage arch({
        "###",
        "#.#",
        "#.#",
    });
    const AsciiImage dot({
        ".....",
        ".....",
        "..#..",
        ".....",
        ".....",
    });

    struct Case {
        const char *name;
        const AsciiImage *page;
        int32_t x0, y0, x1, y1, result;
    };

    const Case cases[] = {
        {"isolated dark pixel", &dot, 2, 2, 4, 4, 0},
        {"isolated towards the top left", &dot, 2, 2, 0, 0, 0},
        {"same point", &dot, 2, 2, 2, 2, 1},
        {"same point on paper", &dot, 0, 0, 0, 0, 1},
        {"light region", &dot, 0, 0, 4, 4, 1},
        {"light region round the dot", &dot, 1, 1, 3, 3, 1},
        {"L stroke", &ell, 0, 0, 3, 3, 1},
        {"L stroke backwards", &ell, 3, 3, 0, 0, 1},
        {"broken stroke", &broken, 0, 0, 3, 3, 0},
        {"arch inside its box", &arch, 0, 2, 2, 0, 1},
        // The rectangle of one row cuts the arch off: the feet do not meet.
        {"arch feet on one row", &arch, 0, 2, 2, 2, 0},
        {"start dark, target light", &ell, 0, 0, 1, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(contourConnects(c.page->get(), c.x0, c.y0, c.x1, c.y1, T), c.result) << c.name;
}

} // namespace
