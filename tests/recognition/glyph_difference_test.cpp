// The early stop of glyphDifference: below its bound it gives the exact difference, at or above
// it some value not under the bound, for pairs from identical to wholly different.
#include "recognition/passes.h"
#include "recognition/synthetic_page.h"

#include <gtest/gtest.h>

namespace {

const Picture U_SHAPE = {".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.",
                         ".#...#.", ".#...#.", ".#...#.", ".#...#.", "#######"};
const Picture U_OPEN_FOOT = {".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.",
                             ".#...#.", ".#...#.", ".#...#.", ".#...#.", "##...##"};
const Picture H_SHAPE = {".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#####.",
                         ".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#."};
const Picture BLOCK = {"#######", "#######", "#######", "#######", "#######",
                       "#######", "#######", "#######", "#######", "#######"};

TEST(GlyphDifferenceBound, ExactBelowTheBoundAndNotUnderItAbove)
{
    SyntheticPage page(120, 40);
    Glyph *u = page.addGlyph(5, 5, U_SHAPE);
    const Picture *others[] = {&U_SHAPE, &U_OPEN_FOOT, &H_SHAPE, &BLOCK};
    int32_t x = 25;
    for (const Picture *other : others) {
        Glyph *g = page.addGlyph(x, 5, *other);
        x += 20;
        const int32_t exact = glyphDifference(page.page(), u, page.page(), g, 160);
        for (int32_t below = 0; below <= 101; ++below) {
            const int32_t bounded = glyphDifference(page.page(), u, page.page(), g, 160, below);
            if (exact < below)
                EXPECT_EQ(bounded, exact) << "bound " << below;
            else
                EXPECT_GE(bounded, below) << "bound " << below << ", exact " << exact;
        }
    }
}

} // namespace
