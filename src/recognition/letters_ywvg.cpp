// Recognisers of v, V, g, G, y, Y, w and W. Each letter test is one function that runs the
// letter's rule list step by step on the probes of recognition/probes.h (P the page, C the
// cut-out; L, R, T, B, W, H the box) and adds the letter with its weight when every step
// passes. Slanted strokes are checked with strokeShare: a line between two points measured on
// the glyph must run along ink. Every constant and every division is part of the behaviour.
//
// Map: v, V          acceptV
//      g              acceptClosedG, with hasTwoStrokeRow, hasHoleAbove
//      G              acceptCapitalG, with capitalGWalks, hasTwoStrokeRow, rowOfWidestBar,
//                     hasInnerCorner
//      g (open loop)  acceptOpenG, with findWaist
//      y, Y           acceptStraightY (straight right stroke), acceptForkedY (two arms and a
//                     stem), with deepestTopOpening, findFork
//      w, W           acceptPointedW, acceptRoundedW, with upperHalfCrossedTwice
//      recognizeLetterV ... recognizeLetterW: the entry points of the recogniser chain.
//
// Only the w tests return at once: they return true when they added their letter with weight
// 100 or more. A failed "require" ends a test without adding a candidate.
#include "recognition/letters_ywvg.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>

namespace {

// ---- v, V ----

void acceptV(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. The opening from the top, right of the stroke that covers the middle of the top row:
    //    not too far right and at least a quarter of the height deep.
    const int32_t x0 = W / 2 + C.dr(W / 2, 0, W);
    const int32_t d = C.ld(x0, 0, (H + 1) / 2);
    if (!(x0 <= (3 * W) / 4 && d - 1 >= H / 4)) return;
    // 2. At the bottom of the opening there is ink on both sides, and ink below it.
    const int32_t yo = T + d - 1;
    const int32_t xo = L + x0;
    if (!(P.darkRow(L, xo, yo) && P.darkRow(xo, R, yo) && P.darkColumn(xo, B - H / 2, B))) return;
    // 3. The opening's column (or the next) is light over the upper third.
    if (!(!P.darkColumn(xo, T, T + H / 3) || !P.darkColumn(xo + 1, T, T + H / 3))) return;
    // 4. One stroke on the left half high up (row H/8 or H/16), or on the right half at H/8.
    if (!(C.crossRow(0, W / 2 + 1, H / 8) == 1 || C.crossRow(0, W / 2 + 1, H / 16) == 1
          || C.crossRow(W / 2 + 1, W - 1, H / 8) == 1))
        return;
    // 5. The arms have met near the bottom.
    const int32_t y8 = H - H / 8 - 1;
    if (!(C.crossRow(0, W - 1, y8) < 2 || C.crossRow(0, W - 1, H - 1) < 2)) return;
    // 6. Both bottom corners are empty.
    const int32_t y6 = H - H / 6 - 1;
    if (C.dark(0, W / 8, y6, H - 1) || C.dark(W - W / 8 - 1, W - 1, y6, H - 1)) return;
    // 7. The margins grow from the top towards the bottom on both sides.
    const int32_t y3 = H - H / 3 - 1;
    if (!(C.lr(0, H / 6, W) < C.lr(0, y3, W))) return;
    if (C.lr(0, y8, W) < C.lr(0, y3, W) && C.ll(W - 1, y8, W) < C.ll(W - 1, y3, W)) return;
    if (C.lr(0, y8, W) <= C.lr(0, y3, W) && C.ll(W - 1, y8, W) <= C.ll(W - 1, y3, W)) w = 99;
    if (!(C.ll(W - 1, H / 6, W) < C.ll(W - 1, y3, W))) return;
    // 8. A narrow bottom point in large glyphs; not two strokes both high on the left and low on
    //    the right.
    const int32_t bw = v.firstRun(H - 1);
    if (!(W < 15 || 2 * bw <= W)) return;
    if (!(C.crossRow(0, W / 2, H / 4) != 2 || C.crossRow(W - W / 2, W - 1, H - H / 4) != 2)) return;
    // 9. Stroke widths at the top (rows 0 and 1), at H/4 and at the bottom: a glyph reaching over
    //    the x-height with serifs at both ends is no v.
    const int32_t tt = std::max(v.firstRun(0), v.firstRun(1));
    const int32_t tm = v.firstRun(H / 4);
    const int32_t tb = v.firstRun(H - 1);
    const int32_t q = W / 32 + 2;
    if (T < v.xh && tt - tm > q && tb - tm > q) return;
    // 10. Without a top serif, the single stroke low down must be wider than the arm at H/4.
    if (T < v.xh && tt - tm < q) {
        const int32_t y = H - H / 4 - 1;
        if (C.crossRow(0, W - 1, y) == 1) {
            const int32_t tl = v.firstRun(y);
            if (tl < tm + 1) return;
            if (tl == tm + 1) w = weighted(w, 99);
        }
    }
    // 11. Never certain; less so when the bottom row reaches further left than the row at
    //     H - H/4 - 1, or when deep.
    w = weighted(w, 99);
    if (C.lr(0, H - 1, W) < C.lr(0, H - H / 4 - 1, W)) w = weighted(w, 96);
    if (v.deep) w = weighted(w, 99);
    v.accept(v.tall ? 'V' : 'v', w);
}

// ---- g (closed upper bowl) ----

// Some cut-out row from y0 while y < y1 meets exactly two strokes.
bool hasTwoStrokeRow(const LetterView &v, int32_t y0, int32_t y1)
{
    for (int32_t y = y0; y < y1; ++y)
        if (v.C.crossRow(0, v.W - 1, y) == 2) return true;
    return false;
}

// Some recorded hole, taken largest first, ends above (5H)/8.
bool hasHoleAbove(const LetterView &v, int32_t limitY)
{
    const int32_t recorded = std::min<int32_t>(v.holeCount, static_cast<int32_t>(v.context->holes.size()));
    for (int32_t i = 0; i < recorded; ++i)
        if (v.hole(i).maxY < limitY) return true;
    return false;
}

void acceptClosedG(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    int32_t w = 100;

    // Preconditions: the top lies below the upper quarter of the ascender zone; a box of at
    // least 3 x 5 with at most three holes. The zone test is formed in 64 bits: page rows may
    // pass 2^29.
    if (!(3 * static_cast<int64_t>(v.asc) + v.xh <= 4 * static_cast<int64_t>(T) && W > 2 && H > 4
          && v.holeCount <= 3))
        return;
    // 1. Ink in the middle column's lower and upper halves and in the lower right; three strokes
    //    down the middle (or at R - W/2); at least one hole.
    if (!(P.darkColumn(xm, B - H / 2, B) && P.dark(R - W / 4, R, B - H / 4, B)
          && P.darkColumn(xm, T, T + H / 2)))
        return;
    if (!(P.crossColumn(xm, T, B) > 2 || P.crossColumn(R - W / 2, T, B) > 2)) return;
    if (!(v.holeCount >= 1)) return;
    // 2. A hole ends above (5H)/8: the upper bowl.
    if (!hasHoleAbove(v, (5 * H) / 8)) return;
    // 3. Some row from H/4 down meets two strokes; ink on the left half at (7H)/8.
    if (!hasTwoStrokeRow(v, H / 4, H)) return;
    if (!C.darkRow(0, W / 2, (7 * H) / 8)) return;
    // 4. Column W/16: the light run down from the top (with the dark run below it when the
    //    light run is short) ends before the last sixteenth of the height.
    int32_t d = C.ld(W / 16, 0, H);
    if (d <= H / 8) d += C.dd(W / 16, d, H);
    if (!(16 * d < 15 * H)) return;
    // 5. Two strokes on the right edge in the lower half: less certain, still less when the
    //    right edge (or the column before it) is empty in the upper half.
    const int32_t yc = static_cast<int32_t>((static_cast<int64_t>(T) + B) / 2); // 64 bits: rows may pass 2^30
    if (P.crossColumn(R, yc, B) > 1) {
        w = 98;
        if (P.crossColumn(R, T, yc) < 1) w = 94;
        if (P.crossColumn(R - 1, T, yc) < 1) w = weighted(w, 95);
    }
    // 6. Without a deep bay on the right, three strokes across the top or the bottom rows
    //    (the bottom rows probed W/4 beyond R, into the neighbour) cost 10 each.
    int32_t mr = 0;
    for (int32_t y = H / 4; y < H - H / 4; ++y)
        mr = std::max(mr, C.ll(W - 1, y, H));
    if (mr < W / 2) {
        if (P.crossRow(L, R, T + H / 4) > 2 || P.crossRow(L, R, T + H / 8) > 2) w = weighted(w, 90);
        if (P.crossRow(L, R + W / 4, B - H / 4) > 2 || P.crossRow(L, R + W / 4, B - H / 8) > 2)
            w = weighted(w, 90);
    }
    // 7. Small penalties for three strokes at mid-height, a line without descender, a tall or a
    //    shallow glyph; the letter is added at 98 of its weight.
    if (C.crossRow(0, W - 1, H / 2) > 2) w = weighted(w, 99);
    if (v.desc == 0) w = weighted(w, 98);
    if (v.tall) w = weighted(w, 96);
    if (!v.deep) w = weighted(w, 96);
    v.accept('g', weighted(w, 98));
}

// ---- G ----

// The walks around G: the left side, the bar on the right and the bowl's inside.
bool capitalGWalks(const LetterView &v)
{
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    // 3.1 Up from the lower left corner: ink is met only below the upper quarter.
    int32_t x = L;
    int32_t y = B;
    v.walk(x, y, MOVE_UP, MOVE_STOP);
    if (!(y >= T + H / 4)) return false;
    // 3.2 Left from the right edge at B - H/3 to the ink, not far in; then through the ink.
    //     When that crosses the middle, the same from B - H/4 must not.
    x = R;
    y = B - H / 3;
    v.walk(x, y, MOVE_LEFT, MOVE_STOP);
    if (!(x >= R - (3 * W) / 8)) return false;
    v.walk(x, y, MOVE_STOP, MOVE_LEFT);
    if (x < xm) {
        x = R;
        y = B - H / 4;
        v.walk(x, y, MOVE_LEFT, MOVE_STOP);
        v.walk(x, y, MOVE_STOP, MOVE_LEFT);
        if (x < xm) return false;
    }
    // 3.3 From there, right through paper and up through ink: out on the right between
    //     T + (3H)/8 and B - H/4.
    v.walk(x, y, MOVE_RIGHT, MOVE_UP);
    if (!(x > R && T + (3 * H) / 8 <= y && y <= B - H / 4)) return false;
    // 3.4 From the bottom at R - W/3, left through paper and up through ink within the rows
    //     below T + H/4, to near the left side; then right and up, out at the top. No hole.
    x = R - W / 3;
    y = B;
    v.walkRows(x, y, T + H / 4, B, MOVE_LEFT, MOVE_UP);
    if (!(x <= L + W / 4 + 1)) return false;
    x = x + 1;
    v.walk(x, y, MOVE_RIGHT, MOVE_UP);
    return y < T && v.holeCount == 0;
}

// The row from H/4 while y < H - H/4 with the longest dark run (limited to W/2) leftwards from
// where the light run in from the right edge (limited to W/4) stops: the first on ties, H/4 when
// every run is 0.
int32_t rowOfWidestBar(const LetterView &v)
{
    const int32_t W = v.W, H = v.H;
    int32_t yB = H / 4;
    int32_t widest = 0;
    for (int32_t y = H / 4; y < H - H / 4; ++y) {
        const int32_t r = v.C.ll(W - 1, y, W / 4);
        const int32_t bar = v.C.dl(W - r - 1, y, W / 2);
        if (bar > widest) {
            widest = bar;
            yB = y;
        }
    }
    return yB;
}

// A light cut-out pixel in the lower right whose right, upper right and upper neighbours are
// dark: the inner corner under the bar.
bool hasInnerCorner(const LetterView &v)
{
    const ImageProbe &C = v.C;
    for (int32_t x = v.W / 2; x < v.W - 2; ++x)
        for (int32_t y = v.H / 2; y < v.H - 3; ++y)
            if (!C.darkAt(x, y) && C.darkAt(x + 1, y) && C.darkAt(x + 1, y - 1) && C.darkAt(x, y - 1))
                return true;
    return false;
}

void acceptCapitalG(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    int32_t w = 100;

    // Preconditions: a box of at least 4 x 5 with at most one hole.
    if (!(W > 3 && H > 4 && v.holeCount <= 1)) return;
    // 1. Ink on the left at T + H/3 and B - H/3, in the top middle and the bottom middle.
    if (!(P.darkRow(L, xm, T + H / 3) && P.dark(xm, R - W / 4, T, T + H / 4) && P.darkColumn(xm, B - H / 4, B)
          && P.darkRow(L, xm, B - H / 3)))
        return;
    // 2. The opening on the right: a row whose right half is light; above it one stroke down
    //    the middle columns.
    int32_t yo = -1;
    for (int32_t y = T + H / 4; y < B - H / 3 && yo < 0; ++y)
        if (!P.darkRow(R - W / 2, R, y)) yo = y;
    if (yo < 0) return;
    if (!(P.crossColumn(xm, T, yo) == 1 && P.crossColumn(xm + 1, T, yo) == 1)) return;
    // 3. The walks.
    if (!capitalGWalks(v)) return;
    // 4. In boxes above 4 x 6: two strokes in some upper row (else 98), and in one of the last
    //    H/3 rows.
    if (W > 4 && H > 6) {
        if (!hasTwoStrokeRow(v, 0, H / 3)) w = 98;
        if (!hasTwoStrokeRow(v, H - H / 3, H)) return;
    }
    // 5. Two strokes in some row of the lower half.
    if (!hasTwoStrokeRow(v, H / 2, H)) return;
    // 6. The left margin of the lower quarter does not shrink back by more than W/20.
    int32_t m = 0;
    for (int32_t y = (3 * H) / 4; y < H; ++y) {
        const int32_t l = C.lr(0, y, W);
        if (l < m - W / 20) return;
        m = std::max(m, l);
    }
    // 7. The bar lies strictly inside the middle half.
    const int32_t yB = rowOfWidestBar(v);
    if (!(H / 4 < yB && yB < H - H / 4)) return;
    // 8. Without the inner corner under the bar: 95.
    if (!hasInnerCorner(v)) w = weighted(w, 95);
    // 9. Less certain when not tall, or deep.
    if (!v.tall) w = weighted(w, 90);
    if (v.deep) w = weighted(w, 90);
    v.accept('G', w);
}

// ---- g (open lower loop) ----

struct Waist {
    int32_t y;    // yw
    int32_t best; // the left margin there
};

// The row from T + H/2 to B - (3H)/16 with the widest left margin (the first on ties,
// T + H/2 when all are 0). A margin between W/4 and W/2 (and above 2) is extended along the
// next row from two pixels before where it ended, away from the bottom three rows.
Waist findWaist(const LetterView &v)
{
    const int32_t L = v.L, B = v.B, W = v.W, H = v.H;
    Waist waist{v.T + H / 2, 0};
    for (int32_t y = v.T + H / 2; y <= B - (3 * H) / 16; ++y) {
        int32_t l = v.P.lr(L, y, W);
        if (l > 2 && l > W / 4 && y < B - 3 && l < W / 2) l = l - 2 + v.P.lr(L - 2 + l, y + 1, W);
        if (l > waist.best) waist = {y, l};
    }
    return waist;
}

void acceptOpenG(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most two holes.
    if (!(W > 2 && H > 4 && v.holeCount <= 2)) return;
    // 1. Three strokes down the middle, or along the diagonal from upper left to lower right.
    if (!(P.crossColumn(xm, T, B) == 3 || P.crossSegment(L + W / 4, T, R - W / 4, B) == 3)) return;
    // 2. The waist between the bowl and the loop.
    const Waist waist = findWaist(v);
    const int32_t yw = waist.y;
    // 3. A deep waist; one stroke from it to the lower right corner; one hole above it and none
    //    below.
    if (!(waist.best >= W / 2)) return;
    if (!(P.crossSegment(xm, yw, R, B) == 1 || P.crossSegment(xm, yw + 1, R, B) == 1)) return;
    if (!(v.holes(L, R, T, yw + 1) == 1)) return;
    if (!(v.holes(L, R, yw - 1, B) == 0)) return;
    // 4. The bottom left is closed (on the last row or the one above).
    if (!(P.lr(L, B, H) <= W / 3 || P.lr(L, B - 1, H) <= W / 3)) return;
    // 5. The right margin stays within half the width over the middle third.
    for (int32_t y = T + H / 3; y <= B - H / 3; ++y)
        if (!(P.ll(R, y, W) <= W / 2)) return;
    // 6. The right margin at H/8 is small, and at mid-height no wider than the mean of those at
    //    H/8 and above the bottom eighth.
    const int32_t a = C.ll(W - 1, H / 8, W);
    if (!(a <= W / 2)) return;
    const int32_t yb = H - H / 8 - 1;
    if (!(C.ll(W - 1, yb, W) - 2 * C.ll(W - 1, H / 2, W) + a >= 0)) return;
    // 7. The same from H/4, for every row of the middle, within 1 + W/16.
    const int32_t a4 = C.ll(W - 1, H / 4, W);
    if (!(a4 <= W / 2)) return;
    const int32_t b = C.ll(W - 1, yb, W);
    for (int32_t y = H / 4; y < H - H / 4 - 1; ++y)
        if (b - 2 * C.ll(W - 1, y, W) + a4 < -1 - W / 16) return;
    // 8. When the right margin at (3H)/4 is open, the column where it ends is light for at
    //    least H/8 rows up from the bottom.
    const int32_t d = C.ll(W - 1, (3 * H) / 4, W);
    if (d > 0 && C.lu(W - d, H - 1, H) < H / 8) return;
    // 9. Three strokes across the upper quarter set 90; three across the bottom rows (probed
    //    W/4 beyond R) cost 10; small penalties for no descender, tall or shallow.
    if (P.crossRow(L, R, T + H / 4) >= 3) w = 90;
    if (P.crossRow(L, R + W / 4, B - H / 4) > 2 || P.crossRow(L, R + W / 4, B - H / 8) > 2)
        w = weighted(w, 90);
    if (v.desc == 0) w = weighted(w, 98);
    if (v.tall) w = weighted(w, 96);
    if (!v.deep) w = weighted(w, 96);
    v.accept('g', w);
}

// ---- y, Y ----

struct Opening {
    int32_t x;     // the column of the deepest opening
    int32_t depth; // its light run down from the top
};

// The column from W/4 while x < W - W/4 with the deepest light run down from the top row (the
// first on ties, W/4 when every run is 0).
Opening deepestTopOpening(const LetterView &v)
{
    Opening o{v.W / 4, 0};
    for (int32_t x = v.W / 4; x < v.W - v.W / 4; ++x) {
        const int32_t depth = v.C.ld(x, 0, v.H);
        if (depth > o.depth) o = {x, depth};
    }
    return o;
}

void acceptStraightY(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. Two arms at the top, one stroke at the bottom, one stroke down the right edge.
    if (!(C.crossRow(0, W - 1, H / 8) > 1 || C.crossRow(0, W - 1, 1) > 1)) return;
    if (!(C.crossRow(0, W - 1, H - 1) == 1 || C.crossRow(0, W - 1, H - 2) == 1)) return;
    if (!(C.crossColumn(W - 1, 0, H - 1) == 1 || C.crossColumn(W - 2, 0, H - 1) == 1)) return;
    // 2. Two strokes down column W/3 or W/2 below the upper quarter.
    if (!(C.crossColumn(W / 3, H / 4, H - 1) == 2 || C.crossColumn(W / 2, H / 4, H - 1) == 2)) return;
    // 3. The deepest opening from the top reaches between (3H)/8 and (3H)/4.
    const Opening opening = deepestTopOpening(v);
    const int32_t xv = opening.x, dv = opening.depth;
    if (!((3 * H) / 8 <= dv && dv <= (3 * H) / 4)) return;
    // 4. Both arms are met on row H/8 from the opening; xa is the right arm's left edge.
    if (!(C.ll(xv, H / 8, W) <= xv && xv + C.lr(xv, H / 8, W) < W)) return;
    const int32_t xa = xv + C.lr(xv, H / 8, W);
    // 5. Down to the bottom of the opening: one stroke right of it, at least one left of it.
    for (int32_t y = H / 8; y < dv - H / 8; ++y)
        if (!(C.crossRow(xv, W - 1, y) == 1 && C.crossRow(0, xv, y) >= 1)) return;
    // 6. The rightmost ink of the row above the bottom eighth; 99 when it lies far right.
    const int32_t yl = H - H / 8 - 1;
    const int32_t xb = W - C.ll(W - 1, yl, W) - 1;
    if (xb > (3 * W) / 4) w = 99;
    // 7. The bottom row is open on the right, and the right arm runs straight into the tail.
    if (!(C.ll(W - 1, H - 1, W) > 0 && C.strokeShare(xa, H / 8, xb, yl) > 94)) return;
    // 8. The letter by height: y below the ascender zone or in a large deep glyph, else Y.
    uint16_t letter = 'y';
    if (!v.deep && !v.tall) {
        w = weighted(w, 98);
    } else if (!v.deep && v.tall) {
        letter = 'Y';
    } else if (v.deep && v.tall) {
        if (H > 13)
            w = weighted(w, 98);
        else
            letter = 'Y';
    }
    v.accept(letter, w);
}

struct Fork {
    int32_t y;   // yF
    int32_t gap; // the space between the arms there
};

// From H/4 while y < (3H)/4 and the row meets more than one stroke: the row with the smallest
// space between the two rightmost strokes (the later row on ties; H/4 with gap W when none).
Fork findFork(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    Fork fork{H / 4, W};
    for (int32_t y = H / 4; y < (3 * H) / 4 && C.crossRow(0, W - 1, y) > 1; ++y) {
        const int32_t r = C.ll(W - 1, y, W);
        const int32_t d = C.dl(W - r - 1, y, W);
        const int32_t g = C.ll(W - r - d - 1, y, W);
        if (g <= fork.gap) fork = {y, g};
    }
    return fork;
}

void acceptForkedY(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, T = v.T, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. Ink at the upper left; two arms at the top; one stroke at the bottom; one down the
    //    right edge.
    if (!P.darkRow(L, L + (3 * W) / 8, T + H / 8)) return;
    if (!(C.crossRow(0, W - 1, H / 8) == 2 || C.crossRow(0, W - 1, 1) == 2)) return;
    if (!(C.crossRow(0, W - 1, H - 1) == 1 || C.crossRow(0, W - 1, H - 2) == 1)) return;
    if (!(C.crossColumn(W - 1, 0, H - 1) == 1 || C.crossColumn(W - 2, 0, H - 1) == 1)) return;
    // 2. Near the bottom the stem is not far right of the middle.
    const int32_t yl = H - H / 8 - 1;
    if (!(C.lr(0, yl, W) <= C.ll(W - 1, yl, W) + 1 + W / 8)) return;
    // 3. The opening between the arms reaches between H/4 and (10H)/16.
    const int32_t dmax = deepestTopOpening(v).depth;
    if (!(H / 4 <= dmax && dmax <= (10 * H) / 16)) return;
    // 4. The arms' tops: the rows of the upper quarter with the narrowest left and right
    //    margins. The right arm's top lies in the upper eighth.
    int32_t yL = 0, lmin = W;
    int32_t yR = 0, rmin = W;
    for (int32_t y = 0; y < H / 4; ++y) {
        const int32_t l = C.lr(0, y, W);
        if (l < lmin) {
            lmin = l;
            yL = y;
        }
        const int32_t r = C.ll(W - 1, y, W);
        if (r < rmin) {
            rmin = r;
            yR = y;
        }
    }
    if (!(yR <= H / 8)) return;
    // 5. The fork.
    const int32_t yF = findFork(v).y;
    // 6. The points: the joint just below the fork, the middles of the arms' tops, the stem at
    //    the joint and the rightmost ink above the bottom eighth.
    const int32_t yJ = yF + 1 + H / 16;
    const int32_t xL = lmin + C.dr(lmin, yL, W) / 2;
    int32_t xR = W - C.dl(W - 1, yR, W) / 2 - 1;
    const int32_t r = C.ll(W - 1, yJ, W);
    const int32_t s = C.dl(W - r - 1, yJ, W);
    const int32_t s2 = s > W / 4 ? s / 4 : s / 2;
    const int32_t xJ = W - s2 - r - 1;
    const int32_t xB = W - C.ll(W - 1, yl, W) - 1;
    // 7. The stem's foot is not far right; the left arm runs straight to the joint.
    if (!(xB <= (3 * W) / 4)) return;
    if (!(C.strokeShare(xL, yL, xJ, yJ) > 94 || C.strokeShare(xL, yL, xJ - 1, yJ) > 94)) return;
    // 8. The right arm too, if need be from a start moved onto its ink.
    if (C.strokeShare(xR, yR, xJ, yJ) < 95 && C.strokeShare(xR, yR, xJ - 1, yJ) < 95) {
        xR = xR - 1 + C.dr(xR, yR, W / 4);
        yR = yR - 1 + C.dd(xR, yR, H / 8);
        if (!(C.strokeShare(xR, yR, xJ, yJ) >= 95)) return;
    }
    // 9. The stem runs straight from the joint; the arms do not run straight into the foot
    //    (unless the joint is high or the glyph deep).
    if (!(C.strokeShare(xJ, yJ, xB, yl) > 94)) return;
    if (!(yJ < (5 * H) / 8 || v.deep || C.strokeShare(xL, yL, xB, yl) < 96
          || C.strokeShare(xR, yR, xB, yl) < 96))
        return;
    // 10. The left margin at mid-height is at least the mean of those at the top and bottom.
    const int32_t a = C.lr(0, 1, W) + C.lr(0, H - 1, W);
    const int32_t b = 2 * C.lr(0, H / 2, W);
    if (!(a <= b)) return;
    w = a < b ? 100 : 98;
    if (b <= a + 1) w = weighted(w, 98);
    // 11. y, or Y when the top lies in the upper three quarters of the ascender zone.
    uint16_t letter = 'y';
    if (!v.deep && !v.tall) w = weighted(w, 98);
    if (T < v.xh - (v.xh - v.asc) / 4) {
        letter = 'Y';
        if (v.deep) w = weighted(w, 98);
    }
    v.accept(letter, w);
}

// ---- w, W ----

// Every cut-out row from H/8 while y < H/2 meets at least two strokes.
bool upperHalfCrossedTwice(const LetterView &v)
{
    for (int32_t y = v.H / 8; y < v.H / 2; ++y)
        if (v.C.crossRow(0, v.W - 1, y) < 2) return false;
    return true;
}

bool acceptPointedW(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 5 x 4 with at most one hole.
    if (!(W > 4 && H > 3 && v.holeCount <= 1)) return false;
    // 1. The upper half (from H/8) is crossed by at least two strokes on every row.
    if (!upperHalfCrossedTwice(v)) return false;
    // 2. y1: going up from above the bottom sixteenth to (3H)/4, the first row of two strokes
    //    (the two bottom points).
    int32_t y1 = -1;
    for (int32_t y = H - H / 16 - 1; y > (3 * H) / 4 && y1 < 0; --y)
        if (C.crossRow(0, W - 1, y) == 2) y1 = y;
    if (y1 < 0) return false;
    // 3. Between y1 and the upper quarter: enough rows of four strokes (or thick strokes), some
    //    rows of three or four; two strokes near the top.
    const int32_t t = v.firstRun(H / 4);
    int32_t fours = 0, threes = 0;
    for (int32_t y = y1; y >= H / 4 + 1; --y) {
        const int32_t n = C.crossRow(0, W - 1, y);
        if (n == 4)
            fours += 1;
        else if (n > 2)
            threes += 1;
    }
    if (!(H / 4 <= fours + 5 || H <= 7 * t)) return false;
    if (!(fours + threes > 0)) return false;
    if (!(C.crossRow(0, W - 1, 1) > 1 || C.crossRow(0, W - 1, H / 16) > 1)) return false;
    // 4. The middles of the left and right strokes on row y1.
    const int32_t a = C.lr(0, y1, W);
    const int32_t xl = a + C.dr(a, y1, W) / 2;
    if (!(xl <= W / 2)) return false;
    const int32_t r = C.ll(W - 1, y1, W);
    const int32_t xr = W - C.dl(W - r - 1, y1, W) / 2 - r - 1;
    if (!(xr >= (3 * W) / 8)) return false;
    // 5. The middle point: between them, the column with the longest light run up from the
    //    bottom (the first on ties).
    int32_t xm = xl + 1, um = 0;
    for (int32_t x = xl + 1; x < xr; ++x) {
        const int32_t u = C.lu(x, H - 1, H);
        if (u > um) {
            um = u;
            xm = x;
        }
    }
    if (!(um > 0)) return false;
    // 6. The middle point's ink: its top yt and middle ymid; two strokes left and right of it
    //    on one of those rows.
    const int32_t ym0 = H - um - 1;
    int32_t e = C.du(xm, ym0, H);
    if (e != 0) e -= 1;
    const int32_t yt = ym0 - e;
    const int32_t ymid = ym0 - e / 2;
    if (!(C.crossRow(0, xm, yt) == 2 || C.crossRow(0, xm, ymid) == 2)) return false;
    if (!(C.crossRow(xm, W - 1, yt) == 2 || C.crossRow(xm, W - 1, ymid) == 2)) return false;
    // 7. The top ends of the outer strokes on row 1.
    const int32_t a1 = C.lr(0, 1, W);
    const int32_t t1 = C.dr(a1, 1, W);
    const int32_t xa = xl < a1 + t1 ? a1 + t1 / 4 : a1 + t1 / 2;
    const int32_t r1 = C.ll(W - 1, 1, W);
    const int32_t xb = W - C.dl(W - r1 - 1, 1, W) / 2 - r1 - 1;
    // 8. The four strokes run straight: down left, up to the middle, down to the right point,
    //    up to the right top.
    if (!(C.strokeShare(xa, 1, xl, y1) > 94 || C.strokeShare(xa + W / 32, 1, xl, y1) > 94)) return false;
    if (!(C.strokeShare(xl, y1 - 1, xm, ymid) > 94 || C.strokeShare(xl, y1 - 1, xm, ymid + H / 32) > 94
          || C.strokeShare(xl, y1 - 1, xm, ymid + H / 16) > 94))
        return false;
    if (!(C.strokeShare(xm, ymid, xr, y1) > 94 || C.strokeShare(xm + 1, ymid, xr, y1) > 94)) return false;
    if (!(C.strokeShare(xr, y1, xb, H / 16 + 1) > 94 || C.strokeShare(xr, y1, W - 1, H / 8 + 1) > 94
          || C.strokeShare(xr, y1, xb + W / 20, H / 16 + 1) > 94))
        return false;
    // 9. Below (5H)/8 the right margin grows: a fall below its running maximum by more than 2
    //    rejects, each smaller fall costs 2.
    int32_t m = 0;
    for (int32_t y = (5 * H) / 8; y < H; ++y) {
        const int32_t rm = C.ll(W - 1, y, W);
        m = std::max(m, rm);
        if (rm < m - 2) return false;
        if (rm < m) w = weighted(w, 98);
    }
    // 10. W when tall, else w; deep costs 2.
    if (v.deep) w = weighted(w, 98);
    return v.accept(v.tall ? 'W' : 'w', w);
}

bool acceptRoundedW(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 5 x 4 with at most one hole.
    if (!(W > 4 && H > 3 && v.holeCount <= 1)) return false;
    // 1. At least two strokes on every row of the upper half (from H/8); three at mid-height.
    if (!upperHalfCrossedTwice(v)) return false;
    if (!(C.crossRow(0, W - 1, H / 2) == 3)) return false;
    // 2. More rows of three strokes than of any other count.
    int32_t balance = 0;
    for (int32_t y = 0; y < H; ++y)
        balance += C.crossRow(0, W - 1, y) == 3 ? 1 : -1;
    if (!(balance > 0)) return false;
    // 3. At mid-height, the middles of the left and the right space.
    const int32_t y = H / 2;
    const int32_t x1 = C.lr(0, y, W) + v.firstRun(y);
    if (!(x1 <= W / 2)) return false;
    const int32_t x2 = x1 + C.lr(x1, y, W) / 2;
    if (!(x2 <= W / 2)) return false;
    const int32_t r = C.ll(W - 1, y, W);
    const int32_t d = C.dl(W - r - 1, y, W);
    const int32_t g = C.ll(W - r - d - 1, y, W);
    const int32_t x3 = W - g / 2 - r - d - 1;
    if (!(x3 >= (3 * W) / 8)) return false;
    // 4. One stroke between the spaces; the spaces are open upwards and closed at the bottom;
    //    no hole.
    if (!(C.crossRow(x2, x3, H / 2) == 1 && C.crossColumn(x2, H / 2, H - 1) == 1
          && C.crossColumn(x3, H / 2, H - 1) == 1 && C.crossColumn(x2, 0, H / 2) == 0
          && C.crossColumn(x3, 0, H / 2) == 0 && v.holeCount == 0))
        return false;
    // 5. Below (3H)/4 the right margin falls back below its running maximum by at most 2.
    int32_t m = 0;
    for (int32_t yr = (3 * H) / 4; yr < H; ++yr) {
        const int32_t rm = C.ll(W - 1, yr, W);
        m = std::max(m, rm);
        if (rm < m - 2) return false;
    }
    // 6. W when tall, else w; 98 when deep.
    if (v.deep) w = 98;
    return v.accept(v.tall ? 'W' : 'w', w);
}

} // namespace

uint16_t recognizeLetterV(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptV(v);
    return v.glyph->code;
}

uint16_t recognizeLetterG(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptClosedG(v);
    acceptCapitalG(v);
    acceptOpenG(v);
    return v.glyph->code;
}

uint16_t recognizeLetterY(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptStraightY(v);
    acceptForkedY(v);
    return v.glyph->code;
}

uint16_t recognizeLetterW(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptPointedW(v) || acceptRoundedW(v)) return v.tall ? 'W' : 'w';
    return v.glyph->code;
}
