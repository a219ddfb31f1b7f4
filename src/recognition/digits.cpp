// The digit recogniser. One test per digit, run in the order 5, 1, 2, 3, 4, 6, 7, 8, 9, 0 (the
// 0 has two tests: an open oval, and an oval with an inner stroke or dot). Each test runs its
// rule list on the probes of recognition/probes.h and adds its digit with its weight when every
// rule passes. The constants and the order of every multiplication and division were tuned on
// printed digits of ordinary fonts and are part of the behaviour.
//
// Box-local margins of the cut-out, used by every test (limit W for rows, H for columns unless
// a rule names another limit):
//   lm(y)  light run rightwards from (0, y): the left margin of row y
//   rm(y)  light run leftwards from (W - 1, y): the right margin of row y
//   tm(x)  light run downwards from (x, 0): the top margin of column x
//   bm(x)  light run upwards from (x, H - 1): the bottom margin of column x
// The runs keep runLength's further legs, so a margin whose limit exceeds the distance to the
// border of the cut-out goes on past it.
//
// Map: 5 acceptFive, 1 acceptOne, 2 acceptTwo, 3 acceptThree, 4 acceptFour, 6 acceptSix,
//      7 acceptSeven, 8 acceptEight, 9 acceptNine, 0 acceptOpenZero and acceptInnerZero.
// acceptFive, acceptTwo and acceptThree return true when the recogniser returns their digit at
// once; a failed "require" returns without adding a candidate.
#include "recognition/digits.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The glyph as the digit tests measure it: the letter view plus the cut-out margins and the
// page centre.
struct DigitView {
    LetterView v;
    int32_t xc, yc; // page centre: L + W/2, T + H/2

    int32_t lm(int32_t y) const { return v.C.lr(0, y, v.W); }

    int32_t lm(int32_t y, int32_t limit) const { return v.C.lr(0, y, limit); }

    int32_t rm(int32_t y) const { return v.C.ll(v.W - 1, y, v.W); }

    int32_t rm(int32_t y, int32_t limit) const { return v.C.ll(v.W - 1, y, limit); }

    int32_t tm(int32_t x) const { return v.C.ld(x, 0, v.H); }

    int32_t bm(int32_t x) const { return v.C.lu(x, v.H - 1, v.H); }

    // Dark runs across the whole row y of the cut-out.
    int32_t rowCrossings(int32_t y) const { return v.C.crossRow(0, v.W - 1, y); }

    // Dark runs across page row y from L to R.
    int32_t pageRowCrossings(int32_t y) const { return v.P.crossRow(v.L, v.R, y); }
};

DigitView digitView(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    return DigitView{v, v.L + v.W / 2, v.T + v.H / 2};
}

// ---- 5 ----

bool acceptFive(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;

    // Preconditions: at least 3 x 5, at most one hole, three strokes down the middle (or down
    // the slant from 5W/8 at the top to 3W/8 at the bottom).
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return false;
    if (!(C.crossColumn(W / 2, 0, H - 1) == 3 || C.crossSegment(5 * W / 8, 0, 3 * W / 8, H - 1) == 3))
        return false;
    // The top bar at column 5W/8 ends in the upper quarter, and the gap under it ends above 5H/8;
    // g is the middle of that gap.
    const int32_t x5 = 5 * W / 8;
    const int32_t a = d.tm(x5);
    if (!(a <= H / 8)) return false;
    const int32_t b = C.dd(x5, a, H);
    if (!(a + b <= H / 4)) return false;
    const int32_t c = C.ld(x5, a + b, H);
    if (!(a + b + c <= 5 * H / 8)) return false;
    const int32_t g = (c + 2 * (a + b)) / 2;
    // The left stem on row g lies in the left part; f is the gap to its right.
    const int32_t dm = d.lm(g);
    if (!(dm <= W / 2)) return false;
    const int32_t e = C.dr(dm, g, W);
    if (!(dm + e <= 5 * W / 8)) return false;
    const int32_t f = C.lr(dm + e, g, W);
    // The right side of the lower bowl on row 11H/16 lies in the right half; s is the light
    // inside of the bowl to its left.
    const int32_t yb = 11 * H / 16;
    const int32_t p = d.rm(yb);
    if (!(p <= W / 4)) return false;
    const int32_t q = C.dl(W - 1 - p, yb, W);
    if (!(p + q <= W / 2)) return false;
    const int32_t s = C.ll(W - 1 - p - q, yb, W);
    // The middle of the gap right of the stem, and the row ym below the top stroke there.
    const int32_t xm = (f + 2 * (dm + e)) / 2;
    const int32_t t0 = d.tm(xm);
    const int32_t t1 = C.dd(xm, t0, H);
    const int32_t ym = (g + 3 * t1 + 3 * t0) / 4;
    // With ink right of xm on row ym, the gap must not narrow beside xm, the top right corner
    // must not step out, the glyph must not be crossed twice at both the bottom left and the
    // top right, and the bottom row must not start at the left edge.
    if (C.crossRow(xm, W - 1, ym) > 0) {
        if (C.ld(xm - 1, g, H) < C.ld(xm, g, H)) return false;
        if (C.lu(xm + 1, g, H) < C.lu(xm, g, H)) return false;
        if (d.rm(1) < d.rm(0)) return false;
        if (C.crossRow(0, W / 2, H - 1) > 1 && C.crossRow(W / 2, W - 1, 0) > 1) return false;
        if (d.lm(H - 1) == 0) return false;
    }
    // A clear diagonal from (xm, H/4) to the right edge, ending on some row above 3H/4.
    bool clearDiagonal = false;
    for (int32_t y = H / 4; y < 3 * H / 4 && !clearDiagonal; ++y)
        clearDiagonal = C.crossSegment(xm, H / 4, W - 1, y) == 0;
    if (!clearDiagonal) return false;
    // A clear line from the left edge (some row from H/4 to yb) into the bowl's inside, and no
    // hole.
    const int32_t xi = (W - 1) - (s + 2 * (p + q)) / 2;
    bool openBowl = false;
    for (int32_t y = H / 4; y <= yb && !openBowl; ++y)
        openBowl = C.crossSegment(0, y, xi, yb) == 0;
    if (!openBowl || v.holeCount != 0) return false;
    // The left margin from the top down to its narrowest row m (H/4 .. H/2) is not bent inwards.
    int32_t m = H / 4;
    int32_t narrowest = W;
    for (int32_t y = H / 4; y < H / 2; ++y)
        if (d.lm(y) < narrowest) {
            narrowest = d.lm(y);
            m = y;
        }
    const int32_t a5 = d.lm(H / 16);
    const int32_t between = (H / 16 + m) / 2;
    const int32_t b5 = std::max(d.lm(between), d.lm(between + 1));
    const int32_t c5 = std::min(d.lm(m), d.lm(m - 1));
    if (W / 16 + 2 * b5 + 1 < a5 + c5) return false;
    // Tall narrow glyphs: no left margin that stays, then narrows below the top, with the top
    // right corner stepping out (an S-like top).
    if (H >= 20 && W < 16) {
        if (d.lm(H / 5) == d.lm(H / 4) && d.lm(H / 4) < d.lm(H / 10) && d.lm(H / 4) + 1 < d.lm(1)
            && d.rm(1) < d.rm(0))
            return false;
    }
    // Large wide glyphs: no single stroke on the slant from (W/4, 3H/10) to (W - 2, 3H/4) with
    // ink at both ends.
    if (H >= 30 && W > 15) {
        if (C.dd(W / 4, 3 * H / 10, H) != 0 && C.du(W - 2, 3 * H / 4, H) != 0
            && C.crossSegment(W / 4, 3 * H / 10, W - 2, 3 * H / 4) == 1)
            return false;
    }
    // Large glyphs with one stroke on the slant from (W/4, 3H/10) to (W - 2, 2H/3), ink at both
    // ends and a left margin under W/2 at mid-height weigh only 80.
    int32_t w = 100;
    if (H > 17 && W > 9 && !(d.lm(H / 2) >= W / 2 && d.lm(H / 2 - 1) >= W / 2)
        && C.dd(W / 4, 3 * H / 10, H) >= 1 && C.du(W - 2, 2 * H / 3, H) >= 1
        && C.crossSegment(W / 4, 3 * H / 10, W - 2, 2 * H / 3) == 1)
        w = 80;
    // A top bar that does not reach the right edge, and the reference heights.
    if (W > 7 && d.tm(W - 1 - W / 8) > H / 8) w = weighted(w, 90);
    if (v.deep) w = weighted(w, 98);
    if (!v.tall) w = weighted(w, 98);
    addCandidate(v.glyph, '5', w);
    return w == 100;
}

// ---- 1 ----

void acceptOne(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const ImageProbe &P = v.P;
    const int32_t R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;

    // Preconditions: higher than wide, not a small glyph in a large line, no one-part mark, at
    // most one hole, one stroke at the top, at mid-height and at the bottom.
    if (!(H > 4 && W < H && v.base - v.xh < 2 * H && v.glyph->markCount != 1 && v.holeCount <= 1)) return;
    if (!(d.rowCrossings(0) == 1 || d.rowCrossings(1) == 1)) return;
    if (!(d.rowCrossings(H / 2) == 1)) return;
    if (!(d.rowCrossings(H - 1) == 1 || d.rowCrossings(H - 2) == 1)) return;
    int32_t w = 100;
    bool footed = false;
    if (d.rowCrossings(3 * H / 4) == 2) {
        // Two strokes at 3H/4 (a foot): the middle column runs down nearly the whole height, the
        // foot nearly the whole width, and the top stroke at H/16 at least half of it.
        if (C.dd(W / 2, d.tm(W / 2), H) < H - 1) return;
        const int32_t yf = H - 1 - H / 16;
        if (C.dl(W - 1 - d.rm(yf), yf, W) < W - 1) return;
        if (C.dr(d.lm(H / 16), H / 16, W) < W / 2) return;
        footed = true;
    } else {
        // No foot: a flag (two strokes on some row of the upper half) keeps 100; the lower part
        // is one stroke on all but fewer than H/8 rows.
        w = 98;
        for (int32_t y = 1; y < H / 2; ++y)
            if (d.rowCrossings(y) == 2) {
                w = 100;
                break;
            }
        int32_t budget = H / 8;
        for (int32_t y = 7 * H / 16; y <= H - 2 && budget > 0; ++y)
            if (d.rowCrossings(y) != 1) budget -= 1;
        if (budget == 0) return;
    }
    // Not crossed twice on both top rows. The stem's axis from the bottom point xb (middle of
    // the stroke on row 7H/8 - 1) to the top point xt, lengthened by an eighth at each end.
    if (!(d.rowCrossings(0) < 2 || d.rowCrossings(1) <= 1)) return;
    const int32_t yl = 7 * H / 8 - 1;
    const int32_t a = d.lm(yl);
    const int32_t b = C.dr(a, yl, W);
    const int32_t r1 = d.rm(1);
    int32_t xb = (2 * a + b - 1) / 2;
    int32_t xt = (W - 1) - ((a + b - 1 - xb) / 2) - r1;
    const int32_t n = (xt - xb + 4) / 8;
    xt = xt + n;
    xb = xb - n;
    // The stem along the axis is solid (or along the line from the top right of the ink).
    if (!(C.strokeShare(xt, 0, xb, H - 1) > 94)) {
        xt = (W - 1) - d.rm(1);
        if (!(C.strokeShare(xt, 0, xb, H - 1) > 94)) return;
    }
    // The stem along the axis is nowhere much wider than at mid-height: a wider row costs 2,
    // and one above 3H/4 rejects. The axis point of row k is formed in 64 bits: (xb - xt) * k
    // can pass 2^31 in a glyph of about 2^31 pixels.
    const int32_t s0 = C.dr((xb + xt) / 2, H / 2, W);
    for (int32_t k = 0; k < 7 * H / 8; ++k) {
        const auto x = static_cast<int32_t>(xt + static_cast<int64_t>(xb - xt) * k / H);
        if (C.dr(x, k, W) > s0 + W / 8 + 1) {
            w = weighted(w, 98);
            if (k < 3 * H / 4) return;
            break;
        }
    }
    // The foot (or the stem's end) reaches about as far left as right of xb.
    const int32_t fl = std::max(C.dl(xb, H - 1, W), C.dl(xb, H - 2, W));
    const int32_t fr = std::max(C.dr(xb, H - 1, W), C.dr(xb, H - 2, W));
    if (!(std::abs(fl - fr) <= W / 8 + 1)) return;
    // The top point lies well right of the narrowest left margin of the upper part.
    int32_t v0 = W;
    for (int32_t y = 0; y < 7 * H / 16; ++y)
        v0 = std::min(v0, d.lm(y));
    if (xt - v0 < 7 * W / 16) w = weighted(w, 98);
    if (!(xt - v0 >= 6 * W / 16)) return;
    // The stem at half height is not much wider than its left margin.
    if (!(d.lm(H / 2) + (H + 16) / 32 >= C.dr(d.lm(H / 2), H / 2, W))) return;
    // The flag: the left margin does not grow from row 0 to row 1, and a flat top is footed or
    // narrows below.
    if (!(d.lm(0) >= d.lm(1))) return;
    if (d.lm(0) == d.lm(1)) {
        if (!(d.lm(H / 8) <= d.lm(0) || footed)) return;
        if (!(d.lm(H / 8) != d.lm(0) || d.lm(0) >= d.lm(H / 4))) return;
    }
    // Short glyphs: the right margin does not shrink from the top to H/4 and nothing stands
    // beside the top right on the page; a right-leaning lower part has nothing at its bottom
    // right on the page.
    const bool upperRightClear = d.rm(H / 4) >= d.rm(1) - H / 6 && !P.dark(R + 1, R + 2, T, T + H / 8);
    if (!(v.tall || upperRightClear)) return;
    if (!(d.rm(3 * H / 4) <= W / 2 || !P.dark(R - W / 4, R, B - 1, B))) return;
    // No top in the right half that starts almost as high as at W/8 (the top of a 7 or a T).
    const int32_t tz = d.tm(W / 8);
    int32_t tmin = H;
    for (int32_t x = W / 2; x < 3 * W / 4; ++x)
        tmin = std::min(tmin, d.tm(x));
    if (tmin < H / 2 && tmin + H / 16 >= tz) return;
    // The upper left and the lower right margins together leave a narrow stem.
    if (d.lm(H / 8) + d.rm(7 * H / 8) - W > W / 4) return;
    // A flag tip at the left edge between H/8 and H/2: the right margin there is not much
    // narrower than at 3H/16, and the lower part does not lean both ways.
    const int32_t t0 = d.tm(0);
    if (H > 11 && H / 8 < t0 && t0 < H / 2) {
        if (d.rm(t0) < d.rm(3 * H / 16) - W / 8) return;
        if (d.rm(t0 + 1) < d.rm(3 * H / 16) - W / 8) return;
        if (d.lm(3 * H / 4) < d.lm(H - 1 - H / 32) - W / 8 && d.rm(H - 1 - H / 32) < d.rm(3 * H / 4) - W / 8)
            return;
        if (d.lm(t0 - 1) > 1 && W < 6) {
            if (d.rm(t0 - 1) > 1) return;
            w = weighted(w, 99);
        }
    }
    // Wide glyphs: margins that lean at the middle and the top cost 5 each.
    if (W > 8) {
        if (d.lm(3 * H / 4) - d.lm(H / 2 - 1) > W / 4) w = weighted(w, 95);
        if (d.rm(H / 2 - 1) - d.rm(3 * H / 4) > W / 8) w = weighted(w, 95);
        if (d.rm(H / 16) - d.rm(H / 4) > W / 8) w = weighted(w, 95);
    }
    // A flag makes the left margin grow somewhere in the upper half; without one, 98.
    bool grows = false;
    int32_t before = W;
    for (int32_t y = 0; y < H / 2 && !grows; ++y) {
        grows = d.lm(y) > before;
        before = d.lm(y);
    }
    if (!grows) w = weighted(w, 98);
    // The reference heights.
    if (v.glyph->baselineY != 0 && !v.tall) w = weighted(w, 98);
    if (v.deep) w = weighted(w, 98);
    addCandidate(v.glyph, '1', w);
}

// ---- 2 ----

bool acceptTwo(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc, yc = d.yc;

    // Preconditions: at least 3 x 5, at most one hole, ink at the bottom of the centre column.
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return false;
    if (!P.dark(xc, xc, B - H / 5, B)) return false;
    // The shape on the page: ink at the top of the centre column, on the diagonal low left and
    // high right, in the bottom left corner; one stroke across the middle row; an empty top
    // left corner (or an open left at 3H/16) and top corners alike.
    if (!P.dark(xc, xc, T, T + H / 5)) return false;
    if (!P.dark(L + W / 8, R - W / 3, B - H / 3, B - H / 3)) return false;
    if (!P.dark(R - W / 3, R, T + H / 3, T + H / 3)) return false;
    if (!P.dark(L, L + W / 8, B - H / 16, B)) return false;
    if (!(P.crossRow(L, R - W / 8, yc) == 1)) return false;
    if (!(!P.dark(L, L + W / 9, T, T) || !P.dark(L, xc, T + 3 * H / 16, T + 3 * H / 16))) return false;
    if (P.dark(L, L + W / 9, T, T) != P.dark(R - W / 9, R, T, T)) return false;
    if (!(L + W / 4 < R - W / 6)) return false;
    // Some inner column crosses three strokes: the top arc, the diagonal and the base.
    if (!v.columnWithCrossings(L + W / 4, R - W / 6 - 1, 3)) return false;
    // An arch (two strokes on some row of the upper half) keeps 100.
    int32_t w = 99;
    for (int32_t y = T; y < yc; ++y)
        if (d.pageRowCrossings(y) == 2) {
            w = 100;
            break;
        }
    // The left side is open somewhere between H/5 and 3H/4.
    bool openLeft = false;
    for (int32_t y = T + H / 5; y < T + 3 * H / 4 && !openLeft; ++y)
        openLeft = !P.dark(L, L + W / 3, y, y);
    if (!openLeft) return false;
    // Up from the bottom at R - W/3: the base stroke starts in the bottom fifth and ends in the
    // bottom third (a thick one costs 1).
    int32_t x = R - W / 3;
    int32_t y = B;
    v.walk(x, y, MOVE_UP, MOVE_STOP);
    if (!(y >= B - H / 5)) return false;
    v.walk(x, y, MOVE_STOP, MOVE_UP);
    const int32_t yb = y;
    if (yb < B - H / 4) w = weighted(w, 99);
    if (!(yb >= B - H / 3)) return false;
    // Above the base the light space reaches up to the diagonal, below T + H/3, and opens to the
    // right (or, one column back, higher up but still below the centre).
    v.walk(x, y, MOVE_UP, MOVE_STOP);
    if (!(y >= T + H / 3)) return false;
    y += 1;
    v.walk(x, y, MOVE_RIGHT, MOVE_STOP);
    if (!(x >= R)) {
        x -= 1;
        v.walk(x, y, MOVE_UP, MOVE_STOP);
        if (!(y >= yc)) return false;
        y += 1;
        v.walk(x, y, MOVE_RIGHT, MOVE_STOP);
        if (!(x >= R)) return false;
    }
    // The right margin of the upper part narrows somewhere below H/18 (the arc bulges out).
    bool narrows = false;
    int32_t widest = -1;
    for (int32_t row = T + H / 18; row <= T + H / 3 && !narrows; ++row) {
        const int32_t r = P.ll(R, row, W);
        narrows = widest >= 0 && r < widest;
        widest = std::max(widest, r);
    }
    if (!narrows) return false;
    // No hole, or a small one in the upper left.
    if (!(v.holeCount == 0 || (v.hole(0).maxX < W / 2 && v.hole(0).maxY < H / 2))) return false;
    // The top right starts lower than the top middle.
    if (!(d.tm(W - 1 - W / 16) > d.tm(W / 2) + H / 32)) return false;
    // A base that leans left, a mark, a base short of the right edge, a short glyph.
    if (d.rm(H - 3 * H / 16) < d.lm(H - 3 * H / 16)) w = weighted(w, 98);
    if (v.glyph->markCount != 0) w = weighted(w, 98);
    if (d.rm(H - 1 - H / 16) > W / 4) w = weighted(w, 96);
    if (!v.tall && v.glyph->descenderY != 0) w = weighted(w, 80);
    addCandidate(v.glyph, '2', w);
    return w == 100;
}

// ---- 3 ----

bool acceptThree(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc;

    // Preconditions: at least 5 x 4, at most one hole; on the page ink at the top and the
    // bottom of the centre column, which crosses at least two strokes, and ink low at L + W/4;
    // on the cut-out short top and bottom margins in the middle, a right side reaching the edge
    // at 2H/3 and higher up (or a long stroke at H/8).
    if (!(W > 4 && H > 3 && v.holeCount <= 1)) return false;
    if (!(P.dark(xc, xc, T, T + H / 4) && P.dark(xc, xc, B - H / 8, B))) return false;
    if (!(P.crossColumn(xc, T, B) > 1)) return false;
    if (!P.dark(L + W / 4, L + W / 4, B - H / 2, B)) return false;
    if (!(d.tm(W / 2) <= H / 4 && d.bm(W / 2) <= H / 4 && d.rm(2 * H / 3, H) <= H / 4)) return false;
    if (!(d.rm(H / 3, H) <= H / 4 || d.rm(H / 8, H) <= H / 4 || C.dr(W / 4, H / 8, H) >= H / 2)) return false;
    // The deepest left bays of the upper (u) and the lower (l) half reach past the middle.
    int32_t u = H / 5;
    int32_t deepest = -1;
    for (int32_t y = H / 5; y < H / 2; ++y)
        if (d.lm(y) > deepest) {
            deepest = d.lm(y);
            u = y;
        }
    const int32_t a = deepest - 1;
    if (!(a >= W / 2)) return false;
    int32_t l = H - 1 - H / 8;
    deepest = -1;
    for (int32_t y = H - 1 - H / 8; y >= H / 2 + 1; --y)
        if (d.lm(y) > deepest) {
            deepest = d.lm(y);
            l = y;
        }
    const int32_t b = deepest - 1;
    if (!(b >= W / 2)) return false;
    // The widest right margin of the middle half (f) and the stroke behind it (e).
    int32_t f = 0;
    int32_t e = 0;
    for (int32_t y = H / 4; y < 3 * H / 4; ++y) {
        const int32_t r = d.rm(y);
        if (r >= f) {
            f = r;
            e = r + C.dl(W - 1 - r, y, W);
        }
    }
    if (!(3 * W >= H || f > 1 || e - f >= W / 2)) return false;
    // The bays are closed: ink in the bay columns between and beyond them; no hole, or a small
    // one in the upper left.
    if (!(C.dark(a, a, u, l) && C.dark(b, b, u, l) && C.dark(a, a, 0, u) && C.dark(b, b, u, H - 1)))
        return false;
    if (!(v.holeCount == 0 || (v.hole(0).maxX < W / 2 && v.hole(0).maxY < H / 2))) return false;
    addCandidate(v.glyph, '3', 100);
    return true;
}

// ---- 4 ----

void acceptFour(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc;

    // Preconditions: at least 4 x 6, at most two holes, the upper left margin not much smaller
    // than at mid-height.
    if (!(W > 3 && H > 5 && v.holeCount <= 2)) return;
    if (!(d.lm(3 * H / 16) >= d.lm(H / 2) - W / 8)) return;
    // The stem's foot: some bottom row with margins of half the width, and an open lower left.
    bool narrowFoot = false;
    for (int32_t y = H - 1; y >= H - H / 4 && !narrowFoot; --y)
        narrowFoot = d.lm(y) + d.rm(y) >= W / 2;
    if (!(narrowFoot && d.lm(H - 1 - H / 8) >= W / 4)) return;
    // The top starts right of W/4, or the stroke at H/4 starts left, is short and has light
    // below it down to 7H/8.
    if (!(d.lm(0) > W / 4)) {
        if (!(d.lm(H / 4) <= W / 4)) return;
        const int32_t s = C.dr(d.lm(H / 4), H / 4, W);
        if (!(s <= W / 2)) return;
        if (!(H / 4 + C.ld(s, H / 4, H) <= 7 * H / 8)) return;
    }
    // Down the left side of the diagonal from the top: the walk reaches the left edge (the bar).
    int32_t x = d.lm(0);
    int32_t y = 0;
    walkCursor(v.context->cutout, &x, &y, 0, W - 1, 0, H - 1, v.context->threshold, MOVE_DOWN, MOVE_LEFT);
    if (!(x < 0)) return;
    // The first ink of column 0 ends at mid-height or below; on the page the lower left is open,
    // the bar reaches right of the centre and the centre column has ink in the middle.
    const int32_t t0 = d.tm(0);
    const int32_t t1 = C.dd(0, t0, H);
    if (!(t0 + t1 >= H / 2)) return;
    if (P.dark(L, L + 3 * W / 8, B - H / 6, B - H / 6)) return;
    if (!P.dark(xc, R, B - H / 3, B - H / 3)) return;
    if (!P.dark(xc, xc, T + H / 3, B - H / 5)) return;
    // The right margin does not grow much from H/4 down to the middle.
    if (!(d.rm(2 * H / 4) + 1 >= d.rm(H / 4) || d.rm(3 * H / 8) + 1 >= d.rm(H / 4))) return;
    // With a top right of W/4, enough columns cross two strokes (diagonal and stem).
    if (d.lm(0) > W / 4) {
        int32_t columns = 0;
        for (int32_t cx = 0; cx < W; ++cx)
            if (C.crossColumn(cx, 0, H - 1) == 2) columns += 1;
        if (!(columns >= W / 8 + 1)) return;
    }
    // Enough rows from H/4 on cross two strokes.
    int32_t twoStrokeRows = 0;
    for (int32_t row = H / 4; row < H; ++row)
        if (d.rowCrossings(row) == 2) twoStrokeRows += 1;
    if (!(twoStrokeRows >= H / 6 + 1)) return;
    // Enough rows of the bottom quarter cross only the stem, in the right half.
    int32_t stemRows = 0;
    for (int32_t row = H - 1 - H / 4; row < H; ++row)
        if (d.rowCrossings(row) == 1 && C.crossRow(W / 2, W - 1, row) == 1) stemRows += 1;
    if (!(stemRows >= H / 10 + 1)) return;
    // Weight: a 4 reaching into the descender zone.
    int32_t w = 100;
    if (v.deep) {
        const int32_t c = d.lm(H / 16);
        w = c >= W / 2 || W > 9 || H >= 10 ? 100 : 99;
        if (!v.tall) w = weighted(w, 99);
        if (c < W / 2 && v.holeCount > 0) return;
        if (C.lu(0, 0, H) - C.lu(W / 8 + 1, 0, H) > H / 16) w = weighted(w, 97);
    }
    // A 4 with holes must be small or show margins above or below it.
    if (!(v.holeCount == 0 || W < 16 || d.tm(W / 2) >= H / 16 || d.tm(W / 4) >= H / 8
          || d.tm(3 * W / 4) >= H / 8 || d.bm(W / 4) >= H / 8 || d.bm(W / 2) >= H / 8
          || d.bm(3 * W / 4) >= H / 4))
        return;
    // The bottom stroke is not wide (or no wider than the stem above it), and a top crossed
    // twice at H/16 does not step out on the right below.
    const int32_t r = d.rm(H - 1);
    const int32_t s = C.dl(W - 1 - r, H - 1, W);
    if (!(r + s <= 3 * W / 4 || r + s - d.rm(H - 1 - H / 8) <= W / 4)) return;
    if (!(d.rowCrossings(H / 16) != 2 || d.rm(H / 32 + H / 16 + 1) >= d.rm(H / 16))) return;
    if (v.deep && !v.tall) w = weighted(w, 98);
    addCandidate(v.glyph, '4', w);
}

// ---- 6 ----

void acceptSix(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc, yc = d.yc;

    // Preconditions: at least 4 x 5, at most two holes, a closed left side (upper left, or a
    // short top margin at the right edge), a right margin under half the width at 3H/4.
    if (!(W > 3 && H > 4 && v.holeCount <= 2)) return;
    if (!(d.lm(H / 4) <= W / 2 || d.tm(W - 1) <= H / 4)) return;
    if (!(d.lm(H / 2) <= W / 4 && d.lm(3 * H / 4) <= W / 4 && d.rm(3 * H / 4) <= W / 2)) return;
    // Three strokes down the centre (or at 5W/8): the top must start high there or at R - W/4.
    // Otherwise two strokes below H/4 and a deep top margin at the middle column, at 99.
    const int32_t x6 = L + 5 * W / 8;
    int32_t w = 100;
    if (P.crossColumn(xc, T, B) == 3 || P.crossColumn(x6, T, B) == 3) {
        if (P.ld(xc, T, W) > H / 8 && P.ld(R - W / 4, T, W) > H / 8) return;
    } else {
        if (P.crossColumn(xc, T + H / 4, B) != 2 && P.crossColumn(x6, T + H / 4, B) != 2) return;
        if (P.ld((L + R) / 2, T, H) < H / 2) return;
        w = 99;
    }
    // Two strokes across the bowl at B - H/4.
    if (!(d.pageRowCrossings(B - H / 4) == 2)) return;
    // The upper part opens to the right on some row above the centre (possibly over two rows).
    bool opensRight = false;
    for (int32_t y = T + H / 6; y < yc && !opensRight; ++y) {
        const int32_t run = P.ll(R, y, W);
        opensRight = run > W / 2 || run + P.ll(R - run + 1, y - 1, W) > W / 2;
    }
    if (!opensRight) return;
    // The bowl is closed on both sides at B - H/3, with one hole.
    if (!(P.lr(L, B - H / 3, W) <= W / 4 && P.ll(R, B - H / 3, W) <= W / 4 && v.holeCount == 1)) return;
    // The hole lies in the lower part (ending above mid-height costs 5).
    if (v.hole(0).maxY < H / 2) w = weighted(w, 95);
    if (!(v.hole(0).minY >= H / 4)) return;
    // The left side bulges out at mid-height.
    const int32_t a = d.lm(H / 8), b = d.lm(H - 1 - H / 8), c = d.lm(H / 2);
    if (!(a + b - 2 * c > 0 || (a == 0 && b == 0 && c == 0))) return;
    // The upper quarter: no row empty to the right edge, and the left margin never grows.
    int32_t smallest = -1;
    for (int32_t y = 0; y < H / 4; ++y) {
        const int32_t margin = d.lm(y);
        if (margin >= W - 1) return;
        if (smallest >= 0 && margin > smallest) return;
        smallest = smallest < 0 ? margin : std::min(smallest, margin);
    }
    // The right half of the lower half is crossed once on nearly every row.
    int32_t crossedTwice = 0;
    for (int32_t y = H / 2; y < H; ++y)
        if (v.C.crossRow(W / 2, W - 1, y) > 1) crossedTwice += 1;
    if (crossedTwice > H / 8) return;
    if (v.deep) w = weighted(w, 99);
    if (!v.tall) w = weighted(w, 98);
    if (v.glyph->markCount != 0) w = weighted(w, 98);
    addCandidate(v.glyph, '6', w);
}

// ---- 7 ----

void acceptSeven(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;

    // Preconditions: not a small glyph in a large line, at least 3 x 5, at most one hole, a
    // short top margin in the middle and one stroke at 3H/4.
    if (!(v.base - v.xh < H && W > 2 && H > 4 && v.holeCount <= 1)) return;
    if (!(d.tm(W / 2) <= H / 8 && d.rowCrossings(3 * H / 4) == 1)) return;
    // The top bar: the longest first stroke of the rows above the first row (after some ink)
    // that starts right of W/4.
    int32_t bar = 0;
    int32_t ys = 0;
    for (; ys < H / 2; ++ys) {
        if (d.lm(ys) > W / 4 && bar > 0) break;
        bar = std::max(bar, C.dr(d.lm(ys), ys, W));
    }
    if (!(bar >= W / 4 && ys < H / 2 && bar >= 2 * C.dr(d.lm(H / 2), H / 2, W))) return;
    // Below the bar one stroke per row whose right margin never shrinks by more than one; the
    // stem ends at least W/3 + 1 from the right edge.
    int32_t widest = -1;
    for (int32_t y = ys; y < H; ++y) {
        if (d.rowCrossings(y) != 1) return;
        const int32_t r = d.rm(y);
        if (widest >= 0 && r < widest - 1) return;
        widest = std::max(widest, r);
    }
    if (!(widest - 1 >= W / 3)) return;
    // The row r just below the bar at the right edge: low enough, or the stroke there lies
    // left or far from the left edge.
    const int32_t r = d.tm(W - 1) + C.dd(W - 1, d.tm(W - 1), H) + H / 16;
    const int32_t c = d.rm(r);
    if (!(r >= H / 2 || (r >= c && (d.lm(r) <= W / 4 || d.lm(r) > W / 16 + c)))) return;
    // The stem at mid-height lies left of the middle.
    int32_t w = d.rm(H / 2) + 2 < d.lm(H / 2) ? 100 : 98;
    if (d.rowCrossings(H / 4) == 1 && d.lm(H / 4) < W / 2) w = weighted(w, 96);
    if (3 * W < H) w = weighted(w, 99);
    if (v.deep) w = weighted(w, 98);
    if (!v.tall) w = weighted(w, 95);
    addCandidate(v.glyph, '7', w);
}

// ---- 8 ----

// The first page row from y0 to y1 with the longest light run from the left (rightwards) or
// from the right (leftwards), limit W; `last` is the last row that still has that run.
struct Waist {
    int32_t row;
    int32_t last;
    int32_t run;
};

Waist findWaist(const LetterView &v, int32_t y0, int32_t y1, bool fromLeft)
{
    Waist waist{y0, y0, 0};
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t run = fromLeft ? v.P.lr(v.L, y, v.W) : v.P.ll(v.R, y, v.W);
        if (run > waist.run)
            waist = {y, y, run};
        else if (run == waist.run)
            waist.last = y;
    }
    return waist;
}

void acceptEight(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc, yc = d.yc;
    const int32_t q8 = 3 * H / 8;

    // Preconditions: at least 3 x 5, two holes, two strokes across the upper bowl and the
    // lower one, ink on the left of both bowls and down the centre.
    if (!(W > 2 && H > 4 && v.holeCount == 2)) return;
    if (!(d.pageRowCrossings(T + H / 4) == 2)) return;
    if (!(d.pageRowCrossings(B - H / 4) == 2 || d.pageRowCrossings(B - q8) == 2)) return;
    if (!(P.dark(L, L + W / 4, B - H / 4, B - H / 4) && P.dark(L, xc, T + H / 4, T + H / 4))) return;
    if (!P.dark(xc, xc, T + H / 4, B - H / 4)) return;
    // The left waist lies about at the centre and is neither shallow nor deep.
    const Waist left = findWaist(v, T + H / 3, B - H / 3, true);
    const int32_t g = left.row;
    if (!(g <= yc + H / 20 && W / 8 <= left.run && left.run <= W / 2)) return;
    // The lower bowl's right side is not bent inwards at B - H/4.
    const int32_t c = P.ll(R, B - H / 4, W);
    if (!(P.ll(R, B - H / 5, W) >= c || P.ll(R, B - 2 * H / 5, W) >= c)) return;
    // One hole ends above the waist and one starts below it.
    bool holeAbove = false;
    bool holeBelow = false;
    for (int32_t i = 0; i < std::min(v.holeCount, 3); ++i) {
        holeAbove = holeAbove || v.hole(i).maxY < (g - T) + 1 || v.hole(i).maxY < (g - T) + H / 8;
        holeBelow = holeBelow || v.hole(i).minY > g - T - 1;
    }
    if (!(holeAbove && holeBelow)) return;
    // The right waist: high enough, not deep, and the glyph one stroke across on it.
    const Waist right = findWaist(v, T + H / 3, B - H / 3, false);
    const int32_t gr = right.row, gl = right.last;
    if (gr > yc + H / 10 || right.run > W / 2) return;
    if (d.pageRowCrossings(gr) != 1 && d.pageRowCrossings(gr + 1) != 1
        && d.pageRowCrossings((gr + gl) / 2) != 1)
        return;
    // The two waists at about the same height.
    const int32_t dy = std::abs(g - gr);
    int32_t w = dy > (H + 5) / 10 ? 99 : 100;
    if (dy > (H + 4) / 8) return;
    // Round top and bottom: over the top H/8 + 2 rows (and the bottom ones, upwards) the left
    // margin never exceeds its smallest value so far by more than W/16.
    int32_t smallest = W;
    for (int32_t y = 0; y < H / 8 + 2; ++y) {
        smallest = std::min(smallest, d.lm(y));
        if (d.lm(y) > smallest + W / 16) return;
    }
    smallest = W;
    for (int32_t y = H - 1; y > H - 1 - (H / 8 + 2); --y) {
        smallest = std::min(smallest, d.lm(y));
        if (d.lm(y) > smallest + W / 16) return;
    }
    if (H > 16 && d.rowCrossings(H - 1) > 1 && d.lm(H - 1) < W / 8 + 1) return;
    // The lower half is crossed by at most two strokes on nearly every row.
    int32_t crowded = 0;
    for (int32_t y = H / 2; y < H; ++y)
        if (d.rowCrossings(y) > 2) crowded += 1;
    if (crowded > H / 8) return;
    // Corners and ends that look less like an 8.
    if (d.rm(0) == 0) w = weighted(w, 99);
    if (d.rowCrossings(H - 1) > 1) w = weighted(w, 98);
    if (v.C.crossColumn(W - 1, H / 2, H - 1) > 1) w = weighted(w, 98);
    if (d.rowCrossings(0) > 1) w = weighted(w, 98);
    if (d.rowCrossings(1) >= 2) w = weighted(w, 98);
    // The reference heights.
    if (!v.tall) w = weighted(w, 8 * (v.glyph->xHeightY - T) < H ? 99 : 98);
    if (v.deep && 8 * (B - v.glyph->baselineY) >= H) w = weighted(w, 99);
    addCandidate(v.glyph, '8', w);
}

// ---- 9 ----

void acceptNine(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc, yc = d.yc;
    const int32_t q8 = 3 * H / 8;

    // Preconditions: at least 3 x 5, at most two holes, the bowl and the tail crossed down the
    // centre, at 3W/8 or along the diagonal; ink at the top of the centre and right of it at
    // the centre; two strokes across the bowl.
    if (!(W > 2 && H > 4 && v.holeCount <= 2)) return;
    if (!(P.crossColumn(xc, T, B - H / 4) == 2 || P.crossColumn(xc, T, B) == 3
          || P.crossColumn(L + 3 * W / 8, T, B) == 3 || P.crossSegment(L + W / 4, T, R - W / 4, B) == 3))
        return;
    if (!(P.crossColumn(xc, T, T + H / 4) > 0 && P.crossRow(xc, R, yc) > 0)) return;
    if (!(d.pageRowCrossings(T + H / 4) == 2 || d.pageRowCrossings(T + q8) == 2)) return;
    if (!(B - H / 4 >= yc)) return;
    // The deepest left bay of the lower part (below the bowl).
    int32_t y9 = yc;
    int32_t a = -1;
    for (int32_t y = yc; y <= B - H / 4; ++y)
        if (P.lr(L, y, W) > a) {
            a = P.lr(L, y, W);
            y9 = y;
        }
    if (!(a > 0 && a >= W / 8)) return;
    // A shallow bay is measured again a little lower, where it must reach half the width.
    if (!(a >= W / 2)) {
        const int32_t dy = P.ld(L + a - 1, y9, H / 8 + 1);
        y9 = y9 + dy / 2;
        if (!(a + P.lr(L + a - 1, y9, W / 2) >= W / 2)) return;
    }
    // One stroke (the tail) on the segment from the centre at the bay to the bottom right.
    if (!(P.crossSegment(xc, y9, R, B) == 1)) return;
    // The bowl's hole lies above the bay (a second hole starts above it too).
    const int32_t yl = y9 - T;
    if (!(v.holeCount >= 1 && v.hole(0).maxY < yl + 1 && v.hole(0).minY <= yl - 1)) return;
    if (v.holeCount >= 2 && !(v.hole(1).minY <= yl - 1)) return;
    // A bottom open far to the left on its two last rows weighs 98.
    int32_t w = P.lr(L, B, H) > W / 3 && P.lr(L, B - 1, H) > W / 3 ? 98 : 100;
    // The right side is closed and bulges out in the middle.
    int32_t deepestRight = 0;
    for (int32_t y = T + H / 3; y <= B - H / 3; ++y)
        deepestRight = std::max(deepestRight, P.ll(R, y, W));
    if (deepestRight > W / 2 || d.rm(H / 8) > W / 2) return;
    if (d.rm(H - 1 - H / 8) + d.rm(H / 8) - 2 * d.rm(H / 2) < 0) return;
    if (d.rm(H / 4) > W / 2) return;
    for (int32_t y = H / 4; y < H - 1 - H / 4; ++y)
        if (d.rm(H - 1 - H / 8) + d.rm(H / 4) - 2 * d.rm(y) < -1) return;
    // Below a right margin at 3H/4 the column at its edge is not closed near the bottom.
    const int32_t c = d.rm(3 * H / 4);
    if (c > 0 && d.bm(W - c) < H / 8) return;
    if (v.deep) w = weighted(w, 97);
    if (!v.tall) w = weighted(w, 90);
    addCandidate(v.glyph, '9', w);
}

// ---- 0 ----

// Single strokes across the top (row T or T + 1), the bottom (B or B - 1), the left (L or
// L + 1) and the right (R or R - 1) of an oval.
bool singleStrokeSides(const DigitView &d)
{
    const ImageProbe &P = d.v.P;
    const int32_t L = d.v.L, R = d.v.R, T = d.v.T, B = d.v.B, W = d.v.W, H = d.v.H;
    const bool top = P.crossRow(L + W / 3, R - W / 3, T) == 1 || P.crossRow(L + W / 3, R - W / 3, T + 1) == 1;
    const bool bottom =
        P.crossRow(L + W / 3, R - W / 3, B) == 1 || P.crossRow(L + W / 3, R - W / 3, B - 1) == 1;
    const bool left =
        P.crossColumn(L, T + H / 3, B - H / 3) == 1 || P.crossColumn(L + 1, T + H / 3, B - H / 3) == 1;
    const bool right =
        P.crossColumn(R, T + H / 3, B - H / 3) == 1 || P.crossColumn(R - 1, T + H / 3, B - H / 3) == 1;
    return top && bottom && left && right;
}

// The margins at H/16 and H - 1 - H/16: a right margin wider than W/8 comes with a left one of
// at least W/16 (the oval is not cut off on one side).
bool balancedEnds(const DigitView &d)
{
    const int32_t W = d.v.W, H = d.v.H;
    return (d.rm(H / 16) <= W / 8 || d.lm(H / 16) >= W / 16)
           && (d.rm(H - 1 - H / 16) <= W / 8 || d.lm(H - 1 - H / 16) >= W / 16);
}

struct Corners {
    bool right; // ink in the top right or the bottom right corner
    bool left;  // ink in the top left or the bottom left corner
};

// Ink in the page corners of W/32 x H/32 (plus one) pixels.
Corners inkedCorners(const DigitView &d)
{
    const ImageProbe &P = d.v.P;
    const int32_t L = d.v.L, R = d.v.R, T = d.v.T, B = d.v.B, W = d.v.W, H = d.v.H;
    return {P.dark(R - W / 32, R, T, T + H / 32) || P.dark(R - W / 32, R, B - H / 32, B),
            P.dark(L, L + W / 32, T, T + H / 32) || P.dark(L, L + W / 32, B - H / 32, B)};
}

// +1 for each row from y0 to y1 crossed by three strokes or more, -1 for each other row.
int32_t crowdedRowBalance(const DigitView &d, int32_t y0, int32_t y1)
{
    int32_t sum = 0;
    for (int32_t y = y0; y <= y1; ++y)
        sum += d.rowCrossings(y) >= 3 ? 1 : -1;
    return sum;
}

void acceptOpenZero(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc, yc = d.yc;

    // Preconditions: at least 3 x 4, at most one hole, ink on both sides of the centre row.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    if (!(P.dark(L, L + W / 3, yc, yc) && P.dark(R - W / 3, R, yc, yc))) return;
    int32_t w = 99;
    // An oval on the page: the centre column inked at the top and the bottom third, empty in
    // between, two strokes down it; single strokes across all four sides; one hole.
    if (!(P.dark(xc, xc, B - H / 3, B) && P.dark(xc, xc, T, T + H / 3))) return;
    if (P.dark(xc, xc, T + H / 3, B - H / 3)) return;
    if (!(P.crossColumn(xc, T, B) == 2)) return;
    if (!singleStrokeSides(d)) return;
    if (v.holeCount != 1) return;
    // A rounded top: the left margin on row 2 is no wider than on row 0; a flat top costs more.
    const int32_t a = C.lr(0, 2, W - 1);
    const int32_t b = C.lr(0, 0, W - 1);
    if (!(b >= a)) return;
    if (a == b) {
        if (C.ll(W - 1, 2, W - 1) < C.ll(W - 1, 0, W - 1)) w = weighted(w, 98);
        w = weighted(w, 98);
    }
    // The lower right curves inwards: its right margin never shrinks towards the bottom.
    int32_t previous = -1;
    for (int32_t y = H - 1 - H / 3; y <= H - 1; ++y) {
        const int32_t margin = C.ll(W - 1, y, W - 1);
        if (margin < previous) return;
        previous = margin;
    }
    // The left side bulges out at mid-height (more so when the right side does not).
    const int32_t bulge = d.lm(H - 1 - H / 16) + d.lm(H / 16) - 2 * d.lm(H / 2);
    if (!(bulge >= -W / 8)) return;
    const int32_t least = 2 * d.rm(H / 2) >= d.rm(H - 1 - H / 16) + d.rm(H / 16) ? 1 : 0;
    if (!(bulge + W / 8 >= least)) return;
    if (!balancedEnds(d)) return;
    // Ink only in a left corner (a slanted or cut oval).
    const Corners corners = inkedCorners(d);
    if (!corners.right && corners.left) {
        if (W >= 32) return;
        w = weighted(w, 98);
    }
    // The bottom quarter is not mostly crossed by three strokes.
    if (crowdedRowBalance(d, 3 * H / 4, H - 1) > 0) return;
    if (!v.tall) w = weighted(w, 95);
    addCandidate(v.glyph, '0', std::min(w, 99));
}

void acceptInnerZero(const DigitView &d)
{
    const LetterView &v = d.v;
    const ImageProbe &C = v.C;
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xc = d.xc, yc = d.yc;

    // Preconditions: at least 5 x 6, one to three holes.
    if (!(W > 4 && H > 5 && v.holeCount >= 1 && v.holeCount <= 3)) return;
    int32_t w = v.holeCount == 2 ? 100 : 95;
    // An oval on the page with ink in the middle of the centre column: three strokes down it,
    // single strokes across all four sides.
    if (!(P.dark(L, xc, yc, yc) && P.dark(R - W / 2, R, yc, yc))) return;
    if (!(P.dark(xc, xc, B - H / 2, B) && P.dark(xc, xc, T, yc) && P.dark(xc, xc, T + H / 3, B - H / 3)))
        return;
    if (!(P.crossColumn(xc, T, B) == 3)) return;
    if (!singleStrokeSides(d)) return;
    if (v.holeCount != 2) w = weighted(w, 85);
    // Rounded top left; the sides at mid-height no further in than at H/4 (left) and 3H/4
    // (right).
    if (!(d.lm(H / 32 + 2, W - 1) < d.lm(0, W - 1))) return;
    int32_t h = std::max(d.lm(H / 2, W - 1), d.lm(H / 2 - 1, W - 1));
    if (H > 8) h = std::max(h, d.lm(H / 2 - 2, W - 1));
    if (!(d.lm(H / 4, W - 1) >= h)) return;
    int32_t hr = std::max(d.rm(H / 2, W - 1), d.rm(H / 2 - 1, W - 1));
    if (H > 8) hr = std::max(hr, d.rm(H / 2 - 2, W - 1));
    if (!(d.rm(3 * H / 4, W - 1) >= hr)) return;
    // The lower right margin never falls more than W/16 below its widest value so far.
    int32_t widest = -1;
    for (int32_t y = H - 1 - H / 3; y <= H - 1; ++y) {
        const int32_t margin = C.ll(W - 1, y, W - 1);
        if (widest >= 0 && margin < widest - W / 16) return;
        widest = std::max(widest, margin);
    }
    // Up column W/2 from the bottom: the bottom stroke within the lowest third, then the inner
    // space, whose row yi is open to the right and has light above the stroke end.
    const int32_t a = C.lu(W / 2, H - 1, H - 1);
    if (!(a <= H / 4)) return;
    const int32_t b = C.du(W / 2, H - 1 - a, H - 1);
    if (!(a + b <= H / 3)) return;
    if (a + b > H / 4) w = weighted(w, 99);
    const int32_t c = C.lu(W / 2, H - 1 - a - b, H - 1);
    if (!(3 * (a + b + c) <= 2 * H)) return;
    const int32_t yi = H - (a + b + c);
    const int32_t e = C.lr(W / 2, yi, W / 2);
    if (!(e != 0 && C.lu(W / 2 + e - W / 16 - 1, yi, H - 1) != 0)) return;
    // Both sides close to the box edges over the middle half.
    for (int32_t y = H / 4; y < H - 1 - H / 4; ++y)
        if (!(d.lm(y, W - 1) <= W / 4 && d.rm(y, W - 1) <= W / 4)) return;
    // The left side bulges out at mid-height, the ends are balanced, and the corners do not
    // show ink only on the left.
    if (!(W / 8 + 2 * d.lm(H / 2) < d.lm(H / 16) + d.lm(H - 1 - H / 16))) return;
    if (!balancedEnds(d)) return;
    const Corners corners = inkedCorners(d);
    if (!(corners.right || !corners.left)) return;
    // A bottom crossed mostly by three strokes costs 2.
    if (crowdedRowBalance(d, 3 * H / 4, H - H / 16 - 1) > 0) w = weighted(w, 98);
    if (!v.tall) w = weighted(w, 90);
    addCandidate(v.glyph, '0', w);
}

} // namespace

uint16_t recognizeDigit(RecognitionContext *context)
{
    const DigitView d = digitView(context);
    if (acceptFive(d)) return '5';
    acceptOne(d);
    if (acceptTwo(d)) return '2';
    if (acceptThree(d)) return '3';
    acceptFour(d);
    acceptSix(d);
    acceptSeven(d);
    acceptEight(d);
    acceptNine(d);
    acceptOpenZero(d);
    acceptInnerZero(d);
    return d.v.glyph->code;
}
