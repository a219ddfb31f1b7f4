// The probe notation of the letter recognisers. A recogniser measures its glyph with a few
// kinds of probe, each on one of two images:
//   P  the page image, in page coordinates;
//   C  the cut-out, box-local (column 0 is the glyph's left, row 0 its top), holding only the
//      glyph's own object (pixels of other objects read light).
// Run probes  lr, ll, ld, lu (light run right/left/down/up), dr, dl, dd, du (dark runs): the
//             run length from (x, y) with limit n, including the start pixel. A run goes on in
//             further legs only when a leg leaves the image: a left run continues rightwards,
//             a down run leftwards then rightwards, an up run downwards, leftwards, rightwards
//             (points outside the image read light). So C.ll(0, y; n) is 0 when (0, y) is dark
//             and otherwise min(n, 2 + C.lr(0, y; n)), and C.lr(W - 1, y; n) is 0 or 1. A start
//             outside the image or n <= 0 gives 0.
// Crossings   crossRow(x0, x1, y), crossColumn(x, y0, y1), crossSegment(x0, y0, x1, y1): the
//             dark runs met along a row, a column or a straight segment (max(|dx|, |dy|) + 1
//             samples).
// Regions     dark(x0, x1, y0, y1) / light(...): the rectangle, clamped to the image, holds at
//             least one dark / light pixel; darkRow, darkColumn, lightRow, lightColumn for one
//             row or column; colours(...) which colours it holds (1 dark, 2 light, 3 both).
// Holes       holes(x0, x1, y0, y1): enclosed light regions of that page rectangle.
// Walk        walk(x, y, lightMove, darkMove): moves a point inside the glyph box on the page,
//             choosing the move by the colour under it, until a stop or a move out of the box
//             (so x may end at R + 1 or L - 1, y at T - 1 or B + 1). walkRows bounds it by
//             other rows.
// Strokes     strokeShare(x0, y0, x1, y1): the percentage of a straight line that does not run
//             through open background (lineBlockedShare with scale 100); inkShare(...): the
//             percentage of its pixels that are dark (lineInkShare with scale 100);
//             backgroundShare(...): strokeShare with dark and light swapped.
// First run   firstRun(y): the width of the first dark run of cut-out row y from the left.
// Weights     weighted(w, 98) is "w x98": w * 98 / 100, truncating.
#pragma once

#include "pixels/regions.h"
#include "recognition/context.h"
#include "shapes/candidates.h"
#include "shapes/shape_tests.h"

#include <cstdint>

// Run, crossing and region probes on one image with one threshold.
struct ImageProbe {
    const GrayImage *image;
    int32_t threshold;

    int32_t lr(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_LIGHT, DIR_RIGHT); }

    int32_t ll(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_LIGHT, DIR_LEFT); }

    int32_t ld(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_LIGHT, DIR_DOWN); }

    int32_t lu(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_LIGHT, DIR_UP); }

    int32_t dr(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_DARK, DIR_RIGHT); }

    int32_t dl(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_DARK, DIR_LEFT); }

    int32_t dd(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_DARK, DIR_DOWN); }

    int32_t du(int32_t x, int32_t y, int32_t n) const { return run(x, y, n, COLOUR_DARK, DIR_UP); }

    int32_t crossRow(int32_t x0, int32_t x1, int32_t y) const
    {
        return countCrossings(x0, x1, y, y, image, threshold);
    }

    int32_t crossColumn(int32_t x, int32_t y0, int32_t y1) const
    {
        return countCrossings(x, x, y0, y1, image, threshold);
    }

    int32_t crossSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        return countCrossings(x0, x1, y0, y1, image, threshold);
    }

    bool dark(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const
    {
        return boxColours(x0, x1, y0, y1, image, threshold, 1) != 0;
    }

    bool light(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const
    {
        return boxColours(x0, x1, y0, y1, image, threshold, 2) != 0;
    }

    // Which colours the rectangle (clamped) holds: 1 only dark, 2 only light, 3 both.
    int32_t colours(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const
    {
        return boxColours(x0, x1, y0, y1, image, threshold, 3);
    }

    bool darkRow(int32_t x0, int32_t x1, int32_t y) const { return dark(x0, x1, y, y); }

    bool darkColumn(int32_t x, int32_t y0, int32_t y1) const { return dark(x, x, y0, y1); }

    bool lightRow(int32_t x0, int32_t x1, int32_t y) const { return light(x0, x1, y, y); }

    bool lightColumn(int32_t x, int32_t y0, int32_t y1) const { return light(x, x, y0, y1); }

    // A single pixel.
    bool darkAt(int32_t x, int32_t y) const { return dark(x, x, y, y); }

    // The percentage (0 to 100) of the straight line (x0, y0) .. (x1, y1) that does not run
    // through open background; above 94 the line follows a stroke.
    int32_t strokeShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        return lineBlockedShare(x0, y0, x1, y1, image, threshold, 100);
    }

    // strokeShare with the roles of dark and light swapped: the percentage of the line that
    // does not run through open ink; above 94 the line runs through background.
    int32_t backgroundShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        return lineBlockedShare(x0, y0, x1, y1, image, threshold, 101);
    }

    // The percentage (0 to 100) of dark pixels on the straight line (x0, y0) .. (x1, y1).
    int32_t inkShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        return lineInkShare(x0, y0, x1, y1, image, threshold, 100);
    }

  private:
    int32_t run(int32_t x, int32_t y, int32_t n, int32_t colour, int32_t direction) const
    {
        return runLength(image, x, y, n, threshold, colour, direction);
    }
};

// Everything a letter recogniser reads of its glyph, named as the rules name it.
struct LetterView {
    RecognitionContext *context;
    Glyph *glyph;
    int32_t L, R, T, B; // box, page coordinates
    int32_t W, H;       // R - L + 1, B - T + 1
    int32_t asc, xh, base, desc;
    bool tall, deep;
    int32_t holeCount;
    ImageProbe P; // page image, page coordinates
    ImageProbe C; // cut-out, box-local coordinates

    // The width of the first dark run of cut-out row y, counted from the left edge.
    int32_t firstRun(int32_t y) const { return C.dr(C.lr(0, y, W), y, W); }

    // Some page row from y0 to y1 (both included) meets exactly `strokes` dark runs from L to R.
    bool rowWithCrossings(int32_t y0, int32_t y1, int32_t strokes) const
    {
        for (int32_t y = y0; y <= y1; ++y)
            if (P.crossRow(L, R, y) == strokes) return true;
        return false;
    }

    // Some page column from x0 to x1 (both included) meets exactly `strokes` dark runs from T
    // to B.
    bool columnWithCrossings(int32_t x0, int32_t x1, int32_t strokes) const
    {
        for (int32_t x = x0; x <= x1; ++x)
            if (P.crossColumn(x, T, B) == strokes) return true;
        return false;
    }

    // The context's deep and tall tests measured again on the glyph's box as it stands now:
    // the dispatcher builds the context before it may cut off a detached lower part, so `deep`
    // and `tall` can describe the uncut glyph. Deep: into the lower half of the descender zone.
    bool boxDeep() const { return 2 * B >= base + desc; }

    // Tall: into the upper half of the ascender zone, or would be when standing on the baseline.
    bool boxTall() const
    {
        if (xh + asc >= 2 * T) return true;
        return T < xh && base < B && !boxDeep() && xh + asc >= 2 * (base - (B - T));
    }

    // The i-th largest hole (0 = largest), box-local.
    const HoleInfo &hole(int i) const { return context->holes[i]; }

    // Holes in a page rectangle with the context's threshold.
    int32_t holes(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const
    {
        return holeSearch(x0, x1, y0, y1, glyph->image, context->threshold, nullptr);
    }

    // Moves (x, y) on the page inside the glyph box; moves are MOVE_* of shape_tests.h.
    void walk(int32_t &x, int32_t &y, int32_t lightMove, int32_t darkMove) const
    {
        walkCursor(glyph->image, &x, &y, L, R, T, B, context->threshold, lightMove, darkMove);
    }

    // walk with the rows top..bottom as its vertical bounds instead of the box's.
    void walkRows(int32_t &x, int32_t &y, int32_t top, int32_t bottom, int32_t lightMove,
                  int32_t darkMove) const
    {
        walkCursor(glyph->image, &x, &y, L, R, top, bottom, context->threshold, lightMove, darkMove);
    }

    // Adds the letter with weight w; returns true when the recogniser should return at once
    // ("return at 100").
    bool accept(uint16_t code, int32_t w) const
    {
        addCandidate(glyph, code, w);
        return w >= 100;
    }
};

inline LetterView letterView(RecognitionContext *context)
{
    Glyph *g = context->glyph;
    LetterView v{context,
                 g,
                 g->left,
                 g->right,
                 g->top,
                 g->bottom,
                 g->right - g->left + 1,
                 g->bottom - g->top + 1,
                 g->ascenderY,
                 g->xHeightY,
                 g->baselineY,
                 g->descenderY,
                 context->isTall != 0,
                 context->isDeep != 0,
                 context->holeCount,
                 ImageProbe{g->image, context->threshold},
                 ImageProbe{context->cutout, context->threshold}};
    return v;
}

// "w x98": the weight lowered by an integer percentage, truncating.
inline int32_t weighted(int32_t w, int32_t percent) { return w * percent / 100; }

// A stroke bowed like a parenthesis: on the cut-out C of a W x H glyph, both ends (rows H/8
// and 7H/8) stand more than W/8 to one side of the middle (row H/2) on both edges, measured
// by the light runs in from the left and the right edge (limit W).
inline bool bowedLikeParenthesis(const ImageProbe &C, int32_t W, int32_t H)
{
    const int32_t D = W / 8;
    const int32_t l0 = C.lr(0, H / 2, W), r0 = C.ll(W - 1, H / 2, W);
    const int32_t lb = C.lr(0, (7 * H) / 8, W), lt = C.lr(0, H / 8, W);
    const int32_t rb = C.ll(W - 1, (7 * H) / 8, W), rt = C.ll(W - 1, H / 8, W);
    if (lb > l0 + D && lt > l0 + D && rb < r0 - D && rt < r0 - D) return true;
    return lb < l0 - D && lt < l0 - D && rb > r0 + D && rt > r0 + D;
}
