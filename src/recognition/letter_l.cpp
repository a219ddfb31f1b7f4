// The l recogniser: a long list of rejection tests on a narrow, tall glyph, each ruling out a
// letter or sign that also looks like a vertical stroke (I with serifs, 1 and 7 with a flag, t
// and f with a bar, j and J with a hook, a leaning slash, a broken or forked stroke). The tests
// are tuned on printed text; every constant and every division is part of the behaviour.
//
// Symbols (cut-out, box-local): W, H size; lm(y), rm(y) light runs from the left and right edge
// on row y (limit W); sw(y) the stroke width, the dark run rightwards from lm(y); X(y) dark runs
// crossing row y; tm(x) the light run down from the top of column x (limit H); D = W/8; L8 and
// R8 the column strips 0..D and W - 1 - D..W - 1. Page tests use the page image.
//
// Map: recognizeLetterL -> rejectsByShape (stroke width, top, fork, edge strips, margins),
//      rejectsByContext (page around the glyph, flags, notches, slant, the latch), lWeight
//      (the weight and the latch), with the helpers below.
#include "recognition/letter_l.h"

#include "recognition/letter_l_state.h"
#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Everything the l tests read of the glyph.
struct StrokeView {
    Glyph *glyph;
    int32_t L, R, T, B, W, H, D;
    int32_t asc, xh, base, desc;
    ImageProbe P; // page image, page coordinates
    ImageProbe C; // cut-out, box-local

    int32_t lm(int32_t y) const { return C.lr(0, y, W); }

    int32_t rm(int32_t y) const { return C.ll(W - 1, y, W); }

    int32_t sw(int32_t y) const { return C.dr(lm(y), y, W); }

    int32_t X(int32_t y) const { return C.crossRow(0, W - 1, y); }

    int32_t tm(int32_t x) const { return C.ld(x, 0, H); }

    // Dark pixel in the cut-out strip of columns x0..x1, rows y0..y1.
    bool darkIn(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const { return C.dark(x0, x1, y0, y1); }

    bool darkRight8(int32_t y0, int32_t y1) const { return darkIn(W - 1 - D, W - 1, y0, y1); }

    bool darkLeft8(int32_t y0, int32_t y1) const { return darkIn(0, D, y0, y1); }

    // "high": the glyph's top reaches the upper half of the ascender zone.
    bool high() const { return asc + xh >= 2 * T; }
};

// The widest and the narrowest stroke over the middle half of the rows.
struct StrokeWidths {
    int32_t r; // widest
    int32_t t; // narrowest (starts at W)
};

StrokeWidths middleStrokeWidths(const StrokeView &v)
{
    StrokeWidths s{0, v.W};
    for (int32_t y = v.H / 4; y < v.H - v.H / 4; ++y) {
        const int32_t width = v.sw(y);
        s.r = std::max(s.r, width);
        s.t = std::min(s.t, width);
    }
    return s;
}

// Over the top quarter: the widest stroke b, and the widest left margin v of the rows after the
// row where b was last widened (v restarts at 0 whenever a wider stroke is found).
struct TopStroke {
    int32_t b;
    int32_t v;
};

TopStroke topStroke(const StrokeView &v)
{
    TopStroke top{0, 0};
    for (int32_t y = 0; y <= v.H / 4 - 1; ++y) {
        const int32_t width = v.sw(y);
        if (width > top.b) {
            top.b = width;
            top.v = 0;
        } else {
            top.v = std::max(top.v, v.lm(y));
        }
    }
    return top;
}

// Over the rows 1 .. H/4 - 1: false when the right margin widens by more than 1 from one row to
// the next (row 1 compares with W). Sets forked when some row is crossed twice and so is the
// row H/32 + 1 below it.
bool rightMarginSteady(const StrokeView &v, bool &forked)
{
    forked = false;
    int32_t previous = v.W;
    for (int32_t k = 1; k <= v.H / 4 - 1; ++k) {
        const int32_t margin = v.rm(k);
        if (margin > previous + 1) return false;
        previous = margin;
        if (v.X(k) == 2 && v.X(v.H / 32 + k + 1) == 2) forked = true;
    }
    return true;
}

// A fork in the bottom quarter: a row crossed twice whose row H/32 + 1 above is crossed twice.
bool forkedBelow(const StrokeView &v)
{
    for (int32_t k = (3 * v.H) / 4; k <= v.H - 1; ++k)
        if (v.X(k) == 2 && v.X(k - v.H / 32 - 1) == 2) return true;
    return false;
}

// Upwards from H - 5H/16 - 1 to H/5: true when some row's right margin (limit W - 1) exceeds
// the smallest margin of the rows scanned before it by W/16 + 2 or more.
bool rightMarginJumps(const StrokeView &v)
{
    bool first = true;
    int32_t smallest = 0;
    for (int32_t y = v.H - (5 * v.H) / 16 - 1; y >= v.H / 5; --y) {
        const int32_t margin = v.C.ll(v.W - 1, y, v.W - 1);
        if (!first && margin >= smallest + v.W / 16 + 2) return true;
        smallest = first ? margin : std::min(smallest, margin);
        first = false;
    }
    return false;
}

// Upwards from H - H/5 - 1 to H/5: true when some row's left margin (limit W - 1) is smaller
// than the largest margin of the rows scanned before it by more than W/16 + 2.
bool leftMarginJumps(const StrokeView &v)
{
    bool first = true;
    int32_t largest = 0;
    for (int32_t y = v.H - v.H / 5 - 1; y >= v.H / 5; --y) {
        const int32_t margin = v.C.lr(0, y, v.W - 1);
        if (!first && largest - margin > v.W / 16 + 2) return true;
        largest = first ? margin : std::max(largest, margin);
        first = false;
    }
    return false;
}

// The first row from 5H/8 down crossed twice: true when the second stroke there stands free,
// i.e. row 5H/8 has no ink from the left edge to q (the middle of the gap after the first
// stroke) and column q has none from row 5H/8 down to that row. Only that first row counts.
bool secondStrokeBelowFree(const StrokeView &v)
{
    for (int32_t y = (5 * v.H) / 8; y <= v.H - 1; ++y) {
        if (v.X(y) != 2) continue;
        const int32_t a = v.lm(y);
        const int32_t s = v.C.dr(a, y, v.W);
        const int32_t q = a + s + v.C.lr(a + s, y, v.W) / 2;
        return v.C.crossRow(0, q, (5 * v.H) / 8) == 0 && !v.darkIn(q, q, (5 * v.H) / 8, y);
    }
    return false;
}

// The first column below W/2 with ink in the top quarter; W/2 when none.
int32_t firstInkedColumnAtTop(const StrokeView &v)
{
    for (int32_t x = 0; x < v.W / 2; ++x)
        if (v.darkIn(x, x, 0, v.H / 4)) return x;
    return v.W / 2;
}

// The page box's column x, row top and row bottom are all ink.
bool pageEdgesSolid(const StrokeView &v, int32_t column)
{
    return !v.P.lightColumn(column, v.T, v.B) && !v.P.lightRow(v.L, v.R, v.T) && !v.P.lightRow(v.L, v.R, v.B);
}

// A notch on the left below the top (x0 = tm(0) between H/8 and H/2 in a glyph taller than
// 11): true when the rows at the notch show it is a bar or a flag rather than a serif.
bool notchRejects(const StrokeView &v, int32_t x0)
{
    const int32_t H = v.H, W = v.W, D = v.D;
    const int32_t rA = v.rm(x0), rB = v.rm(x0 + 1), lA = v.lm(x0), lB = v.lm(x0 + 1);
    // The notch rows are narrower on both sides than row 3H/16 and row H/2.
    const bool rightIn3 = rA < v.rm((3 * H) / 16) - D || rB < v.rm((3 * H) / 16) - D;
    const bool rightInMid = rA < v.rm(H / 2) - D || rB < v.rm(H / 2) - D;
    const bool leftIn3 = lA < v.lm((3 * H) / 16) - D || lB < v.lm((3 * H) / 16) - D;
    const bool leftInMid = lA < v.lm(H / 2) - D || lB < v.lm(H / 2) - D;
    if (rightIn3 && rightInMid && leftIn3 && leftInMid) return true;
    // A narrow glyph open on the left above the notch.
    if (v.lm(x0 - 1) > 1 && W < 6) return true;
    // A bar through the whole width at the notch, with a margin on both sides at mid-height.
    if (v.lm(H / 2) > D && v.C.dr(0, x0, W) >= W - 1 && v.rm(H / 2) > D) return v.rm(x0 - 1) > D;
    return false;
}

// The shape tests on the cut-out. True when one rejects; w takes the weight changes on the way.
bool rejectsByShape(const StrokeView &v, int32_t &w, StrokeWidths &widths, int32_t &topWidth)
{
    const int32_t W = v.W, H = v.H, D = v.D;
    // 2. One stroke across the rows at a half and at a quarter of the height.
    if (!(v.X(H / 2) == 1 && v.X(H / 4) == 1)) return true;
    // 3. The stroke over the middle half is never twice as wide as its narrowest.
    widths = middleStrokeWidths(v);
    const int32_t r = widths.r, t = widths.t;
    if (!(2 * t >= r)) return true;
    // 4. Less certain for a glyph as high as the x-height zone, or one starting below the
    //    x-height.
    w = 100;
    if (v.base != 0 && v.base - v.xh >= H) w = 94;
    if (v.xh - v.asc > 1 && v.T >= v.xh) w = weighted(w, 94);
    // 5. A wide top, or a top stepping to the right: the foot must be narrow on both sides.
    const TopStroke top = topStroke(v);
    if (4 * t < top.b || 2 * W < 3 * top.v)
        if (!(v.rm(H - 1) <= (3 * W) / 8 && v.lm(H - 1) <= (3 * W) / 8)) return true;
    // 6. Not both a top and a foot wider than the stem (a serif I).
    const int32_t B = std::max(v.sw(0), v.sw(1));
    const int32_t F = std::max(v.sw(H - 1), v.sw(H - 2));
    topWidth = B;
    if (D + r + 1 < B && D + r + 1 < F) return true;
    // 7. The right margin does not open up over the top quarter; a fork there ...
    bool forked = false;
    if (H / 4 >= 2 && !rightMarginSteady(v, forked)) return true;
    // 8. ... needs a fork at the bottom too.
    if (forked && !forkedBelow(v)) return true;
    // 9. Ink in the right strip in the upper half must already be there in the top sixth.
    if (W > 3 && !v.darkRight8(0, H / 6) && v.darkRight8(0, H / 2)) return true;
    // 10. Nothing at both sides of rows H/4..H/3 and ink at the top right: no ink at the top left.
    if (!v.darkRight8(H / 4, H / 3) && !v.darkLeft8(H / 4, H / 3) && v.darkRight8(0, H / 8)
        && v.darkLeft8(0, H / 8))
        return true;
    // 11. A lower half leaning left and ink at the top right: no ink at the top left.
    if (!v.darkRight8(H / 2, H - 1) && v.darkLeft8(H / 2, H - 1) && v.darkRight8(0, H / 3)
        && v.darkLeft8(0, H / 3))
        return true;
    // 12. No two neighbouring rows of the upper three quarters both crossed other than once.
    for (int32_t k = 1; k < (3 * H) / 4; ++k)
        if (v.X(k) != 1 && v.X(k - 1) != 1) return true;
    // 13. The lower half is inked in its middle half on every row.
    if (W > 3)
        for (int32_t y = H / 2; y < H - 1; ++y)
            if (!v.darkIn(W / 4, W - 1 - W / 4, y, y)) return true;
    // 14, 15. Going up the middle, neither edge steps left of where it has been: the right margin
    //         does not grow past its smallest so far, the left margin not shrink below its largest.
    if (rightMarginJumps(v)) return true;
    return leftMarginJumps(v);
}

// The tests that also read the page around the glyph. True when one rejects.
bool rejectsByContext(const StrokeView &v, int32_t &w, const StrokeWidths &widths, int32_t topWidth,
                      int32_t &x0)
{
    const int32_t W = v.W, H = v.H, D = v.D;
    const ImageProbe &P = v.P;
    // 16. No ink on the page right below the glyph (a broken stroke).
    if (P.dark(v.L, v.R, v.B + 1, v.B + H / 3)) return true;
    // 17. A wide right margin near the top: no ink halfway into it in the upper half.
    if (v.rm(H / 16) > 3 && v.rm(H / 2) > 3
        && v.darkIn(W - 1 - v.rm(H / 16) / 2, W - 1 - v.rm(H / 16) / 2, 0, H / 2))
        return true;
    // 18. A second stroke standing free in the lower part.
    if (secondStrokeBelowFree(v)) return true;
    // 19. A foot turning right at the bottom (j, J mirrored).
    if (W > 8 && v.lm((3 * H) / 4) >= W / 4 && v.lm((7 * H) / 8) <= D && v.rm((3 * H) / 4) <= D
        && v.rm((7 * H) / 8) <= D)
        return true;
    // 20. A top much wider than the stem, the stem in the right half: no ink in the left strip at
    //     the top (the flag of a 1).
    if (5 * widths.r < 2 * topWidth && v.lm(H / 4) > W / 2 && v.darkLeft8(0, H / 4)) return true;
    // 21. A foot on the lower right of a stem standing left: a little less certain.
    if (v.rm(H / 2) > W / 2 && v.darkIn((3 * W) / 4, W - 1, (3 * H) / 4, H - 1)) {
        if (v.lm(H - 1) < D) w = weighted(w, 99);
        if (2 * H < 5 * W) w = weighted(w, 99);
        if (3 * H < 5 * W) w = weighted(w, 99);
    }
    // 22. Below the ascender zone, ink at the top of column W/4 needs ink below its half.
    if (!v.high() && v.darkIn(W / 4, W / 4, 0, H / 4) && !v.darkIn(W / 4, W / 4, H / 2, H - 1)) return true;
    // 23. A foot bending left at the bottom of a narrow glyph.
    if (W > 3 && 3 * W < H && v.C.lu(W / 4, H - 1, H) < H / 4 && v.lm(H - 1 - H / 8) >= W / 2
        && v.rm(H - 1 - H / 8) <= W / 4) {
        if (v.rm(H / 2) == 0) return true;
        w = weighted(w, 98);
    }
    // 24. A flag at the top left, separated from the stem.
    const int32_t s0 = firstInkedColumnAtTop(v);
    const int32_t s1 = s0 + W / 16;
    if (!v.darkIn(s0, s1, 0, H / 16) && !v.darkIn(s0, s1, H / 4, H / 2) && v.darkIn(s0, s1, H / 16, H / 4)) {
        if (v.lm(H / 4 - 1) >= v.lm(H / 4 + 1) && v.tm(0) > 1 && v.tm(0) - v.tm(W / 16 + 1) < W / 16 + 1)
            return true;
        if (v.C.crossRow(0, W / 2, H / 4 - 1) == 2) return true;
    }
    // 25. A small glyph with a full stem in the middle and a notch on the left at the top.
    if (W < 8 && H < 12 && v.C.dd(W / 2, 1, H) >= H - 2 && v.lm(H / 2) > 1 && 1 < v.tm(0) && v.tm(0) < H / 2)
        return true;
    // 26. A box solid on its right column, top and bottom rows needs ink in its left quarter.
    if (pageEdgesSolid(v, v.R) && !P.dark(v.L, v.L + W / 4, v.T + H / 16 + 1, v.B - H / 16 - 1)) return true;
    // 27. A stem standing in the right half: less certain.
    if (v.lm(H / 2) >= W / 2 && (v.rm(H / 2) < W / 2 || v.rm(H / 2) == 0)) w = weighted(w, 98);
    // 28. A box solid on its left column, top and bottom rows needs ink in its right quarter.
    if (pageEdgesSolid(v, v.L) && !P.dark(v.R - W / 4, v.R, v.T + H / 16 + 1, v.B - H / 16 - 1)) return true;
    // 29. Not bowed like a parenthesis.
    if (bowedLikeParenthesis(v.C, W, H)) return true;
    // 30, 31. A notch at the top left: not a bar or a flag.
    x0 = v.tm(0);
    if (H > 11 && H / 8 < x0 && x0 < H / 2 && notchRejects(v, x0)) return true;
    // 32. Once a straight l was seen: no flag at the top right with a foot at the lower left.
    if (straightLLatched() && W > 5 && v.lm(1) >= W / 2 && (v.lm(H - 2) <= D || v.lm(H - 1) <= D)
        && (v.rm(0) <= D || v.rm(1) <= D) && v.rm(H - 2) >= W / 2)
        return true;
    return false;
}

} // namespace

uint16_t recognizeLetterL(Glyph *glyph, GrayImage *cutout, int32_t threshold)
{
    const StrokeView v{glyph,
                       glyph->left,
                       glyph->right,
                       glyph->top,
                       glyph->bottom,
                       glyph->right - glyph->left + 1,
                       glyph->bottom - glyph->top + 1,
                       (glyph->right - glyph->left + 1) / 8,
                       glyph->ascenderY,
                       glyph->xHeightY,
                       glyph->baselineY,
                       glyph->descenderY,
                       ImageProbe{glyph->image, threshold},
                       ImageProbe{cutout, threshold}};
    const int32_t W = v.W, H = v.H;

    // 1. A narrow glyph taller than 6 rows without an accent mark.
    if (!(W < H && H > 6 && glyph->markCount < 1)) return UNKNOWN_CODE;
    int32_t w = 100;
    StrokeWidths widths{};
    int32_t topWidth = 0;
    if (rejectsByShape(v, w, widths, topWidth)) return UNKNOWN_CODE;
    int32_t x0 = 0;
    if (rejectsByContext(v, w, widths, topWidth, x0)) return UNKNOWN_CODE;
    // 33. A box without any paper: a little less certain.
    if (!v.P.light(v.L, v.R, v.T, v.B)) w = weighted(w, 99);
    // 34. Below the ascender zone: the top must be narrow, and it is much less certain.
    int32_t x = x0;
    if (!v.high()) {
        const int32_t a = v.sw(H / 16), b = v.sw(H / 16 + 1), c = v.sw(H / 16 + 2);
        if (a > (3 * W) / 4 || b > (3 * W) / 4 || c > (3 * W) / 4) return UNKNOWN_CODE;
        w = weighted(w, 80);
        x = c;
    }
    // 35. Reaching into the lower half of the descender zone: much less certain.
    if (2 * v.B >= v.desc + v.base) w = weighted(w, 80);
    addCandidate(glyph, 'l', w == 100 ? 99 : w);
    // 36. Ordinary sizes go on through the chain; a very large straight stroke latches and is
    //     returned at once.
    if (x < 100) return UNKNOWN_CODE;
    if (v.lm(1) <= v.D && v.lm(H / 2) <= v.D && v.lm(H - 2) <= v.D) latchStraightL();
    return 'l';
}
