// Recognisers of x/X, z/Z, M, N and the micro sign. Each letter test is one function that runs
// the letter's rule list step by step on the probes of recognition/probes.h (P the page, C the
// cut-out; L, R, T, B, W, H the box) and adds the letter with its weight when every step
// passes. Every constant and every division is part of the behaviour, and so are the three
// places where a box-local row or column is compared with a page row (marked where they occur).
//
// Map: x, X   acceptX (the crossed form), acceptSecondX (the form open at both sides)
//      z, Z   acceptZ
//      M      acceptCapitalM, with findMiddleNotch
//      N      acceptCapitalN, with findDiagonalStart
//      micro  acceptMicroSign
//      recognizeLetterX ... recognizeMicroSign: the entry points of the recogniser chain.
//
// A test returns true only when it added its letter with weight 100 or more and the recogniser
// returns that letter at once; a failed "require" returns false (or nothing, for the letters
// that never return at once) without adding a candidate.
#include "recognition/letters_xzmn.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// ---- x and X ----

void acceptX(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 3 x 4 with at most one hole.
    if (!(W > 2 && H > 3 && v.holeCount <= 1)) return;
    // 1. Two strokes or more near the top and near the bottom.
    if (!(P.crossRow(L, R, T + H / 8) > 1 && P.crossRow(L, R, B - H / 8) > 1
          && C.crossRow(0, W - 1, H - H / 8 - 1) > 1))
        return;
    // 2. Every inner row has ink left of the right quarter.
    for (int32_t y = T + H / 8; y <= B - H / 8; ++y)
        if (!P.darkRow(L, R - W / 4, y)) return;
    // 3. The upper and the lower notch reach a quarter of the height into the middle columns.
    int32_t upper = 0;
    int32_t lower = 0;
    for (int32_t x = L + W / 4; x <= R - W / 4; ++x) {
        upper = std::max(upper, P.ld(x, T, H));
        lower = std::max(lower, P.lu(x, B, H));
    }
    if (!(upper >= H / 4 && lower >= H / 4)) return;
    // 4. Two strokes in a column of the left third and of the right third.
    if (!(v.columnWithCrossings(L, L + W / 3, 2) && v.columnWithCrossings(R - W / 3, R, 2))) return;
    // 5. Two strokes high up, one where they cross, two low down.
    if (!(v.rowWithCrossings(T, T + H / 3, 2) && v.rowWithCrossings(T + H / 3, B - H / 3, 1)
          && v.rowWithCrossings(B - H / 3, B, 2)))
        return;
    // 6. Ink in the top right and the bottom left corners.
    if (!(P.dark(R - W / 4, R, T, T + H / 6) && P.dark(L, L + W / 4, B - H / 6, B))) return;
    // 7. The waist: both margins are wider about the middle than near the top and the bottom.
    const int32_t a = P.ll(R, T + H / 6, W);
    if (!(a <= W / 2)) return;
    const int32_t b = P.ll(R, B - H / 2, W);
    if (!(a < b && P.ll(R, B - H / 6, W) < b)) return;
    const int32_t c = P.lr(L, T + H / 6, W);
    if (!(c <= W / 2)) return;
    const int32_t d = P.lr(L, T + H / 2, W);
    if (!(c < d && P.lr(L, B - H / 6, W) < d)) return;
    // 8. No column of the right quarter meets two strokes in the upper middle (a k or a K).
    for (int32_t x = W - W / 4 - 1; x < W; ++x)
        if (C.crossColumn(x, H / 8, H / 2) == 2) return;
    // 9. A wide glyph crossed three times near its left side, with the left edge touched at a
    //    quarter, is no x.
    if (H < W) {
        if (C.crossSegment(W / 4, 0, W / 8, H - 1) > 2 && C.crossColumn(W / 4, 0, H - 1) > 2
            && C.lr(0, H / 4, W) < W / 8)
            return;
    }
    // 10. More than two strokes high up: 90; low down (probed up to W/4 beyond the box): 90 %.
    if (P.crossRow(L, R, T + H / 4) > 2 || P.crossRow(L, R, T + H / 8) > 2) w = 90;
    if (P.crossRow(L, R + W / 4, B - H / 4) > 2 || P.crossRow(L, R + W / 4, B - H / 8) > 2)
        w = weighted(w, 90);
    // 11. X when tall.
    v.accept(v.tall ? 'X' : 'x', w);
}

void acceptSecondX(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;

    // Preconditions: a box of at least 5 x 5 with at most one hole.
    if (!(W > 4 && H > 4 && v.holeCount <= 1)) return;
    const int32_t ym = T + H / 2;
    // 1. At mid-height both sides are empty and the middle half is one stroke.
    if (P.darkRow(L, L + W / 4, ym) || P.darkRow(R - W / 4, R, ym)) return;
    if (!(P.crossRow(L + W / 4, R - W / 4, ym) == 1)) return;
    // 2. Three strokes high up and low down (the arms with serifs).
    if (!(P.crossRow(L, R, T + H / 4) == 3 || P.crossRow(L, R, T + H / 8) > 2)) return;
    if (!(P.crossRow(L, R, B - H / 4) == 3 || P.crossRow(L, R, B - H / 8) > 2)) return;
    // 3. 96 reaching down, 99 otherwise; tall: 96 %.
    int32_t w = v.deep ? 96 : 99;
    if (v.tall) w = weighted(w, 96);
    v.accept('x', w);
}

// ---- z and Z ----

void acceptZ(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 4 x 4 with at most one hole.
    if (!(W > 3 && H > 3 && v.holeCount <= 1)) return;
    // 1. Both sides are empty at mid-height.
    if (C.darkRow(0, W / 8, H / 2) || C.darkRow(W - W / 8 - 1, W - 1, H / 2)) return;
    // 2. Ink in all four corners.
    if (!(C.dark(0, W / 4, 0, H / 4) && C.dark(W - W / 4 - 1, W - 1, 0, H / 4)
          && C.dark(0, W / 4, H - H / 4 - 1, H - 1) && C.dark(W - W / 4 - 1, W - 1, H - H / 4 - 1, H - 1)))
        return;
    // 3. Ink in the middle third at mid-height; the bars and the diagonal seen from columns and
    //    from a steep segment; one stroke along the line rising through the middle.
    if (!C.darkRow(W / 3, W - W / 3 - 1, H / 2)) return;
    if (!(W > 4 || C.crossColumn(1, 0, H - 1) == 2)) return;
    if (!(W < 9 || C.crossColumn(W / 2, 0, H - 1) == 3 || C.crossSegment(W / 3, 0, (2 * W) / 3, H - 1) == 3))
        return;
    if (!(C.crossSegment(0, H / 2 + 1, W - 1, H / 2 - 1) == 1)) return;
    // 4. The bars: ink in the top fifth from L + W/3 and in the bottom fifth from L + W/8, over
    //    W/2 + 1 columns each.
    for (int32_t k = 0; k <= W / 2; ++k) {
        if (!P.darkColumn(L + W / 3 + k, T, T + H / 5)) return;
        if (!P.darkColumn(L + W / 8 + k, B - H / 5, B)) return;
    }
    // 5. The diagonal: ink within q columns of the line from the top right to the bottom left.
    const int32_t q = W / 8 < 2 ? W / 8 + 1 : W / 8;
    for (int32_t y = H / 8; y < H - H / 8; ++y) {
        const int32_t xd =
            W - static_cast<int32_t>((static_cast<int64_t>(y) * W) / H) - 1; // y * W in 64 bits
        if (!C.darkRow(xd - q, xd + q, y)) return;
    }
    // 6. A top bar that ends short of the right edge must not step out just below it.
    if (C.dl(W - 2, 0, W) < W / 2 && C.dl(W - 2, 1, W) < W / 2) {
        if (C.ll(W - 1, H / 8, W) + (W + 16) / 32 < C.ll(W - 1, H / 16, W)) return;
    }
    // 7. Walks on the page.
    // 7.1 Up from the bottom left corner into the bottom bar, then right while light and up while
    //     dark: the way round the lower left of the diagonal leads out at the top.
    int32_t x = L;
    int32_t y = B;
    v.walk(x, y, MOVE_UP, MOVE_STOP);
    if (!(y >= B - H / 3)) return;
    v.walk(x, y, MOVE_RIGHT, MOVE_UP);
    if (!(x >= L + W / 2 && y <= T)) return;
    // 7.2 Left from the right edge at a quarter height to the diagonal, then through it.
    x = R;
    y = T + H / 4;
    v.walk(x, y, MOVE_LEFT, MOVE_STOP);
    if (!(x >= R - W / 3)) return;
    v.walk(x, y, MOVE_STOP, MOVE_LEFT);
    if (!(x >= R - (5 * W) / 8)) return;
    // 7.3 Up from the left edge at three quarters through any ink, H/16 higher, right to the
    //     diagonal, then through it.
    x = L;
    y = B - H / 4;
    v.walk(x, y, MOVE_STOP, MOVE_UP);
    y = y - H / 16;
    v.walk(x, y, MOVE_RIGHT, MOVE_STOP);
    if (!(x <= L + W / 3)) return;
    v.walk(x, y, MOVE_STOP, MOVE_RIGHT);
    if (!(x <= L + (5 * W) / 8)) return;
    // 8. Going up from mid-height to a quarter, the right margin never jumps out by 2 or more
    //    beyond its smallest value so far.
    int32_t m = W;
    for (int32_t yy = H - H / 2 - 1; yy >= H / 4; --yy) {
        const int32_t r = C.ll(W - 1, yy, W - 1);
        if (r - 2 >= m) return;
        m = std::min(m, r);
    }
    // 9. No hole.
    if (!(v.holeCount == 0)) return;
    // 10. Weights: a right side stepping in below the top, a curled top right, an open lower
    //     right with a tight upper left, reaching down, a narrow glyph.
    if (C.ll(W - 1, (5 * H) / 16, W) < C.ll(W - 1, H / 8, W)) w = 96;
    if (C.ll(W - 1, H / 4, W) < C.ll(W - 1, H / 16, W)) w = weighted(w, 98);
    if (C.lr(0, H / 4, W) < W / 2 && C.ll(W - 1, (3 * H) / 4, W) > W / 4) w = weighted(w, 96);
    if (v.deep) w = weighted(w, 96);
    if (W < 6) {
        w = weighted(w, 99);
        if (H > 9) w = weighted(w, 98);
    }
    // 11. Z when tall.
    v.accept(v.tall ? 'Z' : 'z', w);
}

// ---- M ----

// The middle notch from the top: starting at the middle column, the columns going right while
// their light run down from the top keeps growing; the deepest run and its column.
struct Notch {
    int32_t depth;
    int32_t x;
};

Notch findMiddleNotch(const LetterView &v)
{
    Notch notch{0, v.W / 2};
    for (int32_t x = v.W / 2; x < v.W - v.W / 4; ++x) {
        const int32_t depth = v.C.ld(x, 0, v.H);
        if (!(depth > notch.depth)) break;
        notch = {depth, x};
    }
    return notch;
}

// The start of the second dark run of cut-out row y.
int32_t secondRunStart(const ImageProbe &C, int32_t W, int32_t y)
{
    const int32_t a = C.lr(0, y, W);
    const int32_t end = a + C.dr(a, y, W);
    return end + C.lr(end, y, W);
}

bool acceptCapitalM(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    int32_t w = 100;
    const auto across = [&](int32_t y) { return C.crossRow(0, W - 1, y); };

    // Preconditions: a box of at least 5 x 4 with at most one hole.
    if (!(W > 4 && H > 3 && v.holeCount <= 1)) return false;
    // 1. More than two strokes across one of the middle rows; more than one high up and at
    //    three quarters.
    if (!(across(H / 2) > 2 || across(H / 4) > 2 || across((5 * H) / 8) > 2 || across((3 * H) / 4) > 2))
        return false;
    if (!(across(H / 4) > 1 || across(H / 8) > 1)) return false;
    if (!(across((3 * H) / 4) > 1)) return false;
    // 2. The right stem at the bottom is at most half the width.
    const int32_t rBottom = C.ll(W - 1, H - 1, W);
    if (!(C.dl(W - rBottom - 1, H - 1, W) <= W / 2)) return false;
    // 3. The stems stand near both edges just above mid-height.
    if (!(C.ll(W - 1, (7 * H) / 16, W) + C.lr(0, (7 * H) / 16, W) <= W / 2)) return false;
    // 4. A large glyph closed at the bottom left of the middle must not lean in at its foot.
    if (H > 8 && C.lu(W / 4, H - 1, H) < H / 4 && C.lu((3 * W) / 8, H - 1, H) < H / 4) {
        if (C.lr(0, H - H / 8 - 1, W) < C.lr(0, H - H / 16 - 1, W) - W / 32) return false;
    }
    // 5. Two strokes in the middle with three above and below (an H-like ladder), or two at
    //    three quarters with ink below in the middle column, are no M.
    if (across(H / 2) == 2 && across(H / 4) >= 3 && across((3 * H) / 4) >= 3) return false;
    if (across((3 * H) / 4) == 2 && C.crossColumn(W / 2, (3 * H) / 4, H - 1) >= 1) return false;
    // 6. Where the middle column is closer to the top than the right quarter, it must not be
    //    further from the bottom (at the top row and at H/8).
    if (C.ld(W / 2, 0, H) < C.ld((3 * W) / 4, 0, H)) {
        if (C.lu((3 * W) / 4, H - 1, H) < C.lu(W / 2, H - 1, H)) return false;
    }
    if (C.ld(W / 2, H / 8, H) < C.ld((3 * W) / 4, H / 8, H)) {
        if (C.lu((3 * W) / 4, H - H / 8 - 1, H) < C.lu(W / 2, H - H / 8 - 1, H)) return false;
    }
    // 7. Three strokes at mid-height that turn into two lower down: the space right of the
    //    middle stroke on the last three-stroke row must not open far to the top.
    if (across(H / 2) == 3) {
        int32_t y2 = H;
        for (int32_t y = H / 2 + 1; y < H; ++y)
            if (across(y) <= 2) {
                y2 = y;
                break;
            }
        const int32_t yp = y2 - 1;
        if (across(y2) == 2) {
            const int32_t r = C.ll(W - 1, yp, W);
            const int32_t d = C.dl(W - r - 1, yp, W);
            const int32_t g = C.ll(W - r - d - 1, yp, W);
            if (C.lu(W - r - d - g, yp, H) > H / 4) return false;
        }
    }
    // 8. The middle notch from the top: shallower than H/4 only in a tall glyph, then 99.
    const Notch notch = findMiddleNotch(v);
    if (notch.depth < H / 4) {
        if (!v.tall) return false;
        w = 99;
    }
    // 9. No hole.
    if (!(v.holeCount == 0)) return false;
    // 10. With thin strokes, the row just above the notch's bottom meets two strokes on each
    //     side of the notch.
    if (7 * (v.firstRun((3 * H) / 4) + 1) < W) {
        const int32_t y = notch.depth - 1;
        if (!(C.crossRow(notch.x, W - 1, y) == 2 && C.crossRow(0, notch.x, y) == 2)) return false;
    }
    // 11. Two strokes on one of the three top rows.
    if (!(across(0) == 2 || across(1) == 2 || across(2) == 2)) return false;
    // 12. Four strokes at a quarter and at three quarters: the inner strokes must move right
    //     going down, and the space after the second stroke must narrow.
    if (across(H / 4) == 4 && across((3 * H) / 4) == 4) {
        const int32_t p1 = secondRunStart(C, W, H / 4);
        const int32_t p3 = secondRunStart(C, W, (3 * H) / 4);
        if (p3 <= p1) return false;
        const int32_t q1 = p1 + C.dr(p1, H / 4, W);
        const int32_t q3 = p3 + C.dr(p3, (3 * H) / 4, W);
        if (q3 <= q1) return false;
        if (q1 + C.lr(q1, H / 4, W) <= q3 + C.lr(q3, (3 * H) / 4, W)) return false;
    }
    // 13. A short glyph of two strokes at mid-height and at a quarter is an n-like shape.
    if (across(H / 2) == 2 && across(H / 4) == 2 && !v.tall) return false;
    // 14. Weights: an open top row in a small glyph, an open second row, a middle column not
    //     crossed exactly once.
    if (H < 17 && across(0) < 2) w = weighted(w, 99);
    if (across(1) < 2) w = weighted(w, 96);
    if (C.crossColumn(W / 2, 0, H - 1) != 1) w = weighted(w, 98);
    // 15. A large glyph with fewer than three strokes at a quarter and at three quarters: 98 %;
    //     and where a row of the middle is a single stroke, 95 %, with the two rows above it
    //     needing ink in the inner columns.
    if (across(H / 4) < 3 && across((3 * H) / 4) < 3 && W > 8 && H > 12) {
        w = weighted(w, 98);
        for (int32_t y = (5 * H) / 16; y < (5 * H) / 8; ++y) {
            if (across(y) != 1) continue;
            w = weighted(w, 95);
            if (C.crossRow(W / 6 + 2, W - W / 6 - 3, y - 2) == 0
                || C.crossRow(W / 6 + 2, W - W / 6 - 3, y - 1) == 0)
                return false;
            break;
        }
    }
    // 16. Deep open from the top left of the middle and from the bottom right of it (a W-like
    //     shape): 95 %.
    if (C.ld((3 * W) / 8, 0, H) > H / 2 && C.lu((5 * W) / 8, H - 1, H) > H / 2) w = weighted(w, 95);
    // 17. Short: 98 %, and the left side must not lean out low down.
    if (!v.tall) {
        w = weighted(w, 98);
        if (C.lr(0, H / 4, W) < C.lr(0, H - H / 8 - 1, W) - W / 16) return false;
    }
    // 18. Reaching down: 94 %.
    if (v.deep) w = weighted(w, 94);
    return v.accept('M', w);
}

// ---- N ----

// Where the diagonal of an N leaves the left stem (xs, ya, box-local) and where it is measured
// on the right (xq, yb, page coordinates).
struct Diagonal {
    int32_t xs, ya;
    int32_t xq, yb;
};

// Finds the diagonal's two probe points; false when the shape has no diagonal of an N.
bool findDiagonalStart(const LetterView &v, Diagonal &diag)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, W = v.W, H = v.H;
    const int32_t yFrom = (3 * H) / 8;
    const int32_t yTo = H - (3 * H) / 8 - 1;

    // A middle row of one stroke: the diagonal merges with the middle there.
    for (int32_t yc = yFrom; yc < yTo; ++yc) {
        if (C.crossRow(0, W - 1, yc) != 1) continue;
        const int32_t xl = W / 2 - W / 8;
        const int32_t xr = W / 2 + W / 8;
        // The stroke runs from the upper left to the lower right.
        if (!(C.du(xl - 1, yc, W) > C.du(xr + 1, yc, W) && C.dd(xr + 1, yc, W) > C.dd(xl - 1, yc, W)))
            return false;
        diag = {xl - 1, yc - 1, L + xr + 1, T + yc + 1};
        return true;
    }
    // Otherwise the middle rows must mostly meet three strokes.
    int32_t score = 0;
    for (int32_t y = yFrom; y < yTo; ++y)
        score += C.crossRow(0, W - 1, y) == 3 ? 2 : -1;
    if (!(score > 0)) return false;
    // Down from the top, the first row where the column after the first dark run (or the one
    // after it) is open down to the lower quarter; a first run reaching past 3W/4 stands for
    // mid-height.
    bool found = false;
    for (int32_t y = 1; y < (5 * H) / 8; ++y) {
        const int32_t a = C.lr(0, y, W);
        const int32_t e = a + C.dr(a, y, W);
        if (e > (3 * W) / 4) {
            diag.ya = H / 2;
            diag.xs = e;
            found = true;
            break;
        }
        if (!C.darkColumn(e, y, H - H / 4 - 1) || !C.darkColumn(e + 1, y, H - H / 4 - 1)) {
            diag.ya = y;
            diag.xs = e;
            found = true;
            break;
        }
    }
    if (!(found && diag.ya < (5 * H) / 8)) return false;
    // The deepest notch from just below the top in the right half.
    int32_t deepest = 0;
    diag.xq = L + W / 2;
    for (int32_t x = L + W / 2; x < R - W / 5; ++x) {
        const int32_t depth = P.ld(x, T + H / 8 + 1, H);
        if (depth > deepest) {
            deepest = depth;
            diag.xq = x;
        }
    }
    diag.yb = T + H / 8 + deepest;
    return diag.yb >= T + H / 4;
}

bool acceptCapitalN(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t w = 100;

    // Preconditions: a box of at least 5 x 4 with at most one hole, two strokes at the top and
    // at the bottom (on the edge row or the next).
    if (!(W >= 5 && H >= 4 && v.holeCount <= 1)) return false;
    if (!(C.crossRow(0, W - 1, 0) == 2 || C.crossRow(0, W - 1, 1) == 2)) return false;
    if (!(C.crossRow(0, W - 1, H - 1) == 2 || C.crossRow(0, W - 1, H - 2) == 2)) return false;
    // 1. The stems stand near both edges at mid-height; a rising line through the middle meets
    //    two strokes or more.
    if (!(C.ll(W - 1, H / 2, W) + C.lr(0, H / 2, W) <= W / 2)) return false;
    if (H > 7 && !(C.crossSegment(0, H / 2 + H / 8, W - 1, H / 2 - H / 8) >= 2)) return false;
    // 2. The diagonal's probe points.
    Diagonal diag{};
    if (!findDiagonalStart(v, diag)) return false;
    // 3. From the diagonal's start the line to the right edge meets two strokes, and the row
    //    left of it one. The page column xq is compared with the page row yA: deliberate, this
    //    is how the test measures.
    const int32_t yA = T + diag.ya;
    const int32_t xS = L + diag.xs;
    const int32_t yA2 = diag.xq < yA ? yA - H / 8 : yA;
    if (!(P.crossSegment(xS, yA, R, yA2) == 2 && P.crossRow(L, xS, yA) == 1)) return false;
    // 4. On the row below the notch: one stroke right of xq, two left of it.
    const int32_t ybl = diag.yb - T;
    if (!(C.crossRow(diag.xq - L, W - 1, ybl) == 1 && C.crossRow(0, diag.xq - L, ybl) == 2)) return false;
    // 5. The space right of the left stem must not narrow sharply going down; a narrowing
    //    lowers the weight, at most twice.
    int32_t m = 0;
    int32_t g = 0;
    for (int32_t y = std::max(yA, diag.yb); y < B - H / 4; ++y) {
        const int32_t l = P.lr(L, y, W);
        const int32_t d = P.dr(L + l, y, W);
        g = P.lr(L + l + d, y, W);
        if (g + W / 16 + 1 < m && w > 98) w = weighted(w, 99);
        if (g + W / 8 + 1 < m) break;
        m = std::max(m, g);
    }
    if (!(m <= W / 8 + 1 + g)) return false;
    // 6. Near the bottom the diagonal has reached the right stem.
    const int32_t y78 = (7 * H) / 8;
    const int32_t a = C.lr(0, y78, W);
    const int32_t d = C.dr(a, y78, W);
    const int32_t g78 = C.lr(a + d, y78, W);
    if (!((5 * (W - C.ll(W - 1, y78, W))) / 8 <= a + d + g78)) return false;
    // 7. A short glyph must be as wide inside at a quarter as at three quarters; it costs 1 %.
    if (!v.tall) {
        if (std::abs(C.ll(W - 1, H / 4, W) + C.lr(0, H / 4, W) - C.lr(0, (3 * H) / 4, W)
                     - C.ll(W - 1, (3 * H) / 4, W))
            > W / 32 + 1)
            return false;
        w = weighted(w, 99);
    }
    // 8. Reaching down: 98 %.
    if (v.deep) w = weighted(w, 98);
    return v.accept('N', w);
}

// ---- micro sign ----

void acceptMicroSign(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;

    // Preconditions: reaching down but not up, a box of at least 3 x 5 with at most one hole.
    if (!(v.deep && !v.tall && W > 2 && H > 4 && v.holeCount <= 1)) return;
    // 1. Two strokes or more on every row of the body, down to H/4 above the baseline.
    for (int32_t y = T + H / 8; y < v.base - H / 4; ++y)
        if (P.crossRow(L, R, y) < 2) return;
    // 2. Ink in the middle column and in the right half between 3H/8 and 7H/8.
    if (!(C.darkColumn(W / 2, (3 * H) / 8, (7 * H) / 8) && C.dark(W / 2, W - 1, (3 * H) / 8, (7 * H) / 8)))
        return;
    // 3. The right arm ends in the upper half of the descender zone. The row found is box-local
    //    and is compared with page rows: deliberate, this is how the test measures.
    int32_t yEnd = -1;
    for (int32_t y = H / 2; y < H; ++y)
        if (8 * C.ll(W - 1, y, W) > 5 * W) {
            yEnd = y;
            break;
        }
    if (yEnd < 0) return;
    if (!(2 * static_cast<int64_t>(yEnd) <= static_cast<int64_t>(v.desc) + v.base)) return; // sum in 64 bits
    // 4. The opening from the top: going right from W/4, the light run down from the top grows
    //    until it falls back (after reaching 2); it must reach H/4 and have ink on both sides.
    int32_t d = 0;
    int32_t xs = W / 4;
    for (; xs < W - W / 4 - 1; ++xs) {
        const int32_t s = C.ld(xs, 0, H);
        if (s >= d)
            d = s;
        else if (d >= 2)
            break;
    }
    if (!(d >= H / 4)) return;
    if (!(C.darkRow(0, xs - 1, d - 1) && C.darkRow(xs - 1, W - 1, d - 1))) return;
    // 5. The body's rows down to H/4 above the descender: rarely more than one stroke in the
    //    upper right half, rarely other than one stroke in the lower left half.
    const int32_t yE = H - H / 4 + v.base - v.desc;
    int32_t k = H / 16 + 1;
    for (int32_t y = H / 8; y < yE; ++y) {
        if (k == 0) return;
        if (y < H / 2 && C.crossRow(W / 2, W - 1, y) > 1) k -= 1;
        if (y > H / 2 && C.crossRow(0, W / 2, y) != 1) k -= 1;
    }
    if (!(k > 0)) return;
    // 6. The upper right half is rarely other than one stroke.
    k = H / 16 + 1;
    for (int32_t y = H / 8; y < yE; ++y) {
        if (k == 0) return;
        if (y < H / 2 && C.crossRow(W - W / 2, W - 1, y) != 1) k -= 1;
    }
    if (!(k > 0)) return;
    // 7. A middle column open at the top.
    const int32_t x0 = L + W / 3;
    const int32_t x1 = R - W / 3;
    if (x0 > x1) return;
    bool openTop = false;
    for (int32_t x = x0; x <= x1 && !openTop; ++x)
        openTop = !P.darkColumn(x, T, T + H / 4);
    if (!openTop) return;
    // 8. Few middle columns hold ink between a quarter and the middle.
    k = W / 4 + 1;
    for (int32_t x = x0; x <= x1; ++x) {
        if (k == 0) return;
        if (P.colours(x, x, T + H / 4, B - H / 2) != 2) k -= 1;
    }
    if (!(k > 0)) return;
    // 9. One stroke on the left at a quarter and on the right at mid-height; the lower right of
    //    the tail is empty; one stroke in the left quarter of the bottom row.
    if (!(C.crossRow(0, W / 2, H / 4) == 1 && C.crossRow(W - W / 2, W - 1, H - H / 2) == 1)) return;
    if (C.dark((W + 2) / 4, W - 1, H - (3 * H) / 16 - 2, H - 1)) return;
    if (!(C.crossRow(0, W / 4, H - 1) == 1)) return;
    // 10. Certain.
    v.accept(MICRO_SIGN, 100);
}

} // namespace

uint16_t recognizeLetterX(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptX(v);
    acceptSecondX(v);
    return v.glyph->code;
}

uint16_t recognizeLetterZ(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptZ(v);
    return v.glyph->code;
}

uint16_t recognizeLetterCapitalM(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptCapitalM(v)) return 'M';
    return v.glyph->code;
}

uint16_t recognizeLetterCapitalN(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (acceptCapitalN(v)) return 'N';
    return v.glyph->code;
}

uint16_t recognizeMicroSign(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    acceptMicroSign(v);
    return v.glyph->code;
}
