// Recogniser of the sharp s and the signs + $ & ? ! * @ §. The tests run in a fixed order and
// some of them depend on what the earlier ones added: a sharp s hides '+' and '$', and a sharp
// s or an open '&' hides the closed '&', '?', '*', '@' and '§'. The signs are measured by the
// crossings of rows and columns, the margins of the cut-out (lm, rm, tm, bm) and the holes of
// page rectangles.
//
// Map: sharpS (with sharpSRowBudget), plusSign, dollarSign, ampersandOpen, ampersandClosed,
//      questionMark, exclamationMark, asterisk (asteriskStar, asteriskCross), atSign,
//      sectionSign; recognizeSymbols: the entry point of the recogniser chain.
#include "recognition/symbols.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint16_t SHARP_S = 0x00DF;
constexpr uint16_t SECTION_SIGN = 0x00A7;
constexpr uint16_t AT_SIGN = 0x0040;

// The margins of the cut-out: light runs from the left, right edge of row y (limit W) and from
// the top, bottom edge of column x (limit H).
int32_t lm(const LetterView &v, int32_t y) { return v.C.lr(0, y, v.W); }

int32_t rm(const LetterView &v, int32_t y) { return v.C.ll(v.W - 1, y, v.W); }

int32_t tm(const LetterView &v, int32_t x) { return v.C.ld(x, 0, v.H); }

int32_t bm(const LetterView &v, int32_t x) { return v.C.lu(x, v.H - 1, v.H); }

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

// Light run leftwards from the right edge of the glyph's page row y.
int32_t rp(const LetterView &v, int32_t y) { return v.P.ll(v.R, y, v.W); }

// ---- sharp s ----

// The rows of the upper three quarters look like the two strokes of the stem and the bowl,
// with ink in both halves; a few rows may differ (H/16 + 1 of them, counting each fault).
bool sharpSRowBudget(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    int32_t budget = H / 16 + 1;
    for (int32_t y = T + H / 8; y < B - H / 4; ++y) {
        const int32_t crossings = XP(v, y);
        if ((y >= B - (6 * H) / 16 && crossings < 2) || (y < B - (6 * H) / 16 && crossings != 2)) budget -= 1;
        if (!P.darkRow(L, L + W / 2, y)) budget -= 1;
        if (y < B - (5 * H) / 16 && !P.darkRow(R - W / 2, R, y)) budget -= 1;
        if (!(budget > 0)) return false;
    }
    return true;
}

bool sharpS(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(v.boxTall() && W > 3 && H > 6 && v.holeCount <= 2)) return false;
    if (!(XP(v, T + H / 4) == 2 || XP(v, T + H / 4 + 1) == 2)) return false;
    // 1. Two strokes and ink on both sides down to the lower quarter.
    if (!sharpSRowBudget(v)) return false;
    // 2. Between the upper and the lower third the right side steps in (a margin of W/8, or a
    //    margin and the stroke after it reaching W/2).
    if (!(T + H / 3 < B - H / 3)) return false;
    bool stepsIn = false;
    for (int32_t y = T + H / 3; y < B - H / 3 && !stepsIn; ++y) {
        const int32_t r = rp(v, y);
        stepsIn = r >= W / 8 || r + P.dl(R - r, y, W) >= W / 2;
    }
    if (!stepsIn) return false;
    // 3. Ink at the right edge between the upper fifth and third (the top of the bowl).
    bool upperRight = false;
    for (int32_t y = T + H / 5; y < T + H / 3 && !upperRight; ++y)
        upperRight = P.darkRow(R - W / 6, R, y);
    if (!upperRight) return false;
    // 4. Ink at the right edge in the lower half (the lower bowl); low down, a deep right
    //    margin must not have ink under it in column R - W/8.
    bool lowerRight = false;
    for (int32_t y = T + H / 2; y < B && !lowerRight; ++y)
        lowerRight = P.darkRow(R - W / 6, R, y);
    if (!lowerRight) return false;
    if (B - H / 3 < B - H / 8)
        for (int32_t y = B - H / 3; y < B - H / 8; ++y)
            if (rp(v, y) > W / 4 && P.darkColumn(R - W / 8, y, B)) return false;
    // 5. Deep, or the bottom row open at the right, or the right side closed a quarter up.
    if (!((v.base != 0 && v.boxDeep()) || rp(v, B) != 0 || rp(v, B - H / 4) <= W / 8)) return false;
    // 6. Some middle column meets three strokes from top to bottom.
    if (!v.columnWithCrossings(L + W / 4, R - W / 4 - 1, 3)) return false;
    // 7. Left of the middle the bottom margin is deeper than in the middle (the stem's foot
    //    and the bowl are apart).
    bool footGap = false;
    for (int32_t x = W / 5; x < W / 2 && !footGap; ++x)
        footGap = bm(v, x) > bm(v, W / 2) + H / 64;
    if (!footGap) return false;
    // 8. From the stem to R - W/3 every column has ink in the top quarter (the arch); deep or
    //    without a hole.
    for (int32_t x = L + lm(v, H / 4); x < R - W / 3; ++x)
        if (!P.darkColumn(x, T, T + H / 4)) return false;
    if (!(v.boxDeep() || v.holeCount == 0)) return false;
    // 9.
    addCandidate(v.glyph, SHARP_S, 98);
    return true;
}

// ---- + and $ ----

// '+': empty corners and a full-width bar in the middle third. True when returned at once.
bool plusSign(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 4 && v.holeCount <= 1)) return false;
    const int32_t a = (W + 1) / 3 - 1;
    const int32_t b = (H + 1) / 3 - 1;
    // 1. The four corners are empty.
    if (P.dark(L, L + a, T, T + b) || P.dark(L, L + a, B - b, B)) return false;
    if (P.dark(R - (W + 1) / 4, R, T, T + b) || P.dark(R - a, R, B - b, B)) return false;
    // 2. A bar across the middle.
    for (int32_t y = T + b; y <= B - b; ++y)
        if (!P.lightRow(L + W / 9, R - W / 9, y)) return v.accept('+', 100);
    return false;
}

// '$': two holes, empty outer corners, the S's ink at the left above and at the right below
// the middle, and a stroke that runs through every row. True when returned at once.
bool dollarSign(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 3 && H >= 6 && v.holeCount == 2)) return false;
    // 1. Empty corners; ink at the left of the upper middle and at the right of the lower middle.
    if (P.dark(L, L + W / 5, T, T + H / 18) || P.dark(L, L + W / 9, B - H / 23, B)) return false;
    if (P.dark(R - W / 9, R, T, T + H / 18) || P.dark(R - W / 5, R, B - H / 23, B)) return false;
    if (!P.dark(L, L + W / 3, T + H / 3, T + H / 2) || !P.dark(R - W / 3, R, B - H / 2, B - H / 3))
        return false;
    // 2. Where the stroke starts on the top row and on the bottom row.
    const int32_t xt = L + P.lr(L, T, W);
    if (!(L + W / 3 <= xt && xt <= R - W / 5)) return false;
    const int32_t xb = L + P.lr(L, B, W);
    if (!(L + W / 5 <= xb && xb <= xt)) return false;
    // 3. Every row has ink between the two.
    for (int32_t y = T; y <= B; ++y)
        if (!P.darkRow(xb, xt + 2, y)) return false;
    return v.accept('$', 100);
}

// ---- & ----

// The open '&' (its upper right empty, two holes, the tail reaching the right edge). True when
// added.
bool ampersandOpen(const LetterView &v)
{
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 6 && v.holeCount <= 3)) return false;
    // 1. The upper right is empty; the top and the left are closed.
    if (v.P.dark(R - W / 9, R, T, T + H / 4)) return false;
    if (!(tm(v, W / 2) <= H / 2 && lm(v, H / 8) <= W / 2)) return false;
    // 2. The lower loop sticks out at least as far left as the upper one.
    const int32_t c = std::min(lm(v, H / 8), lm(v, H / 4));
    int32_t s = lm(v, H - H / 4);
    if (s > W / 2) return false;
    s = std::min(s, lm(v, H - H / 4 - 1));
    if (c < s) return false;
    // 3. The waist between the loops is narrower on the left.
    int32_t waist = 0;
    for (int32_t y = H / 4; y <= H / 2 + 1; ++y)
        waist = std::max(waist, lm(v, y));
    if (2 * waist - s - c < 1) return false;
    // 4. Two holes, both in the left three quarters; the right edge has ink below the top quarter.
    if (!(v.holeCount == 2 && v.holes(L, R - W / 4, T, B) == 2 && X(v, W - 1, W - 1, H / 4, H - 1) > 0))
        return false;
    // 5. The first column from the right met by two strokes below the top quarter lies in the
    //    right quarter.
    int32_t k = W - 1;
    while (k >= W / 2 && X(v, k, k, H / 4, H - 1) <= 1)
        k -= 1;
    if (!(k > (3 * W) / 4)) return false;
    // 6. Fewer than four strokes across the lower loop (in small glyphs any number, less sure).
    const int32_t crossings = X(v, H - H / 4 - 1);
    if (!(crossings < 4 || H <= 15)) return false;
    int32_t w = crossings < 4 ? 99 : 95;
    if (!v.boxTall()) w = weighted(w, 98);
    addCandidate(v.glyph, '&', w);
    return true;
}

// The closed '&': a fixed pattern of row and column crossings and one hole in each of two page
// rectangles. True when returned at once.
bool ampersandClosed(const LetterView &v)
{
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 7 && H > 7 && v.holeCount <= 2)) return false;
    if (!(X(v, H / 4) == 3 && X(v, H / 2) == 4 && X(v, W / 2, W - 1, H / 2, H / 2) == 2
          && X(v, (3 * H) / 4) == 2 && X(v, H - 1) == 1))
        return false;
    if (!(X(v, 0, 0, 0, H - 1) == 1 && X(v, W / 3, W / 3, 0, H - 1) == 4
          && X(v, (13 * W) / 16, (13 * W) / 16, 0, H / 8) == 0))
        return false;
    for (const int32_t x : {(4 * W) / 8, (3 * W) / 8, (5 * W) / 8})
        if (X(v, x, x, H - H / 4, H - 1) != 1) return false;
    if (!(v.holes(L, (L + R) / 2, T, B) == 1 && v.holes(L + W / 8, R - W / 4, T, B - H / 4) == 1))
        return false;
    return v.accept('&', 100);
}

// ---- ? and ! ----

// The lowest page row from desc up to B + 1 with ink in the glyph's columns; B when none.
int32_t lowestInkRowBelow(const LetterView &v)
{
    for (int32_t y = v.desc; y >= v.B + 1; --y)
        if (v.P.darkRow(v.L, v.R, y)) return y;
    return v.B;
}

// '?': a hook over a gap and a dot (the dot inside the box, or below it down to desc). True
// when returned at once.
bool questionMark(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 3 && H > 5 && v.holeCount <= 1)) return false;
    // 1. The first empty row lies in the lower half (or there is none).
    int32_t j = T;
    while (j < B && P.darkRow(L, R, j))
        j += 1;
    if (!(2 * j >= T + B)) return false;
    // 2. Without a gap the dot lies below the box, above desc.
    int32_t k = B;
    if (j == B && v.desc != 0) {
        if (!P.dark(L + 1, R - 1, B + 1, v.desc)) return false;
        k = lowestInkRowBelow(v);
    }
    // 3. The diagonal to mid-height on the right meets two strokes; no hole.
    if (!(XP(v, L, R, T, T + H / 2) > 1 && v.holeCount == 0)) return false;
    // 4. From mid-height down through the stem, then through the gap to the dot.
    int32_t c = T + H / 2;
    if (k >= c) {
        while (c <= k && P.darkRow(L, R, c))
            c += 1;
        if (c == k && !P.darkRow(L, R, c)) return false;
    }
    while (c <= k && !P.darkRow(L, R, c))
        c += 1;
    // 5. The dot, with nothing at the right edge beside and below it.
    if (!(P.darkRow(L, R, c) && !P.dark(L + (7 * W) / 8, R, c, k))) return false;
    addCandidate(v.glyph, '?', 98);
    return true;
}

// '!': a narrow stroke, one run across every row, with a gap in the lower half before the dot.
void exclamationMark(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(H > 4 && 2 * W < H && v.holeCount <= 1)) return;
    // 1. One stroke across the top row and across the middle row.
    if (!(XP(v, T) == 1 && XP(v, T + H / 2) == 1)) return;
    // 2. The first empty row lies in the lower half (or there is none).
    int32_t c = T;
    while (c < B && P.darkRow(L, R, c))
        c += 1;
    if (!(2 * c >= T + B)) return;
    // 3. Less certain without a gap when the bottom lies above base - H/8.
    int32_t w = 99;
    if (c == B && v.base - H / 8 < c) w = 96;
    // 4. Without a gap, the dot may lie below the box, above desc.
    const int32_t x0 = W > 2 ? L + 1 : L;
    const int32_t x1 = W > 2 ? R - 1 : R;
    if (c == B && v.desc != 0 && P.dark(x0, x1, B + 1, v.desc)) {
        c = v.desc;
        while (!P.darkRow(L, R, c))
            c -= 1;
    } else {
        c = B;
    }
    // 5. Never two strokes on a row down to the dot; the first empty row is the gap.
    int32_t gap = -1;
    for (int32_t y = T; y <= c; ++y) {
        const int32_t crossings = XP(v, y);
        if (crossings > 1) return;
        if (crossings == 0 && gap < 0) gap = y;
    }
    // 6. The gap lies in the lower half; the top does not narrow much from the right.
    if (gap < 0 || gap < T + H / 2) return;
    if (rm(v, H / 8) - rm(v, 0) <= W / 4 + 1) addCandidate(v.glyph, '!', v.boxTall() ? w : weighted(w, 96));
}

// ---- * ----

// The star: one stroke down the middle and across at the height of the arms' centre, two arms
// to the bottom, and background beside the bottom stem and the upper arms.
void asteriskStar(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    if (!((X(v, 0, W - 1, 0, H - 1) == 1 || X(v, 0, W - 1, 1, H - 2) == 1)
          && (X(v, H - 1) == 2 || X(v, H - 2) == 2)))
        return;
    const int32_t s = (6 * (H - 1) + 14) / 16;
    if (!(C.strokeShare(W / 2, s, W / 2, 0) > 94 && C.strokeShare(0, s, W - 1, s) > 94)) return;
    const int32_t rightArm = std::max(C.strokeShare(W / 2, s, (5 * (W - 1) + 9) / 8, H - 1),
                                      C.strokeShare(W / 2, s, (6 * (W - 1) + 10) / 8, H - 1));
    if (!(rightArm > 94 && C.strokeShare(W / 2, s, (2 * W + 4) / 8, H - 1) > 94)) return;
    if (!(C.backgroundShare(W / 2, H - H / 8, W / 2, H - 1) > 94 && C.backgroundShare(W / 4, H / 4, 0, 0) > 94
          && C.backgroundShare(W - 1 - W / 4, H / 4, W - 1, 0) > 94))
        return;
    addCandidate(v.glyph, '*', 96);
}

// The cross of six arms: three strokes near the top and the bottom, two along each side, one
// in the middle row with empty ends, and the two diagonals and the middle column on ink.
void asteriskCross(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H;
    if (!(X(v, H / 8) == 3 || X(v, H / 8 + 1) == 3)) return;
    const int32_t s = H - H / 8 - 2;
    if (!(X(v, s) == 3 && X(v, 0, 0, 0, H - 1) == 2 && X(v, W - 1, W - 1, 0, H - 1) == 2 && X(v, H / 2) == 1))
        return;
    if (!(X(v, 0, W / 8, H / 2, H / 2) == 0 && X(v, W - 1 - W / 8, W - 1, H / 2, H / 2) == 0)) return;
    if (W == 5
        || (C.strokeShare(0, s, W - 1, H / 8) > 94 && C.strokeShare(0, H / 8, W - 1, s) > 94
            && C.strokeShare(W / 2, 0, W / 2, H - 1) > 94))
        addCandidate(v.glyph, '*', 98);
}

void asterisk(const LetterView &v)
{
    if (!(v.W > 4 && v.H > 4 && v.holeCount <= 1)) return;
    asteriskStar(v);
    asteriskCross(v);
}

// ---- @ and § ----

// '@': closed all round, three or four strokes across the middle row and down column 6W/16.
void atSign(const LetterView &v)
{
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && W != 5 && H > 7 && v.holeCount <= 3)) return;
    // 1. Closed at the middle of each side.
    if (!(lm(v, H / 2) <= W / 4 && rm(v, H / 2) <= W / 4 && bm(v, W / 2) <= W / 8 && tm(v, W / 2) <= W / 8))
        return;
    // 2. Three or four strokes across the middle row.
    int32_t c = X(v, H / 2);
    if (c != 3 && c != 4) return;
    const int32_t w = c == 4 ? 99 : 97;
    // 3. Column s (or the next) meets three or four strokes.
    const int32_t s = (6 * W) / 16;
    c = X(v, s, s, 0, H - 1);
    if (!(c > 1)) return;
    if (c != 4) {
        c = X(v, s + 1, s + 1, 0, H - 1);
        if (c != 3 && c != 4) return;
    }
    // 4. Two strokes on each side of column s on the middle row, and above and below it.
    if (!(X(v, 0, s, H / 2, H / 2) == 2 && X(v, s, W - 1, H / 2, H / 2) == 2 && X(v, s, s, 0, H / 2) == 2
          && X(v, s, s, H / 2, H - 1) == 2))
        return;
    // 5. Small, or one hole, found again in the inner rectangle.
    if (W <= 7 || (v.holeCount == 1 && v.holes(L + W / 8, R - (3 * W) / 16, T + H / 8, B - H / 8) == 1))
        addCandidate(v.glyph, AT_SIGN, c == 4 ? w : weighted(w, 97));
}

// '§': the upper s open at the right and the lower one open at the left, four strokes down
// the middle column and one hole between them.
void sectionSign(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(v.boxTall() && W > 4 && H > 15 && v.holeCount <= 3)) return;
    if (C.darkRow(0, W / 2, (3 * H) / 4) || !C.darkRow((3 * W) / 4, W - 1, (3 * H) / 4)) return;
    if (!C.darkRow(0, W / 4, H / 4) || C.darkRow(W / 2, W - 1, H / 4)) return;
    if (!C.darkColumn(W / 2, 0, H / 4) || !C.darkColumn(W / 2, H - H / 4 - 1, H - 1)) return;
    if (X(v, W / 2, W / 2, 0, H - 1) != 4) return;
    if (!(XP(v, L, R, T + H / 2, T + H / 2) == 2 && v.holes(L, R, T + H / 4, B - H / 4) == 1)) return;
    addCandidate(v.glyph, SECTION_SIGN, 96);
}

} // namespace

uint16_t recognizeSymbols(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    const bool sharp = sharpS(v);
    if (!sharp) {
        if (plusSign(v)) return '+';
        if (dollarSign(v)) return '$';
    }
    const bool ampersand = ampersandOpen(v);
    const bool hidden = sharp || ampersand;
    if (!hidden) {
        if (ampersandClosed(v)) return '&';
        if (questionMark(v)) return '?';
    }
    exclamationMark(v);
    if (!hidden) {
        asterisk(v);
        atSign(v);
        sectionSign(v);
    }
    if (ampersand) return '&';
    if (sharp) return SHARP_S;
    return UNKNOWN_CODE;
}
