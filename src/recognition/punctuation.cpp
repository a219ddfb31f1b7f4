// The punctuation rules of the dispatcher, one function per sign. They measure the glyph
// against its line's reference rows (asc, xh, base, desc) and probe the page image around it,
// so a dot is told from a comma by where it sits and what hangs below it, not by its pixels
// alone. Weights fall by integer percentages (weighted), so penalties compound.
//
// Symbols (page coordinates): left, right, top, bottom, width, height of the box; dark row
// (rowIsDark); runR(x, y, n) / runL(x, y, n) light run rightwards / leftwards from (x, y),
// at most n long (lightRunRight, lightRunLeft); X(y) dark runs crossing row y between left and
// right (rowCrossings); markCount of the glyph (accent parts found above it).
#include "recognition/punctuation.h"

#include "pixels/pixels.h"
#include "recognition/probes.h"
#include "shapes/candidates.h"
#include "shapes/shape_tests.h"

#include <cstdint>
#include <cstdlib>

namespace {

int32_t lightRunRight(const GlyphFrame *f, int32_t x, int32_t y, int32_t limit)
{
    return runLength(f->page, x, y, limit, f->threshold, COLOUR_LIGHT, DIR_RIGHT);
}

int32_t lightRunLeft(const GlyphFrame *f, int32_t x, int32_t y, int32_t limit)
{
    return runLength(f->page, x, y, limit, f->threshold, COLOUR_LIGHT, DIR_LEFT);
}

int32_t rowCrossings(const GlyphFrame *f, int32_t y)
{
    return countCrossings(f->left, f->right, y, y, f->page, f->threshold);
}

// Consecutive dark rows from the top downwards, at most limit.
int32_t darkRowsFromTop(const GlyphFrame *f, int32_t limit)
{
    int32_t n = 0;
    while (n < limit && rowIsDark(f, f->top + n))
        ++n;
    return n;
}

// Consecutive dark rows from the bottom upwards, at most limit.
int32_t darkRowsFromBottom(const GlyphFrame *f, int32_t limit)
{
    int32_t n = 0;
    while (n < limit && rowIsDark(f, f->bottom - n))
        ++n;
    return n;
}

// The four light runs into the box from its corners, each at most limit long.
struct CornerRuns {
    int32_t lb; // rightwards from (left, bottom)
    int32_t lt; // rightwards from (left, top)
    int32_t rb; // leftwards from (right, bottom)
    int32_t rt; // leftwards from (right, top)
};

CornerRuns cornerRuns(const GlyphFrame *f, int32_t limit)
{
    return {lightRunRight(f, f->left, f->bottom, limit), lightRunRight(f, f->left, f->top, limit),
            lightRunLeft(f, f->right, f->bottom, limit), lightRunLeft(f, f->right, f->top, limit)};
}

// The glyph leans like a slash: wider free space top left and bottom right.
bool leansRight(const CornerRuns &r) { return r.lt > r.lb && r.rt < r.rb; }

// Roundness of a dot: every pixel inside the core ellipse (six tenths of the half-axes) is
// dark and every pixel beyond 1.4 times the half-axes is light. u and v are formed in 64 bits
// because (2x - left - right) * 1000 passes 32 bits on a box more than about two million
// pixels wide or high; u and v themselves stay below 1000.
bool isRoundDot(const GlyphFrame *f)
{
    for (int32_t y = f->top; y <= f->bottom; ++y) {
        for (int32_t x = f->left; x <= f->right; ++x) {
            const int64_t u = (2 * static_cast<int64_t>(x) - f->left - f->right) * 1000 / f->width;
            const int64_t v = (2 * static_cast<int64_t>(y) - f->bottom - f->top) * 1000 / f->height;
            const int64_t r2 = u * u + v * v;
            const bool dark = readPixel(f->page, x, y) < f->threshold;
            if (r2 < 360000 && !dark) return false;
            if (r2 > 1960000 && dark) return false;
        }
    }
    return true;
}

} // namespace

bool rowIsDark(const GlyphFrame *f, int32_t y)
{
    return boxColours(f->left, f->right, y, y, f->page, f->threshold, 1) == 1;
}

uint16_t horizontalBarRule(const GlyphFrame *f)
{
    Glyph *g = f->glyph;
    // Require a flat bar: 2 height < base - xh, 3 width >= 4 height, width > 4.
    if (!(2 * f->height < f->base - f->xh && 3 * f->width >= 4 * f->height && f->width > 4)) return 0;
    // 1. The core (an eighth in from each side, one row more when height > 2) is solid.
    const int32_t t = f->height > 2 ? 1 : 0;
    if (boxColours(f->left + f->width / 8 + 1, f->right - f->width / 8 - 1, f->top + f->height / 8 + t,
                   f->bottom - f->height / 8 - t, f->page, f->threshold, 2)
        == 2)
        return 0;
    // 2. A bar under an accent mark is an equals sign: '=' 97.
    if (g->markCount != 0) {
        addCandidate(g, '=', 97);
        return 0;
    }
    // 3. Short bars: width <= 2 height: 98; then width <= 3 height: x 99/100.
    int32_t w = 100;
    if (f->width <= 2 * f->height) w = 98;
    if (f->width <= 3 * f->height) w = weighted(w, 99);
    if (f->desc == 0) {
        // 4. No descender row to tell a dash from an underscore: '-' x 96/100.
        w = weighted(w, 96);
        addCandidate(g, '-', w);
    } else if (f->bottom < f->base) {
        // 5. Above the baseline: '-'.
        addCandidate(g, '-', w);
    } else {
        // 6. On or below the baseline: '_', lower for short bars; never ends the recognition.
        if (f->width < 2 * f->height) w = weighted(w, 98);
        if (2 * f->width < 3 * f->height) w = weighted(w, 98);
        addCandidate(g, '_', w);
        return 0;
    }
    // 7. A certain dash ends the recognition.
    return w >= 100 ? '-' : 0;
}

uint16_t equalsSignRule(const GlyphFrame *f)
{
    // Require height > 2 and width > 4; inner columns: a tenth in from each side.
    if (!(f->height > 2 && f->width > 4)) return 0;
    const int32_t x0 = f->left + f->width / 10;
    const int32_t x1 = f->right - f->width / 10;
    // 1. y: the first row (above the bottom) with ink in the inner columns, else the bottom.
    int32_t y = f->top;
    while (y < f->bottom && boxColours(x0, x1, y, y, f->page, f->threshold, 1) == 0)
        ++y;
    // 2. Row y and the bottom row are solid in the inner columns; the row between is empty.
    if (boxColours(x0, x1, y, y, f->page, f->threshold, 2) != 0) return 0;
    if (rowIsDark(f, (y + f->bottom) / 2)) return 0;
    if (boxColours(x0, x1, f->bottom, f->bottom, f->page, f->threshold, 2) != 0) return 0;
    // 3. Two bars: '=' 100, certain.
    addCandidate(f->glyph, '=', 100);
    return '=';
}

uint16_t colonRule(const GlyphFrame *f)
{
    Glyph *g = f->glyph;
    // Require: top below the middle of the ascender zone, bottom at most one row below the
    // baseline, height > 5 and height >= 2 width.
    if (!(2 * f->top > f->asc + f->xh && f->bottom <= f->base + 1 && f->height > 5
          && f->height >= 2 * f->width))
        return 0;
    // 1. The upper dot ends above the middle: a dark rows from the top, a < height/2.
    const int32_t half = f->height / 2;
    const int32_t a = darkRowsFromTop(f, half);
    if (a >= half) return 0;
    // 2. b dark rows from the bottom.
    const int32_t b = darkRowsFromBottom(f, half);
    // 3. A lower dot of exactly three rows that reaches below the baseline: 99.
    int32_t w = b == 3 && f->bottom > f->base ? 99 : 100;
    // The difference of the two dot heights, 20 x (|a - b| / height) with the division first;
    // a and b never exceed half the height, so this takes nothing off.
    w = w - 20 * (std::abs(a - b) / f->height);
    // 4. Reaching into the descender zone: x 99/100; upper dot not found as a mark: x 96/100.
    if (f->isDeep) w = weighted(w, 99);
    if (g->markCount != 1) w = weighted(w, 96);
    // 5. ':', certain at 100.
    addCandidate(g, ':', w);
    return w >= 100 ? ':' : 0;
}

uint16_t semicolonRule(const GlyphFrame *f)
{
    // Require: top below the middle of the ascender zone, bottom in the lowest quarter of the
    // x-height band or below, height > 5, width > 1, height > 2 width.
    if (!(2 * f->top > f->asc + f->xh && 4 * f->bottom >= f->xh + 3 * f->base && f->height > 5 && f->width > 1
          && f->height > 2 * f->width))
        return 0;
    // 1. The upper dot ends above the middle, and the lower part is at least as tall.
    const int32_t half = f->height / 2;
    const int32_t a = darkRowsFromTop(f, half);
    if (a >= half) return 0;
    const int32_t b = darkRowsFromBottom(f, half);
    if (b < a) return 0;
    // 2. Two equal parts on the baseline look like a colon: 97; a tail shorter than an eighth
    //    of the height: x 99/100.
    int32_t w = 100;
    if (b == a && f->bottom <= f->base) w = 97;
    if (b - a < f->height / 8) w = weighted(w, 99);
    // 3. ';', certain at 100.
    addCandidate(f->glyph, ';', w);
    return w >= 100 ? ';' : 0;
}

uint16_t fullStopRule(const GlyphFrame *f)
{
    Glyph *g = f->glyph;
    // Require: small (3 height < desc - asc), about square, bottom in the lower third of the
    // x-height band or below, top in its lower two fifths.
    if (!(3 * f->height < f->desc - f->asc && std::abs(f->width - f->height) < (f->height + f->width) / 4 + 2
          && 3 * f->bottom >= f->xh + 2 * f->base && 5 * f->top >= 3 * f->base + 2 * f->xh))
        return 0;
    // 1. A round dot.
    if (!isRoundDot(f)) return 0;
    // 2. Not leaning like a comma (runs at most width - 1).
    if (leansRight(cornerRuns(f, f->width - 1))) return 0;
    // 3. Under a mark it is the lower dot of a colon: ':' 99, '.' 97; else '.' 99. Never certain.
    if (g->markCount != 0) {
        addCandidate(g, ':', 99);
        addCandidate(g, '.', 97);
    } else {
        addCandidate(g, '.', 99);
    }
    return 0;
}

uint16_t commaRule(const GlyphFrame *f)
{
    Glyph *g = f->glyph;
    // Require: small (3 height < 2 (desc - asc)), top below the middle of the x-height band, and
    // narrow (2 width < 3 height) or nothing in the lower left quarter of the cut-out.
    if (!(3 * f->height < 2 * (f->desc - f->asc) && 2 * f->top > f->xh + f->base)) return 0;
    if (!(2 * f->width < 3 * f->height
          || boxColours(0, f->width / 2, f->height / 2, f->height - 1, f->cutout, f->threshold, 1) == 0))
        return 0;
    // 1. Tall for a comma (2 height >= desc - asc): 98.
    int32_t w = 100;
    if (2 * f->height >= f->desc - f->asc) w = 98;
    const CornerRuns r = cornerRuns(f, f->width - 1);
    if (leansRight(r)) {
        // 2. Leaning like a comma tail: x 99/100, and no further tests.
        w = weighted(w, 99);
    } else {
        // 3. Ink reaches far left at mid height, or at the bottom right: x 98/100 each.
        if (lightRunRight(f, f->left, (f->top + f->bottom + 1) / 2, f->width - 1) < f->width / 2)
            w = weighted(w, 98);
        if (r.rb < f->width / 2) w = weighted(w, 98);
        // 4. Free background left of the bottom (from one row up when height > 5): x 96/100.
        const int32_t c = (f->width + 1) / 2;
        const int32_t yLow = f->height > 5 ? f->bottom - 1 : f->bottom;
        if (lightRunLeft(f, f->left, yLow, f->width - 1) > c
            && lightRunLeft(f, f->left, f->bottom, f->width - 1) > c)
            w = weighted(w, 96);
    }
    // 5. Under a mark also ';' (then x 99/100); ','. Never certain.
    if (g->markCount == 1) {
        addCandidate(g, ';', w);
        w = weighted(w, 99);
    }
    addCandidate(g, ',', w);
    return 0;
}

uint16_t quoteRule(const GlyphFrame *f)
{
    Glyph *g = f->glyph;
    // Require: small (2 height < desc - asc), top in the upper half of the ascender zone,
    // bottom above the lower third of the x-height band.
    if (!(2 * f->height < f->desc - f->asc && 2 * f->top < f->asc + f->xh
          && 3 * f->bottom < f->xh + 2 * f->base))
        return 0;
    // 1. Reaching the middle of the x-height band: 96; its lower two thirds: x 96/100; ink in
    //    the glyph's columns from mid x-height down to desc: x 98/100.
    uint16_t code = '\'';
    int32_t w = 100;
    if (2 * f->bottom >= f->xh + f->base) w = 96;
    if (3 * f->bottom >= f->base + 2 * f->xh) w = weighted(w, 96);
    if (boxColours(f->left, f->right, (f->base + f->xh) / 2, f->desc, f->page, f->threshold, 1) == 1)
        w = weighted(w, 98);
    const int32_t centre = (f->left + f->right) / 2;
    if (f->width > 4 && rowCrossings(f, f->bottom) == 2) {
        // 2. Two strokes at the bottom: '"'; ink in the centre column: x 96/100.
        code = '"';
        if (boxColours(centre, centre, f->top, f->bottom, f->page, f->threshold, 1) == 1) w = weighted(w, 96);
    } else {
        // 3. One stroke: X(top) != 1: x 96/100; X(middle) != 1: x 98/100; wider than high: x 96/100.
        if (rowCrossings(f, f->top) != 1) w = weighted(w, 96);
        if (rowCrossings(f, (f->top + f->bottom) / 2) != 1) w = weighted(w, 98);
        if (f->width > f->height) w = weighted(w, 96);
    }
    // 4. The code, certain at 100.
    addCandidate(g, code, w);
    return w >= 100 ? code : 0;
}

uint16_t tildeRule(const GlyphFrame *f)
{
    // Require: small, at least as wide as high, width > 3, height > 1, high on the line.
    if (!(2 * f->height < f->desc - f->asc && f->width >= f->height && f->width > 3 && f->height > 1
          && 2 * f->top < f->asc + f->xh && 3 * f->bottom < f->base + 2 * f->xh))
        return 0;
    // 1. A wave: leaning corners (runs at most width) and two strokes on the top and bottom rows.
    if (!leansRight(cornerRuns(f, f->width))) return 0;
    if (rowCrossings(f, f->top) != 2 || rowCrossings(f, f->bottom) != 2) return 0;
    // 2. '~' 99.
    addCandidate(f->glyph, '~', 99);
    return 0;
}

uint16_t circumflexRule(const GlyphFrame *f)
{
    // Require: small, at least as wide as high, width > 2, height > 1, high on the line.
    if (!(2 * f->height < f->desc - f->asc && f->width >= f->height && f->width > 2 && f->height > 1
          && 2 * f->top < f->asc + f->xh && 3 * f->bottom < f->base + 2 * f->xh))
        return 0;
    const int32_t d = f->width / 8;
    const int32_t n = f->width;
    // 1. The left side slopes: more free space at the top than at the bottom (or the row above
    //    it), less d.
    const int32_t leftTop = lightRunRight(f, f->left, f->top, n);
    const bool leftSlopes = leftTop > lightRunRight(f, f->left, f->bottom, n) - d
                            || leftTop > lightRunRight(f, f->left, f->bottom - 1, n) - d;
    // 2. The right side slopes the same way, seen from the right.
    const int32_t rightTop = lightRunLeft(f, f->right, f->top, n);
    const bool rightSlopes = rightTop > lightRunLeft(f, f->right, f->bottom, n) - d
                             || rightTop > lightRunLeft(f, f->right, f->bottom - 1, n) - d;
    // 3. One stroke on the top row, two on the bottom row (or the row above it): '^' 99.
    if (!(leftSlopes && rightSlopes)) return 0;
    if (rowCrossings(f, f->top) != 1) return 0;
    if (!(rowCrossings(f, f->bottom) == 2 || rowCrossings(f, f->bottom - 1) == 2)) return 0;
    addCandidate(f->glyph, '^', 99);
    return 0;
}
