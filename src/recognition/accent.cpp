// The accent detection. A glyph whose box includes an accent mark shows a light row (the gap)
// in its upper half; the rows above the gap are the mark band. The band is checked for ink
// that belongs to a neighbour (running in through the band's sides), for two dots side by side,
// and otherwise classified by nine shape tests in a fixed order, the last one that holds
// deciding the code.
//
// Symbols: L, R, T, B the glyph's box, W = R - L + 1; asc, xh, base its reference rows; P the
// page probes (recognition/probes.h) with the caller's threshold; yg the gap row, xa the band's
// left edge, yEnd the row the top moves to with mode bit 2.
//
// Map: detectAccent     the whole detection, in order
//      findGap          the gap row          letterTop      the letter's first row below it
//      bandLeftEdge     the band's left edge touchesSides   ink running on through the sides
//      hasSecondPart, isDiaeresis, diaeresisEnd             two dots and the row under them
//      classifyMark     the shape of a one-part mark        noMark   the exit without a mark
#include "recognition/accent.h"

#include "pixels/regions.h"
#include "recognition/probes.h"

#include <cstdint>

namespace {

// The mode bit that moves the glyph's top below the mark.
constexpr int32_t MODE_MOVE_TOP = 2;

struct AccentFrame {
    Glyph *glyph;
    ImageProbe P;
    int32_t L, R, T, B, W;
    int32_t mode;
    uint16_t *markOut;
};

void writeMark(const AccentFrame &f, uint16_t code)
{
    if (f.markOut != nullptr) *f.markOut = code;
}

// The plain exit: no gap to look at; a non-zero mode records that no mark was found.
int32_t plainExit(const AccentFrame &f)
{
    if (f.mode != 0) f.glyph->markCount = 0;
    return 0;
}

// The gap: the first row from T in the upper half without ink in L..R (the upper half's end
// when there is none).
int32_t findGap(const AccentFrame &f)
{
    int32_t yg = f.T;
    while (2 * yg < f.B + f.T && f.P.darkRow(f.L, f.R, yg))
        ++yg;
    return yg;
}

// The letter's top: the first row below the gap with ink in L..R, or the first row below the middle.
int32_t letterTop(const AccentFrame &f, int32_t yg)
{
    int32_t y = yg + 1;
    while (2 * y <= f.B + f.T && !f.P.darkRow(f.L, f.R, y))
        ++y;
    return y;
}

// The band's left edge: ink running in from the left pushes it right, at most to the
// middle of the box.
int32_t bandLeftEdge(const AccentFrame &f, int32_t yg)
{
    int32_t xa = f.L;
    if (f.P.darkColumn(f.L - 1, f.T, yg - 1) && f.P.darkColumn(f.L, f.T, yg - 1))
        while (2 * xa < f.L + f.R && f.P.darkColumn(xa, f.T, yg - 1))
            ++xa;
    return xa;
}

// Ink of the band that goes on through two adjacent dark columns at either side.
bool touchesSides(const AccentFrame &f, int32_t xa, int32_t yg)
{
    const bool left = f.P.darkColumn(xa, f.T, yg - 1) && f.P.darkColumn(xa - 1, f.T, yg - 1);
    const bool right = f.P.darkColumn(f.R, f.T, yg - 1) && f.P.darkColumn(f.R + 1, f.T, yg - 1);
    return left || right;
}

// Below the mark's first part (rows T..ya), a dark column, a light one after it and a
// dark one again, all left of R.
bool hasSecondPart(const AccentFrame &f, int32_t xa, int32_t yg)
{
    // The first light row under the first part, or the gap.
    int32_t ya = f.T;
    while (ya < yg && !f.P.darkRow(xa, f.R, ya))
        ++ya;
    while (ya < yg && f.P.darkRow(xa, f.R, ya))
        ++ya;
    // Dark, light, dark again along the columns from xa.
    int32_t x = xa;
    while (x < f.R && !f.P.darkColumn(x, f.T, ya))
        ++x;
    while (x < f.R && f.P.darkColumn(x, f.T, ya))
        ++x;
    while (x < f.R && !f.P.darkColumn(x, f.T, ya))
        ++x;
    return x < f.R;
}

// Two dots: separate parts that cross the band twice at a quarter and at the middle.
bool isDiaeresis(const AccentFrame &f, int32_t xa, int32_t yg)
{
    if (!hasSecondPart(f, xa, yg)) return false;
    if (!(f.R - xa > 2)) return false;
    if (!(countDarkComponents(xa, f.R, f.T, yg - 1, f.P.image, f.P.threshold) > 1)) return false;
    if (f.P.crossRow(xa, f.R, f.T + (yg - f.T) / 4) != 2) return false;
    return f.P.crossRow(xa, f.R, yg - (yg - f.T) / 2 - 1) == 2;
}

// Under two dots the top moves to the letter's first dark row in xa..R (the gap row
// itself when it is dark there), at most to the first row of the lower half.
int32_t diaeresisEnd(const AccentFrame &f, int32_t xa, int32_t yg)
{
    if (f.P.darkRow(xa, f.R, yg)) return yg;
    int32_t y = yg + 1;
    while (2 * y < f.B + f.T && !f.P.darkRow(xa, f.R, y))
        ++y;
    return y;
}

// The shape of a one-part mark in rows T..yEnd - 1, columns xa..R. Every test that
// holds overwrites the code, so the last one wins; 0 when none holds.
uint16_t classifyMark(const AccentFrame &f, int32_t xa, int32_t yEnd)
{
    const ImageProbe &P = f.P;
    const int32_t T = f.T, R = f.R, W = f.W;
    const int32_t yb = yEnd - 1; // the band's last row
    const int32_t ym = (T + yb) / 2;
    const int32_t wa = R - xa; // band width - 1, also the limit of every run
    const int32_t bh = yb - T; // band height - 1
    // Light margins from the left (at xa) and from the right (at R) on the rows used below.
    const int32_t leftTop = P.lr(xa, T, wa), leftSecond = P.lr(xa, T + 1, wa);
    const int32_t leftMiddle = P.lr(xa, ym, wa);
    const int32_t leftAbove = P.lr(xa, yEnd - 2, wa), leftBottom = P.lr(xa, yb, wa);
    const int32_t rightTop = P.ll(R, T, wa), rightSecond = P.ll(R, T + 1, wa);
    const int32_t rightAbove = P.ll(R, yEnd - 2, wa), rightBottom = P.ll(R, yb, wa);
    // Strokes crossed along the band's rows.
    const int32_t crossTop = P.crossRow(xa, R, T), crossSecond = P.crossRow(xa, R, T + 1);
    const int32_t crossAbove = P.crossRow(xa, R, yEnd - 2), crossBottom = P.crossRow(xa, R, yb);
    const bool solid = !P.light(xa, R, T, yb);
    uint16_t code = 0;

    // 1. Acute: the mark shifts left from top to bottom.
    if (leftBottom + 1 - rightBottom < leftTop - rightTop) code = ACCENT_ACUTE;
    // 2. Macron: a solid bar more than three times as wide as high.
    if (3 * bh + 3 < wa + 1 && solid) code = ACCENT_MACRON;
    // 3. Dot above: a solid blob less than twice as wide as high and less than twice as high as wide.
    if (wa + 1 < 2 * bh + 2 && bh + 1 < 2 * wa + 2 && solid) code = ACCENT_DOT_ABOVE;
    // 4. Grave: the mark shifts right from top to bottom.
    if (leftTop - rightTop < leftBottom - 1 - rightBottom) code = ACCENT_GRAVE;
    // 5. Circumflex: both sides widen downwards by more than W/8, one stroke at the top, two below.
    const int32_t q8 = W / 8;
    const bool widensLeft = leftBottom - q8 < leftTop || leftAbove - q8 < leftTop;
    const bool widensRight = rightBottom - q8 < rightTop || rightAbove - q8 < rightTop;
    if (widensLeft && widensRight && crossTop == 1 && (crossBottom == 2 || crossAbove == 2))
        code = ACCENT_CIRCUMFLEX;
    // 6. Caron: both sides narrow downwards by more than W/10, two strokes at the top, one below.
    const int32_t q10 = W / 10;
    const bool narrowsLeft = leftTop < leftBottom - q10 || leftSecond < leftBottom - q10;
    const bool narrowsRight = rightTop < rightBottom - q10 || rightSecond < rightBottom - q10;
    const bool caronSides = narrowsLeft && narrowsRight;
    const bool caronCrossings = (crossTop == 2 || crossSecond == 2) && crossBottom == 1;
    if (caronSides && caronCrossings) code = ACCENT_CARON;
    // 7. Breve: a wide caron shape whose left side bows out at mid-height.
    if (W / 16 + 1 < leftBottom + leftTop - 2 * leftMiddle && wa > 10 && caronSides && caronCrossings)
        code = ACCENT_BREVE;
    // 8. Tilde: the left end low, the right end high, two strokes on the top and bottom rows.
    if (wa > 3 && bh > 1 && leftBottom < leftTop && rightTop < rightBottom && crossTop == 2
        && crossBottom == 2)
        code = ACCENT_TILDE;
    // 9. Ring above: crossed twice across the middle both ways, with exactly one hole.
    if (wa > 2 && bh > 2 && P.crossRow(xa, R, ym) > 1 && P.crossColumn((R + xa) / 2, T, yb) > 1
        && holeSearch(xa, R, T, yb, P.image, P.threshold, nullptr) == 1)
        code = ACCENT_RING_ABOVE;
    return code;
}

// No mark. With a non-zero mode the top is re-tightened to the first inked row from
// T (at most to the first row of the lower half) and the glyph records that no mark was found.
int32_t noMark(const AccentFrame &f)
{
    int32_t y = f.T;
    while (2 * y < f.B + f.T && !f.P.darkRow(f.L, f.R, y))
        ++y;
    writeMark(f, 0);
    if (f.mode == 0) return 0;
    f.glyph->top = y;
    f.glyph->markCount = 0;
    f.glyph->modifier = 0;
    return 0;
}

} // namespace

int32_t detectAccent(Glyph *glyph, int32_t threshold, int32_t mode, uint16_t *markOut)
{
    const AccentFrame f{
        glyph,         ImageProbe{glyph->image, threshold}, glyph->left, glyph->right, glyph->top,
        glyph->bottom, glyph->right - glyph->left + 1,      mode,        markOut};
    const int32_t T = f.T, B = f.B;
    const bool movesTop = (mode & MODE_MOVE_TOP) != 0;

    // 1. Too low a box, or one that does not reach into the upper quarter of the x-height band.
    if (B - T + 1 < 5) return 0;
    if (4 * T > 3 * glyph->xHeightY + glyph->baselineY) return 0;
    // 2. The whole glyph lies in the upper half of the ascender zone.
    if (2 * B <= glyph->ascenderY + glyph->xHeightY) return plainExit(f);
    // 3. A light row in the upper half: the gap under the mark.
    const int32_t yg = findGap(f);
    if (2 * yg >= B + T) return plainExit(f);
    // 4. The letter's top below the gap; mode bit 2 moves the glyph's top there now.
    if (movesTop) glyph->top = letterTop(f, yg);
    // 5. No band above the gap, or a band of one row.
    if (yg <= T) return plainExit(f);
    if (yg == T + 1) {
        writeMark(f, 0);
        return 0;
    }
    // 6. The band T..yg - 1 and its left edge.
    const int32_t xa = bandLeftEdge(f, yg);
    // 7. An empty band, or ink that runs on through the band's sides, is no mark.
    if (!f.P.dark(xa, f.R + 1, T, yg - 1)) return noMark(f);
    if (touchesSides(f, xa, yg)) return noMark(f);
    // 8, 9. A mark: two dots, or one part that the shape tests classify.
    int32_t parts = 1;
    uint16_t code = 0;
    int32_t yEnd = yg;
    if (isDiaeresis(f, xa, yg)) {
        parts = 2;
        code = ACCENT_DIAERESIS;
        yEnd = diaeresisEnd(f, xa, yg);
    }
    // 10. Mode bit 2 moves the top below the mark; a one-part mark is classified.
    if (movesTop) glyph->top = yEnd;
    if (parts == 1) code = classifyMark(f, xa, yEnd);
    if (mode != 0) {
        glyph->markCount = parts;
        glyph->modifier = code;
    }
    writeMark(f, code);
    return parts;
}
