// Recognisers of f, F, L, H, k and K. Each letter test is one function that runs the letter's
// rule list step by step on the probes of recognition/probes.h (P the page, C the cut-out;
// L, R, T, B, W, H the box) and adds the letter with its weight when every step passes. Every
// constant and every division is part of the behaviour.
//
// Map: f   acceptSmallF, with thinnestFirstRun
//      F   acceptCapitalF
//      L   acceptCapitalL, with widestFirstRunRow
//      H   acceptCapitalH, with widestFirstRunRow
//      k   acceptSmallK
//      K   acceptCapitalK, with findKeyPoints
//      recognizeLetterSmallF ... recognizeLetterCapitalK: the entry points of the recogniser chain.
//
// A failed "require" returns without adding a candidate.
#include "recognition/letters_fklh.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// ---- f ----

// The thinnest first dark run over the cut-out rows from y0 while y < y1 (W when there are none).
int32_t thinnestFirstRun(const LetterView &v, int32_t y0, int32_t y1)
{
    int32_t thinnest = v.W;
    for (int32_t y = y0; y < y1; ++y)
        thinnest = std::min(thinnest, v.firstRun(y));
    return thinnest;
}

// Whether some pixel pair (x, y), (x + 1, y) of the rows 1 .. yb - 1 is light ((x, y) counts as
// light in glyphs narrower than 7) under a dark pair (x, y - 1), (x + 1, y - 1): the lower
// edge of a stroke seen from below.
bool strokeUnderside(const LetterView &v, int32_t yb)
{
    const ImageProbe &C = v.C;
    for (int32_t y = 1; y < yb; ++y)
        for (int32_t x = 0; x < v.W; ++x)
            if ((!C.darkAt(x, y) || v.W < 7) && !C.darkAt(x + 1, y) && C.darkAt(x, y - 1)
                && C.darkAt(x + 1, y - 1))
                return true;
    return false;
}

void acceptSmallF(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: no accent mark, a box of at least 3 x 6 taller than the x-height plus one
    // row, at most one hole.
    if (!(v.glyph->markCount == 0 && W > 2 && H > v.base - v.xh + 1 && H > 5 && v.holeCount <= 1)) return;
    // 1. The crossbar: the widest first dark run of the upper half. Below the upper quarter the
    //    left margin stays within 5W/8, and the stem is one stroke (on the row or the next).
    int32_t bar = 0;
    int32_t yb = (3 * H + 8) / 32 + 2;
    for (int32_t y = (3 * H + 8) / 32 + 2; y <= H / 2; ++y) {
        const int32_t a = C.lr(0, y, W);
        if (y > H / 4 && a > (5 * W) / 8) return;
        const int32_t d = C.dr(a, y, W);
        if (d > bar) {
            bar = d;
            yb = y;
        }
        if (H / 4 < y && y < (3 * H) / 4 && C.crossRow(0, W - 1, y) != 1 && C.crossRow(0, W - 1, y + 1) != 1)
            return;
    }
    // 2. The hook reaches the top on the right.
    if (!(C.ld((3 * W) / 4, 0, H) <= H / 8)) return;
    // 3. One stroke at three quarters of the height, or on the row above the baseline. The
    //    baseline is a page row but is compared with, and used as, a cut-out row: deliberate,
    //    this is how the test measures.
    const int32_t yc = v.base != 0 && v.base <= (3 * H) / 4 ? v.base - 1 : (3 * H) / 4;
    if (!(C.crossRow(0, W - 1, yc) == 1)) return;
    // 4. Below the crossbar the stem is at most half as wide as the bar.
    if (!(2 * thinnestFirstRun(v, yb + 1, H - H / 4) <= bar)) return;
    // 5. The bar is wide against the box (unless the top left is open), and the left margin
    //    never jumps out by more than W/8 beyond its width at H/8.
    const int32_t l8 = C.lr(0, H / 8, W);
    if (!((W <= 2 * bar || l8 > W / 2) && W <= 3 * bar)) return;
    for (int32_t y = H / 8; y < H; ++y)
        if (C.lr(0, y, W) > l8 + W / 8) return;
    // 6. A right side close in at mid-height must step out at the bar.
    const int32_t rMid = C.ll(W - 1, H / 2, W);
    if (rMid < W / 2) {
        const int32_t rBar = C.ll(W - 1, yb, W);
        if (rMid - 1 <= rBar && C.ll(W - 1, yb - 1, W) <= rBar) return;
    }
    // 7. The stem at mid-height is not further right than at the top.
    if (!(C.lr(0, H / 2, W) - 1 <= C.lr(0, 1, W))) return;
    // 8. A tall glyph with one stroke on the top row needs one stroke at the bottom.
    if (C.crossRow(0, W - 1, 0) == 1 && v.tall && C.crossRow(0, W - 1, H - 1) != 1
        && C.crossRow(0, W - 1, H - 2) != 1)
        return;
    // 9. No two strokes above the bar (no closed hook): 98, and 98 again unless the underside of
    //    a stroke shows there.
    bool twoStrokes = false;
    for (int32_t y = 1; y < yb && !twoStrokes; ++y)
        twoStrokes = C.crossRow(0, W - 1, y) == 2;
    if (!twoStrokes) {
        w = 98;
        if (!strokeUnderside(v, yb)) w = weighted(w, 98);
    }
    // 10. No hole.
    if (!(v.holeCount == 0)) return;
    // 11. The foot: its left margin no wider than its right one (plus one) and than at three
    //     quarters; a wide glyph open at mid-height on the right is tall or has a lower right
    //     opening.
    int32_t lmin = W;
    int32_t rmin = W;
    for (int32_t y = (7 * H) / 8; y < H; ++y) {
        lmin = std::min(lmin, C.lr(0, y, W));
        rmin = std::min(rmin, C.ll(W - 1, y, W));
    }
    if (!(lmin <= rmin + 1 && lmin <= C.lr(0, (3 * H) / 4, W))) return;
    if (!(W < 6 || v.tall || C.ll(W - 1, H / 2, W) <= (3 * W) / 4 || C.lu(W - 1, H - 1, H) >= W / 2)) return;
    // 12. In wide glyphs: not open on the left at two thirds while open on the right at a quarter.
    if (W > 8) {
        if ((C.lr(0, (2 * H) / 3, W) > (2 * W) / 3 || C.lr(0, (2 * H) / 3 - 1, W) > (2 * W) / 3)
            && C.ll(W - 1, H / 4, W) > (2 * W) / 3)
            return;
    }
    // 13. A short glyph dark all down column L + W/8 needs a column near the right crossing two
    //     strokes.
    if (!v.tall) {
        if (!P.lightColumn(L + W / 8, T + H / 4, B - H / 16) && P.crossColumn(R - W / 4, T, B) != 2
            && P.crossColumn(R - W / 8, T, B) != 2)
            return;
    }
    // 14. Large glyphs: one stroke low down or high up; wide glyphs: a small right margin at
    //     three quarters, or an open bottom near the right edge.
    if (!(H < 16 || P.crossRow(L, R, B - H / 4) < 2 || P.crossRow(L, R, T + H / 4) < 2)) return;
    if (!(W < 5 || C.ll(W - 1, (3 * H) / 4, W) <= W / 2 || C.lu(W - W / 8 - 1, H - 1, H) >= H / 4)) return;
    // 15. Weights: an open top left, a dark top row, a short glyph; reaching down adds one.
    if (C.lr(0, H / 4, W) > 1 && C.ld(0, 0, H / 4) < H / 4) w = weighted(w, 95);
    if (!P.lightRow(L, R, T)) w = weighted(w, 98);
    if (!v.tall) w = (w * 8) / 10;
    if (v.deep && w < 99) w = w + 1;
    v.accept('f', w);
}

// ---- F ----

void acceptCapitalF(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most one hole.
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return;
    // 1. Ink at the top of the middle column, in the lower left and left of the middle high up.
    if (!(P.darkColumn(L + W / 2, T, T + H / 8) && P.darkRow(L, L + W / 4, B - H / 4)
          && P.darkRow(L, L + W / 2, T + H / 4)))
        return;
    // 2. Open on the lower right: every bottom row has a right margin of at least 3 and W/3,
    //    the widest at least W/2.
    int32_t widest = 0;
    for (int32_t y = H - 1; y >= H - H / 4; --y) {
        const int32_t r = C.ll(W - 1, y, W);
        if (!(r >= 3 && 3 * r >= W)) return;
        widest = std::max(widest, r);
    }
    if (!(widest >= W / 2)) return;
    // 3. The top bar: a first run wider than half the box in the top quarter.
    bool topBar = false;
    for (int32_t y = 0; y < H / 4 && !topBar; ++y)
        topBar = v.firstRun(y) > W / 2;
    if (!topBar) return;
    // 4. The middle bar: a row of the middle third whose first run is wider than W/3 and well
    //    wider than the stem low down.
    const int32_t sb = v.firstRun(H - H / 4 - 1);
    bool middleBar = false;
    for (int32_t y = H / 3; y < H - H / 3 - 1 && !middleBar; ++y) {
        const int32_t d = v.firstRun(y);
        middleBar = d > W / 3 && ((2 * sb < d && W > 8) || sb + 1 < d);
    }
    if (!middleBar) return;
    // 5. Between the bars the space reaches in from the right under the top bar.
    bool bayUnderTop = false;
    for (int32_t y = std::max(H / 8, 1); y < H - H / 2 - 1 && !bayUnderTop; ++y) {
        const int32_t r = C.ll(W - 1, y, W);
        bayUnderTop = r > 1 && r + C.ll(W - r, y - C.lu(W - r, y, H / 4) + 1, W) >= W / 3;
    }
    if (!bayUnderTop) return;
    // 6. The stem: ink in the left half of every upper row and the left third of every lower row.
    for (int32_t y = 1; y <= H / 2; ++y)
        if (!C.darkRow(0, W / 2, y)) return;
    for (int32_t y = H / 2; y < H; ++y)
        if (!C.darkRow(0, W / 3, y)) return;
    // 7. A wide foot needs the top bar to reach the right edge and the foot to stand off the
    //    left edge; it costs one point.
    if (C.ll(W - 1, H - 1, W) <= W / 3) {
        if (C.ll(W - 1, (H + 4) / 8, W) > W / 8 || C.lr(0, H - 2, W) < 1) return;
        w = 99;
    }
    // 8. Nothing in the lower right corner; ink in the right column high up.
    if (C.dark(W - W / 4 - 1, W - 1, H - H / 4 - 1, H - 1) || !C.darkColumn(W - 1, 0, H / 3)) return;
    // 9. The stem is not further right low down than high up; no hole.
    if (!(C.lr(0, (3 * H) / 4, W) - 1 <= C.lr(0, H / 4, W) && v.holeCount == 0)) return;
    // 10. Some column right of the stem meets the two bars.
    bool twoBars = false;
    for (int32_t x = W / 4; x < W - 1 && !twoBars; ++x)
        twoBars = C.crossColumn(x, 0, H - 2) == 2;
    if (!twoBars) return;
    // 11. A small glyph with a rounded top left corner is no F.
    if (H <= 19 && C.darkAt(1, 1) && C.darkAt(0, 2) && !C.darkRow(W - 2, W - 1, 0) && !C.darkRow(0, 1, 0)
        && !C.darkColumn(0, 0, 1))
        return;
    // 12. A stem standing off the left edge low down whose column left of it is open far up: 98.
    const int32_t a = C.lr(0, (3 * H) / 4, W);
    if (a >= 1 && C.lu(a - 1, H - 1, H) <= (3 * H) / 4) w = weighted(w, 98);
    // 13. A glyph touching the right edge at a quarter (the top bar hangs down there): 98 when
    //     the space under it is shallow; the top right corner must be close to the edge, 98 when
    //     it is not on it.
    if (C.ll(W - 1, H / 4, W) == 0) {
        const int32_t d = C.dl(W - 1, H / 4, W);
        if (C.ld(W - d - 1, H / 4, (3 * H) / 4) <= H / 2) w = weighted(w, 98);
        const int32_t r0 = C.ll(W - 1, 0, W);
        if (r0 > W / 8) return;
        if (r0 != 0) w = weighted(w, 98);
    }
    // 14. A short glyph without two strokes at two thirds: 90; reaching down: 99.
    // 8 * (xh - T) in 64 bits: the distance of page rows may pass 2^28.
    if (!v.tall && H <= 8 * (static_cast<int64_t>(v.xh) - T) && C.crossColumn((2 * W) / 3, 0, H - 1) < 2)
        w = weighted(w, 90);
    if (v.deep) w = weighted(w, 99);
    v.accept('F', w);
}

// ---- L ----

// The page row from y0 while y < y1 whose first dark run is widest (the first on ties; y0 when
// every run is 0), with that width.
struct WidestRun {
    int32_t y;
    int32_t width;
};

WidestRun widestFirstRunRow(const LetterView &v, int32_t y0, int32_t y1)
{
    WidestRun widest{y0, 0};
    for (int32_t y = y0; y < y1; ++y) {
        const int32_t d = v.P.dr(v.L + v.P.lr(v.L, y, v.W), y, v.W);
        if (d > widest.width) widest = {y, d};
    }
    return widest;
}

void acceptCapitalL(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most one hole.
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return;
    // 1. Open on the right at mid-height (in glyphs of 9 rows or more).
    if (!(C.ll(W - 1, H / 2, W) > 2 || H < 9)) return;
    // 2. The foot: the widest first dark run of the bottom quarter spans three quarters.
    const int32_t bw = widestFirstRunRow(v, B - H / 4, B + 1).width;
    if (!(bw >= (3 * W) / 4)) return;
    // 3. The stem at mid-height lies in the left half; s is its width.
    const int32_t ym = T + H / 2;
    const int32_t a = P.lr(L, ym, W);
    if (!(a <= W / 2)) return;
    const int32_t s = P.dr(L + a, ym, W);
    if (!(a + s <= W / 2)) return;
    // 4. A top reaching the right edge over an open quarter row needs a left margin or a right
    //    margin low down.
    if (C.ll(W - 1, 0, W) < W / 8 && C.ll(W - 1, H / 4, W) > W / 2) {
        if (C.lr(0, (5 * H) / 8, W) < W / 4 && C.ll(W - 1, (3 * H) / 4, W) < W / 4) return;
    }
    // 5. Above the foot the stem may lean by a share of its height, is narrower than the foot
    //    and, below the top eighth, keeps its width at mid-height.
    for (int32_t y = T; y <= B - H / 4; ++y) {
        const int32_t k = B - H / 4 - y;
        const int32_t l = P.lr(L, y, W);
        if (l > ((static_cast<int64_t>(k) * W) / 2) / H + (W + 2) / 4) return; // k * W in 64 bits
        const int32_t d = P.dr(L + l, y, W);
        if (3 * bw < 4 * d) return;
        if (y > T + H / 8 && (d > s + 1 || 4 * d < 3 * s)) return;
    }
    // 6. One stroke at mid-height (without the right eighth), at a third and at an eighth.
    if (!(C.crossRow(0, W - W / 8 - 1, H - H / 2 - 1) == 1 && C.crossRow(0, W - 1, H / 3) == 1
          && C.crossRow(0, W - 1, H / 8) == 1))
        return;
    // 7. A foot whose left end curls up: 96.
    if (C.lr(0, H - 1, W) - C.lr(0, H - 3, W) > W / 16 + 1) w = 96;
    // 8. Reaching down: 80 %; short: 99; narrow with a left margin at the bottom: 99.
    if (v.deep) w = weighted(w, 80);
    if (!v.tall) w = weighted(w, 99);
    if (5 * W < 2 * H && P.lr(L, B, W) > W / 4) w = weighted(w, 99);
    v.accept('L', w);
}

// ---- H ----

void acceptCapitalH(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. Two strokes at a quarter and at three quarters of the height (on the row or the next).
    if (!(C.crossRow(0, W - 1, H / 4) == 2 || C.crossRow(0, W - 1, H / 4 - 1) == 2)) return;
    if (!(C.crossRow(0, W - 1, (3 * H) / 4) == 2 || C.crossRow(0, W - 1, (3 * H) / 4 + 1) == 2)) return;
    // 2. The stems stand near both edges high up.
    if (!(C.ll(W - 1, H / 8, W) + C.lr(0, H / 8, W) <= W / 2)) return;
    // 3. The side margins stay within half the width over the inner rows.
    int32_t mmax = 0;
    for (int32_t y = T + H / 10; y < B - H / 10; ++y) {
        const int32_t m = P.ll(R, y, W) + P.lr(L, y, W);
        if (!(m <= W / 2)) return;
        mmax = std::max(mmax, m);
    }
    // 4. In the middle half the margins never shrink by more than W/5 below the widest.
    for (int32_t y = H / 4; y < H - H / 4 - 1; ++y)
        if (!(mmax - C.ll(W - 1, y, W) - C.lr(0, y, W) <= W / 5)) return;
    // 5. The crossbar: the widest first dark run of the middle third spans over half the width.
    const WidestRun bar = widestFirstRunRow(v, T + H / 3, B - H / 3);
    if (!(bar.width > W / 2)) return;
    // 6. The bar row is one stroke (or the next); below it no two rows running cross three
    //    strokes.
    const int32_t yb = bar.y - T;
    if (!(C.crossRow(0, W - 1, yb) == 1 || C.crossRow(0, W - 1, yb + 1) == 1)) return;
    for (int32_t y = yb; y < H - H / 4; ++y)
        if (C.crossRow(0, W - 1, y) > 2 && C.crossRow(0, W - 1, y + 1) > 2) return;
    // 7. Between the stems: open at the top, open at the bottom, and a column meeting only the bar.
    bool openTop = false, openBottom = false, barOnly = false;
    for (int32_t x = L + W / 4; x <= R - W / 4; ++x) {
        openTop = openTop || !P.darkColumn(x, T, T + H / 4);
        openBottom = openBottom || !P.darkColumn(x, B - H / 4, B);
        barOnly = barOnly || P.crossColumn(x, T + H / 8, B - H / 8) == 1;
    }
    if (!(openTop && openBottom && barOnly)) return;
    // 8. Two strokes on some row of the top quarter and of the bottom quarter.
    if (!v.rowWithCrossings(T, T + H / 4, 2)) return;
    if (!v.rowWithCrossings(B - H / 4, B, 2)) return;
    // 9. Ink in the top right and the bottom left corners.
    if (!(P.dark(R - W / 8, R, T, T + H / 8) && P.dark(L, L + W / 8, B - H / 8, B))) return;
    // 10. A straight right edge: the margins at a quarter, half and three quarters agree; the
    //     diagonal of the box meets more than one stroke.
    const int32_t r4 = C.ll(W - 1, H / 4, W);
    if (!(r4 <= W / 2)) return;
    const int32_t r2 = C.ll(W - 1, H / 2, W);
    if (!(r4 - W / 4 <= r2 && r2 <= r4 + W / 8)) return;
    const int32_t r3 = C.ll(W - 1, H - H / 4 - 1, W);
    if (!(r2 - W / 4 <= r3 && r3 <= r2 + W / 8 && std::abs(r3 - 2 * r2 + r4) <= W / 16 + 1)) return;
    if (!(P.crossSegment(L, T, R, B) > 1)) return;
    // 11. Both stems much thicker high up than the left one low down, with a narrow space after
    //     the left stem below the middle, is no H.
    const int32_t s1 = v.firstRun(H / 4);
    const int32_t s3 = v.firstRun(H - H / 4 - 1);
    const int32_t t3 = C.dl(W - C.ll(W - 1, H - H / 4 - 1, W) - 1, H - H / 4 - 1, W);
    const int32_t ym = H / 2 + 1 + H / 8;
    const int32_t a = C.lr(0, ym, W);
    const int32_t g = C.lr(a + C.dr(a, ym, W), ym, W);
    if (g < W / 2 - 1 && 5 * s1 > 6 * s3 && 5 * t3 > 6 * s3) return;
    // 12. In wide glyphs a right side stepping in below the top must not step in low down as well.
    if (W > 8 && C.ll(W - 1, (3 * H) / 8, W) - C.ll(W - 1, H / 8, W) > W / 4) {
        if (C.ll(W - 1, (3 * H) / 8, W) - C.ll(W - 1, H - H / 8 - 1, W) > W / 4) return;
    }
    // 13. No hole; reaching down: 99; short: 98 %.
    if (!(v.holeCount == 0)) return;
    int32_t w = v.deep ? 99 : 100;
    if (!v.tall) w = weighted(w, 98);
    v.accept('H', w);
}

// ---- k ----

void acceptSmallK(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole and one stroke on its top
    // row (or the next).
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    if (!(C.crossRow(0, W - 1, 0) == 1 || C.crossRow(0, W - 1, 1) == 1)) return;
    // 1. Only the ascender at the top; two strokes at the bottom (or the row above).
    if (!(C.crossRow(0, (3 * W) / 4, H / 8) == 1 && C.crossRow(0, (3 * W) / 4, (3 * H) / 16) == 1)) return;
    if (!(C.crossRow(0, W - 1, H - 1) == 2 || C.crossRow(0, W - 1, H - 2) == 2)) return;
    // 2. Narrow glyphs: two strokes down one of the two right columns.
    if (W < 8) {
        if (!(C.crossColumn(W - 1, H / 4, H - 1) == 2 || C.crossColumn(W - 2, H / 4, H - 1) == 2)) return;
    }
    // 3. A straight stem in the left half, not leaning out low down; the glyph reaches the
    //    upper half of the ascender zone.
    const int32_t a = C.lr(0, H / 2 - H / 4, W);
    const int32_t b = C.lr(0, H / 2, W);
    const int32_t c = C.lr(0, H / 2 + H / 4, W);
    // The zone test in 64 bits: page rows may pass 2^30.
    if (!(b <= W / 2 && std::abs(c - 2 * b + a) <= W / 16 + 1 && c - 1 <= a
          && 2 * static_cast<int64_t>(T) <= static_cast<int64_t>(v.xh) + v.asc))
        return;
    // 4. Ink in the upper left quarter and in the lower right third.
    if (!(P.dark(L, L + W / 2, T, T + H / 4) && P.dark(L + W / 2, R, B - H / 3, B))) return;
    // 5. The right quarter: empty at the top, ink in the middle and at the bottom; a hole lies
    //    high up.
    if (P.dark(R - W / 4, R, T, T + (3 * H) / 16)) return;
    if (!(P.dark(R - W / 4, R, T + H / 4, B - H / 4) && P.dark(R - W / 4, R, B - H / 8, B))) return;
    if (!(v.holeCount == 0 || v.hole(0).minY <= H / 4)) return;
    // 6. No light row in the upper half.
    for (int32_t y = T + 1; y < T + H / 2; ++y)
        if (!P.darkRow(L, R, y)) return;
    // 7. The stem: a column of the left half more than half dark from top to bottom.
    bool stem = false;
    for (int32_t x = L; x <= L + W / 2 && !stem; ++x)
        stem = P.inkShare(x, T, x, B) > 50;
    if (!stem) return;
    // 8. The space between arm and leg: the widest right margin of the rows 5H/8 .. 7H/8.
    int32_t yr = (5 * H) / 8;
    int32_t rmax = -1;
    for (int32_t y = (5 * H) / 8; y < (7 * H) / 8; ++y) {
        const int32_t r = C.ll(W - 1, y, W);
        if (r > rmax) {
            rmax = r;
            yr = y;
        }
    }
    if (!(rmax >= W / 4)) return;
    if (rmax < W / 2) w = 98;
    // 9. The leg: a line from that indent to the middle of the bottom right stroke runs on ink.
    int32_t rb = C.ll(W - 1, H - 1, W);
    if (rb > W / 2) rb = C.ll(W - 1, H - 2, W);
    if (!(rb <= W / 2)) return;
    const int32_t d = C.dl(W - rb - 1, H - 1, W);
    if (!(C.inkShare(W - rmax - 1, yr, W - (rb + d / 2) - 1, H - 1) > 59)) return;
    // 10. A nearly empty right quarter row between the arm and the leg.
    bool gap = false;
    for (int32_t y = H / 2; y < H - H / 4 && !gap; ++y)
        gap = C.inkShare(W - W / 4 - 1, y, W - 1, y) < 13;
    if (!gap) return;
    // 11. Two strokes on some row of the lower two thirds.
    if (!v.rowWithCrossings(T + H / 3, B - 1, 2)) return;
    // 12. A hole stays inside the middle, left of the right quarter.
    if (!(v.holeCount == 0
          || (v.hole(0).maxX <= W - W / 4 - 1 && v.hole(0).maxY <= H - H / 4 - 1 && v.hole(0).minY >= H / 4)))
        return;
    // 13. Wide glyphs: the first run of the bottom row spans at most three quarters.
    if (!(W < 9 || 4 * v.firstRun(H - 1) <= 3 * W)) return;
    // 14. A stem set in from the left at a quarter under a top reaching out on the left: 90 %.
    if (C.lr(0, H / 4, W) > W / 4 && C.lr(0, H / 4, W) + v.firstRun(H / 4) > W / 2 && C.lr(0, 0, W) <= W / 4
        && C.ll(W - 1, 0, W) >= W / 2)
        w = weighted(w, 90);
    // 15. Reaching down, or short: 98 %.
    if (v.deep) w = weighted(w, 98);
    if (!v.tall) w = weighted(w, 98);
    v.accept('k', w);
}

// ---- K ----

// The four points that the arms of a K are checked between: the ends of the upper arm (T) and of
// the leg (B), the point of widest right margin near the middle (M) and the joint (j), as
// cut-out columns and rows.
struct KeyPoints {
    int32_t xT, yT, xM, yM, xB, yB, xj, yj;
};

KeyPoints findKeyPoints(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t yT = 0, rTop = W;
    int32_t yB = 0, rBot = W;
    int32_t yM = 0, rMid = 0;
    int32_t xj = W - C.ll(W - 1, H / 2, W) - 1;
    int32_t yj = H / 2;
    for (int32_t k = 0; k < H / 4; ++k) {
        // The upper arm's end: the smallest right margin of the top rows.
        const int32_t top = C.ll(W - 1, k, W);
        if (top < rTop) {
            rTop = top;
            yT = k;
        }
        // The leg's end: the smallest right margin of the bottom rows.
        const int32_t yBottom = H - 1 - k;
        const int32_t bottom = C.ll(W - 1, yBottom, W);
        if (bottom < rBot) {
            rBot = bottom;
            yB = yBottom;
        }
        // The widest right margin about the middle, below before above.
        for (const int32_t y : {H / 2 + k, H / 2 - k}) {
            const int32_t r = C.ll(W - 1, y, W);
            if (r > rMid) {
                rMid = r;
                yM = y;
            }
        }
        // The joint: the leftmost point right of the stem on the rows above the middle.
        const int32_t y = H / 2 - k;
        const int32_t a = C.lr(0, y, W);
        const int32_t d = C.dr(a, y, W);
        const int32_t afterGap = a + d + C.lr(a + d, y, W);
        if (afterGap < xj) {
            xj = afterGap;
            yj = y;
        }
        const int32_t rightInk = W - C.ll(W - 1, y, W) - 1;
        if (rightInk < xj) {
            xj = rightInk;
            yj = y;
        }
    }
    KeyPoints p{};
    p.yT = yT;
    p.yM = yM;
    p.yB = yB;
    p.yj = yj;
    p.xT = W - rTop - 1 - C.dl(W - rTop - 1, yT, W) / 4;
    p.xM = W - rMid - 1 - C.dl(W - rMid - 1, yM, W) / 4;
    p.xB = W - rBot - 1 - C.dl(W - rBot - 1, yB, W) / 4;
    p.xj = xj + C.dr(xj, yj, W) / 4;
    return p;
}

void acceptCapitalK(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. The stem: ink in the left half of every row but the top and bottom eighths.
    for (int32_t y = H / 8; y < H - H / 8; ++y)
        if (!C.darkRow(0, W / 2, y)) return;
    // 2. The notch between the arms, from the top: the first middle column open for H/4 rows;
    //    no column up to it open for more than 3H/4.
    bool notch = false;
    for (int32_t x = L + W / 4; x <= R - W / 4 && !notch; ++x) {
        const int32_t open = P.ld(x, T, H - 1);
        if (open > (3 * H) / 4) return;
        notch = open >= H / 4;
    }
    if (!notch) return;
    // 3. Apart at the bottom; two strokes in some column right of the stem and in some row of
    //    the top quarter.
    bool apart = false;
    for (int32_t x = L + W / 4; x <= R - W / 4 && !apart; ++x)
        apart = !P.darkColumn(x, B - H / 4, B);
    if (!apart) return;
    if (!v.columnWithCrossings(L + W / 3, R - W / 8, 2)) return;
    if (!v.rowWithCrossings(T, T + H / 4, 2)) return;
    // 4. Narrow glyphs: the arms meet the stem in one stroke somewhere in the middle third.
    if (W < 10) {
        if (!v.rowWithCrossings(T + H / 3, B - H / 3, 1)) return;
    }
    // 5. Two strokes in some row of the bottom quarter; ink at the top right.
    if (!v.rowWithCrossings(B - H / 4, B, 2)) return;
    if (!P.dark(R - W / 3, R, T, T + H / 8)) return;
    // 6. Large glyphs: the stem does not bulge right at mid-height.
    if (H > 16 && C.lr(0, (3 * H) / 4, W) + C.lr(0, H / 4, W) < 2 * C.lr(0, H / 2, W) - W / 32 - 2) return;
    // 7. The right side is indented at the joint.
    const int32_t a = P.ll(R, T + H / 4, W);
    if (!(a <= W / 2)) return;
    const int32_t b = std::max(P.ll(R, T + H / 2, W), P.ll(R, T + (3 * H) / 8, W));
    if (!(a < b && P.ll(R, B - H / 4, W) < b)) return;
    // 8. The stem is straight: the line between its middles at a quarter and three quarters
    //    runs along it.
    const int32_t s1 = C.lr(0, H / 4, W) + v.firstRun(H / 4) / 2;
    const int32_t s2 = C.lr(0, H - H / 4, W) + v.firstRun(H - H / 4) / 2;
    if (!(C.strokeShare(s1, H / 4, s2, H - H / 4) >= 95)) return;
    // 9. The key points of the arms.
    const KeyPoints p = findKeyPoints(v);
    // 10. Narrow glyphs: tall enough, with a long dark run down from row 1 in one of the three
    //     leftmost columns.
    if (W < 9) {
        if (H < 16 && !v.tall) return;
        if (C.dd(0, 1, H) <= (3 * W) / 4 && C.dd(1, 1, H) <= (3 * W) / 4 && C.dd(2, 1, H) <= (3 * W) / 4)
            return;
    }
    // 11. Wide glyphs: middle and joint in the left 5/8; the upper arm runs from the joint to
    //     its end and the leg from the middle to its end, along strokes.
    if (W >= 9) {
        if (p.xM > (5 * W) / 8 || p.xj > (5 * W) / 8) return;
        const int32_t d = C.dl(p.xj, p.yj, p.xj);
        if (!(C.strokeShare(p.xj, p.yj, p.xT, p.yT) >= 95
              || C.strokeShare(p.xj - d / 2, p.yj, p.xT, p.yT) >= 95))
            return;
        if (!(C.strokeShare(p.xM, p.yM, p.xB, p.yB) >= 95)) return;
        if (!(p.xB > p.xM + C.dr(p.xM, p.yM, W))) return;
    }
    // 12. A leg reaching the right edge low down: 99, and a hole must reach low.
    if (C.ll(W - 1, H - H / 4 - 1, W) <= W / 8) {
        w = 99;
        if (v.holeCount > 0 && v.hole(0).maxY < H - H / 3 - 1) return;
    }
    // 13. In a line with a baseline: short or reaching down, 96 % each.
    if (v.base != 0) {
        if (!v.tall) w = weighted(w, 96);
        if (v.deep) w = weighted(w, 96);
    }
    v.accept('K', w);
}

} // namespace

uint16_t recognizeLetterSmallF(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptSmallF(v);
    return v.glyph->code;
}

uint16_t recognizeLetterCapitalF(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptCapitalF(v);
    return v.glyph->code;
}

uint16_t recognizeLetterCapitalL(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptCapitalL(v);
    return v.glyph->code;
}

uint16_t recognizeLetterCapitalH(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptCapitalH(v);
    return v.glyph->code;
}

uint16_t recognizeLetterSmallK(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptSmallK(v);
    return v.glyph->code;
}

uint16_t recognizeLetterCapitalK(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptCapitalK(v);
    return v.glyph->code;
}
