// Region tracing, the hole search and the dark-component count.
#include "picture.h"
#include "pixels/pixels.h"
#include "pixels/regions.h"

#include <cstdint>

namespace {

using RegionsTest = PixelJobTest;

// Looks at the raw bytes because readPixel hides the mark bits. Pages passed in here have to be
// drawn with 248 as paper: 255 would count as marked before anything was traced.
int32_t markedPixels(const Picture &page)
{
    int32_t n = 0;
    for (uint8_t byte : page.pixels)
        n += (byte & 7) != 0;
    return n;
}

// The region takes its colour from the seed, so a light seed collects light pixels: the last case
// gives 9 - 1 = 8 around the dot. The two rings count only their walls, 5 + 2 + 2 + 5 = 14 and 7 +
// 2 + 2 + 7 = 18.
TEST_F(RegionsTest, TraceMarksTheWholeRegionOfTheSeedsColour)
{
    struct Case {
        const char *name;
        Picture page;
        int32_t seedX, seedY, pixels, minX, maxX, minY, maxY;
    };

    Case cases[] = {
        {"single pixel",
         "...\n"
         ".#.\n"
         "...\n",
         1, 1, 1, 1, 1, 1, 1},
        {"bar",
         ".....\n"
         ".###.\n"
         ".....\n",
         1, 1, 3, 1, 3, 1, 1},
        {"ring",
         "#####\n"
         "#...#\n"
         "#...#\n"
         "#####\n",
         0, 0, 14, 0, 4, 0, 3},
        {"ring from a seed on its inner side",
         "#######\n"
         "#.....#\n"
         "#.....#\n"
         "#######\n",
         0, 1, 18, 0, 6, 0, 3},
        {"corner-connected diagonal",
         "#...\n"
         ".#..\n"
         "..#.\n",
         0, 0, 3, 0, 2, 0, 2},
        {"u shape",
         "#...#\n"
         "#...#\n"
         "#####\n",
         0, 0, 9, 0, 4, 0, 2},
        {"light region around a dot",
         "...\n"
         ".#.\n"
         "...\n",
         0, 0, 8, 0, 2, 0, 2},
    };
    for (Case &c : cases) {
        Picture &page = c.page;
        // The trace only widens the box it is given, so the box has to start at the seed to end up
        // tight.
        int32_t minX = c.seedX, maxX = c.seedX, minY = c.seedY, maxY = c.seedY;
        EXPECT_EQ(traceRegion(&page.image, c.seedX, c.seedY, &minX, &maxX, &minY, &maxY, 160, 7, 1), c.pixels)
            << c.name;
        // Together with the returned count this shows that no pixel was counted twice and that no
        // mark fell outside the region.
        EXPECT_EQ(markedPixels(page), c.pixels) << c.name;
        EXPECT_EQ(minX, c.minX) << c.name;
        EXPECT_EQ(maxX, c.maxX) << c.name;
        EXPECT_EQ(minY, c.minY) << c.name;
        EXPECT_EQ(maxY, c.maxY) << c.name;
    }
}

// A double comb: a long boundary walk passes the spine's rows again and again (once per tooth,
// from either side), and every pixel is still marked and counted exactly once, in each
// connection and with the plain and the smoothed view.
TEST_F(RegionsTest, LongTraceCountsEveryPixelOnce)
{
    constexpr int32_t teeth = 40;
    for (const int32_t cornerConnected : {0, 1})
        for (const int32_t pixelMode : {0, 1}) {
            // Names the failing combination as two digits, connection first: 0, 1, 10 or 11.
            SCOPED_TRACE(cornerConnected * 10 + pixelMode);
            job.pixelMode = pixelMode;
            // The page is drawn anew for each combination, since the marks of one trace would stop
            // the next one at its seed.
            Picture page(4 * teeth + 4, 90, 248);
            page.fill(2, 4 * teeth, 42, 45, 0); // spine of 4 rows
            for (int32_t k = 0; k < teeth; ++k) {
                page.fill(2 + 4 * k, 3 + 4 * k, 2, 41, 0);  // teeth of 2 x 40 above
                page.fill(4 + 4 * k, 4 + 4 * k, 46, 85, 0); // and of 1 x 40 below, in the gaps
            }
            // The spine is 159 pixels wide and 4 high, 636 in all; 40 pairs of teeth add 40 x 3 x
            // 40 = 4800, so 5436 are expected. Smoothing does not change this, because the inner
            // corners of the comb have no light diagonal cell to close over.
            const int32_t pixels = (4 * teeth - 1) * 4 + teeth * (2 + 1) * 40;
            int32_t minX = 2, maxX = 2, minY = 42, maxY = 42;
            EXPECT_EQ(traceRegion(&page.image, 2, 42, &minX, &maxX, &minY, &maxY, 160, 7, cornerConnected),
                      pixels);
            EXPECT_EQ(markedPixels(page), pixels);
            EXPECT_EQ(minX, 2);
            EXPECT_EQ(maxX, 4 * teeth);
            EXPECT_EQ(minY, 2);
            EXPECT_EQ(maxY, 85);
        }
}

// With the last argument 0 only side neighbours join, so the seed stays alone and its box does not
// grow. The same picture gives 3 pixels when corners connect.
TEST_F(RegionsTest, TraceWithoutCornerConnectionStopsAtTheDiagonal)
{
    Picture page("#...\n"
                 ".#..\n"
                 "..#.\n");
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    EXPECT_EQ(traceRegion(&page.image, 0, 0, &minX, &maxX, &minY, &maxY, 160, 7, 0), 1);
    EXPECT_EQ(maxX, 0);
    EXPECT_EQ(maxY, 0);
}

TEST_F(RegionsTest, TraceLeavesAMarkedOrOutsideSeedAndOnlyWidensTheBox)
{
    Picture page("##\n"
                 "##\n");
    // The starting box is deliberately larger than the page; the trace of all four pixels must not
    // shrink it.
    int32_t minX = -5, maxX = 9, minY = -5, maxY = 9;
    EXPECT_EQ(traceRegion(&page.image, 2, 0, &minX, &maxX, &minY, &maxY, 160, 7, 1), 0);
    EXPECT_EQ(traceRegion(&page.image, 0, 0, &minX, &maxX, &minY, &maxY, 160, 7, 1), 4);
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxX, 9);
    // Depends on the trace just before, which marked (1, 1). A seed that already carries a mark
    // yields 0, for traceRegion and markRegion alike.
    EXPECT_EQ(traceRegion(&page.image, 1, 1, &minX, &maxX, &minY, &maxY, 160, 7, 1), 0);
    EXPECT_EQ(markRegion(&page.image, 1, 1, 160, 7), 0);
    EXPECT_EQ(markRegion(&page.image, -1, 0, 160, 7), 0);
}

TEST_F(RegionsTest, MarkRegionTakesTheConnectionFromThePixelMode)
{
    Picture page("#.\n"
                 ".#\n");
    EXPECT_EQ(markRegion(&page.image, 0, 0, 160, 7), 1);
    // A second page is needed because the first call has marked the seed of the other one, and
    // tracing from there again would return 0.
    Picture corner("#.\n"
                   ".#\n");
    job.pixelMode = 1; // the smoothing view leaves a 2 x 2 page alone: every pixel is on the border
    EXPECT_EQ(markRegion(&corner.image, 0, 0, 160, 7), 2);
}

TEST_F(RegionsTest, RingHasOneHoleOfItsInnerPixels)
{
    Picture page("..#####..\n"
                 ".##...##.\n"
                 ".#.....#.\n"
                 ".##...##.\n"
                 "..#####..\n");
    HoleSet holes;
    // The bounds are inclusive and come as left, right, top, bottom. The light pixels outside the
    // ring touch the rectangle's edge and so are no hole; the inner rows give 3 + 5 + 3 = 11.
    EXPECT_EQ(holeSearch(0, 8, 0, 4, &page.image, 160, &holes), 1);
    EXPECT_EQ(holes.count, 1);
    EXPECT_EQ(holes.holes[0].pixelCount, 11);
    // The search goes column by column. A row scan would meet (3, 1) first, but column 2 comes
    // before column 3, so the seed is (2, 2).
    EXPECT_EQ(holes.holes[0].seedX, 2);
    EXPECT_EQ(holes.holes[0].seedY, 2);
    EXPECT_EQ(holes.holes[0].minX, 2);
    EXPECT_EQ(holes.holes[0].maxX, 6);
    EXPECT_EQ(holes.holes[0].minY, 1);
    EXPECT_EQ(holes.holes[0].maxY, 3);
    // Coordinates are local to the searched rectangle, and the page keeps no marks.
    EXPECT_EQ(holeSearch(1, 7, 0, 4, &page.image, 160, &holes), 1);
    // The rectangle now starts at column 1, so page column 2 becomes 2 - 1 = 1.
    EXPECT_EQ(holes.holes[0].seedX, 1);
    EXPECT_EQ(markedPixels(page), 0);
}

// The border meant here is that of the searched rectangle, not of the page: ending the search at
// row 2 opens the same ring. Light pixels join by their sides only, so the light corner in the
// last case does not connect the hole to the outside.
TEST_F(RegionsTest, LightRegionTouchingTheBorderIsNoHole)
{
    struct Case {
        const char *name;
        Picture page;
        int32_t left, right, top, bottom, expected;
    };

    const Case cases[] = {
        {"closed ring",
         "######\n"
         "#....#\n"
         "#....#\n"
         "######\n",
         0, 5, 0, 3, 1},
        {"gap in the wall",
         "######\n"
         "#....#\n"
         "#....#\n"
         "###.##\n",
         0, 5, 0, 3, 0},
        {"rectangle cuts the wall away",
         "######\n"
         "#....#\n"
         "#....#\n"
         "######\n",
         0, 5, 0, 2, 0},
        {"light corner pixel touches the hole only diagonally",
         "######\n"
         "#....#\n"
         "#....#\n"
         "#####.\n",
         0, 5, 0, 3, 1},
    };
    // Passing null instead of a HoleSet is allowed when only the number of holes is wanted.
    for (const Case &c : cases)
        EXPECT_EQ(holeSearch(c.left, c.right, c.top, c.bottom, &c.page.image, 160, nullptr), c.expected)
            << c.name;
}

// Page and hole stay the same and only the rectangle grows by one row, so it is the size of the
// searched area that decides whether a one-pixel hole counts.
TEST_F(RegionsTest, SinglePixelHolesCountOnlyInSmallRectangles)
{
    Picture page(5, 9, 0);
    page.at(2, 3) = 255;
    HoleSet holes;
    EXPECT_EQ(holeSearch(0, 4, 0, 7, &page.image, 160, &holes), 1); // 5 x 8 = 40 pixels
    EXPECT_EQ(holes.holes[0].pixelCount, 1);
    EXPECT_EQ(holeSearch(0, 4, 0, 8, &page.image, 160, &holes), 0); // 5 x 9 = 45 pixels
    // The set is reused and still held the hole of the first call, so a search that finds nothing
    // has to reset the count.
    EXPECT_EQ(holes.count, 0);
}

TEST_F(RegionsTest, NarrowRectanglesHaveNoHoles)
{
    Picture page(10, 10, 0);
    page.at(1, 4) = 255;

    struct Case {
        int32_t left, right, top, bottom, expected;
    };

    // A hole needs a wall on both sides, so three columns and three rows are the least that can
    // hold one. In the first two cases the light pixel (1, 4) lies on the rectangle's own edge.
    const Case cases[] = {
        {0, 1, 0, 9, 0}, // 2 x 10
        {0, 9, 3, 4, 0}, // 10 x 2
        {0, 2, 0, 9, 1}, // 3 x 10: the single-pixel hole of a small rectangle
        {5, 4, 0, 9, 0}, // inverted
    };
    for (const Case &c : cases) {
        HoleSet holes;
        // A wrong starting value, so that a search which gives up early on a narrow or inverted
        // rectangle must still write the count.
        holes.count = 99;
        EXPECT_EQ(holeSearch(c.left, c.right, c.top, c.bottom, &page.image, 160, &holes), c.expected)
            << c.left << ".." << c.right << " x " << c.top << ".." << c.bottom;
        EXPECT_EQ(holes.count, c.expected);
    }
}

// Holes of equal size keep the order in which they were found: the one at column 3 stays before
// the one at column 9, and the hole of 2 pixels drops out.
TEST_F(RegionsTest, KeepsTheThreeLargestHolesLargestFirst)
{
    // Holes in column order: 2, 4, 3 and 4 pixels.
    Picture page("############\n"
                 "#.#..#..#..#\n"
                 "#.#..#.##..#\n"
                 "############\n");
    HoleSet holes;
    EXPECT_EQ(holeSearch(0, 11, 0, 3, &page.image, 160, &holes), 4);
    // The count covers all holes found, not only the three stored, so it must not be used as a
    // bound for reading the array.
    EXPECT_EQ(holes.count, 4);
    const int32_t expected[3][7] = {
        // pixelCount, seedX, seedY, minX, minY, maxX, maxY
        {4, 3, 1, 3, 1, 4, 2},
        {4, 9, 1, 9, 1, 10, 2},
        {3, 6, 1, 6, 1, 7, 2},
    };
    for (int i = 0; i < 3; ++i) {
        const HoleInfo &h = holes.holes[i];
        const int32_t got[7] = {h.pixelCount, h.seedX, h.seedY, h.minX, h.minY, h.maxX, h.maxY};
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(got[f], expected[i][f]) << "hole " << i << " field " << f;
    }
}

TEST_F(RegionsTest, CountsDarkComponents)
{
    struct Case {
        const char *name;
        Picture page;
        int32_t pixelMode, expected;
    };

    // The last two cases use the same picture. Two dots that touch only at a corner are separate
    // in the plain view and become one component in the smoothing view.
    const Case cases[] = {
        {"two dots",
         ".....\n"
         ".#.#.\n"
         ".....\n",
         0, 2},
        {"no ink",
         "...\n"
         "...\n",
         0, 0},
        {"ring and dot",
         "###..\n"
         "#.#.#\n"
         "###..\n",
         0, 2},
        {"diagonal, plain view",
         ".....\n"
         ".#...\n"
         "..#..\n"
         ".....\n",
         0, 2},
        {"diagonal, smoothing view",
         ".....\n"
         ".#...\n"
         "..#..\n"
         ".....\n",
         1, 1},
    };
    for (const Case &c : cases) {
        job.pixelMode = c.pixelMode;
        EXPECT_EQ(
            countDarkComponents(0, c.page.image.width - 1, 0, c.page.image.height - 1, &c.page.image, 160),
            c.expected)
            << c.name;
        // Counting leaves no marks on the page, so it can be repeated or followed by a trace
        // without clearing first.
        EXPECT_EQ(markedPixels(c.page), 0) << c.name;
    }
}

// The limit applies to the searched rectangle, not to the ink: 20000 pixels are still counted and
// 20100 give -1. Callers have to tell this apart from a count. Rectangles inverted in either
// direction are simply empty and give 0.
TEST_F(RegionsTest, CountsDarkComponentsOfAtMost20000Pixels)
{
    Picture page(100, 201, 255);
    page.at(10, 10) = 0;
    page.at(50, 150) = 0;
    EXPECT_EQ(countDarkComponents(0, 99, 0, 199, &page.image, 160), 2);  // 100 x 200
    EXPECT_EQ(countDarkComponents(0, 99, 0, 200, &page.image, 160), -1); // 100 x 201
    EXPECT_EQ(countDarkComponents(5, 4, 0, 10, &page.image, 160), 0);
    EXPECT_EQ(countDarkComponents(0, 0, 3, 2, &page.image, 160), 0);
}

} // namespace
