// Recognisers of B, b, p, P, Q and q. Each letter test is one function that runs the letter's
// rule list step by step on the probes of recognition/probes.h (P the page, C the cut-out;
// L, R, T, B, W, H the box) and adds the letter with its weight when every step passes. The
// letters share a bowl beside a stem, so the tests mostly measure where the stem runs, where
// the bowl closes and which holes lie above or below a joint. Every constant and every
// division is part of the behaviour.
//
// Map: B     acceptCapitalB, with stemOnLeft, firstJointRow
//      b     acceptSmallB
//      p, P  acceptP, with stemIsStraight
//      Q     acceptCapitalQ, with tailDent
//      q     acceptSmallQ
//      recognizeLetterB ... recognizeLetterQ: the entry points of the recogniser chain.
//
// The b and Q tests return true when they added their letter with weight 100 or more and the
// recogniser returns that letter at once. A failed "require" ends a test without a candidate.
#include "recognition/letters_bpq.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>

namespace {

// ---- B ----

// Ink in the left half of every row of the upper part and in the left third of every row of
// the lower part: the stem.
bool stemOnLeft(const LetterView &v)
{
    for (int32_t y = v.T; y < v.B - v.H / 2; ++y)
        if (!v.P.darkRow(v.L, v.L + v.W / 2, y)) return false;
    for (int32_t y = v.B - v.H / 2; y < v.B; ++y)
        if (!v.P.darkRow(v.L, v.L + v.W / 3, y)) return false;
    return true;
}

// The first cut-out row from H/4 while y < (3H)/4 crossed by one stroke (-1 when none).
int32_t firstJointRow(const LetterView &v)
{
    for (int32_t y = v.H / 4; y < (3 * v.H) / 4; ++y)
        if (v.C.crossRow(0, v.W - 1, y) == 1) return y;
    return -1;
}

void acceptCapitalB(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at least two holes.
    if (!(W > 2 && H > 4 && v.holeCount >= 2)) return;
    // 1. The stem.
    if (!stemOnLeft(v)) return;
    // 2. The upper right corner is light; three strokes down the middle (or at R - W/3).
    if (P.darkAt(R, T)) return;
    if (!(P.crossColumn(xm, T, B) == 3 || P.crossColumn(R - W / 3, T, B) == 3)) return;
    // 3. The lower counter at the middle column: a thin bottom stroke, then the counter, whose
    //    middle yw lies below (3H)/8 (96 when above mid-height).
    const int32_t u = P.lu(xm, B, H);
    if (!(u <= H / 8 + 1)) return;
    const int32_t u2 = u + P.du(xm, B - u, H);
    if (!(u2 <= H / 3)) return;
    const int32_t g = P.lu(xm, B - u2, H);
    const int32_t yw = B - g / 2 - u2;
    if (!(yw >= T + (3 * H) / 8)) return;
    if (yw < T + H / 2) w = 96;
    // 4. Two strokes across the lower counter's middle (or the next row) and across the upper
    //    counter near H/4.
    const int32_t yl = yw - T;
    if (!(C.crossRow(0, W - 1, yl) == 2 || C.crossRow(0, W - 1, yl + 1) == 2)) return;
    if (!(C.crossRow(0, W - 1, H / 4) == 2 || C.crossRow(0, W - 1, H / 4 + 1) == 2
          || C.crossRow(0, W - 1, H / 4 - 1) == 2))
        return;
    // 5. The middle joint: the first row below H/4 crossed by one stroke.
    const int32_t yj = firstJointRow(v);
    if (yj < 0) return;
    // 6. The left margin at the joint is no wider than at H/4 (give or take W/32), unless a
    //    left corner is square.
    if (!(P.lr(L, T + yj, W) <= P.lr(L, T + H / 4, W) + W / 32 || P.darkAt(L, T) || P.darkAt(L, B))) return;
    // 7. In large glyphs bulging at mid-height on the left: no rounded left corners.
    if (H > 16) {
        const int32_t a = P.lr(L, T + H / 4, W);
        const int32_t b = P.lr(L, T + H / 2, W);
        const int32_t c = P.lr(L, B - H / 4, W);
        if (c < b && c + a < 2 * b) {
            const int32_t top3 = P.lr(L, T + 3, W) + W / 32;
            const int32_t bottom3 = P.lr(L, B - 3, W) + W / 32;
            if (top3 <= P.lr(L, T + 1, W) && top3 < P.lr(L, T, W) && bottom3 < P.lr(L, B, W)
                && bottom3 < P.lr(L, B - 1, W))
                return;
        }
    }
    // 8. Exactly two holes, one reaching down to the joint and one up to it.
    if (!(v.holeCount == 2)) return;
    if (!(v.hole(0).minY >= yj - 1 || v.hole(1).minY >= yj - 1)) return;
    if (!(v.hole(0).maxY <= yj + 1 || v.hole(1).maxY <= yj + 1)) return;
    // 9. A straight stem: the left margin never grows by more than W/9 over its smallest value
    //    so far.
    int32_t m = W;
    for (int32_t y = H / 6; y < H - H / 8; ++y) {
        const int32_t l = P.lr(L, T + y, W);
        if (l > m + W / 9) return;
        m = std::min(m, l);
    }
    // 10. Lower right: over the H/4 - 1 rows up from the bottom the right margin never grows.
    m = W;
    for (int32_t k = 0; k < H / 4 - 1; ++k) {
        const int32_t r = C.ll(W - 1, H - 1 - k, W);
        if (r > m) return;
        m = r;
    }
    // 11. The left margins at H/8 and (7H)/8 together are at most twice the widest one at
    //     mid-height, plus 1.
    const int32_t mx = std::max({C.lr(0, H / 2, W), C.lr(0, H / 2 - 1, W), C.lr(0, H / 2 + 1, W)});
    if (!(C.lr(0, (7 * H) / 8, W) + C.lr(0, H / 8, W) <= 2 * mx + 1)) return;
    // 12. A glyph that is not tall: 99, then 97 with a deep notch at mid-height, then 96 when
    //     small.
    if (!v.tall) {
        w = weighted(w, 99);
        if (C.lr(0, H / 4, W) + W / 8 < C.lr(0, H / 2, W)) w = weighted(w, 97);
        if (W < 11 || H < 11) w = weighted(w, 96);
    }
    // 13. Deep: 98, and 98 again when narrow.
    if (v.deep) {
        w = weighted(w, 98);
        if (W < 16) w = weighted(w, 98);
    }
    v.accept('B', w);
}

// ---- b ----

bool acceptSmallB(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;

    // Preconditions: a box of at least 4 x 5 with at least one hole.
    if (!(W > 3 && H > 4 && v.holeCount >= 1)) return false;
    // 1. The stem runs to the bottom: every row down to near B has ink in the left half.
    int32_t ys = T;
    while (ys < B && P.darkRow(L, L + W / 2, ys))
        ++ys;
    if (!(ys >= B - H / 32 - 1)) return false;
    // 2. Ink in the middle column's lower third and in the right half at B - H/3.
    if (!(P.darkColumn(xm, B - H / 3, B) && P.darkRow(R - W / 2, R, B - H / 3))) return false;
    // 3. Nothing in the upper right.
    if (P.dark(R - W / 3, R, T, T + H / 5) || P.darkRow(R - (4 * W) / 9, R, T + H / 5)) return false;
    // 4. Only the stem across the upper quarter.
    if (!(P.crossRow(L, R, T + H / 4) < 2 || P.crossRow(L, R, T + H / 4 - 1) < 2
          || (H > 15 && P.crossRow(L, R, T + H / 5) < 2)))
        return false;
    // 5. The bowl: mostly two strokes across the lower half, one hole starting below H/4.
    int32_t twos = 0, others = 0;
    for (int32_t y = H / 2; y < H - H / 8; ++y) {
        if (C.crossRow(0, W - 1, y) == 2)
            twos += 1;
        else
            others += 1;
    }
    if (!(2 * others <= twos && v.holeCount == 1 && v.hole(0).minY >= H / 4)) return false;
    // 6. The right margin above the bottom eighth is no wider than on the last row.
    if (!(C.ll(W - 1, H - H / 8 - 1, W) <= C.ll(W - 1, H - 1, W))) return false;
    // 7. 100 when tall, else 98; deep costs 1.
    int32_t w = v.tall ? 100 : 98;
    if (v.deep) w = weighted(w, 99);
    return v.accept('b', w);
}

// ---- p, P ----

// The p's stem is straight: from H/8 down to (7H)/8 its left margin never passes the line
// through the stem's right edges at (3H)/8 and (7H)/8 by more than W/16. Sets w to 90 when the
// margin at (3H)/8 is already half the width.
bool stemIsStraight(const LetterView &v, int32_t &w)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    const int32_t a1 = C.lr(0, (3 * H) / 8, W);
    if (a1 >= W / 2) w = 90;
    const int32_t e1 = a1 + C.dr(a1, (3 * H) / 8, W);
    const int32_t a2 = C.lr(0, (7 * H) / 8, W);
    const int32_t e2 = a2 + C.dr(a2, (7 * H) / 8, W);
    const int32_t D = e2 - e1;
    // The slope term is formed in 64 bits: (8y - 3H) * D passes 2^31 in a glyph of 2^28 pixels.
    for (int32_t y = H / 8; y < (7 * H) / 8; ++y) {
        const int64_t lean =
            ((8 * static_cast<int64_t>(y) - 3 * static_cast<int64_t>(H)) * D) / (4 * static_cast<int64_t>(H));
        if (C.lr(0, y, W) > e1 + W / 16 + lean) return false;
    }
    return true;
}

void acceptP(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most two holes.
    if (!(W >= 3 && H >= 4 && v.holeCount <= 2)) return;
    // 1. Ink on the left half at (3H)/4 and H/2, and right of W/4 at H/4.
    if (!(C.darkRow(0, W / 2, (3 * H) / 4) && C.darkRow(0, W / 2, H / 2) && C.darkRow(W / 4, W - 1, H / 4)))
        return;
    // 2. Open on the lower right.
    const int32_t r = C.ll(W - 1, (3 * H) / 4, W);
    if (!(r >= W / 4)) return;
    // 3. Two strokes down one of three columns of the bowl, above yb.
    const int32_t yb = B - (3 * H) / 16;
    if (!(P.crossColumn(R - (3 * r) / 4, T, yb) == 2 || P.crossColumn(L + W / 2, T, yb) == 2
          || P.crossColumn(L + W / 2 + 1, T, yb) == 2))
        return;
    // 4. One stroke at (7H)/8 (or the row above); the bowl's two sides near H/4.
    if (!(C.crossRow(0, W - 1, (7 * H) / 8) == 1 || C.crossRow(0, W - 1, (7 * H) / 8 - 1) == 1)) return;
    if (!(C.crossRow(0, W - 1, H / 4) == 2 || C.crossRow(0, W - 1, H / 4 - 1) == 3
          || C.crossRow(0, W - 1, H / 4 + 1) == 2))
        return;
    // 5. From just left of the stem at mid-height, two strokes at H/4 (or the row below).
    const int32_t a = C.lr(0, H / 2, W);
    const int32_t x = a > 0 ? a - 1 : 0;
    if (!(C.crossRow(x, W - 1, H / 4) == 2 || C.crossRow(x, W - 1, H / 4 + 1) == 2)) return;
    // 6. A straight stem.
    if (!stemIsStraight(v, w)) return;
    // 7. The right margin reaches past half the width from H/3 on (at row ys), stays below W,
    //    and nothing lies in the right quarter below ys.
    int32_t m = 0;
    int32_t ys = (7 * H) / 8;
    for (int32_t y = H / 3; y < (7 * H) / 8; ++y) {
        m = std::max(m, C.ll(W - 1, y, W));
        if (m > W / 2) {
            ys = y;
            break;
        }
    }
    if (!(W / 2 <= m && m < W && !C.dark((3 * W) / 4, W - 1, ys, H - 1))) return;
    // 8. The holes above the lower fifth: none (no hole at all, 90) or the one hole.
    const int32_t n = v.holes(L, R, T, B - H / 5);
    if (n == 0 && v.holeCount == 0)
        w = weighted(w, 90);
    else if (!(n == 1 && v.holeCount <= 1))
        return;
    // 9. The space inside the bowl at H/4 reaching down over half the height: 80.
    const int32_t r4 = C.ll(W - 1, H / 4, W);
    const int32_t d4 = C.dl(W - r4 - 1, H / 4, W);
    if (C.ld(W - r4 - d4 - 1, H / 4, (3 * H) / 4) > H / 2) w = weighted(w, 80);
    // 10. The letter by height.
    uint16_t letter = 'p';
    if (!v.tall && !v.deep) {
        w = weighted(w, 95);
        w = weighted(w, 98);
    } else if (v.tall && !v.deep) {
        letter = 'P';
    } else if (v.tall && v.deep) {
        w = weighted(w, 95);
        letter = H < 14 ? 'P' : 'p';
        w = weighted(w, 98);
    }
    v.accept(letter, w);
}

// ---- Q ----

// The tail's dent on the right: from mid-height down, how far the right margin falls back
// below its running maximum, counted until it passes W/16.
int32_t tailDent(const LetterView &v)
{
    int32_t m = 0, dent = 0;
    for (int32_t y = v.H / 2; y < v.H; ++y) {
        const int32_t r = v.C.ll(v.W - 1, y, v.W);
        m = std::max(m, r);
        dent = std::max(dent, m - r);
        if (dent > v.W / 16) break;
    }
    return dent;
}

bool acceptCapitalQ(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 5 with at most two holes.
    if (!(W > 2 && H > 4 && v.holeCount <= 2)) return false;
    // 1. Ink at both sides at T + H/3, in the middle column at the bottom and at the top.
    if (!(P.darkRow(L, L + W / 3, T + H / 3) && P.darkRow(R - W / 3, R, T + H / 3)
          && P.darkColumn(xm, B - H / 3, B) && P.darkColumn(xm, T, T + H / 4)))
        return false;
    // 2. The middle column is light inside the bowl; the upper right corner is light; at least
    //    two strokes down the middle.
    if (P.darkColumn(xm, T + H / 3, B - H / 2)) return false;
    if (P.darkAt(R, T)) return false;
    if (!(P.crossColumn(xm, T, B) > 1)) return false;
    // 3. One stroke across the top (row T or T + 1, inner columns) and down the left side.
    if (!(P.crossRow(L + W / 5, R - W / 5, T) == 1 || P.crossRow(L + W / 5, R - W / 5, T + 1) == 1))
        return false;
    if (!(P.crossColumn(L, T + H / 3, B - H / 3) == 1 || P.crossColumn(L + 1, T + H / 3, B - H / 3) == 1))
        return false;
    // 4. The right side closed (ink in its lower eighth or one stroke down the middle third);
    //    one hole, or two with one of them in the lower half.
    if (!(P.darkColumn(R, B - H / 8, B) || P.crossColumn(R, T + H / 3, B - H / 3) == 1
          || P.crossColumn(R - 1, T + H / 3, B - H / 3) == 1))
        return false;
    if (!(v.holeCount == 1 || (v.holeCount == 2 && v.holes(L, R, T + H / 2, B) == 1))) return false;
    // 5. From the lower right corner: the ink starts within half the width; when the ink runs
    //    on left past half the width (a long tail along the bottom), 98 when deep, else 90.
    int32_t x = R;
    int32_t y = B;
    v.walk(x, y, MOVE_LEFT, MOVE_STOP);
    if (!(x >= R - W / 2)) return false;
    v.walk(x, y, MOVE_STOP, MOVE_LEFT);
    if (x < R - W / 2) w = v.deep ? 98 : 90;
    // 6. The left margin shrinks from row 0 to row 2; both margins at H/8 + 2 together at most
    //    (5W)/8.
    if (!(C.lr(0, 2, W) <= C.lr(0, 0, W))) return false;
    const int32_t y8 = H / 8 + 2;
    if (!(C.ll(W - 1, y8, W) + C.lr(0, y8, W) <= (5 * W) / 8)) return false;
    // 7. A small right margin at (3H)/8; the column just inside the right side reaches less
    //    deep from the top than the side's outer column.
    const int32_t r = C.ll(W - 1, (3 * H) / 8, H);
    if (!(r <= W / 4 && C.ld(W - r - 2, 0, H) < C.ld(W - r - 1, 0, H))) return false;
    // 8. When the right margin low down is no wider than at mid-height: not an open bottom with
    //    wide left margins at the top and the bottom.
    if (C.ll(W - 1, H - 2, W) <= C.ll(W - 1, H / 2, W)) {
        if (C.lu(1, H - 1, H) <= C.lu(W / 2, H - 1, H) && C.lr(0, H - 2, W) > W / 2 && C.lr(0, 0, W) > W / 2)
            return false;
    }
    // 9. A small right margin at H/3.
    if (!(C.ll(W - 1, H / 3, W) <= W / 4)) return false;
    // 10. A notch up from the bottom's middle with ink to its left: over 4 rows rejects, else 95.
    const int32_t t = C.lu(W / 2, H - 1, H);
    if (t > 1 && t > H / 8 && C.darkRow(0, W / 2, H - t / 2 - 1)) {
        if (t > 4) return false;
        w = weighted(w, 95);
    }
    // 11. The tail's dent on the right: required; 98 when at most W/16.
    const int32_t dent = tailDent(v);
    if (!(dent > 0)) return false;
    if (dent <= W / 16) w = weighted(w, 98);
    // 12. Not reaching below the baseline: 98; not tall: 96.
    if (B <= v.base) w = weighted(w, 98);
    if (!v.tall) w = weighted(w, 96);
    return v.accept('Q', w);
}

// ---- q ----

void acceptSmallQ(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t xm = L + W / 2;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most two holes.
    if (!(W > 2 && H > 3 && v.holeCount <= 2)) return;
    // 1. The row yq below the bowl with the widest left margin (the first on ties): between
    //    half the width and the full width.
    int32_t yq = T + H / 3;
    int32_t lmax = 0;
    for (int32_t y = T + H / 3; y <= B - H / 8; ++y) {
        const int32_t l = P.lr(L, y, W);
        if (l > lmax) {
            lmax = l;
            yq = y;
        }
    }
    if (!(W / 2 <= lmax && lmax < W)) return;
    // 2. Ink right above yq at the left edge: 97, and only for a deep glyph that is not tall.
    if (P.lu(L, yq, H) <= 1) {
        w = 97;
        if (!(v.deep && !v.tall)) return;
    }
    // 3. Ink on both sides at T + H/3.
    if (!(P.darkRow(R - W / 3, R, T + H / 3) && P.darkRow(L, L + W / 3, T + H / 3))) return;
    // 4. Nothing at the lower left; two strokes down the middle above yq.
    if (P.dark(L, L + W / 4, B - H / 5, B - H / 9)) return;
    if (!(P.crossColumn(xm, T, yq) == 2)) return;
    // 5. One hole in the box and one above yq (small glyphs get by at 98 each).
    if (v.holeCount != 1) {
        if (W > 15) return;
        w = weighted(w, 98);
    }
    if (v.holes(L, R, T, yq) != 1) {
        if (W > 15) return;
        w = weighted(w, 98);
    }
    // 6. In the lower quarter the stem is not far right, or column W/4 is empty below.
    const int32_t y = H - H / 4 - 1;
    if (!(C.lr(0, y, W) <= (5 * W) / 8 || !C.darkColumn(W / 4, y, H - 1))) return;
    // 7. Not deep: 90; tall: 90.
    if (!v.deep) w = weighted(w, 90);
    if (v.tall) w = weighted(w, 90);
    v.accept('q', w);
}

} // namespace

uint16_t recognizeLetterB(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptCapitalB(v);
    if (acceptSmallB(v)) return 'b';
    return v.glyph->code;
}

uint16_t recognizeLetterP(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptP(v);
    return v.glyph->code;
}

uint16_t recognizeLetterQ(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptCapitalQ(v)) return 'Q';
    acceptSmallQ(v);
    return v.glyph->code;
}
