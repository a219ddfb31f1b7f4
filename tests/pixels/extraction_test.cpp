// Glyph extraction: one glyph per corner-connected dark region, in raster order.
#include "picture.h"
#include "pixels/extraction.h"
#include "pixels/pixels.h"

#include <cstdint>
#include <vector>

namespace {

using ExtractionTest = PixelJobTest;

// The vector follows the order of the job's list, so the tests can pair index i with object number
// i + 1. It copies pointers only; the records stay the list's own.
std::vector<Glyph *> listedGlyphs(OcrJob *job)
{
    std::vector<Glyph *> glyphs;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) { glyphs.push_back(g); });
    return glyphs;
}

TEST_F(ExtractionTest, SinglePixelGivesOneFreshGlyph)
{
    Picture page(".....\n"
                 ".....\n"
                 "...#.\n"
                 ".....\n");
    // 0xFF is light (248) with all three mark bits set, so a read of the marks here gives 7 until
    // they are cleared.
    page.at(0, 0) = 0xFF; // stale marks on the page are cleared first
    EXPECT_EQ(extractGlyphs(&page.image), 1);
    EXPECT_EQ(job.objectCount, 1);
    // The sums add up box sizes with both edges included: right - left + 1 = 3 - 3 + 1 = 1.
    EXPECT_EQ(job.widthSum, 1);
    EXPECT_EQ(job.heightSum, 1);
    const std::vector<Glyph *> glyphs = listedGlyphs(&job);
    ASSERT_EQ(glyphs.size(), 1u);
    const Glyph &g = *glyphs[0];
    EXPECT_EQ(g.left, 3);
    EXPECT_EQ(g.right, 3);
    EXPECT_EQ(g.top, 2);
    EXPECT_EQ(g.bottom, 2);
    EXPECT_EQ(g.seedX, 3);
    EXPECT_EQ(g.seedY, 2);
    EXPECT_EQ(g.objectNumber, 1);
    EXPECT_EQ(g.markCount, 0);
    EXPECT_EQ(g.code, UNKNOWN_CODE);
    EXPECT_EQ(g.fallbackCode, UNKNOWN_CODE);
    EXPECT_EQ(g.modifier, 0);
    EXPECT_EQ(g.lineIndex, 0);
    EXPECT_EQ(g.ascenderY, 0);
    EXPECT_EQ(g.xHeightY, 0);
    EXPECT_EQ(g.baselineY, 0);
    EXPECT_EQ(g.descenderY, 0);
    EXPECT_EQ(g.image, &page.image);
    EXPECT_EQ(g.candidateCount, 0);
    // Every slot is checked, not just those below candidateCount, so a new record may not carry
    // leftover values in slots that are not in use yet.
    for (int i = 0; i < MAX_CANDIDATE_SLOTS; ++i) {
        EXPECT_EQ(g.candidateCodes[i], 0);
        EXPECT_EQ(g.candidateWeights[i], 0);
    }
    EXPECT_FALSE(g.attachedText.has_value());
    // The dark pixel is marked; the stale mark is gone.
    EXPECT_NE(pixelMarks(&page.image, 3, 2), 0);
    EXPECT_EQ(pixelMarks(&page.image, 0, 0), 0);
}

TEST_F(ExtractionTest, ObjectsInRasterOrderOfTheirFirstPixel)
{
    // The seed is the region's first pixel in raster order and need not be the box's corner: the
    // ring below has the box 0..4 x 0..3 but the seed (1, 0).
    struct Expected {
        int32_t left, right, top, bottom, seedX, seedY;
    };

    struct Case {
        const char *name;
        Picture page;
        int32_t pixelMode;
        std::vector<Expected> glyphs;
    };

    // The array is not const because extraction writes marks into each page. Picture cannot be
    // copied, so every page is built in place from its literal.
    Case cases[] = {
        {"corner neighbours join",
         "....\n"
         ".#..\n"
         "..#.\n"
         "....\n",
         0,
         {{1, 2, 1, 2, 1, 1}}},
        {"corner neighbours join whatever the view's connection",
         "......\n"
         "....#.\n"
         "...#..\n"
         "......\n",
         2,
         {{3, 4, 1, 2, 4, 1}}},
        {"ring is one object",
         ".###.\n"
         "#...#\n"
         "#...#\n"
         ".###.\n",
         0,
         {{0, 4, 0, 3, 1, 0}}},
        {"separate objects, ordered by their first pixel",
         "......#\n"
         ".##...#\n"
         ".##....\n"
         "....#..\n",
         0,
         {{6, 6, 0, 1, 6, 0}, {1, 2, 1, 2, 1, 1}, {4, 4, 3, 3, 4, 3}}},
    };
    for (Case &c : cases) {
        // The glyph list, the object count and both sums belong to the job, so each case needs a
        // job of its own or the numbers of the case before would be added in.
        OcrJob local;
        local.threshold = 160;
        local.pixelMode = c.pixelMode;
        setCurrentJob(&local);
        const int32_t found = extractGlyphs(&c.page.image);
        EXPECT_EQ(found, static_cast<int32_t>(c.glyphs.size())) << c.name;
        const std::vector<Glyph *> glyphs = listedGlyphs(&local);
        ASSERT_EQ(glyphs.size(), c.glyphs.size()) << c.name;
        // The expected sums come from the expected boxes. In the last case the widths 1 + 2 + 1
        // give 4 and the heights 2 + 2 + 1 give 5.
        int32_t widthSum = 0;
        int32_t heightSum = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Expected &e = c.glyphs[i];
            const Glyph &g = *glyphs[i];
            EXPECT_EQ(g.left, e.left) << c.name << " " << i;
            EXPECT_EQ(g.right, e.right) << c.name << " " << i;
            EXPECT_EQ(g.top, e.top) << c.name << " " << i;
            EXPECT_EQ(g.bottom, e.bottom) << c.name << " " << i;
            EXPECT_EQ(g.seedX, e.seedX) << c.name << " " << i;
            EXPECT_EQ(g.seedY, e.seedY) << c.name << " " << i;
            // Object numbers start at 1 and follow list order, hence the + 1 on the index.
            EXPECT_EQ(g.objectNumber, static_cast<int32_t>(i) + 1) << c.name << " " << i;
            widthSum += e.right - e.left + 1;
            heightSum += e.bottom - e.top + 1;
        }
        EXPECT_EQ(local.objectCount, found) << c.name;
        EXPECT_EQ(local.widthSum, widthSum) << c.name;
        EXPECT_EQ(local.heightSum, heightSum) << c.name;
        // Has to happen before the iteration ends: local is destroyed there, and the current job
        // would otherwise point to a dead object.
        setCurrentJob(&job);
    }
}

TEST_F(ExtractionTest, EmptyPageGivesNoObjects)
{
    // 255 is light with all mark bits set, so the page is blank but not free of marks.
    Picture page(6, 4, 255);
    EXPECT_EQ(extractGlyphs(&page.image), 0);
    EXPECT_EQ(job.objectCount, 0);
    EXPECT_EQ(listCount(&job.glyphs), 0);
}

// The middle pixel touches the frame above and below it, yet it is listed on its own. A fill that
// also reached such inner runs would bring the count down to 1 and change these expectations.
TEST_F(ExtractionTest, RunBetweenTwoHolesBecomesAFurtherObject)
{
    // The fills start only from the traced boundary, so the pixel between the holes is left
    // unmarked by the first trace and seeds a second object.
    Picture page("#####\n"
                 "#.#.#\n"
                 "#####\n");
    EXPECT_EQ(extractGlyphs(&page.image), 2);
    const std::vector<Glyph *> glyphs = listedGlyphs(&job);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1]->seedX, 2);
    EXPECT_EQ(glyphs[1]->seedY, 1);
    EXPECT_EQ(glyphs[1]->objectNumber, 2);
}

// The limit is inclusive: 100 x 200 = 20000 gets the picture code and 100 x 199 = 19900 does not,
// and turning the box on its side makes no difference. The blocks are solid, so box area and ink
// count are equal here.
TEST_F(ExtractionTest, BoxesOf20000PixelsArePictures)
{
    struct Case {
        int32_t w, h;
        uint16_t code;
    };

    const Case cases[] = {{100, 200, PICTURE_CODE}, {100, 199, UNKNOWN_CODE}, {200, 100, PICTURE_CODE}};
    for (const Case &c : cases) {
        OcrJob local;
        local.threshold = 160;
        setCurrentJob(&local);
        Picture page(c.w + 4, c.h + 4, 255);
        // The bounds are inclusive, so 2..w + 1 is exactly w columns, which leaves a light margin
        // of two pixels on every side.
        page.fill(2, c.w + 1, 2, c.h + 1, 0);
        // Must be an ASSERT, since the next line takes element 0 of the list without a check.
        ASSERT_EQ(extractGlyphs(&page.image), 1) << c.w << "x" << c.h;
        const Glyph *g = listedGlyphs(&local)[0];
        EXPECT_EQ(g->right - g->left + 1, c.w);
        EXPECT_EQ(g->bottom - g->top + 1, c.h);
        EXPECT_EQ(g->code, c.code) << c.w << "x" << c.h;
        setCurrentJob(&job);
    }
}

} // namespace
