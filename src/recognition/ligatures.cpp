// Recogniser of the ff ligature and the further signs æ Æ ø Ø ¢ € ç Ç # • | % Ω, the last of
// the recogniser chain. Each test stands alone and adds its sign or nothing; they run in a
// fixed order. The signs are measured by row and column crossings, the margins of the cut-out
// (lm, rm, tm, bm), the stroke at the right edge (sr), page margins (lp, rp) and the holes of
// page rectangles.
//
// Map: ffLigature (ffCrossbarRow, ffStems), smallAe, capitalAe, slashedO, centSign, euroSign,
//      cedillaC, numberSign, bullet, verticalBar, percentSign, omega;
//      recognizeLigatures: the entry point of the recogniser chain.
#include "recognition/ligatures.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr uint16_t LIGATURE_FF = 0xFB00;
constexpr uint16_t SMALL_AE = 0x00E6;
constexpr uint16_t CAPITAL_AE = 0x00C6;
constexpr uint16_t SMALL_O_STROKE = 0x00F8;
constexpr uint16_t CAPITAL_O_STROKE = 0x00D8;
constexpr uint16_t CENT_SIGN = 0x00A2;
constexpr uint16_t EURO_SIGN = 0x20AC;
constexpr uint16_t SMALL_C_CEDILLA = 0x00E7;
constexpr uint16_t CAPITAL_C_CEDILLA = 0x00C7;
constexpr uint16_t BULLET = 0x2022;
constexpr uint16_t CAPITAL_OMEGA = 0x03A9;

// The margins of the cut-out: light runs from the left, right edge of row y (limit W) and from
// the top, bottom edge of column x (limit H).
int32_t lm(const LetterView &v, int32_t y) { return v.C.lr(0, y, v.W); }

int32_t rm(const LetterView &v, int32_t y) { return v.C.ll(v.W - 1, y, v.W); }

int32_t tm(const LetterView &v, int32_t x) { return v.C.ld(x, 0, v.H); }

int32_t bm(const LetterView &v, int32_t x) { return v.C.lu(x, v.H - 1, v.H); }

// The width of the stroke at the right edge of row y: the dark run leftwards from the right margin.
int32_t sr(const LetterView &v, int32_t y) { return v.C.dl(v.W - 1 - rm(v, y), y, v.W); }

// The page margins of the glyph's row y: light runs from its left and its right edge, limit W.
int32_t lp(const LetterView &v, int32_t y) { return v.P.lr(v.L, y, v.W); }

int32_t rp(const LetterView &v, int32_t y) { return v.P.ll(v.R, y, v.W); }

// Dark runs along the segment (x0, y0) .. (x1, y1) of the cut-out, and across its row y.
int32_t X(const LetterView &v, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    return v.C.crossSegment(x0, y0, x1, y1);
}

int32_t X(const LetterView &v, int32_t y) { return v.C.crossRow(0, v.W - 1, y); }

// Dark runs along the segment (x0, y0) .. (x1, y1) of the page, and across the glyph's row y.
int32_t XP(const LetterView &v, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    return v.P.crossSegment(x0, y0, x1, y1);
}

int32_t XP(const LetterView &v, int32_t y) { return v.P.crossRow(v.L, v.R, y); }

// ---- ff ----

// The first row of the middle with the longest dark run from the left margin (the crossbar),
// box-local; -1 when that run is not longer than W/2.
int32_t ffCrossbarRow(const LetterView &v)
{
    int32_t longest = -1;
    int32_t y0 = v.T;
    for (int32_t y = v.T + v.H / 4; y < v.B - v.H / 3; ++y) {
        const int32_t run = v.P.dr(v.L + lp(v, y), y, v.W);
        if (run > longest) {
            longest = run;
            y0 = y;
        }
    }
    return longest > v.W / 2 ? y0 - v.T : -1;
}

// Two stems under the crossbar: the right stem's columns are inked at the top, not all at the
// bottom, and some of them meet one stroke over the middle.
bool ffStems(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    const int32_t e = R - W / 4;
    if (e >= L + W / 2)
        for (int32_t x = L + W / 2; x <= e; ++x)
            if (!P.darkColumn(x, T, T + H / 4)) return false;
    if (!(e >= L + W / 4)) return false;
    bool allDarkBelow = true;
    bool oneStroke = false;
    for (int32_t x = L + W / 4; x <= e; ++x) {
        if (!P.darkColumn(x, B - H / 4, B)) allDarkBelow = false;
        if (P.crossColumn(x, T + H / 8, B - H / 8) == 1) oneStroke = true;
    }
    return !allDarkBelow && oneStroke;
}

void ffLigature(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 6 && v.holeCount <= 2)) return;
    if (!(X(v, H / 4) == 2 || X(v, (3 * H) / 16) == 2)) return;
    if (!(X(v, (3 * H) / 4) == 2 || X(v, (3 * H) / 4 + 1) == 2)) return;
    if (!(rm(v, H / 8) + lm(v, H / 8) <= W / 2)) return;
    // 1. Over the middle rows the page margins leave the ink at least 6/16 of the width.
    for (int32_t y = T + H / 10; y < B - H / 10; ++y)
        if (rp(v, y) + lp(v, y) > (10 * W) / 16) return;
    // 2. Left of the middle, the foot of the first stem stands apart: a deep bottom margin, or a
    //    light run right from the lowest light pixel that opens upwards.
    if (W / 4 < W / 2) {
        bool apart = false;
        for (int32_t x = W / 4; x < W / 2 && !apart; ++x) {
            const int32_t b = bm(v, x);
            if (b > (3 * H) / 8) {
                apart = true;
            } else if (H < 10 * b) {
                const int32_t run = C.lr(x, H - b, W);
                apart = run > 1 && b + C.lu(x + run - 1, H - b, H) > (3 * H) / 8;
            }
        }
        if (!apart) return;
    }
    // 3. The middle rows are no wider than the lower part.
    const int32_t a = rp(v, B - H / 8);
    const int32_t b = lp(v, B - H / 8);
    for (int32_t y = H / 4; y < H - 1 - H / 4; ++y)
        if (rm(v, y) + lm(v, y) - a - b > W / 5) return;
    // 4. The crossbar, longer than W/2.
    const int32_t y = ffCrossbarRow(v);
    if (y < 0) return;
    // 5. One stroke across the crossbar (or the row under it); below it never two rows in a
    //    row with more than two strokes.
    if (!(X(v, y) == 1 || X(v, y + 1) == 1)) return;
    for (int32_t k = y; k < H - H / 4; ++k)
        if (X(v, k) > 2 && X(v, k + 1) > 2) return;
    // 6. The stems.
    if (!ffStems(v)) return;
    // 7. Two strokes across some row of the top quarter and of the bottom quarter.
    if (!(v.rowWithCrossings(T, T + H / 4, 2) && v.rowWithCrossings(B - H / 4, B, 2))) return;
    // 8. Ink on the short segment at the top left: less certain.
    int32_t w = XP(v, L, L + W / 8, T + H / 8, T) != 0 ? 94 : 98;
    // 9. Ink at the top right (the second hook) and at the bottom left (the first foot).
    if (!(P.dark(R - W / 8, R, T, T + H / 8) && P.dark(L, L + W / 8, B - H / 8, B))) return;
    // 10. The right margin grows evenly down the glyph; no hole below the top quarter.
    const int32_t z = rm(v, H / 4);
    if (!(z <= W / 2)) return;
    const int32_t a2 = rm(v, H / 2);
    if (!(z - W / 4 <= a2 && a2 <= z + W / 8)) return;
    const int32_t a3 = rm(v, H - 1 - H / 4);
    if (!(a2 - W / 4 <= a3 && a3 <= a2 + W / 8)) return;
    if (!(std::abs(a3 + z - 2 * a2) <= W / 16 + 1)) return;
    if (v.holes(L, R, T + H / 4, B) != 0) return;
    // 11. Less certain when not tall, and when not deep.
    if (!v.boxTall()) w = weighted(w, 96);
    if (!v.boxDeep()) w = weighted(w, 99);
    addCandidate(v.glyph, LIGATURE_FF, w);
}

// ---- æ and Æ ----

// The widest stroke at the right edge over rows y0..y1 (0 when none).
int32_t widestRightStroke(const LetterView &v, int32_t y0, int32_t y1)
{
    int32_t widest = 0;
    for (int32_t y = y0; y <= y1; ++y)
        widest = std::max(widest, sr(v, y));
    return widest;
}

void smallAe(const LetterView &v)
{
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 6 && v.holeCount <= 4)) return;
    const int32_t y3 = (3 * H) / 16;
    if (!(X(v, W / 4, W - 1, y3, y3) == 2 || X(v, W - 1 - W / 4, W - 1, y3, y3) == 1)) return;
    if (!(X(v, (3 * H) / 4) > 1)) return;
    if (!(X(v, 0, W - 1, 0, H - 1) > 2 && X(v, W - 1, 0, 0, H - 1) > 2)) return;
    if (!((X(v, H / 16) > 1 || X(v, H / 16 + 1) > 1) && X(v, H - 1 - H / 16) > 1)) return;
    // 1. The widest margins of the middle half lie between a quarter and three quarters.
    int32_t widestLeft = 0;
    int32_t widestRight = 0;
    for (int32_t y = H / 4; y <= (3 * H) / 4 - 1; ++y) {
        widestLeft = std::max(widestLeft, lm(v, y));
        widestRight = std::max(widestRight, rm(v, y));
    }
    if (!(W / 4 <= widestLeft && widestLeft <= (3 * W) / 4)) return;
    if (!(W / 4 <= widestRight && widestRight <= (3 * W) / 4)) return;
    // 2. Some stroke at the right edge is at least W/4 wide.
    if (!(widestRightStroke(v, H / 8, (3 * H) / 4 - 1) >= W / 4)) return;
    // 3. One hole low at the left (the a's bowl), one high at the right (the e's eye).
    if (!(v.holes(L, L + (3 * W) / 4, T + H / 4, B) == 1 && v.holes(L + W / 2 - 1, R, T, B - H / 4) == 1))
        return;
    addCandidate(v.glyph, SMALL_AE, 98);
}

// A column between the A and the E's arms: three strokes from top to bottom, one in the top
// quarter and one in the bottom quarter, and nothing right of it on row 3H/4 up to the arms.
bool aeArmColumn(const LetterView &v)
{
    const int32_t W = v.W, H = v.H;
    for (int32_t e = W - 1 - W / 8; e > W / 2; --e)
        if (X(v, e, e, 0, H - 1) == 3 && X(v, e, e, 0, H / 4) == 1
            && X(v, e - 1, W - 1 - W / 8, (3 * H) / 4, (3 * H) / 4) == 0
            && X(v, e, e, (3 * H) / 4, H - 1) == 1)
            return true;
    return false;
}

void capitalAe(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t L = v.L, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W != 5 && W > 4 && H > 6 && v.holeCount <= 2)) return;
    if (!(X(v, (3 * H) / 16) > 1 && X(v, (3 * H) / 4) > 1 && X(v, 0, W - 1, 0, H - 1) > 2)) return;
    if (X(v, H / 16) != 1 && X(v, H / 32) != 1 && X(v, 0) != 1) return;
    // 1. The top bar reaches the right edge and is at least W/4 long.
    const int32_t r = std::min(rm(v, 0), rm(v, 1));
    if (!(r <= W / 8)) return;
    if (!(std::max(C.dl(W - 1 - r, 0, W), C.dl(W - 1 - r, 1, W)) >= W / 4)) return;
    // 2. Over the middle half the left margin never grows (the A's left leg); the stroke after
    //    it and the stroke at the right edge are each about W/4 wide somewhere.
    int32_t previous = W;
    int32_t g = 0;
    int32_t f = 0;
    for (int32_t y = H / 4; y <= (3 * H) / 4 - 1; ++y) {
        const int32_t left = lm(v, y);
        if (left > previous) return;
        previous = left;
        g = std::max(g, C.dr(left, y, W));
        f = std::max(f, sr(v, y));
    }
    if (!(g >= W / 4 - 1 && f >= W / 4 - 1)) return;
    // 3. The top and the bottom bar at the right edge are wider than W/4.
    if (!(widestRightStroke(v, 0, H / 8 - 1) > W / 4 && widestRightStroke(v, H - H / 8, H - 1) > W / 4))
        return;
    // 4. The E's arms.
    if (!aeArmColumn(v)) return;
    // 5. One hole, in the A.
    if (!(v.holeCount == 1 && v.holes(L, L + (3 * W) / 4, T, B - H / 4) == 1)) return;
    addCandidate(v.glyph, CAPITAL_AE, 98);
}

// ---- ø, Ø and ¢ ----

// ø and Ø: a ring crossed by a stroke from the top right to the bottom left.
void slashedO(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    if (!(W > 4 && H > 4 && v.holeCount <= 3)) return;
    // 1. Three strokes across the middle row and down the middle column; the stroke's ends
    //    touch the right edge at 3H/8 and the left edge at 5H/8.
    if (!(X(v, H / 2) == 3 && X(v, W / 2, W / 2, 0, H - 1) == 3)) return;
    if (!(rm(v, (3 * H) / 8) <= W / 8 && lm(v, (5 * H) / 8) <= W / 8)) return;
    // 2. At most two strokes along the outer rows and columns.
    if (X(v, 0) > 2 || X(v, W / 4, W - 1, 0, 0) > 2 || X(v, H - 1) > 2
        || X(v, 0, (3 * W) / 4, H - 1, H - 1) > 2)
        return;
    if (X(v, 0, 0, 0, H - 1) > 2 || X(v, W - 1, W - 1, 0, H - 1) > 2 || X(v, 0, 0, H / 4, H - 1) > 2
        || X(v, W - 1, W - 1, 0, (3 * H) / 4) > 2)
        return;
    // 3. The stroke starts at the top right and ends at the bottom left.
    const int32_t r = rm(v, 0);
    if (!(r <= W / 8)) return;
    const int32_t x1 = W - 1 - r;
    const int32_t y1 = C.dl(x1, 0, W);
    if (!(r + y1 <= W / 3)) return;
    if (!(lm(v, H - 1) <= W / 8)) return;
    const int32_t z = lm(v, H - 1) + y1 - x1;
    // 4. The stroke follows the line between them.
    for (int32_t k = 1; k <= H - 2; ++k)
        if (C.lr(std::max(0, (k * z) / H + x1 - W / 8 - y1), k, W) > (3 * W) / 16) return;
    // 5. One stroke in each third of the middle row; two holes.
    if (!(X(v, 0, W / 4, H / 2, H / 2) == 1 && X(v, W - 1 - W / 4, W - 1, H / 2, H / 2) == 1
          && X(v, W / 4, W - 1 - W / 4, H / 2, H / 2) == 1 && v.holeCount == 2))
        return;
    addCandidate(v.glyph, v.boxTall() && 2 * v.T < v.xh + v.asc ? CAPITAL_O_STROKE : SMALL_O_STROKE, 99);
}

// ¢: a c crossed by a stroke from the top right to the bottom left.
void centSign(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    if (!(W > 4 && H > 4 && v.holeCount <= 2)) return;
    // 1. Two strokes across the middle row (both left of the right quarter), three down the
    //    middle column.
    if (!(X(v, H / 2) == 2 && X(v, 0, W - 1 - W / 4, H / 2, H / 2) == 2 && X(v, W / 2, W / 2, 0, H - 1) == 3))
        return;
    // 2. Few strokes along the outer rows and columns.
    if (X(v, 0) > 2 || X(v, W / 4, W - 1, 0, 0) > 2 || X(v, H - 1) > 2
        || X(v, 0, (3 * W) / 4, H - 1, H - 1) > 2)
        return;
    if (X(v, 0, 0, 0, H - 1) > 2 || X(v, 0, 0, H / 4, H - 1) > 2) return;
    if (X(v, W - 1, W - 1, 0, H - 1) > 3 || X(v, W - 1, W - 1, 0, (3 * H) / 4) > 3) return;
    // 3. The stroke starts near the top right and ends near the bottom left.
    const int32_t r = rm(v, 0);
    if (!(r <= W / 4)) return;
    const int32_t s = C.dl(W - 1 - r, 0, W);
    if (!(r + s <= W / 4)) return;
    const int32_t y = lm(v, H - 1);
    if (!(y <= W / 4)) return;
    // 4. The stroke follows the line between them: a wider gap lowers the weight, a much
    //    wider one rejects.
    int32_t w = 98;
    const int32_t a = W - 1 - r - s;
    for (int32_t k = 0; k <= H - 1; ++k) {
        int32_t x = a + (k * (y - a)) / H;
        if (x > W / 16 + 1) x -= W / 16 + 1;
        const int32_t gap = C.lr(x, k, W);
        if (gap > (W + 4) / 8) w = weighted(w, 96);
        if (gap > (W + 2) / 4) return;
    }
    // 5. The middle row: one stroke at the left, none at the right, one in the middle; one hole.
    if (!(X(v, 0, W / 4, H / 2, H / 2) == 1 && X(v, W - 1 - W / 4, W - 1, H / 2, H / 2) == 0
          && X(v, W / 4, W - 1 - W / 4, H / 2, H / 2) == 1 && v.holeCount == 1))
        return;
    addCandidate(v.glyph, CENT_SIGN, w);
}

// ---- €, ç and Ç ----

// €: a c with a long bar through its middle half.
void euroSign(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    if (!(W > 4 && H > 6 && v.holeCount <= 1)) return;
    // 1. Four strokes down the middle column, one across the top, bottom and middle rows.
    if (!(X(v, W / 2, W / 2, 0, H - 1) == 4 && X(v, 0) == 1 && X(v, H - 1) == 1 && X(v, H / 2) == 1)) return;
    // 2. Over the middle half the left margin is small and some stroke from it is W/2 long.
    int32_t longest = 0;
    bool openRight = false;
    for (int32_t y = H / 4; y < H - 1 - H / 4; ++y) {
        const int32_t left = lm(v, y);
        if (!(left <= W / 4)) return;
        longest = std::max(longest, C.dr(left, y, W));
        // 3. Some row of the middle half is open at the right.
        if (rm(v, y) > W / 2) openRight = true;
    }
    if (!(longest >= W / 2)) return;
    if (!openRight) return;
    if (v.holeCount == 0) addCandidate(v.glyph, EURO_SIGN, 98);
}

// ç and Ç: a c that reaches into the lower half of the descender zone (the cedilla).
void cedillaC(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    if (!(v.boxDeep() && W > 3 && H > 6 && v.holeCount <= 1)) return;
    if (!(X(v, (3 * H) / 16) <= 2 && X(v, 0, W - 1, 0, H - 1) > 1 && X(v, H / 16) <= 2)) return;
    // 1. The left side touches the edge somewhere in the middle half; the right side is open.
    bool touchesLeft = false;
    for (int32_t y = H / 4; y <= (3 * H) / 4 - 1 && !touchesLeft; ++y)
        touchesLeft = lm(v, y) == 0;
    if (!touchesLeft) return;
    int32_t widestRight = 0;
    for (int32_t y = H / 4; y <= (5 * H) / 8 - 1; ++y)
        widestRight = std::max(widestRight, rm(v, y));
    if (!(widestRight >= W / 2)) return;
    // 2. The middle column: a thin top stroke near the top, then a long light run.
    const int32_t a = tm(v, W / 2);
    const int32_t b = C.dd(W / 2, a, H);
    if (!(a + b <= H / 4 && C.ld(W / 2, a + b, H) >= H / 2)) return;
    // 3. Low down the right margin is between W/4 and 3W/4, closed from below at its middle.
    const int32_t r = rm(v, H - 1 - H / 8);
    if (!(W / 4 <= r && 4 * r <= 3 * W)) return;
    if (!(C.lu(W - 1 - r / 2, H - 1 - H / 8, H) <= H / 2)) return;
    // 4. No hole.
    if (v.holeCount != 0) return;
    addCandidate(v.glyph, v.boxTall() ? CAPITAL_C_CEDILLA : SMALL_C_CEDILLA, 98);
}

// ---- #, •, | ----

void numberSign(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 4 && (v.holeCount == 1 || v.holeCount == 2))) return;
    // 1. Two strokes across the rows at H/8, H - 1 - H/8 and H/2, one in the left half of H/2.
    if (!(X(v, H / 8) == 2 && X(v, H - 1 - H / 8) == 2 && X(v, H / 2) == 2
          && X(v, 0, W / 2, H / 2, H / 2) == 1))
        return;
    // 2. The upper strokes keep a margin from the left edge.
    const int32_t top = lm(v, H / 8);
    if (!(top > 0 && top >= W / 16)) return;
    int32_t w = top < W / 8 ? 95 : 99;
    // 3. Margins on both sides in the middle and at the bottom right; narrow ones lower the weight.
    for (const int32_t margin : {lm(v, H / 2), rm(v, H / 2)}) {
        if (!(margin > 0 && margin >= W / 16 && margin < W / 2)) return;
        if (margin < W / 8) w = weighted(w, 96);
    }
    const int32_t bottom = rm(v, H - 1);
    if (!(bottom > 0 && bottom >= W / 16)) return;
    if (bottom < W / 8) w = weighted(w, 96);
    // 4. A crossbar in the upper middle, nearly as wide as the glyph.
    int32_t longest = 0;
    for (int32_t y = H / 4; y < H / 2; ++y) {
        const int32_t left = lm(v, y);
        if (!(left <= (3 * W) / 4)) return;
        longest = std::max(longest, C.dr(left, y, W));
    }
    if (!(longest >= W - W / 8)) return;
    // 5. One hole, inside the inner rectangle.
    if (v.holeCount != 1) w = weighted(w, 95);
    if (v.holes(L + W / 8, R - W / 8, T + H / 8, B - H / 8) != 1) return;
    addCandidate(v.glyph, '#', !v.boxDeep() ? w : weighted(w, 97));
}

// •: a solid blob less than twice as high as wide.
void bullet(const LetterView &v)
{
    if (!(v.W > 4 && v.H > 4 && v.H < 2 * v.W)) return;
    if (!v.P.light(v.L, v.R, v.T, v.B)) addCandidate(v.glyph, BULLET, !v.boxDeep() || v.boxTall() ? 96 : 76);
}

// |: a solid tall bar more than four times as high as wide.
void verticalBar(const LetterView &v)
{
    if (!(v.boxTall() && v.H > 4 && 4 * v.W < v.H)) return;
    if (!v.P.light(v.L, v.R, v.T, v.B)) addCandidate(v.glyph, '|', 90);
}

// ---- % and Ω ----

// '%': three strokes across the upper and the lower ring, a diagonal meeting the rings and the
// stroke, a hole in each ring. True when returned at once.
bool percentSign(const LetterView &v)
{
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W != 5 && W > 4 && H != 7 && H > 6 && v.holeCount <= 2)) return false;
    // 1. Three strokes across the upper ring, and across the lower ring on a row that runs a
    //    quarter of the width past the right edge.
    const int32_t xr = R + W / 4;
    if (!(XP(v, T + H / 4) == 3 || XP(v, T + H / 8) == 3)) return false;
    if (!(XP(v, L, xr, B - H / 4, B - H / 4) == 3 || XP(v, L, xr, B - H / 8, B - H / 8) == 3)) return false;
    // 2. A diagonal meets more than three strokes (not asked of small glyphs).
    if (!(XP(v, L, R, T, B) > 3 || XP(v, L + W / 8, R, T, B) > 3 || XP(v, L, xr, T, B) > 3 || W <= 7
          || H <= 15))
        return false;
    // 3. Five strokes on the main diagonal: certain.
    int32_t w = XP(v, L, R, T, B) == 5 ? 100 : 99;
    // 4. In larger glyphs one hole in each ring and two together.
    if (W > 7 && H > 12) {
        if (!(v.holes(L, R, T, B - H / 4) == 1 && v.holes(L + W / 4, xr, T + H / 4, B) == 1
              && v.holes(L, xr, T, B) == 2))
            return false;
    } else {
        w = weighted(w, 98);
    }
    // 5. The upper ring narrowing from the left and the lower from the right, and not deep.
    if (lp(v, T + H / 16 + 1) >= lp(v, T)) w = weighted(w, 96);
    if (rp(v, B - H / 16 - 1) >= rp(v, B)) w = weighted(w, 96);
    if (v.boxDeep()) w = weighted(w, 98);
    // 6.
    addCandidate(v.glyph, '%', w);
    return w == 100;
}

// The feet of Ω on row yk: margin, left foot, gap, right foot at their fractions of the width.
bool omegaFeet(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W;
    const int32_t yk = v.H - 1 - v.H / 16;
    const int32_t a = C.lr(0, yk, W - 1);
    if (!(a <= W / 8)) return false;
    const int32_t leftFoot = a + C.dr(a, yk, W - 1);
    if (!((3 * W) / 8 <= leftFoot && leftFoot <= W / 2)) return false;
    const int32_t gap = leftFoot + C.lr(leftFoot, yk, W - 1);
    if (!(W / 2 <= gap && gap <= (5 * W) / 8)) return false;
    return gap + C.dr(gap, yk, W - 1) >= (7 * W) / 8;
}

// Ω: an arch closed at the top, open below the middle, two sides and two feet. True when
// added (and returned at once).
bool omega(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 7 && H != 7 && H > 6)) return false;
    // 1. Ink on the middle row at both sides and in the middle column above it.
    const int32_t ym = T + H / 2;
    if (!(P.darkRow(L, L + W / 2, ym) && P.darkRow(R - W / 2, R, ym) && P.darkColumn(L + W / 2, T, ym)))
        return false;
    // 2. The middle column is empty in the middle third, one stroke above.
    const int32_t y3 = T + H / 3;
    const int32_t yb = B - H / 3;
    if (!(!P.darkColumn(L + W / 2, y3, yb) && XP(v, L + W / 2, L + W / 2, T, yb) == 1)) return false;
    // 3. One stroke across the middle third of the top row, 4. two across the bottom row.
    const int32_t xa = L + W / 3;
    const int32_t xb = R - W / 3;
    if (!(XP(v, xa, xb, T, T) == 1 || XP(v, xa, xb, T + 1, T + 1) == 1)) return false;
    if (!(XP(v, xa, xb, B, B) == 2 || XP(v, xa, xb, B - 1, B - 1) == 2)) return false;
    // 5., 6. One stroke down each side over the middle third.
    if (!(XP(v, L, L, y3, yb) == 1 || XP(v, L + 1, L + 1, y3, yb) == 1)) return false;
    if (!(XP(v, R, R, y3, yb) == 1 || XP(v, R - 1, R - 1, y3, yb) == 1)) return false;
    // 7. No hole; the top is rounded; open in the middle below, wide inside above.
    if (v.holeCount != 0) return false;
    if (!(C.lr(0, 2, W - 1) < C.lr(0, 0, W - 1))) return false;
    const int32_t yLow = H - H / 4;
    if (!(C.lr(W / 2, yLow, W - 1) <= W / 4 && C.ll(W / 2, yLow, W - 1) <= W / 4)) return false;
    const int32_t yHigh = (3 * H) / 8;
    if (!(C.lr(W / 2, yHigh, W - 1) >= W / 4 && C.ll(W / 2, yHigh, W - 1) >= W / 4)) return false;
    // 8. The feet.
    if (!omegaFeet(v)) return false;
    // 9. Open from below somewhere in the middle half.
    bool open = false;
    for (int32_t x = W / 4; x < (3 * W) / 4 && !open; ++x)
        open = bm(v, x) > (3 * H) / 4;
    if (!open) return false;
    addCandidate(v.glyph, CAPITAL_OMEGA, v.boxTall() ? 99 : 59);
    return true;
}

} // namespace

uint16_t recognizeLigatures(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    ffLigature(v);
    smallAe(v);
    capitalAe(v);
    slashedO(v);
    centSign(v);
    euroSign(v);
    cedillaC(v);
    numberSign(v);
    bullet(v);
    verticalBar(v);
    if (percentSign(v)) return '%';
    if (omega(v)) return CAPITAL_OMEGA;
    return UNKNOWN_CODE;
}
