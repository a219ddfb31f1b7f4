// Recognisers of a, A, t, T, s, S, d, D, c, C, G and u, U. Each letter test is one function that
// runs the letter's rule list step by step on the probes of recognition/probes.h (P the page, C
// the cut-out; L, R, T, B, W, H the box) and adds the letter with its weight when every step
// passes. The tests are long because these letters differ from their look-alikes (o, e, n, r,
// l, digits) in small details, each tuned on printed text; every constant and every division is
// part of the behaviour.
//
// Map: A          acceptCapitalA, with hasApexRow, firstRowOfTwoLegs, legSegmentsFromBar,
//                 marginsOfABetweenLegs
//      a          acceptSmallA (two-storey), acceptRoundA (single-storey), with
//                 topAndBottomClosed, indentedLeftSide
//      T, t       acceptCapitalT, acceptSmallT, with findCrossbar, edgeWithLightBelow
//      s, S       acceptS
//      D, d       acceptCapitalD, acceptSmallD, with countDownTo
//      c, C, G    acceptC, with innerCornerIn
//      u, U       acceptU
//      recognizeLetterD ... recognizeLetterC: the entry points of the recogniser chain.
//
// A test returns true only when it added its letter with weight 100 or more and the recogniser
// returns that letter at once; a failed "require" returns false (or nothing, for the letters
// that never return at once) without adding a candidate.
#include "recognition/letters_atsdcu.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>

namespace {

// ---- shared ----

// The top and the bottom are closed over the middle half: no column from W/4 while
// x < W - W/4 has a light run of more than H/2 down from the top or up from the bottom.
bool topAndBottomClosed(const ImageProbe &C, int32_t W, int32_t H)
{
    for (int32_t x = W / 4; x < W - W / 4; ++x)
        if (C.ld(x, 0, H - 1) > H / 2 || C.lu(x, H - 1, H - 1) > H / 2) return false;
    return true;
}

// Some pixel (x, y) of the cut-out with x0 <= x < x1 and y0 <= y < y1 is light while its right,
// upper right and upper neighbours are dark: the inside corner of a stroke that turns down.
bool innerCornerIn(const ImageProbe &C, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    for (int32_t x = x0; x < x1; ++x)
        for (int32_t y = y0; y < y1; ++y)
            if (!C.darkAt(x, y) && C.darkAt(x + 1, y) && C.darkAt(x + 1, y - 1) && C.darkAt(x, y - 1))
                return true;
    return false;
}

// ---- A ----

// Some row of 1, H/8, H/16 and H/8 + 1 is crossed by one stroke: the apex.
bool hasApexRow(const ImageProbe &C, int32_t W, int32_t H)
{
    for (const int32_t y : {1, H / 8, H / 16, H / 8 + 1})
        if (C.crossRow(0, W - 1, y) == 1) return true;
    return false;
}

// The first row from H/8 while y < H/2 crossed by two strokes or more (where the legs
// separate); -1 when there is none.
int32_t firstRowOfTwoLegs(const ImageProbe &C, int32_t W, int32_t H)
{
    for (int32_t y = H / 8; y < H / 2; ++y)
        if (C.crossRow(0, W - 1, y) >= 2) return y;
    return -1;
}

// The segments from the crossbar point (xm, yc) to the bottom row, for every x from W/3 while
// x < 2W/3, cross one or two strokes (a segment that meets none or more than two is measured
// again from H/16 lower); at least one crosses exactly one.
bool legSegmentsFromBar(const ImageProbe &C, int32_t xm, int32_t yc, int32_t W, int32_t H)
{
    bool single = false;
    for (int32_t x = W / 3; x < (2 * W) / 3; ++x) {
        int32_t c = C.crossSegment(xm, yc, x, H - 1);
        if (c == 0 || c > 2) c = C.crossSegment(xm, yc + H / 16, x, H - 1);
        if (c == 0 || c > 2) return false;
        if (c == 1) single = true;
    }
    return single;
}

// Between H/4 and 7H/8 the two margins together never grow by more than W/16 over the value
// kept in m. m starts at W and takes l + r on the rows where the left margin l plus 12 is below
// it: the comparison and the stored value differ on purpose.
bool marginsOfABetweenLegs(const ImageProbe &C, int32_t W, int32_t H)
{
    int32_t m = W;
    for (int32_t y = H / 4; y < (7 * H) / 8; ++y) {
        const int32_t l = C.lr(0, y, W);
        const int32_t r = C.ll(W - 1, y, W);
        if (l + r > m + W / 16) return false;
        if (l + 12 < m) m = l + r;
    }
    return true;
}

bool acceptCapitalA(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most two holes.
    if (!(W > 2 && H > 3 && v.holeCount <= 2)) return false;
    // 1. The legs are apart at the bottom middle.
    if (C.darkColumn(W / 2, H - H / 8 - 1, H - 1)) return false;
    // 2. The apex: one stroke in a row near the top.
    if (!hasApexRow(C, W, H)) return false;
    // 3. Two legs at seven eighths of the height (or the row above).
    if (!(C.crossRow(0, W - 1, (7 * H) / 8) == 2 || C.crossRow(0, W - 1, (7 * H) / 8 - 1) == 2)) return false;
    // 4. The top left corner is empty.
    if (!(C.crossSegment(0, H / 8, W / 8, 0) == 0)) return false;
    // 5. Where the legs separate.
    const int32_t ys = firstRowOfTwoLegs(C, W, H);
    if (ys < 0) return false;
    // 6. At that row (one lower in large glyphs): left margin, left leg, space between the legs.
    const int32_t yp = H > 20 ? ys + 1 : ys;
    const int32_t x1 = C.lr(0, yp, W);
    if (!(x1 <= (3 * W) / 4)) return false;
    const int32_t x2 = x1 + C.dr(x1, yp, W);
    if (!(x2 <= (3 * W) / 4)) return false;
    const int32_t g = C.lr(x2, yp, W);
    if (!(x2 + g >= (3 * W) / 8)) return false;
    const int32_t xm = (2 * x2 + g) / 2;
    // 7. The crossbar: the first dark pixel below the apex's inner space at column xm; a low bar
    //    costs 1. Exactly one hole.
    const int32_t apexEnd = ys + C.dd(xm, ys, H);
    const int32_t yc = apexEnd + C.ld(xm, apexEnd, H);
    if (yc > (3 * H) / 4) w = 99;
    if (!(yc <= (5 * H) / 6 && v.holeCount == 1)) return false;
    // 8. The hole ends above the lower quarter.
    const int32_t y34 = H - H / 4 - 1;
    if (!(v.hole(0).maxY < y34)) return false;
    // 9. Segments from the bar to the bottom row meet the legs once or twice.
    if (!legSegmentsFromBar(C, xm, yc, W, H)) return false;
    // 10. The right leg reaches the bottom right.
    if (!C.dark(W - W / 4 - 1, W - 1, y34, H - 1)) return false;
    // 11. Both top corners are empty.
    if (!(C.crossSegment(0, H / 6, W / 8, 0) == 0 && C.crossSegment(W - W / 4 - 1, 0, W - 1, H / 6) == 0))
        return false;
    // 12. The right edge is straight.
    {
        const int32_t a = C.ll(W - 1, H / 4, W);
        const int32_t b = C.ll(W - 1, H / 2, W);
        const int32_t c = C.ll(W - 1, y34, W);
        if (!(a + c <= W / 4 + 2 * b && 2 * b - W / 8 <= a + c)) return false;
    }
    // 13. The left edge is straight and widens downwards.
    {
        const int32_t a = C.lr(0, H / 4, W);
        const int32_t b = C.lr(0, H / 2, W);
        const int32_t c = C.lr(0, y34, W);
        if (!(a + c <= W / 4 + 2 * b && 2 * b - W / 8 <= a + c && c <= a)) return false;
    }
    // 14. The margins do not open up again between the legs' top and foot.
    if (!marginsOfABetweenLegs(C, W, H)) return false;
    // 15.
    return v.accept('A', w);
}

// ---- a ----

// The left side is indented between the top and the bowl: with a = the left margin at H/8 and
// b = at 3H/4, some row from H/8 + 1 while y < 3H/4 has twice its margin above a + b + 1.
bool indentedLeftSide(const ImageProbe &C, int32_t W, int32_t H)
{
    const int32_t a = C.lr(0, H / 8, W);
    const int32_t b = C.lr(0, (3 * H) / 4, W);
    for (int32_t y = H / 8 + 1; y < (3 * H) / 4; ++y)
        if (2 * C.lr(0, y, W) > a + b + 1) return true;
    return false;
}

void acceptSmallA(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most two holes.
    if (!(W > 2 && H > 4 && v.holeCount <= 2)) return;
    const int32_t xm = L + W / 2;
    // 1. Ink at the lower left, on the right high up, in the middle column above and below, and
    //    along the top middle.
    if (!(P.darkRow(L, xm, B - H / 3) && P.darkRow(R - W / 3, R, T + H / 3)
          && P.darkRow(R - W / 3, R, T + H / 4) && P.darkColumn(xm, B - H / 3, B)
          && P.darkColumn(xm, T, T + H / 3) && P.darkRow(L + W / 3, R - W / 3, T)))
        return;
    // 2. The bowl reaches the bottom (or the row above) left of the middle.
    if (!(P.darkRow(L + W / 4, R - W / 2, B) || P.darkRow(L + W / 4, R - W / 3, B - 1))) return;
    // 3. The bowl reaches the left edge (or next to it) in the lower half.
    if (!(P.darkColumn(L, T + H / 2, B) || P.darkColumn(L + W / 8, T + H / 2, B))) return;
    // 4. The top is closed at 3W/8; at most two strokes across the upper quarter.
    if (!(C.ld((3 * W) / 8, 0, H) <= (3 * H) / 16)) return;
    if (!(C.crossRow(0, W - 1, H / 4) < 3 || C.crossRow(0, W - 1, H / 4 + 1) < 3)) return;
    // 5. Top and bottom closed over the middle half.
    if (!topAndBottomClosed(C, W, H)) return;
    // 6. Enough columns of the middle half meet three strokes (arch, bowl top, bowl bottom).
    int32_t triples = 0;
    for (int32_t x = W / 4; x <= W - W / 4 - 1; ++x)
        if (C.crossColumn(x, 0, H - 1) == 3) triples += 1;
    if (!(triples >= W / 8 + 1)) return;
    // 7. The left side is indented between the top and the bowl.
    if (!indentedLeftSide(C, W, H)) return;
    // 8. The right stem: a long dark run down from H/4 in the right quarter.
    bool stem = false;
    for (int32_t x = (3 * W) / 4; x < W && !stem; ++x)
        stem = C.dd(x, H / 4, H / 2) > H / 4;
    if (!stem) return;
    // 9. Not exactly one hole: 96.
    if (v.holeCount != 1) w = 96;
    // 10. One hole in the lower two thirds (the bowl).
    if (!(v.holes(L, R, T + H / 3, B) == 1)) return;
    // 11. A hole in the upper two thirds: the left stroke at H/4 is thick and the rows of two
    //     strokes below it end no further right than it.
    if (v.holes(L, R, T, B - H / 3) != 0) {
        const int32_t a = C.lr(0, H / 4, W);
        const int32_t t = C.dr(a, H / 4, W);
        const int32_t e1 = a + t;
        if (!(t >= W / 4 + 1)) return;
        int32_t y = H / 2;
        for (int32_t r = H / 4; r < H / 2; ++r)
            if (C.crossRow(0, W - 1, r) != 2) {
                y = r;
                break;
            }
        const int32_t a3 = C.lr(0, y - 1, W);
        if (!(a3 + C.dr(a3, y - 1, W) <= e1)) return;
    }
    // 12. Less certain reaching up or down.
    if (v.tall) w = weighted(w, 96);
    if (v.deep) w = weighted(w, 96);
    v.accept('a', w);
}

void acceptRoundA(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;

    // Preconditions: a box of at least 4 x 5 with at most two holes.
    if (!(W > 3 && H > 4 && v.holeCount <= 2)) return;
    const int32_t xm = L + W / 2;
    const int32_t ym = T + H / 2;
    // 1. Ink on both halves of the middle row, on both halves of the middle column and in the
    //    upper half of the column at W/3.
    if (!(P.darkRow(L, xm, ym) && P.darkRow(R - W / 2, R, ym) && P.darkColumn(xm, B - H / 2, B)
          && P.darkColumn(xm, T, ym) && P.darkColumn(L + W / 3, T, ym)))
        return;
    // 2. An empty centre below the middle, an open bottom left corner, two strokes down the middle.
    if (P.darkColumn(xm, ym, B - H / 3)) return;
    if (!P.light(L, L, B, B)) return;
    if (!(P.crossColumn(xm, T, B) == 2)) return;
    // 3. One stroke along the top middle; two along the bottom, the middle and the upper quarter.
    if (!(P.crossRow(L + W / 3, R - W / 3, T) == 1 || P.crossRow(L + W / 3, R - W / 3, T + 1) == 1)) return;
    if (!(P.crossRow(L, R, B) == 2 || P.crossRow(L, R, B - 1) == 2)) return;
    if (!(P.crossRow(L, R, ym) == 2 && P.crossRow(L, R, T + H / 4) == 2)) return;
    // 4. One stroke down the left edge (or next to it) in the middle.
    if (!(P.crossColumn(L, T + H / 3, B - H / 4) == 1 || P.crossColumn(L + 1, T + H / 3, B - H / 4) == 1))
        return;
    // 5. One hole, and none below the upper quarter or in the upper four fifths alone.
    if (!(v.holeCount == 1 || v.holes(L, R - 2, T, B) == 1)) return;
    if (!(v.holes(L, R, T + H / 4, B - 1) == 0 && v.holes(L, R, T, B - H / 5) == 0)) return;
    // 6. The top left is rounded.
    if (!(C.lr(0, 2, W - 1) < C.lr(0, 0, W - 1))) return;
    // 7. The stem reaches the bottom right.
    if (!(C.ll(W - 1, H - 1, W - 1) <= W / 4 || C.ll(W - 1, H - 2, W - 1) <= (W + 4) / 8)) return;
    // 8. Going down from the middle the right margin narrows again somewhere (the stem's foot);
    //    when it never does, the recogniser ends here.
    const int32_t y0 = H - 1 - H / 2;
    int32_t p = C.ll(W - 1, y0, W);
    bool narrows = false;
    for (int32_t y = y0; y < H && !narrows; ++y) {
        const int32_t c = C.ll(W - 1, y, W - 1);
        if (c < p)
            narrows = true;
        else
            p = c;
    }
    if (!narrows) return;
    // 9. Top and bottom closed over the middle half.
    if (!topAndBottomClosed(C, W, H)) return;
    // 10. A plain ring (one stroke at top and bottom, open right corners) is an o.
    if (P.crossRow(L, R, B) == 1 && P.crossRow(L, R, T) == 1 && C.ld(W - 1, 0, H - 1) > H / 4
        && C.lu(W - 1, H - 1, H - 1) > H / 4)
        return;
    v.accept('a', 98);
}

// ---- T and t ----

bool acceptCapitalT(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return false;
    // 1. A solid top bar in the top sixth (none in boxes lower than 6).
    bool topBar = false;
    for (int32_t y = T; y < T + H / 6 && !topBar; ++y)
        topBar = !P.lightRow(L + W / 4, R - W / 8, y);
    if (!topBar) return false;
    // 2. Ink at mid-height and in the top left.
    if (!(C.darkRow(0, W - 1, H / 2) && C.dark(0, W / 3, 0, H / 8))) return false;
    // 3. Nothing left or right of the stem below the bar.
    if (C.dark(0, W / 8, H / 2, H - H / 8 - 1) || C.dark(0, (3 * W) / 16, H / 2, H - H / 4 - 1)
        || C.dark(W - W / 4 - 1, W - 1, H / 2, H - H / 4 - 1))
        return false;
    // 4. The bar: the longest first dark run in the top quarter covers more than half the width.
    int32_t bar = 0;
    for (int32_t y = 0; y < H / 4; ++y)
        bar = std::max(bar, v.firstRun(y));
    if (!(bar > W / 2)) return false;
    // 5. In the middle half the stem (the first run right of W/4) is under half the bar, and
    //    does not start at 3W/16.
    for (int32_t y = H / 4; y < (3 * H) / 4; ++y) {
        const int32_t a = C.lr(W / 4, y, W);
        if (W / 4 + a == (3 * W) / 16 || 2 * C.dr(W / 4 + a, y, W) > bar) return false;
    }
    // 6. In the lower quarter it is under three quarters of the bar (a foot serif).
    for (int32_t y = (3 * H) / 4; y < H; ++y) {
        const int32_t a = C.lr(W / 4, y, W);
        if (4 * C.dr(W / 4 + a, y, W) > 3 * bar) return false;
    }
    // 7. Under the bar the stem lies left of 3W/4.
    const int32_t x = W / 2 + C.lr(W / 2, H / 4, W);
    if (!(x <= (3 * W) / 4 && x + C.dr(x, H / 4, W) <= (3 * W) / 4)) return false;
    // 8. One stroke at the bottom (or the row above) and at two thirds.
    if (!(C.crossRow(0, W - 1, H - 1) == 1 || C.crossRow(0, W - 1, H - 2) == 1)) return false;
    if (!(C.crossRow(0, W - 1, (2 * H) / 3) == 1)) return false;
    // 9. Reaching below the middle of the descender zone needs ink at the very top left.
    //    The row sums are formed in 64 bits: page rows may pass 2^30.
    if (!(v.base == 0 || 2 * static_cast<int64_t>(B) <= static_cast<int64_t>(v.desc) + v.base
          || C.ld(0, 0, H / 4) < H / 4))
        return false;
    // 10. Deep: 95; a stem reaching the left edge at the bottom, or one at mid-height that is
    //     as thick as its left margin: less certain.
    if (v.deep) w = 95;
    if (C.lr(0, H - 1, W) <= W / 8) w = weighted(w, 99);
    const int32_t a = C.lr(0, H / 2, W);
    if (C.dr(a, H / 2, W) >= a) w = weighted(w, 95);
    // 11.
    return v.accept('T', w);
}

struct Crossbar {
    bool found;  // false: the search rejected the glyph
    int32_t bar; // its length (0 when no row had ink)
    int32_t yb;  // its row
};

// The crossbar of t: over the rows from H/32 + 3H/16 while y < H/2 (never row 0), the longest
// first dark run, on the first row of that length. Every row must be one stroke (or the next
// row one stroke, in glyphs of 13 rows or more), and below H/4 no row may start right of W/2.
Crossbar findCrossbar(const ImageProbe &C, int32_t W, int32_t H)
{
    Crossbar c{true, 0, H / 32 + (3 * H) / 16};
    for (int32_t y = H / 32 + (3 * H) / 16; y < H / 2; ++y) {
        if (y == 0) continue;
        const int32_t a = C.lr(0, y, W);
        if (y > H / 4 && a > W / 2) return {false, 0, 0};
        const int32_t d = C.dr(a, y, W);
        if (d > c.bar) {
            c.bar = d;
            c.yb = y;
        }
        if (C.crossRow(0, W - 1, y) != 1 && (C.crossRow(0, W - 1, y + 1) != 1 || H < 13))
            return {false, 0, 0};
    }
    return c;
}

// Above the bar (rows 1 while y < yb, columns 0 while x < W - 2) two light pixels side by side
// lie under two dark ones: a dark edge with light directly beneath it.
bool edgeWithLightBelow(const ImageProbe &C, int32_t W, int32_t yb)
{
    for (int32_t y = 1; y < yb; ++y)
        for (int32_t x = 0; x < W - 2; ++x)
            if (!C.darkAt(x, y) && !C.darkAt(x + 1, y) && C.darkAt(x, y - 1) && C.darkAt(x + 1, y - 1))
                return true;
    return false;
}

void acceptSmallT(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t T = v.T, W = v.W, H = v.H;

    // Preconditions: not much lower than the x-height, at most one hole; 96 when not above it.
    if (!(W > 2 && H >= v.base - v.xh - 1 && v.holeCount <= 1)) return;
    int32_t w = H <= v.base - v.xh + 1 ? 96 : 100;
    // 1. The crossbar.
    const Crossbar cross = findCrossbar(C, W, H);
    if (!cross.found) return;
    const int32_t bar = cross.bar;
    const int32_t yb = cross.yb;
    // 2. A long bar high up in a large glyph: the stem's ink above the bar must not be as high
    //    at 3/4 of the bar as at its right quarter while the left side at mid-height is set in.
    if (H > 12 && bar > 4 && bar > W / 2 && yb <= (H + 4) / 8) {
        if (C.du(W - (3 * bar) / 4 - 1, yb, H) <= C.du(W - bar / 4 - 1, yb, H) + 1
            && C.du(0, H / 2, H) > W / 8)
            return;
    }
    // 3. A short bar: 95; a bar across the whole of a wide box: 99.
    if (bar < W / 2) w = weighted(w, 95);
    if (bar >= W && 8 * H <= 9 * W) w = weighted(w, 99);
    // 4. Above H/4: never two strokes on two rows running, and the right margin grows by at most
    //    one per row.
    int32_t p = C.ll(W - 1, 0, W);
    for (int32_t y = 0; y < H / 4; ++y) {
        if (C.crossRow(0, W - 1, y) == 2 && C.crossRow(0, W - 1, y + 1) == 2) return;
        const int32_t r = C.ll(W - 1, y, W);
        if (r - p > 1) return;
        p = r;
    }
    // 5. Above the bar the stem stays left of the bar's right end.
    const int32_t rb = C.ll(W - 1, yb, W);
    bool setIn = false;
    for (int32_t y = H / 8; y < yb && !setIn; ++y)
        setIn = C.ll(W - 1, y, W) > rb;
    if (!setIn) return;
    // 6. The stem is thinner than the bar.
    const int32_t a = C.lr(0, H / 2, W);
    if (!(3 * C.dr(a, H / 2, W) <= 2 * bar)) return;
    // 7. The right margin is not the same below the bar as above it.
    if (C.ll(W - 1, H / 2, W) - W / 8 <= C.ll(W - 1, yb, W)
        && C.ll(W - 1, yb / 2, W) <= C.ll(W - 1, yb, W) - W / 8)
        return;
    // 8. Above the bar no dark edge has light directly beneath it.
    if (edgeWithLightBelow(C, W, yb)) return;
    // 9. Two legs at the bottom.
    if (C.crossRow(0, W - 1, H - 2) == 2 && C.crossRow(0, W - 1, H - 1) == 2) return;
    // 10. A large glyph straight on both sides low down and set in on the right at the top must
    //     not be set in on the left at the top, nor touch the right edge there.
    if (H > 15 && C.lr(0, H - 2, W) <= C.lr(0, (3 * H) / 4, W)
        && C.ll(W - 1, (3 * H) / 4, W) <= C.ll(W - 1, H - 2, W)
        && C.ll(W - 1, 1, W) < C.ll(W - 1, (3 * H) / 16, W)) {
        if (C.lr(0, (3 * H) / 16, W) < C.lr(0, 1, W) || C.ll(W - 1, 0, W) == 0 || C.ll(W - 1, 1, W) == 0)
            return;
    }
    // 11. A narrow, tall glyph with a high bar end must have a foot curving out.
    if (W < 8 && H > 12) {
        const int32_t r = C.ll(W - 1, (3 * H) / 16, W);
        if (r != 0 && C.ld(W - r, 0, H) < (3 * H) / 16) {
            if (C.lr(0, H - 2, W) <= C.lr(0, (3 * H) / 4, W) + 1
                && C.ll(W - 1, (3 * H) / 4, W) <= C.ll(W - 1, H - 2, W))
                return;
        }
    }
    // 12. Two strokes at two thirds, one in each half, with a hole that starts low.
    if (W > 7) {
        const int32_t y = (2 * H) / 3;
        if (C.crossRow(0, W - 1, y) > 1 && C.crossRow(0, W / 2, y) > 0 && C.crossRow(W / 2, W - 1, y) > 0
            && v.holeCount > 0 && v.hole(0).minY > H / 4)
            return;
    }
    // 13. Two strokes in the lower quarter: 99, and the middle must be closed at the bottom.
    if (C.crossRow(0, W - 1, (3 * H) / 4) > 1 && C.crossRow(0, W - 1, (3 * H) / 4 - 1) > 1) {
        w = weighted(w, 99);
        if (C.lu(W / 2, H - 1, H) > H / 4 || C.lu(W / 2 + 1, H - 1, H) > H / 4) return;
    }
    // 14. A right margin at mid-height narrower than high up, over a column open deep from the
    //     top: 90.
    const int32_t am = C.ll(W - 1, H / 2, W);
    if (am < C.ll(W - 1, H / 8, W) && C.ld(W - am, 0, H) >= H / 2) w = weighted(w, 90);
    // 15. A straight left edge above the bar.
    const int32_t m = std::min(C.lr(0, 0, W), C.lr(0, 1, W));
    if (!(C.lr(0, H / 4, W) - m < 2)) return;
    // 16. Less certain not tall, starting low, with a hole, reaching down or with a mark.
    if (!v.tall) w = weighted(w, 98);
    if (T >= v.xh - (v.xh - v.asc) / 4) w = weighted(w, 98);
    if (T >= v.xh) w = weighted(w, 98);
    if (v.holeCount > 0) w = weighted(w, 95);
    if (v.deep) w = weighted(w, 98);
    if (v.glyph->markCount != 0) w = weighted(w, 90);
    v.accept('t', w);
}

// ---- s and S ----

void acceptS(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most one hole.
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return;
    // 1. Three strokes met top to bottom, down the middle or along the slanted diagonal.
    if (!(C.crossColumn(W / 2, 0, H - 1) == 3 || C.crossSegment((5 * W) / 8, 0, (3 * W) / 8, H - 1) == 3))
        return;
    // 2. One stroke at mid-height (or the row above).
    if (!(C.crossRow(0, W - 1, H / 2) == 1 || C.crossRow(0, W - 1, H / 2 - 1) == 1)) return;
    // 3. At H/4 from the left: the upper bowl's stroke lies in the left half; g the space after it.
    const int32_t y4 = H / 4;
    const int32_t x1 = C.lr(0, y4, W);
    if (!(x1 <= (3 * W) / 8)) return;
    const int32_t x2 = x1 + C.dr(x1, y4, W);
    if (!(x2 <= W / 2)) return;
    const int32_t g = C.lr(x2, y4, W);
    // 4. At 11H/16 from the right: the lower bowl's stroke lies in the right half; g2 the space
    //    before it.
    const int32_t y11 = (11 * H) / 16;
    const int32_t r1 = C.ll(W - 1, y11, W);
    if (!(r1 <= W / 4)) return;
    const int32_t r2 = r1 + C.dl(W - r1 - 1, y11, W);
    if (!(r2 <= W / 2)) return;
    const int32_t g2 = C.ll(W - r2 - 1, y11, W);
    // 5. Ink left of the middle of the upper space on every row of the second quarter.
    for (int32_t y = H / 4; y < H / 2; ++y)
        if (!C.darkRow(0, (g + 2 * x2) / 2, y)) return;
    // 6. The right side is open somewhere in the second quarter.
    bool openRight = false;
    for (int32_t y = H / 4; y < H / 2 && !openRight; ++y)
        openRight = C.ll(W - 1, y, W) > W / 8;
    if (!openRight) return;
    // 7. The left edge below the middle stroke reaches the lower space along its border; a hole
    //    starts in the upper quarter.
    const int32_t a = C.dd(0, H / 2, H / 2);
    if (!(contourConnects(C.image, 0, H / 2 + a, W - (g2 + 2 * r2) / 2 - 1, y11, C.threshold) == 1)) return;
    if (!(v.holeCount == 0 || v.hole(0).minY <= H / 4)) return;
    // 8. The left side bulges out at H/4 compared with H/16 and 7H/16 (the run ends decide a tie
    //    in narrow glyphs).
    {
        const int32_t a1 = C.lr(0, H / 16, W);
        const int32_t a2 = C.lr(0, H / 4, W);
        const int32_t a3 = C.lr(0, (7 * H) / 16, W);
        if (a3 + a1 <= W / 32 + 2 * a2) {
            if (a3 + a1 < W / 32 + 2 * a2 || W > 9) return;
            if (a3 + C.dr(a3, (7 * H) / 16, W) + a1 + C.dr(a1, H / 16, W)
                <= W / 32 + 2 * (a2 + C.dr(a2, H / 4, W)))
                return;
        }
    }
    // 9. No row of the middle splits from two strokes into one with one stroke at the left.
    for (int32_t y = (7 * H) / 16; y < (5 * H) / 8; ++y)
        if (C.crossRow(0, W - 1, y) == 2 && C.crossRow(0, W - 1, y + 1) == 1 && C.crossRow(0, W / 4, y) == 1)
            return;
    // 10. The bottom right margin is not much wider than the top left one.
    if (!(C.ll(W - 1, H - H / 32 - 2, W) <= C.lr(0, H / 32 + 1, W) + W / 4)) return;
    // 11. s, 98 when deep; a tall glyph is S, checked further.
    uint16_t letter = 's';
    if (v.deep) w = 98;
    if (v.tall) {
        letter = 'S';
        // 11.1 Ink right of the middle just under the top stroke.
        const int32_t top = C.ld(W / 2, 0, H);
        const int32_t y1 = top + C.dd(W / 2, top, H) + H / 32;
        if (!C.darkRow(W / 2, W - 1, y1)) w = weighted(w, 90);
        // 11.2 No ink left of the middle just under the middle stroke.
        const int32_t t = C.ld(W / 2, y1, H);
        const int32_t y2 = y1 + t + C.dd(W / 2, y1 + t, H) + H / 32;
        if (C.darkRow(0, W / 2, y2)) w = weighted(w, 95);
        // 11.3 In a large glyph the spine meets one stroke between (W/4, 3H/10) and (W - 2, 3H/4).
        if (H > 29 && W > 15 && C.dd(W / 4, (3 * H) / 10, H) > 0 && C.du(W - 2, (3 * H) / 4, H) > 0
            && C.crossSegment(W / 4, (3 * H) / 10, W - 2, (3 * H) / 4) != 1)
            w = weighted(w, 90);
    }
    // 12.
    v.accept(letter, w);
}

// ---- D and d ----

void acceptCapitalD(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with a hole.
    if (!(W >= 3 && H >= 4 && v.holeCount >= 1)) return;
    // 1. Ink on both sides at mid-height.
    if (!(P.darkRow(L, L + W / 3, T + H / 2) && P.darkRow(R - W / 3, R, T + H / 2))) return;
    // 2. The top right corner is rounded off.
    if (P.darkColumn(R, T, T + H / 16)) return;
    // 3. Ink on the right at a quarter; two strokes down the middle or at R - W/3.
    if (!P.darkRow(R - W / 2, R, T + H / 4)) return;
    if (!(P.crossColumn(L + W / 2, T, B) == 2 || P.crossColumn(R - W / 3, T, B) == 2)) return;
    // 4. Two strokes at a third and two thirds; one hole spanning them.
    if (!(P.crossRow(L, R, T + H / 3) == 2 && P.crossRow(L, R, B - H / 3) == 2)) return;
    if (!(v.holeCount == 1 && v.hole(0).minY <= H / 3 && v.hole(0).maxY >= H - H / 3 - 1)) return;
    // 5. A straight stem: going up from H - H/8 - 1 to H/5 the left margin never falls back
    //    W/16 + 2 below the widest seen.
    {
        int32_t m = 0;
        for (int32_t y = H - H / 8 - 1; y >= H / 5; --y) {
            const int32_t l = C.lr(0, y, W - 1);
            if (l + W / 16 + 2 <= m) return;
            m = std::max(m, l);
        }
    }
    // 6. The upper right curve: going down the right margin never grows more than W/16 over
    //    the narrowest seen.
    {
        int32_t m = W;
        for (int32_t y = 0; y < H / 3; ++y) {
            const int32_t r = C.ll(W - 1, y, W - 1);
            if (r > m + W / 16) return;
            m = std::min(m, r);
        }
    }
    // 7. The lower right curve, the same going up from the bottom.
    {
        int32_t m = W;
        for (int32_t y = H - 1; y > (2 * H) / 3; --y) {
            const int32_t r = C.ll(W - 1, y, W - 1);
            if (r > m + W / 16) return;
            m = std::min(m, r);
        }
    }
    // 8. The bottom right corner is rounded off.
    if (!(C.ll(W - 1, H - H / 16 - 2, W) < C.ll(W - 1, H - 1, W))) return;
    // 9. A bottom middle open v rows up (halved in large glyphs) has no ink right of the middle
    //    just above the opening.
    int32_t openBottom = C.lu(W / 2, H - 1, H) - 1;
    if (H > 16) openBottom = openBottom / 2;
    if (!(openBottom < H / 16 || !C.darkRow(W / 2, W - 1, H - (openBottom - H / 16) - 1))) return;
    // 10. An open bottom left corner is deep, shallow, or no deeper than next to it.
    const int32_t a = C.lu(0, H - 1, H);
    if (!(a >= H / 2 || a <= H / 16 || a <= C.lu(W / 16 + 1, H - 1, H))) return;
    // 11. Open top left and bottom right corners with a stem on the left edge: 96.
    if (C.lr(0, 0, W) >= W / 2 && C.ll(W - 1, H - 1, W) >= W / 2 && C.lr(0, H / 2, W) <= 1) w = 96;
    // 12. Less certain with a mark, reaching down or not reaching up.
    if (v.glyph->markCount != 0) w = weighted(w, 94);
    if (v.deep) w = weighted(w, 99);
    if (!v.tall) w = weighted(w, 99);
    v.accept('D', w);
}

// Starting from k, going over the rows y0 while y < y1: change k by step(y) (-1, 0 or +1) and
// stop as soon as it is 0. Returns true when k reached 0.
template <typename Step> bool countDownTo(int32_t k, int32_t y0, int32_t y1, Step step)
{
    for (int32_t y = y0; y < y1; ++y) {
        k += step(y);
        if (k == 0) return true;
    }
    return false;
}

void acceptSmallD(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with a hole.
    if (!(W >= 3 && H >= 4 && v.holeCount >= 1)) return;
    const int32_t xm = L + W / 2;
    // 1. The bowl low on the left, and ink on both halves at B - H/3.
    if (!(P.dark(L, xm, B - H / 6, B - H / 9) && P.darkRow(L, xm, B - H / 3) && P.darkRow(xm, R, B - H / 3)))
        return;
    // 2. The stem on the right high up; ink low down in the middle column.
    if (!(P.darkRow(R - W / 4, R, T + H / 8) && P.darkColumn(xm, B - H / 4, B))) return;
    // 3. No ascender on the left.
    if (!(H < 20 || !P.dark(L, L + W / 3, T, T + H / 5))) return;
    if (P.dark(L, L + W / 3, T, T + H / 6)) return;
    // 4. The bowl reaches the bottom on the left and in the middle.
    if (!(P.dark(L, L + W / 4, B - H / 8, B) && P.dark(xm - 1, xm, B - H / 8, B))) return;
    // 5. The right margin at a quarter is no wider than at three quarters (plus 1).
    if (!(C.ll(W - 1, H / 4, W - 1) <= C.ll(W - 1, (3 * H) / 4, W - 1) + 1)) return;
    // 6. Enough columns cross two strokes (the bowl's top and bottom).
    int32_t doubles = 0;
    for (int32_t x = 0; x < W; ++x)
        if (C.crossColumn(x, 0, H - 1) == 2) doubles += 1;
    if (!(doubles >= W / 8 + 1)) return;
    // 7. Below the upper quarter, rows of two strokes outnumber rows of more by H/6 + 1.
    if (!countDownTo(H / 6 + 1, H / 4, H, [&](int32_t y) {
            const int32_t c = C.crossRow(0, W - 1, y);
            return c == 2 ? -1 : (c > 2 ? 1 : 0);
        }))
        return;
    // 8. The upper half has H/8 + 1 rows of a single stroke in the right half (the stem alone).
    if (!countDownTo(H / 8 + 1, 0, H / 2, [&](int32_t y) {
            return C.crossRow(0, W - 1, y) == 1 && C.crossRow(W / 2, W - 1, y) == 1 ? -1 : 0;
        }))
        return;
    // 9. The hole starts below the upper quarter.
    if (!(v.hole(0).minY >= H / 4)) return;
    // 10. Two strokes at the lower quarter; without them only a small glyph passes, at 96.
    if (!(C.crossRow(0, W - 1, H - H / 4 - 1) == 2)) {
        if (H > 15) return;
        w = 96;
    }
    // 11. Less certain not reaching up, or reaching down.
    if (!v.tall) w = weighted(w, 98);
    if (v.deep) w = weighted(w, 99);
    v.accept('d', w);
}

// ---- c, C and G ----

void acceptC(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 3 with at most one hole.
    if (!(W >= 3 && H >= 3 && v.holeCount <= 1)) return;
    const int32_t xm = L + W / 2;
    // 1. Ink on the left at mid-height and in the middle column above and below; at most one
    //    stroke across the left half of the middle row. The sums are formed in 64 bits: page
    //    coordinates may pass 2^30.
    const int32_t xMid = static_cast<int32_t>((static_cast<int64_t>(R) + L) / 2);
    const int32_t yMid = static_cast<int32_t>((static_cast<int64_t>(T) + B) / 2);
    if (!(P.darkRow(L, L + W / 3, T + H / 2) && P.darkColumn(xm, B - H / 3, B)
          && P.darkColumn(xm, T, T + H / 3) && P.crossRow(L, xMid, yMid) <= 1))
        return;
    // 2. The opening on the right: the first row of the middle half with no ink right of xm.
    int32_t ys = -1;
    for (int32_t y = T + H / 4; y < T + (3 * H) / 4; ++y)
        if (!P.darkRow(xm, R, y)) {
            ys = y;
            break;
        }
    if (ys < 0) return;
    // 3. The left stroke's width at mid-height.
    const int32_t s = v.firstRun(H / 2);
    if (!(s <= W / 2)) return;
    // 4. The opening reaches down to 5H/8 (less half the stroke).
    int32_t low = 0;
    for (int32_t x = xm; x < L + (6 * W) / 8; ++x)
        low = std::max(low, P.ld(x, ys, H) + ys - 1);
    if (!(low >= T + (5 * H) / 8 - s / 2)) return;
    // 5. The opening reaches up to H/4 (plus half the stroke).
    const int32_t e = std::min(ys - P.lu(L + (5 * W) / 8, ys, H) + 1, ys - P.lu(xm, ys, H) + 1);
    if (!(e <= T + H / 4 + s / 2)) return;
    // 6. The opening is at least H/6 high on the right half.
    int32_t y2 = B - H / 8;
    for (int32_t y = ys; y < B - H / 8; ++y)
        if (P.darkRow(xm, R, y)) {
            y2 = y;
            break;
        }
    if (!(y2 - ys >= H / 6)) return;
    // 7. The upper arm is met towards the top right; the lower arm towards the bottom right, or
    //    the lower left is closed.
    if (!(P.crossSegment(xm, y2 - 1, R, T) >= 1)) return;
    if (!(P.lr(L, T + (3 * H) / 4, W) <= W / 16 || P.crossSegment(xm, e, R, B) >= 1
          || P.crossSegment(xm, B - H / 4, R, B) >= 1))
        return;
    // 8. No inner corner in the lower right.
    if (innerCornerIn(C, W / 2, W - 1, H / 2, H - 3)) return;
    // 9. The left side bulges furthest at mid-height.
    const int32_t mid = C.lr(0, H / 2, W);
    for (int32_t y = 0; y < H; ++y)
        if (C.lr(0, y, W) < mid - W / 32 - 1) return;
    // 10. A glyph that is not tall: the columns just right of the left stroke and at the end of
    //     the upper arm must not both meet two strokes in the upper half.
    if (!v.tall) {
        const int32_t e1 = mid + s;
        const int32_t yu = H / 2 - C.lu(e1, H / 2, H) - 1;
        const int32_t d = C.dr(e1, yu, W);
        const int32_t xe = e1 + d + C.lr(e1 + d, yu, W);
        if ((C.crossColumn(e1, 1, H / 2) > 1 || C.crossColumn(e1 + 1, 1, H / 2) > 1)
            && (C.crossColumn(xe - 1, 1, H / 2) > 1 || C.crossColumn(xe, 1, H / 2) > 1))
            return;
    }
    // 11. A narrow, tall glyph whose lower left is not set in much and whose upper quarter is one
    //     stroke is no C.
    if (H > 16 && 3 * W < H && v.tall) {
        if (C.lr(0, H - H / 16 - 1, W) <= 2 * mid && C.crossRow(0, W - 1, H / 4) < 2) return;
    }
    // 12. A bracket shape: left column, top and bottom rows all dark, the right column light.
    if (!P.lightColumn(L, T, B) && !P.lightRow(L, R, T) && !P.lightRow(L, R, B)
        && !P.darkColumn(R, T + 1, B - 1))
        return;
    // 13. A right side nearly closed at mid-height, in a tall glyph: the arms must not bend in
    //     at the top and the bottom like an O.
    const int32_t r = C.ll(W - 1, H / 2, W);
    if ((r < W / 2 || r < 3) && v.tall && H > 7) {
        const int32_t x = mid + W / 8;
        if (C.lr(0, (7 * H) / 8, W) > x && C.lr(0, H / 8, W) > x
            && C.ll(W - 1, H - H / 16 - 1, W) < C.ll(W - 1, H - H / 8 - 1, W)) {
            if (C.ll(W - 1, H / 16, W) < C.ll(W - 1, H / 8, W)) return;
        }
    }
    // 14. Tall glyphs: an opening starting in the top quarter and ending above 9H/16 over a deep
    //     space makes G; otherwise 98 unless the upper arm turns down at its end, and 99 of that
    //     when narrow.
    if (v.tall) {
        if (H >= 16 && W >= 8 && y2 - 1 - T < (9 * H) / 16 && ys - T <= H / 4
            && C.ld((5 * W) / 8, y2 - 1 - T, H) > (2 * H) / 8) {
            v.accept('G', 90);
            return;
        }
        if (!innerCornerIn(C, W / 2, W - 1, 1, H / 4)) w = 98;
        if (2 * W < H) w = weighted(w, 99);
    }
    // 15. Final weights.
    // 15.1 Not very open on the right at mid-height.
    if (C.ll(W - 1, H / 2, W) < (6 * W) / 8) w = weighted(w, 98);
    // 15.2 Open at the top right with a top margin at the middle: a hooked shape, no c.
    const int32_t t = C.ld(W / 2, 0, H);
    if (C.ll(W - 1, H / 16, W) >= W / 2 && t > H / 8 && t > 2 && t < H / 2) return;
    // 15.3 Narrow and large.
    if (3 * W <= H && H > 12) w = weighted(w, 99);
    // 15.4, 15.5 A right corner dark with the middle open at the bottom or the top.
    if (C.lu(W - 1, H - 1, H) == 0 && C.lu(W / 2, H - 1, H) > H / 8) w = weighted(w, 95);
    if (C.ld(W - 1, 0, H) == 0 && C.ld(W / 2, 0, H) > H / 8) w = weighted(w, 95);
    // 15.6 Set in far on the left at the bottom or the top.
    if (C.lr(0, H - H / 8 - 1, W) >= W / 2) w = weighted(w, 95);
    if (C.lr(0, H / 8, W) >= W / 2) w = weighted(w, 98);
    // 15.7 Reaching down.
    if (v.deep) w = weighted(w, 96);
    // 15.8
    v.accept(v.tall ? 'C' : 'c', w);
}

// ---- u and U ----

void acceptU(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. The two arms stay apart from H/8 down to the lower quarter.
    for (int32_t y = T + H / 8; y < B - H / 4; ++y)
        if (P.crossRow(L, R, y) < 2) return;
    // 2. Ink in the lower half of the middle column and right of it at mid-height.
    if (!(C.darkColumn(W / 2, H / 2, H - 1) && C.darkRow(W / 2, W - 1, H / 2))) return;
    // 3. The depth of the opening: the deepest top margin from 3W/8, until it shrinks again.
    int32_t d = 0;
    int32_t xs = W - W / 4;
    for (int32_t x = (3 * W) / 8; x < W - W / 4; ++x) {
        const int32_t s = C.ld(x, 0, H);
        if (s >= d) {
            d = s;
        } else if (d >= 2) {
            xs = x;
            break;
        }
    }
    if (!(d >= H / 4)) return;
    // 4. Ink on both sides of xs - 1 on the opening's last light row.
    const int32_t y = d - 1;
    if (!(C.darkRow(0, xs - 1, y) && C.darkRow(xs - 1, W - 1, y))) return;
    // 5. Few rows of the upper half with two strokes on the right, and few rows of the lower half
    //    without one stroke on the left (each costs 5 %).
    {
        int32_t k = H / 8 + 2;
        for (int32_t yy = H / 8; yy < H - (H + 2) / 4; ++yy) {
            if (k == 0) return;
            const int32_t xl = yy > H / 2 ? W / 2 - W / 8 : W / 2;
            if (yy < H / 2 && C.crossRow(W / 2, W - 1, yy) > 1) k -= 1;
            if (yy > H / 2 && C.crossRow(0, xl, yy) != 1) {
                k -= 1;
                w = weighted(w, 95);
            }
        }
        if (!(k > 0)) return;
    }
    // 6. Few rows of the upper half without one stroke in the right half.
    {
        int32_t k = H / 16 + 1;
        for (int32_t yy = H / 8; yy < H - H / 4; ++yy) {
            if (k == 0) return;
            if (yy < H / 2 && C.crossRow(W - W / 2, W - 1, yy) != 1) k -= 1;
        }
        if (!(k > 0)) return;
    }
    // 7. Some middle column is open in the upper third.
    const int32_t x0 = L + W / 3;
    const int32_t x1 = R - W / 3;
    if (x0 > x1) return;
    bool open = false;
    for (int32_t x = x0; x <= x1 && !open; ++x)
        open = !P.darkColumn(x, T, T + H / 3);
    if (!open) return;
    // 8. Few middle columns hold ink in the middle third.
    {
        int32_t k = W / 4 + 1;
        for (int32_t x = x0; x <= x1; ++x) {
            if (k == 0) return;
            if (P.colours(x, x, T + H / 3, B - H / 3) != 2) k -= 1;
        }
        if (!(k > 0)) return;
    }
    // 9. Every middle column holds ink in the lower half; 98 for each without it in the lower third.
    for (int32_t x = x0; x <= x1; ++x) {
        if (P.colours(x, x, B - H / 2, B) == 2) return;
        if (P.colours(x, x, B - H / 3, B) == 2) w = weighted(w, 98);
    }
    // 10. Two strokes on the left high up with one on the right low down is no u.
    if (C.crossRow(0, W / 2, H / 4) == 2 && C.crossRow(W - W / 2, W - 1, H - H / 4) == 1) return;
    // 11. The lower left curves in towards the bottom.
    if (!(C.lr(0, H - H / 8 - 1, W) <= C.lr(0, H - H / 16 - 1, W))) return;
    // 12. A large glyph does not step in on the right just below the top.
    if (H > 15 && C.ll(W - 1, H / 8, W) + 1 + W / 32 < C.ll(W - 1, H / 16, W)) return;
    // 13. A tall glyph with a full bottom row must touch its box at the sides somewhere.
    if (v.tall && H > 7 && C.dr(0, H - 1, W) == W) {
        const int32_t yq = (3 * H) / 4;
        const int32_t t = W / 16;
        if (C.ll(W - 1, yq, W) > t && C.lr(0, yq, W) > t && C.ll(W - 1, H / 2, W) > t
            && C.lr(0, H / 2, W) > t)
            return;
    }
    // 14. Near the bottom one margin is small or both together are; 97 when they are not.
    {
        const int32_t yb = H - H / 8 - 2;
        const int32_t a = C.lr(0, yb, W);
        const int32_t b = C.ll(W - 1, yb, W);
        if (!(a <= W / 4 || b <= W / 4 || a + b < W / 2)) return;
        if (a + b >= W / 2) w = weighted(w, 97);
    }
    // 15. Not two strokes at mid-height, an open bottom middle, reaching down: less certain.
    if (C.crossRow(0, W - 1, H / 2) != 2) w = weighted(w, 96);
    if (C.lu(W / 2, H - 1, H) > 0) w = weighted(w, 98);
    if (v.deep) w = weighted(w, 98);
    // 16. U when tall, u otherwise; a mark costs 1.
    if (v.glyph->markCount > 0) w = weighted(w, 99);
    v.accept(v.tall ? 'U' : 'u', w);
}

} // namespace

uint16_t recognizeLetterD(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptCapitalD(v);
    acceptSmallD(v);
    return v.glyph->code;
}

uint16_t recognizeLetterU(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptU(v);
    return v.glyph->code;
}

uint16_t recognizeLetterT(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptCapitalT(v)) return 'T';
    acceptSmallT(v);
    return v.glyph->code;
}

uint16_t recognizeLetterS(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptS(v);
    return v.glyph->code;
}

uint16_t recognizeLetterA(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptCapitalA(v)) return 'A';
    acceptSmallA(v);
    acceptRoundA(v);
    return v.glyph->code;
}

uint16_t recognizeLetterC(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptC(v);
    return v.glyph->code;
}
