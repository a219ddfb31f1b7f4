// Recognisers of e, E, n, h, m, r, R, o and O. Each letter test is one function that runs the
// letter's rule list step by step on the probes of recognition/probes.h (P the page, C the
// cut-out; L, R, T, B, W, H the box) and adds the letter with its weight when every step
// passes. The tests are long because the letters are told apart by many small measurements,
// each tuned on printed text; every constant and every division is part of the behaviour.
//
// Map: e          acceptSmallE, with tripleCrossedColumns, findBarRow, columnsDarkBelowTop,
//                 rowOfWidestLeftMargin
//      E          acceptCapitalE
//      n          acceptN
//      h          acceptH
//      m          acceptM
//      r, R       acceptSmallR, acceptCapitalR
//      o, O       acceptO
//      recognizeLetterE ... recognizeLetterO: the entry points of the recogniser chain.
//
// A test returns true only when it added its letter with weight 100 or more and the recogniser
// returns that letter at once; a failed "require" returns false (or nothing, for the letters
// that never return at once) without adding a candidate.
#include "recognition/letters_enhmro.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// ---- e ----

// e: the columns from L + W/4 to R - W/4 crossed by three strokes from top to bottom,
// counted left to right until the count passes W/4.
int32_t tripleCrossedColumns(const LetterView &v)
{
    int32_t count = 0;
    for (int32_t x = v.L + v.W / 4; x <= v.R - v.W / 4; ++x) {
        if (v.P.crossColumn(x, v.T, v.B) == 3) count += 1;
        if (count > v.W / 4) break;
    }
    return count;
}

struct BarRow {
    int32_t y;    // yBar
    int32_t best; // the light run found there
};

// e: the bar row, the row from T + H/3 while y < B - H/6 with the longest light run leftwards
// from the right edge (the later row on ties, T + H/3 when every run is 0). With twoRuns the
// run r1 is extended by the light run r2 leftwards from (R - r1, y + 1).
BarRow findBarRow(const LetterView &v, bool twoRuns)
{
    BarRow bar{v.T + v.H / 3, 0};
    for (int32_t y = v.T + v.H / 3; y < v.B - v.H / 6; ++y) {
        int32_t r = v.P.ll(v.R, y, v.H - 1);
        if (twoRuns) r += v.P.ll(v.R - r, y + 1, v.H - 1);
        if (r > 0 && r >= bar.best) bar = {y, r};
    }
    return bar;
}

// e: the columns from L + W/8 while x < R - 1 with ink between T + H/4 and the bar.
int32_t columnsDarkBelowTop(const LetterView &v, int32_t yBar)
{
    int32_t count = 0;
    for (int32_t x = v.L + v.W / 8; x < v.R - 1; ++x)
        if (v.P.darkColumn(x, v.T + v.H / 4, yBar)) count += 1;
    return count;
}

// e: the row from T while y < B with the widest left margin (the later row on ties).
int32_t rowOfWidestLeftMargin(const LetterView &v)
{
    int32_t yLM = v.T;
    int32_t widest = -1;
    for (int32_t y = v.T; y < v.B; ++y) {
        const int32_t margin = v.P.lr(v.L, y, v.W - 1);
        if (margin >= widest) {
            widest = margin;
            yLM = y;
        }
    }
    return yLM;
}

bool acceptSmallE(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most two holes.
    if (!(W > 2 && H > 4 && v.holeCount <= 2)) return false;
    // 1. The left side is closed at mid-height (m, the left margin there, is used again below).
    const int32_t m = P.lr(L, T + H / 2, W - 1);
    if (!(m <= W / 3)) return false;
    // 2. Top and bottom are closed at the middle column (s and u, the top and bottom margins
    //    there, are used again below).
    int32_t s = P.ld(L + W / 2, T, H - 1);
    if (!(s <= H / 3)) return false;
    const int32_t u = P.lu(L + W / 2, B, H - 1);
    if (!(u <= H / 3)) return false;
    // 3. At most two strokes across the upper quarter (on its row or the next).
    if (!(P.crossRow(L, R, T + H / 4) < 3 || P.crossRow(L, R, T + H / 4 + 1) < 3)) return false;
    // 4. The left margin at mid-height is small and no wider than at the top and the bottom.
    if (!(m <= W / 2 && m <= P.lr(L, T, W - 1) && m <= P.lr(L, B, W - 1))) return false;
    // 5. The top margin in the middle (or at R - W/3, when smaller) is small and no deeper than
    //    at the two sides.
    if (!(s <= W / 2)) return false;
    s = std::min(s, P.ld(R - W / 3, T, H - 1));
    if (!(s <= P.ld(L, T, H - 1) && s <= P.ld(R, T, H - 1))) return false;
    // 6. The bottom margin in the middle is small and no deeper than at the two sides.
    if (!(u <= W / 2 && u <= P.lu(L, B, H - 1) && u <= P.lu(R, B, H - 1))) return false;
    // 7. Some row of the upper half below the top row is crossed by exactly two strokes.
    bool twoStrokes = false;
    for (int32_t k = 1; k < H / 2 && !twoStrokes; ++k)
        twoStrokes = P.crossRow(L, R, T + k) == 2;
    if (!twoStrokes) return false;
    // 8. Enough columns of the middle half meet three strokes (top, bar, bottom).
    const int32_t triples = tripleCrossedColumns(v);
    if (!(triples >= W / 4 - 1 && triples >= 1)) return false;
    // 9. The bar row: the deepest light bay coming in from the right.
    BarRow bar = findBarRow(v, false);
    // 10. In small glyphs a shallow bay is measured again over two rows, at a lower weight.
    if (bar.best < W / 2 && H < 12) {
        bar = findBarRow(v, true);
        w = 97;
    }
    if (!(bar.best >= W / 2)) return false;
    const int32_t yBar = bar.y;
    // 11. Some inner column meets two strokes above the bar (the eye is closed).
    bool closedEye = false;
    for (int32_t x = L + W / 6; x < R - W / 6 && !closedEye; ++x)
        closedEye = P.crossColumn(x, T, yBar) >= 2;
    if (!closedEye) return false;
    // 12. The bar row is one stroke (always in small glyphs) and one stroke left of R - W/3.
    if (!(H < 12 || P.crossRow(L, R, yBar) == 1)) return false;
    if (!(P.crossRow(L, R - W / 3, yBar) == 1 || P.crossRow(L, R - W / 3, yBar + 1) == 1)) return false;
    // 13. Without a hole above the bar: not tall, and ink below the top in half the columns.
    if (v.holeCount == 0 || yBar - T <= v.hole(0).maxY) {
        if (v.tall) return false;
        if (!(columnsDarkBelowTop(v, yBar) >= W / 2)) return false;
    }
    // 14. The holes begin above the bar.
    if (!(v.holeCount < 1 || v.hole(0).minY <= yBar - T)) return false;
    if (!(v.holeCount < 2 || v.hole(1).minY <= yBar - T)) return false;
    // 15. The widest left margin lies at the top or the bottom (or an accent explains it).
    const int32_t yLM = rowOfWidestLeftMargin(v);
    if (!(v.glyph->modifier != 0 || yLM <= T + H / 6 || yLM >= B - H / 8)) return false;
    // 16. An open lower right: not deep, and a little less certain.
    if (P.crossSegment(L + W / 2, B - H / 4, R, B) == 0 && P.crossSegment(L + W / 2, B - H / 4, R - 1, B) == 0
        && P.crossSegment(L + W / 2, B - H / 4, R, B - 1) == 0) {
        if (v.deep) return false;
        w = weighted(w, 99);
    }
    // 17. A tall glyph closed on the right low down must not have its narrowest left margin at
    //     mid-height (that is an o-like or c-like shape).
    if (v.tall && P.ll(R, B - H / 3, W) <= W / 8) {
        const int32_t a = P.lr(L, T + H / 2, W);
        if (P.lr(L, T + H / 4, W) <= a && P.lr(L, T + H / 8, W) <= a) return false;
        if (P.lr(L, B - H / 4, W) <= a && P.lr(L, B - H / 8, W) <= a) return false;
    }
    // 18. In large glyphs the lower left does not bulge out below the bottom eighth.
    if (!(C.lr(0, H - H / 8 - 1, W) <= C.lr(0, H - 2, W) || H < 17)) return false;
    // 19. Less certain when reaching into the descender or ascender zone.
    if (v.deep) w = weighted(w, 98);
    if (v.tall) w = weighted(w, 98);
    return v.accept('e', w);
}

bool acceptCapitalE(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most one hole.
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return false;
    // 1. A solid top bar in the upper quarter.
    bool topBar = false;
    for (int32_t y = T; y < T + H / 4 && !topBar; ++y)
        topBar = !P.lightRow(L + W / 3, R - W / 6, y);
    if (!topBar) return false;
    // 2. A solid bottom bar in the lower quarter.
    bool bottomBar = false;
    for (int32_t y = B - H / 4 + 1; y <= B && !bottomBar; ++y)
        bottomBar = !P.lightRow(L + W / 6, R - W / 4, y);
    if (!bottomBar) return false;
    // 3. A middle bar: some middle row whose first stroke is longer than W/3.
    bool middleBar = false;
    for (int32_t y = T + H / 3; y < B - H / 3 && !middleBar; ++y) {
        const int32_t a = P.lr(L, y, W);
        middleBar = P.dr(L + a, y, W) > W / 3;
    }
    if (!middleBar) return false;
    // 4. Walks from column R - W/3.
    const int32_t x0 = R - W / 3;
    int32_t x = x0;
    int32_t y = T;
    // 4.1 Down through the top bar; the space under it opens to the right above mid-height.
    v.walk(x, y, MOVE_DOWN, MOVE_STOP);
    if (!(y <= T + H / 4)) return false;
    v.walk(x, y, MOVE_STOP, MOVE_DOWN);
    if (!(y <= T + H / 3)) return false;
    v.walk(x, y, MOVE_RIGHT, MOVE_DOWN);
    if (!(x > R && y <= T + H / 2)) return false;
    // 4.2 Up through the bottom bar; the space above it opens to the right below mid-height.
    x = x0;
    y = B;
    v.walk(x, y, MOVE_UP, MOVE_STOP);
    if (!(y >= B - H / 4)) return false;
    v.walk(x, y, MOVE_STOP, MOVE_UP);
    v.walk(x, y, MOVE_RIGHT, MOVE_UP);
    if (!(x > R && y >= T + H / 2)) return false;
    // 4.3 Under the top bar, leftwards to the stem, then down from just right of it to the
    //     middle bar above the lower third; no hole.
    x = x0;
    y = T;
    v.walk(x, y, MOVE_DOWN, MOVE_STOP);
    if (!(y <= T + H / 4)) return false;
    v.walk(x, y, MOVE_STOP, MOVE_DOWN);
    if (!(y <= T + H / 3)) return false;
    y = y + H / 15;
    v.walk(x, y, MOVE_LEFT, MOVE_STOP);
    if (!(x >= L)) return false;
    if (W > 15 && x == L) w = 99;
    x = x + 1 + W / 15;
    v.walk(x, y, MOVE_DOWN, MOVE_STOP);
    if (!(y <= B - H / 3 && v.holeCount == 0)) return false;
    // 5. A straight left edge: the margins at a quarter, half and three quarters agree.
    const int32_t a = P.lr(L, T + H / 4, W);
    if (!(a <= W / 2)) return false;
    const int32_t b = P.lr(L, T + H / 2, W);
    if (!(a - W / 4 <= b && b <= a + W / 8)) return false;
    const int32_t c = P.lr(L, B - H / 4, W);
    if (!(b - W / 4 <= c && c <= b + W / 8)) return false;
    // 6. The left margin never jumps out by more than W/9 beyond its smallest value so far.
    int32_t m = W;
    for (int32_t yy = T + H / 6; yy < B - H / 9; ++yy) {
        const int32_t r = P.lr(L, yy, W);
        if (r > m + W / 9) return false;
        m = std::min(m, r);
    }
    // 7. A box taller than three widths has ink in the middle column.
    if (!(H <= 3 * W || P.darkColumn(L + W / 2, T + H / 4, B - H / 4))) return false;
    // 8. Less certain below the ascender zone or reaching into the descender zone.
    if (!v.tall) w = weighted(w, 98);
    if (v.deep) w = weighted(w, 98);
    return v.accept('E', w);
}

// ---- n ----

bool acceptN(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return false;
    // 1. Two or three strokes at a quarter of the height, or two at half.
    const int32_t c1 = C.crossRow(0, W - 1, H / 4);
    const int32_t c2 = C.crossRow(0, W - 1, H / 2);
    if (!((2 <= c1 && c1 <= 3) || c2 == 2)) return false;
    // 2. A tall glyph is closed at the top of its middle column.
    if (!(C.ld(W / 2, 0, H) <= H / 8 || !v.tall)) return false;
    // 3. One stroke in the lower left, or some in the lower right.
    if (!(C.crossRow(0, W / 2, (7 * H) / 8) == 1 || C.crossRow(0, W / 2, (7 * H) / 8 - 1) == 1
          || C.crossRow(W / 2, W - 1, (7 * H) / 8) > 0))
        return false;
    // 4. The arch reaches the right quarter high up with nothing above it; the legs are apart.
    const int32_t xq = W - W / 4 - 1;
    const int32_t t = C.ld(xq, 0, H);
    if (!(t <= H / 2)) return false;
    if (!(t < 2 || !C.dark(xq, W - 1, 0, t - 2))) return false;
    if (!(C.crossRow(0, W - 1, (3 * H) / 4) != 1)) return false;
    if (!(c2 == 2 || C.crossRow(0, W - 1, H / 2 + 1) == 2)) return false;
    // 5. The middle row from the left: left stem, counter, right stem.
    const int32_t y = H / 2;
    const int32_t x1 = C.lr(0, y, W);
    if (!(x1 <= W / 4)) return false;
    const int32_t x2 = x1 + C.dr(x1, y, W - x1); // end of the left stem
    if (!(x2 <= W / 2)) return false;
    const int32_t x3 = x2 + C.lr(x2, y, W - x2); // start of the right stem
    if (!(x3 >= W / 2 && x3 + C.dr(x3, y, W - x3) >= (3 * W) / 4)) return false;
    // 6. The arch covers the counter.
    int32_t g = C.crossRow(W / 2, W - 1, (13 * H) / 16) == 2 ? (3 * H) / 8 : H / 4;
    if (g < 2 && g < H / 2) g += 1;
    for (int32_t x = x2; x < x3; ++x)
        if (!(C.ld(x, 0, H) < g)) return false;
    // 7. The counter is open at the bottom.
    bool open = false;
    for (int32_t x = x2; x < x3 && !open; ++x)
        open = C.lu(x, H - 1, H) > H / 4;
    if (!open) return false;
    // 8. The arch does not thin to less than half its thickest over the right half of the counter.
    int32_t mx = 0;
    for (int32_t x = (x2 + x3) / 2; x < x3; ++x) {
        const int32_t a = C.ld(x, 0, H);
        const int32_t thickness = C.dd(x, a, H);
        mx = std::max(mx, thickness);
        if (!(thickness >= mx / 2)) return false;
    }
    // 9. A wide right margin at mid-height has nothing above it in the upper half.
    const int32_t rr = C.ll(W - 1, H / 2, W);
    if (!(rr < 6 || !C.darkColumn(W - rr / 2 - 1, 0, H / 2))) return false;
    // 10. The column just left of the right stem has ink in the upper half.
    const int32_t xs = W - (rr + C.dl(W - rr - 1, H / 2, W)) - 1;
    if (!C.darkColumn(xs, 0, H / 2)) return false;
    // 11. The middle column is dark at a quarter height or near the bottom, or light in between.
    if (!(C.darkAt(W / 2, H / 4) || C.darkAt(W / 2, H - 2) || !C.darkColumn(W / 2, H / 4, H - 2)))
        return false;
    // 12. An accent mark above the right half must not be the top of a three-stroke shape.
    //     (R + L) is formed in 64 bits: page columns may pass 2^30.
    const int32_t xMid = static_cast<int32_t>((static_cast<int64_t>(R) + L) / 2);
    if (!(v.glyph->markCount == 0 || v.asc == 0 || !P.dark(xMid, R, v.asc, T - 1)
          || (C.crossRow(0, W - 1, 0) < 3 && C.crossRow(0, W - 1, 1) < 3)))
        return false;
    // 13. Margins that widen towards the bottom (a rounder, u- or o-like foot) lower the weight;
    //     so does a right stem that touches the box at mid-height but not low down.
    if (H > 7) {
        const int32_t y1 = H - H / 8 - 1;
        const int32_t y2 = H - H / 2 - 1;
        if (C.ll(W - 1, y2, W) + C.lr(0, y2, W) < C.ll(W - 1, y1, W) - W / 8 - 1 + C.lr(0, y1, W)) w = 90;
        if (W > 7 && C.ll(W - 1, H / 2, W) == 0 && C.ll(W - 1, y1, W) > W / 8) w = weighted(w, 98);
    }
    // 14. A tall glyph keeps its right foot under the right stem.
    int32_t s = C.ll(W - 1, H - 1, W);
    if (s > W / 2) s = C.ll(W - 1, H - 2, W);
    if (v.tall && !(s - C.ll(W - 1, H - H / 4 - 1, W) < 2)) return false;
    // 15. A tall glyph touches the left edge near its top or bottom.
    const int32_t u = std::min({C.ll(0, H - 1, W), C.ll(0, H - 2, W), C.ll(0, 1, W), C.ll(0, 2, W)});
    if (v.tall && !(u < 1)) return false;
    // 16. Less certain with three strokes high up, above the x-height, or reaching down.
    //     The row sums are formed in 64 bits: page rows may pass 2^30.
    if (c1 > 2) w = weighted(w, 98);
    if (v.tall || 2 * static_cast<int64_t>(T) < static_cast<int64_t>(v.xh) + v.asc) w = weighted(w, 96);
    if (v.deep) w = weighted(w, 96);
    return v.accept('n', w);
}

// ---- h ----

// The largest left margin at the foot (row H - H/4 - 1) that can still give h a positive
// weight 99 - 2^r: 2^7 = 128 already passes 99.
constexpr int32_t H_MAX_FOOT_MARGIN = 6;

void acceptH(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. Ink in the left half high up and at mid-height, in the right half low down, and in the
    //    middle column between H/5 and the lower third.
    if (!(C.darkRow(0, W / 2, H / 8) && C.darkRow(0, W / 2, H / 2) && C.darkRow(W / 2, W - 1, H - H / 3 - 1)
          && C.darkColumn(W / 2, H / 5, H - H / 3 - 1)))
        return;
    // 2. Nothing in the upper right: the ascender is on the left.
    const int32_t xa = W - W / 3 - 1;
    if (C.dark(xa, W - 1, 0, 1) || C.dark(xa, W - 1, 1, H / 6)) return;
    if (!(H < 19 || !C.dark(xa, W - 1, H / 6, H / 5))) return;
    // 3. Ink in the lower right.
    if (!C.dark(xa, W - 1, H - H / 4 - 1, H - 1)) return;
    // 4. The legs are apart at the bottom.
    bool apart = false;
    for (int32_t x = L + W / 3; x < R - W / 3 && !apart; ++x)
        apart = !P.darkColumn(x, B - H / 3, B);
    if (!apart) return;
    // 5. At least H/4 rows of the lower two thirds cross two strokes.
    int32_t twoStrokeRows = 0;
    for (int32_t y = T + H / 3; y <= B; ++y)
        if (P.crossRow(L, R, y) == 2) twoStrokeRows += 1;
    if (!(twoStrokeRows >= H / 4)) return;
    // 6. At least H/4 rows of the upper half cross one stroke in the left half.
    int32_t stemRows = 0;
    for (int32_t y = T; y <= T + H / 2; ++y)
        if (P.crossRow(L, L + W / 2, y) == 1) stemRows += 1;
    if (!(stemRows >= H / 4)) return;
    // 7. A hole lies high up or low down, not in the middle.
    if (!(v.holeCount < 1 || v.hole(0).minY <= H / 3 || v.hole(0).maxY >= H - H / 3 - 1)) return;
    // 8. A right side that steps in below the upper third must not step in again at the bottom.
    if (C.ll(W - 1, H / 3, W) + W / 8 < C.ll(W - 1, H / 2, W)) {
        if (C.ll(W - 1, H - 2, W) + W / 8 < C.ll(W - 1, H / 2, W)) return;
    }
    // 9. A left margin r > 1 at the foot under a plain stem: w = 99 - 2^r, lowered when the top
    //    of the stem is missing or the middle column is crossed high up. From r = 7 on the
    //    weight is negative whatever follows, so the letter is rejected before 2^r is formed
    //    (the margin can reach the box width, where the shift would overflow).
    const int32_t r = C.lr(0, H - H / 4 - 1, W);
    if (r > 1 && P.crossColumn(L, T + H / 8 + 2, T + H / 2) == 1) {
        if (r > H_MAX_FOOT_MARGIN) return;
        w = 99 - (1 << r);
        if (P.crossColumn(L, T, T + H / 8 + 2) == 0) w = weighted(w, 97);
        if (P.crossColumn(L + W / 2, T, T + H / 8 + 2) == 1) w = weighted(w, 97);
        if (!(w >= 1)) return;
    }
    // 10. Right of the stem and left of the right third, the top margin stays above 5H/8.
    for (int32_t x = C.lr(0, H / 4, W) + 1; x < W - W / 3; ++x)
        if (C.ld(x, 0, H) > (5 * H) / 8) return;
    // 11. More than two strokes across row B - 3H/8: less certain.
    if (P.crossRow(L, R, B - (3 * H) / 8) > 2) w = weighted(w, 96);
    // 12. Ink near the top right: less certain; more so when it sits right of the rightmost ink
    //     of row H/16 + 1 (a column that may lie outside the cut-out, where all reads light).
    const int32_t a = C.ll(W - 1, H / 16 + 1, W);
    if (a < W / 4) w = weighted(w, 98);
    if (C.crossColumn(W + 1 + W / 8 - a, 0, H / 16 + 1) > 0) w = weighted(w, 95);
    // 13. Ink near the top right on the page: less certain.
    if (P.ll(R, T + H / 16 + 1, W) < W / 4) w = weighted(w, 98);
    if (P.ll(R, T, W) < W / 4 || P.ll(R, T + 1, W) < W / 4) w = weighted(w, 98);
    // 14. Less certain reaching down, or not reaching the ascender zone.
    if (v.deep) w = weighted(w, 98);
    if (!v.tall) w = weighted(w, 97);
    v.accept('h', w);
}

// ---- m ----

bool acceptM(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 5 x 4 with at most one hole.
    if (!(W > 4 && H > 3 && v.holeCount <= 1)) return false;
    // 1. Three strokes across the middle row (or the next).
    const int32_t y = H / 2;
    if (!(C.crossRow(0, W - 1, y) == 3 || C.crossRow(0, W - 1, y + 1) == 3)) return false;
    // 2. The middle row from the left: stem, counter, stem, counter; the counters are alike.
    const int32_t x1 = C.lr(0, y, W);
    if (!(x1 <= W / 4)) return false;
    const int32_t x2 = x1 + C.dr(x1, y, W - x1);
    if (!(x2 <= W / 2)) return false;
    const int32_t x3 = x2 + C.lr(x2, y, W - x2);
    if (!(x3 <= (3 * W) / 4)) return false;
    const int32_t x4 = x3 + C.dr(x3, y, W - x3);
    if (!(x4 <= (3 * W) / 4)) return false;
    const int32_t x5 = x4 + C.lr(x4, y, W - x4);
    if (!(x5 >= (5 * W) / 8)) return false;
    const int32_t k1 = x3 - x2;
    const int32_t k2 = x5 - x4;
    if (!(std::abs(k1 - k2) <= (k1 + k2) / 16 + 2)) return false;
    // 3. The bottom probe row: one row up when the left stem has a foot.
    const int32_t d1 = v.firstRun((5 * H) / 8);
    const int32_t d2 = v.firstRun(H - H / 32 - 1);
    const int32_t yb = d1 + 1 < d2 ? H - 2 : H - 1;
    // 4. Both counters are open at the bottom.
    bool leftOpen = false;
    for (int32_t x = x2; x < x3 && !leftOpen; ++x)
        leftOpen = C.lu(x, yb, H) > H / 4;
    if (!leftOpen) return false;
    bool rightOpen = false;
    for (int32_t x = x4; x < x5 && !rightOpen; ++x)
        rightOpen = C.lu(x, yb, H) > H / 4;
    if (!rightOpen) return false;
    // 5. The middle stem reaches the bottom.
    bool middleStem = false;
    for (int32_t x = x2; x < x4 && !middleStem; ++x)
        middleStem = C.du(x, H - 2, H) > H / 4;
    if (!middleStem) return false;
    // 6. The arches cover both counters from above.
    for (int32_t x = x2; x < x5; ++x)
        if (C.ld(x, 0, H) >= H / 2) return false;
    // 7. When the left counter is the wider, its arch does not thin to less than half.
    if (W / 16 - x4 + x5 < x3 - x2) {
        int32_t mx = 0;
        for (int32_t x = (x3 + x2) / 2; x < x3; ++x) {
            const int32_t a = C.ld(x, 0, H);
            const int32_t t = C.dd(x, a, H);
            mx = std::max(mx, t);
            if (2 * t < mx) return false;
        }
    }
    // 8. Reaching down: 90; reaching up: less certain.
    if (v.deep) w = 90;
    if (v.tall) w = weighted(w, 95);
    // 9. A left side that leans out at the foot: a provisional m at 90 % before the last loop.
    if (C.lr(0, (7 * H) / 8, W) < C.lr(1, H / 4, W)) addCandidate(v.glyph, 'm', weighted(w, 90));
    // 10. The arches from the left stem on stay in the upper third.
    const int32_t xl = C.lr(0, H / 4, W);
    for (int32_t x = xl + C.dr(xl, H / 4, W); x < x5; ++x) {
        const int32_t t = C.ld(x, 0, H);
        if (t >= H / 4) w = weighted(w, 99);
        if (t > (H + 2) / 4) w = weighted(w, 95);
        if (3 * t > H) return false;
    }
    // 11. Less certain with an accent mark.
    if (v.glyph->markCount != 0) w = weighted(w, 99);
    return v.accept('m', w);
}

// ---- r and R ----

void acceptSmallR(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most one hole, not much smaller than the line.
    if (!(H > 4 && W > 2 && v.holeCount <= 1 && v.base - v.asc <= 2 * H)) return;
    // 1. Open on the right at mid-height.
    const int32_t a = C.ll(W - 1, H / 2, W);
    if (!(a > W / 8 + 1)) return;
    if (W >= 5 && !(a > W / 8 + 2)) return;
    // 2. The lower half is one stem standing in the left half.
    for (int32_t y = H / 2; y < H - (H + 20) / 32; ++y) {
        if (y < H - H / 4 && C.crossRow(0, W - 1, y) != 1) return;
        const int32_t l = C.lr(0, y, W);
        if (l > (3 * W) / 8) return;
        const int32_t r = C.ll(W - 1, y, W);
        if (r < l) return;
        if ((W - 1 + l - r) / 2 >= W / 2) return;
    }
    // 3. The arm: every column of the right half has ink in the upper quarter.
    for (int32_t x = W / 2; x < W; ++x)
        if (!C.darkColumn(x, 0, H / 4)) return;
    // 4. No foot reaching far to the right at the bottom.
    const int32_t y4 = H - H / 4 - 1;
    if (!(C.ll(W - 1, y4, W) <= (5 * W) / 8 || !C.dark(W - W / 8 - 1, W - 1, y4, H - 1))) return;
    // 5. Either a left margin or a narrow right margin low down, or an open bottom in the middle.
    if (!(C.lr(0, (5 * H) / 8, W) > W / 8 || C.ll(W - 1, (5 * H) / 8, W) < (5 * H) / 8
          || C.lu(W / 2, H - 1, H) > H / 8))
        return;
    // 6. A right margin narrower than the left one at 3H/8 needs a left margin high up; 98.
    if (C.ll(W - 1, (3 * H) / 8, W) + W / 8 < C.lr(0, (3 * H) / 8, W)) {
        if (!(C.lr(0, H / 8, W) >= W / 8)) return;
        w = 98;
    }
    // 7. No ink in the upper left beside a stem set in; no hole; one stroke at mid-height.
    if (!(C.lr(0, H / 4, W) <= (3 * W) / 8 || !C.dark(0, W / 8, 0, H / 4))) return;
    if (!(v.holeCount == 0)) return;
    if (!(C.crossRow(0, W - 1, H / 2) == 1 || C.crossRow(0, W - 1, H / 2 + 1) == 1)) return;
    // 8. Two legs low down make an n.
    for (int32_t y = (3 * H) / 4; y < H - 1; ++y)
        if (C.crossRow(0, W - 1, y) == 2 && C.crossRow(0, W - 1, y + H / 32 + 1) == 2) return;
    // 9. Less certain with an accent mark, reaching up or reaching down.
    if (v.glyph->markCount != 0) w = weighted(w, 98);
    if (v.tall) w = weighted(w, 96);
    if (v.deep) w = weighted(w, 97);
    v.accept('r', w);
}

void acceptCapitalR(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most two holes.
    if (!(W >= 3 && H >= 4 && v.holeCount <= 2)) return;
    // 1. Two strokes (stem and leg) near the bottom.
    if (!(P.crossRow(L, R, B - H / 8) >= 2)) return;
    // 2. A large glyph open at the top of its middle column, with the right half free there,
    //    is no R.
    if (C.ld(W / 2, 0, H) > H / 8 && C.lr(W / 2, H / 16, W) < W / 2 && H > 15) return;
    // 3. The stem: ink in the left half of every row between H/8 and H - H/8.
    for (int32_t y = T + H / 8; y <= B - H / 8; ++y)
        if (!P.darkRow(L, L + W / 2, y)) return;
    // 4. The top of the bowl: ink in the upper quarter of the middle columns.
    for (int32_t x = L + (3 * W) / 8; x <= R - W / 4; ++x)
        if (!P.darkColumn(x, T, T + H / 4)) return;
    // 5. Stem and leg are apart at the bottom.
    bool apart = false;
    for (int32_t x = L + W / 4; x <= R - W / 4 && !apart; ++x)
        apart = !P.darkColumn(x, B - H / 4, B);
    if (!apart) return;
    // 6. Some column right of the stem crosses two strokes.
    bool twoInColumn = false;
    for (int32_t x = L + W / 3; x <= R - W / 8 && !twoInColumn; ++x)
        twoInColumn = P.crossColumn(x, T, B) == 2;
    if (!twoInColumn) return;
    // 7. The bowl: a row of the upper 3/8 crosses two strokes.
    bool bowl = false;
    for (int32_t y = T; y <= T + (3 * H) / 8 && !bowl; ++y)
        bowl = P.crossRow(L, R, y) == 2;
    if (!bowl) return;
    // 8. No row of the middle third is a single stroke (no waist): 95.
    bool waist = false;
    for (int32_t y = T + H / 3; y <= B - H / 3 && !waist; ++y)
        waist = P.crossRow(L, R, y) == 1;
    if (!waist) w = 95;
    // 9. The leg: a row of the lower quarter crosses two strokes.
    bool leg = false;
    for (int32_t y = B - H / 4; y <= B && !leg; ++y)
        leg = P.crossRow(L, R, y) == 2;
    if (!leg) return;
    // 10. Ink in the upper right; the bowl comes close to the right edge at a quarter.
    if (!P.dark(R - W / 3, R, T, T + H / 4)) return;
    const int32_t r4 = C.ll(W - 1, H / 4, W);
    if (!(r4 <= W / 2)) return;
    // 11. The waist under the bowl is indented on the right; the leg comes out again.
    int32_t m = C.ll(W - 1, H / 2, W);
    if (!(r4 < m)) return;
    m = std::max({m, C.ll(W - 1, (5 * H) / 8, W), C.ll(W - 1, (3 * H) / 4, W)});
    if (!(C.ll(W - 1, H - H / 8 - 1, W) < m)) return;
    // 12. A straight stem: the left margins at a quarter, half and three quarters line up.
    const int32_t a = C.lr(0, H / 4, W);
    const int32_t b = C.lr(0, H / 2, W);
    const int32_t c = C.lr(0, H - H / 4 - 1, W);
    if (!(std::abs(a + c - 2 * b) <= W / 16 + 1)) return;
    // 13. In a large glyph whose foot does not stick out, the top must not be rounded off.
    if (H > 15 && C.ll(W - 1, H - 1, W) <= C.ll(W - 1, H / 2, W)) {
        if (C.ll(W - 1, H / 16, W) + W / 8 <= C.ll(W - 1, (3 * H) / 16, W)) return;
    }
    // 14. A leg that steps back in at the very bottom: less certain; rejected when it also
    //     touches the right edge at the lower quarter.
    if (H > 7) {
        const int32_t yk = H - H / 8 - 2;
        if (C.ll(W - 1, yk, W) < C.ll(W - 1, H - 2, W)) {
            w = weighted(w, 98);
            if (C.ll(W - 1, H - H / 4 - 1, W) == 0 && C.ll(W - 1, yk, W) > 0) return;
        }
    }
    // 15. Two holes: no R. No hole: 90, and 90 again when the upper two thirds have none either.
    if (v.holeCount == 2) return;
    if (v.holeCount == 0) {
        if (v.holes(L, R, T, B - H / 3) == 0) w = weighted(w, 90);
        w = weighted(w, 90);
    }
    // 16. Less certain below the ascender zone or reaching down.
    if (!v.tall) w = weighted(w, 98);
    if (v.deep) w = weighted(w, 98);
    v.accept('R', w);
}

// ---- o and O ----

void acceptO(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;

    // Preconditions: a box of at least 3 x 4 with at most two holes.
    if (!(W > 2 && H > 3 && v.holeCount <= 2)) return;
    const int32_t xm = L + W / 2;
    const int32_t ym = T + H / 2;
    // 1. Ink on both halves of the middle row and of the middle column.
    if (!(P.darkRow(L, xm, ym) && P.darkRow(R - W / 2, R, ym) && P.darkColumn(xm, B - H / 2, B)
          && P.darkColumn(xm, T, ym)))
        return;
    // 2. One stroke above and one below an empty centre.
    if (!(!P.darkColumn(xm, T + H / 3, B - H / 3) && P.crossColumn(xm, T, B) == 2)) return;
    // 3. One stroke on each side of the box (on its edge or next to it), and exactly one hole.
    const int32_t x0 = L + W / 3;
    const int32_t x1 = R - W / 3;
    if (!(P.crossRow(x0, x1, T) == 1 || P.crossRow(x0, x1, T + 1) == 1)) return;
    if (!(P.crossRow(x0, x1, B) == 1 || P.crossRow(x0, x1, B - 1) == 1)) return;
    if (!(P.crossColumn(L, T + H / 3, B - H / 3) == 1 || P.crossColumn(L + 1, T + H / 3, B - H / 3) == 1))
        return;
    if (!(P.crossColumn(R, T + H / 3, B - H / 3) == 1 || P.crossColumn(R - 1, T + H / 3, B - H / 3) == 1))
        return;
    if (!(v.holeCount == 1)) return;
    // 4. The top left is rounded.
    if (!(C.lr(0, 2, W - 1) < C.lr(0, 0, W - 1))) return;
    // 5. The lower right rounds off: its margin never shrinks going down.
    for (int32_t y = H - H / 3 - 1; y < H - 1; ++y)
        if (C.ll(W - 1, y + 1, W - 1) < C.ll(W - 1, y, W - 1)) return;
    // 6. Round on the left; the top right margin comparable to the top left; a corner touching
    //    the right edge needs some left margin at the same row.
    const int32_t yt = H / 16;
    const int32_t yb = H - H / 16 - 1;
    if (!(W / 8 + 2 * C.lr(0, H / 2, W) < C.lr(0, yb, W) + C.lr(0, yt, W))) return;
    if (!(C.ll(W - 1, yt + 1, W) < C.lr(0, yt + 1, W) + W / 4)) return;
    if (!(C.ll(W - 1, yt, W) <= W / 8 || C.lr(0, yt, W) >= W / 16)) return;
    if (!(C.ll(W - 1, yb, W) <= W / 8 || C.lr(0, yb, W) >= W / 16)) return;
    // 7. Square corners on the left only (both right corners empty) make a D-like shape.
    if (!P.dark(R - W / 32, R, T, T + H / 32) && !P.dark(R - W / 32, R, B - H / 32, B)
        && (C.dark(0, W / 32, 0, H / 32) || P.dark(L, L + W / 32, B - H / 32, B)))
        return;
    // 8. The lower quarter is mostly crossed by fewer than three strokes.
    int32_t s = 0;
    for (int32_t y = (3 * H) / 4; y <= H - 1; ++y)
        s += C.crossRow(0, W - 1, y) < 3 ? -1 : 1;
    if (s > 0) return;
    // 9. A tall glyph reaching over the x-height is O (never certain); 99 when reaching down.
    //    The row sum is formed in 64 bits: page rows may pass 2^30.
    const bool capital = v.tall && 2 * static_cast<int64_t>(T) < static_cast<int64_t>(v.xh) + v.asc;
    int32_t w = v.deep ? 99 : 100;
    if (capital) w = std::min(w, 99);
    v.accept(capital ? 'O' : 'o', w);
}

} // namespace

uint16_t recognizeLetterE(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptSmallE(v)) return 'e';
    if (acceptCapitalE(v)) return 'E';
    return v.glyph->code;
}

uint16_t recognizeLetterN(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptN(v)) return 'n';
    return v.glyph->code;
}

uint16_t recognizeLetterH(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptH(v);
    return v.glyph->code;
}

uint16_t recognizeLetterM(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptM(v)) return 'm';
    return v.glyph->code;
}

uint16_t recognizeLetterR(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptSmallR(v);
    acceptCapitalR(v);
    return v.glyph->code;
}

uint16_t recognizeLetterO(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptO(v);
    return v.glyph->code;
}
