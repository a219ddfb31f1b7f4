// Dust removal, picture marking, the character-size averages and frame and fragment cleaning,
// on small pages drawn in the test (extracted like a real page) or built from glyph records.
#include "layout/filters.h"
#include "layout/test_page.h"
#include "pixels/pixels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The dark-pixel counts of the one-row specks left on the page, sorted.
std::vector<int32_t> speckSizes(TestPage &page)
{
    std::vector<int32_t> sizes;
    for (Glyph *g : page.glyphs())
        if (g->top == g->bottom) sizes.push_back(g->right - g->left + 1);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace

TEST(BoxRelations, TouchAndInside)
{
    struct Case {
        const char *name;
        int32_t a[4]; // left, top, right, bottom
        int32_t b[4];
        int32_t touch;
        int32_t inside;
    };

    const Case cases[] = {
        {"right edge next to b", {0, 0, 4, 4}, {5, 0, 9, 4}, 1, 0},
        {"one free column between", {0, 0, 3, 4}, {5, 0, 9, 4}, 0, 0},
        {"corner next to corner", {0, 0, 4, 4}, {5, 5, 9, 9}, 1, 0},
        {"a contains b, no edge inside", {0, 0, 20, 20}, {5, 5, 9, 9}, 0, 0},
        {"b contains a", {5, 5, 9, 9}, {0, 0, 20, 20}, 1, 1},
        {"inside b widened by one", {4, 4, 10, 10}, {5, 5, 9, 9}, 1, 1},
        {"one column beyond widened b", {3, 4, 10, 10}, {5, 5, 9, 9}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Glyph a;
        a.left = c.a[0];
        a.top = c.a[1];
        a.right = c.a[2];
        a.bottom = c.a[3];
        Glyph b;
        b.left = c.b[0];
        b.top = c.b[1];
        b.right = c.b[2];
        b.bottom = c.b[3];
        EXPECT_EQ(boxesTouch(&a, &b), c.touch);
        EXPECT_EQ(boxInside(&a, &b), c.inside);
    }
}

TEST(RemoveDust, AutomaticSizeIsHundredthOfMeanAreaPlusOne)
{
    struct Case {
        int32_t columns;
        int32_t rows;
        int32_t dustSize;
    };

    const Case cases[] = {{10, 20, 3}, {30, 40, 13}, {9, 11, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns);
        TestPage page(400, 100);
        for (int32_t k = 0; k < 5; ++k)
            page.fill(10 + k * (c.columns + 5), 10, 10 + k * (c.columns + 5) + c.columns - 1,
                      10 + c.rows - 1);
        ASSERT_EQ(page.extract(), 5);
        EXPECT_EQ(removeDust(&page.job), 0);
        EXPECT_EQ(page.job.dustSize, c.dustSize);
        EXPECT_EQ(page.job.objectCount, 5);
    }
}

// Size bands of one pixel (dust size 3 or 4, step 1): each band is deleted while the next band
// holds fewer objects, never beyond the dust size.
TEST(RemoveDust, SizeBands)
{
    struct Case {
        const char *name;
        int32_t dustSize;
        std::vector<int32_t> specks; // dark pixels of each one-row speck
        std::vector<int32_t> left;
    };

    const Case cases[] = {
        {"counts falling: bands 1 and 2 go", 3, {1, 1, 1, 2, 2, 3}, {3}},
        {"dust size 4 takes band 3 too", 4, {1, 1, 1, 2, 2, 3}, {}},
        {"count not falling: band 2 stays", 3, {1, 1, 2, 2, 3}, {2, 2, 3}},
        {"empty next band ends the search", 4, {1, 1, 3}, {3}},
        {"no single pixels: nothing goes", 3, {2, 2, 3}, {2, 2, 3}},
        {"dust size 0 deletes nothing", 0, {1, 1, 2}, {1, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(300, 60);
        page.fill(10, 10, 19, 29); // two characters of 200 pixels
        page.fill(30, 10, 39, 29);
        for (size_t k = 0; k < c.specks.size(); ++k) {
            const int32_t x = 10 + 10 * static_cast<int32_t>(k);
            page.fill(x, 50, x + c.specks[k] - 1, 50);
        }
        page.extract();
        page.job.dustSize = c.dustSize;
        removeDust(&page.job);
        EXPECT_EQ(speckSizes(page), c.left);
        EXPECT_EQ(page.job.objectCount, 2 + static_cast<int32_t>(c.left.size()));
        int32_t widthSum = 20;
        for (int32_t s : c.left)
            widthSum += s;
        EXPECT_EQ(page.job.widthSum, widthSum);
        EXPECT_EQ(page.job.heightSum, 40 + static_cast<int32_t>(c.left.size()));
        for (Glyph *g : page.glyphs())
            EXPECT_EQ(g->markCount, 0);
        // Deleted specks are painted white: the row keeps only the ink of those left.
        int32_t dark = 0;
        for (int32_t x = 0; x < 300; ++x)
            dark += readPixel(&page.job.image, x, 50) < 160 ? 1 : 0;
        EXPECT_EQ(dark, widthSum - 20);
    }
}

// A diagonal speck of four pixels whose box also holds the corner pixel of a character: the
// character's pixel counts towards the speck and is painted out with it.
TEST(RemoveDust, DeletedSpeckPaintsOutOtherObjectsPixels)
{
    TestPage page(120, 60);
    page.fill(23, 21, 32, 40); // character; its bottom-left pixel (23, 40) lies in the speck's box
    for (int32_t k = 0; k < 4; ++k)
        page.dot(20 + k, 40 + k);
    for (int32_t k = 0; k < 3; ++k) // band 0..2: three single pixels
        page.dot(60 + 4 * k, 10);
    for (int32_t k = 0; k < 2; ++k) // band 3..4: two runs of three
        page.fill(60 + 6 * k, 20, 62 + 6 * k, 20);
    ASSERT_EQ(page.extract(), 7);
    page.job.dustSize = 16; // step 2
    removeDust(&page.job);
    ASSERT_EQ(page.glyphs().size(), 1u);
    const Glyph *character = page.glyphs()[0];
    EXPECT_EQ(character->left, 23);
    EXPECT_EQ(character->bottom, 40);
    EXPECT_EQ(readPixel(&page.job.image, 23, 40), 248);
    EXPECT_LT(readPixel(&page.job.image, 24, 40), 160);
    EXPECT_LT(readPixel(&page.job.image, 23, 39), 160);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(readPixel(&page.job.image, 20 + k, 40 + k), 248);
}

// A light pixel with four dark neighbours is filled only in glyphs of more than 17 columns and
// 31 rows; a hole of two pixels is never filled.
TEST(RemoveDust, PinholeFill)
{
    struct Case {
        const char *name;
        int32_t columns;
        int32_t rows;
        int32_t holeWidth;
        bool filled;
    };

    const Case cases[] = {
        {"18 x 32", 18, 32, 1, true},
        {"17 x 32", 17, 32, 1, false},
        {"18 x 31", 18, 31, 1, false},
        {"two-pixel hole", 30, 40, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(80, 80);
        page.fill(10, 10, 10 + c.columns - 1, 10 + c.rows - 1);
        const int32_t hx = 10 + c.columns / 2;
        const int32_t hy = 10 + c.rows / 2;
        page.fill(hx, hy, hx + c.holeWidth - 1, hy, 255);
        page.dot(70, 70); // a speck that dust size 0 keeps
        ASSERT_EQ(page.extract(), 2);
        page.job.dustSize = 0;
        removeDust(&page.job);
        EXPECT_EQ(page.glyphs().size(), 2u);
        if (c.filled)
            EXPECT_EQ(page.byte(hx, hy), 0);
        else
            EXPECT_GE(page.byte(hx, hy), 160);
    }
}

// The boxes of large glyphs are scanned whole, pixels of other objects included: a pinhole of
// a small letter inside a frame's box is filled, as is one of a large letter inside it, while
// the same small letter outside every large box keeps its hole.
TEST(RemoveDust, PinholesInsideLargeBoxesOfOtherObjects)
{
    TestPage page(140, 100);
    page.fill(2, 2, 89, 3); // frame: top, bottom, left and right edges
    page.fill(2, 94, 89, 95);
    page.fill(2, 2, 3, 95);
    page.fill(88, 2, 89, 95);
    page.fill(10, 10, 39, 59); // large letter inside the frame
    page.byte(20, 30) = 255;
    page.fill(50, 10, 54, 14); // small letter inside the frame
    page.byte(52, 12) = 255;
    page.fill(100, 10, 104, 14); // the same small letter outside
    page.byte(102, 12) = 255;
    ASSERT_EQ(page.extract(), 4);
    page.job.dustSize = 0;
    removeDust(&page.job);
    EXPECT_EQ(page.byte(20, 30), 0);
    EXPECT_EQ(page.byte(52, 12), 0);
    EXPECT_GE(page.byte(102, 12), 160);
}

// Filler: 60 characters of 10 x 10 and 40 dots of 2 x 2, so that the mean size is about 7 x 8
// with the large objects counted; the large objects stand in one row of equal height.
TEST(MarkLargePictures, LargeObjectsArePicturesUnlessFiveShareTheirHeight)
{
    struct Case {
        const char *name;
        int32_t count;
        int32_t columns;
        int32_t rows;
        bool pictures;
    };

    const Case cases[] = {
        {"one 40 x 40 object", 1, 40, 40, true},
        {"four 40-high capitals", 4, 30, 40, true},
        {"five 40-high capitals", 5, 30, 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(1000, 400);
        for (int32_t k = 0; k < 60; ++k)
            page.add(12 * k, 10, 12 * k + 9, 19);
        for (int32_t k = 0; k < 40; ++k)
            page.add(12 * k, 50, 12 * k + 1, 51);
        std::vector<Glyph *> large;
        for (int32_t k = 0; k < c.count; ++k)
            large.push_back(
                page.add(100 * k, 200 + k % 2, 100 * k + c.columns - 1, 200 + k % 2 + c.rows - 1));
        EXPECT_EQ(markLargePictures(), 0);
        for (const Glyph *g : large)
            EXPECT_EQ(g->code, c.pictures ? PICTURE_CODE : UNKNOWN_CODE);
        int32_t pictures = 0;
        for (const Glyph *g : page.glyphs())
            pictures += g->code == PICTURE_CODE ? 1 : 0;
        EXPECT_EQ(pictures, c.pictures ? c.count : 0);
        // The averages are recounted over the 10 x 10 characters only (dots are too flat).
        EXPECT_EQ(page.job.objectCount, 60);
        EXPECT_EQ(page.job.averageWidth, 10);
        EXPECT_EQ(page.job.averageHeight, 10);
    }
}

TEST(MarkLargePictures, NoObjects)
{
    TestPage page(50, 50);
    EXPECT_EQ(markLargePictures(), -1);
    EXPECT_EQ(page.job.averageWidth, 5);
    EXPECT_EQ(page.job.averageHeight, 8);
}

// With averages 10 x 10: character-like is (columns <= 40 or rows <= 40), 4 rows >= 10, more
// than 2 rows, and (more than 3 columns or more than 5 rows).
TEST(RecomputeAverages, CharacterLikeObjects)
{
    struct Case {
        const char *name;
        int32_t columns;
        int32_t rows;
        uint16_t code;
        int32_t averageWidth;
        bool counted;
    };

    const Case cases[] = {
        {"4 x 3", 4, 3, UNKNOWN_CODE, 10, true},
        {"4 x 2: too flat", 4, 2, UNKNOWN_CODE, 10, false},
        {"3 x 5: thin and short", 3, 5, UNKNOWN_CODE, 10, false},
        {"3 x 6", 3, 6, UNKNOWN_CODE, 10, true},
        {"41 x 40", 41, 40, UNKNOWN_CODE, 10, true},
        {"41 x 41: too large", 41, 41, UNKNOWN_CODE, 10, false},
        {"picture", 10, 10, PICTURE_CODE, 10, false},
        {"no average: any size", 200, 200, UNKNOWN_CODE, 0, true},
        {"no average, thin and short", 3, 5, UNKNOWN_CODE, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(300, 300);
        page.add(5, 5, 5 + c.columns - 1, 5 + c.rows - 1, c.code);
        page.job.averageWidth = c.averageWidth;
        page.job.averageHeight = 10;
        EXPECT_EQ(recomputeAverages(), 0);
        EXPECT_EQ(page.job.objectCount, c.counted ? 1 : 0);
        EXPECT_EQ(page.job.averageWidth, c.counted ? c.columns : c.averageWidth);
        EXPECT_EQ(page.job.averageHeight, c.counted ? c.rows : 10);
    }
}

// A picture at the page border, or covering more than half the page both ways, is a frame
// when more than eight objects touch it; a frame that stays absorbs the objects inside it.
TEST(CleanPictures, FrameDeletedFromNineTouchingObjects)
{
    struct Case {
        const char *name;
        int32_t frame[4];
        int32_t inside;
        bool deleted;
    };

    const Case cases[] = {
        {"border frame, nine objects", {0, 0, 199, 99}, 9, true},
        {"border frame, eight objects", {0, 0, 199, 99}, 8, false},
        {"frame touching the left border", {0, 5, 150, 95}, 9, true},
        {"inner frame over half the page", {20, 10, 180, 90}, 9, true},
        {"inner frame of half the width", {20, 10, 119, 90}, 9, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPage page(200, 100);
        page.add(c.frame[0], c.frame[1], c.frame[2], c.frame[3], PICTURE_CODE);
        for (int32_t k = 0; k < c.inside; ++k)
            page.add(25 + 12 * (k % 5), 20 + 20 * (k / 5), 34 + 12 * (k % 5), 29 + 20 * (k / 5));
        page.job.averageWidth = 10;
        page.job.averageHeight = 10;
        EXPECT_EQ(cleanPictures(), 0);
        const std::vector<Glyph *> left = page.glyphs();
        const bool framePresent =
            std::any_of(left.begin(), left.end(), [](Glyph *g) { return g->code == PICTURE_CODE; });
        EXPECT_EQ(framePresent, !c.deleted);
        EXPECT_EQ(left.size(), c.deleted ? static_cast<size_t>(c.inside) : 1u);
    }
}

TEST(CleanPictures, PictureAbsorbsTouchingFragments)
{
    TestPage page(200, 100);
    page.job.averageWidth = 10;
    page.job.averageHeight = 10;
    Glyph *picture = page.add(50, 20, 99, 69, PICTURE_CODE);
    page.add(102, 40, 103, 41);                    // touches only after the next speck joins
    page.add(100, 30, 101, 31);                    // speck at the right edge
    Glyph *character = page.add(100, 50, 109, 59); // character size, outside: stays
    Glyph *withText = page.add(48, 30, 49, 31);    // carries a text: stays
    withText->attachedText = "x";
    Glyph *recognised = page.add(60, 70, 61, 71, 'a'); // recognised code: stays
    Glyph *far = page.add(150, 30, 151, 31);           // touches nothing: stays
    cleanPictures();
    const std::vector<Glyph *> left = page.glyphs();
    const std::vector<Glyph *> expected = {picture, character, withText, recognised, far};
    EXPECT_EQ(left, expected);
    EXPECT_EQ(picture->left, 50);
    EXPECT_EQ(picture->top, 20);
    EXPECT_EQ(picture->right, 103);
    EXPECT_EQ(picture->bottom, 69);
    EXPECT_EQ(page.job.objectCount, 7); // absorbed fragments leave the count as it was
}
