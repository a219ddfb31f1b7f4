// Splitting and merging of glyphs between line finding and recognition. A split never divides
// pixels: it divides a glyph's box into two boxes over the same page (the copy, inserted
// before the original, takes the left or upper part). A merge makes one box the union of two.
// The serif cut may lighten a column of page pixels along the cut, and two of the merges
// darken a pixel or two to join the parts.
//
// Map: splitOff, absorbGlyph (the two glyph operations); splitLineSpanning; cutSerifJoins
// with serifPass (one pass along the top or bottom row) and cutJoin (one join); mergeFragments
// with fragmentPartner / verticallyClose (marks), absorbTouchingLeft and absorbBrokenLeftStem;
// removeStrays.
#include "layout/split_merge.h"

#include "core/job.h"
#include "core/list.h"
#include "pixels/pixels.h"
#include "shapes/shape_tests.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Box {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

void setBox(Glyph *g, const Box &b)
{
    g->left = b.left;
    g->right = b.right;
    g->top = b.top;
    g->bottom = b.bottom;
}

// Pixel tests on the page with the job's threshold.
int32_t run(const GrayImage *image, int32_t x, int32_t y, int32_t limit, int32_t colour, int32_t direction)
{
    return runLength(image, x, y, limit, currentJob()->threshold, colour, direction);
}

bool holdsDark(const GrayImage *image, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    return boxColours(x0, x1, y0, y1, image, currentJob()->threshold, 1) != 0;
}

bool isDark(const GrayImage *image, int32_t x, int32_t y)
{
    return readPixel(image, x, y) < currentJob()->threshold;
}

int32_t rowCrossings(const GrayImage *image, int32_t x0, int32_t x1, int32_t y)
{
    return countCrossings(x0, x1, y, y, image, currentJob()->threshold);
}

// Splits off `part` of g as a new glyph placed before g in the list; g keeps `rest`. False
// (nothing changed) when the copy cannot be made or linked.
bool splitOff(OcrJob *job, Glyph *g, const Box &part, const Box &rest)
{
    Glyph *copy = duplicateGlyph(g);
    if (!copy) return false;
    setBox(copy, part);
    copy->objectNumber = job->objectCount;
    copy->attachedText.reset();
    if (listInsertBefore(&job->glyphs, g, copy) != 0) {
        releaseGlyph(copy);
        return false;
    }
    setBox(g, rest);
    job->objectCount += 1;
    return true;
}

void deleteGlyph(OcrJob *job, Glyph *g)
{
    listRemove(&job->glyphs, g);
    releaseGlyph(g);
    job->objectCount -= 1;
}

// ---- splitLineSpanning ----

// Step 1: tall (2..6 mean heights), starting at the top of its line and reaching a mean
// height below its line's descender row.
bool spansIntoNextLine(const Glyph *g, int32_t avgH)
{
    const int32_t rows = g->bottom - g->top + 1;
    if (!(2 * avgH < rows && rows < 6 * avgH)) return false;
    if (g->ascenderY == 0) return false;
    if (!(g->ascenderY - 2 <= g->top && g->top <= g->xHeightY + 2)) return false;
    return g->bottom >= g->descenderY + avgH - 2;
}

// Step 2: walks the list for glyphs of g's line and of the next line near g; returns the
// glyph after which both were seen, or none.
Glyph *findBothLines(OcrJob *job, const Glyph *g)
{
    const int32_t m = 4 * (job->averageWidth + (g->right - g->left)) + 4;
    bool sameLine = false;
    bool nextLine = false;
    Glyph *stop = nullptr;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
        if (n->right >= g->left - m && n->left <= g->right + m) {
            if (n->lineIndex == g->lineIndex) sameLine = true;
            if (n->lineIndex == g->lineIndex + 1) nextLine = true;
        }
        if (!(sameLine && nextLine)) return true;
        stop = n;
        return false;
    });
    return stop;
}

// ---- cutSerifJoins ----

// What one glyph's serif passes share (fixed while the glyph loses parts on its left).
struct JoinGeometry {
    int32_t R, T, B;
    int32_t Hp;      // B - T
    int32_t cutRows; // rows lightened along a cut: (H' + 5)/8
    int32_t mid;     // (T + B)/2
    int32_t half;    // (H' + 1)/2
    int32_t base, desc;
};

// The row a pass runs along and the way into the glyph from it.
struct SerifPass {
    bool alongBottom;
    int32_t edge;      // T or B
    int32_t inward;    // +1 (down) from the top row, -1 (up) from the bottom row
    int32_t inwardDir; // DIR_DOWN or DIR_UP
};

// Step b: mean depth, rounded up, of the ink below (above) the run g .. x - 1, over the
// columns whose ink ends within an eighth of the height; -1 when no column counts.
int32_t strokeDepth(const GrayImage *image, const JoinGeometry &geo, const SerifPass &pass, int32_t g,
                    int32_t x)
{
    int32_t count = 0;
    int32_t sum = 0;
    for (int32_t j = g; j < x; ++j) {
        int32_t o = run(image, j, pass.edge, geo.Hp, COLOUR_LIGHT, pass.inwardDir);
        if (8 * o > geo.Hp) break;
        o = o + run(image, j, pass.edge + pass.inward * o, geo.Hp, COLOUR_DARK, pass.inwardDir);
        if (8 * o > geo.Hp) break;
        if (8 * o < geo.Hp) {
            count += 1;
            sum += o;
        }
    }
    if (count == 0) return -1;
    return (sum + count - 1) / count;
}

// Step e, second half: the column offset (-k or +k) of a light path from the far side, or 0.
int32_t clearPathOffset(const GrayImage *image, const JoinGeometry &geo, const SerifPass &pass, int32_t u,
                        int32_t span, int32_t Y)
{
    // From the top row the path runs up from Y; from the bottom row it runs down from T.
    const auto pathClear = [&](int32_t column) {
        if (pass.alongBottom) return run(image, column, geo.T, geo.Hp, COLOUR_LIGHT, DIR_DOWN) > geo.half;
        return run(image, column, Y, Y - geo.T, COLOUR_LIGHT, DIR_UP) > geo.half;
    };
    for (int32_t k = 0; k < (span + 4) / 8; ++k) {
        if (pathClear(u - k) && run(image, u, geo.mid, k + 1, COLOUR_LIGHT, DIR_LEFT) >= k) return -k;
        if (pathClear(u + k) && run(image, u, geo.mid, k + 1, COLOUR_LIGHT, DIR_RIGHT) >= k) return k;
    }
    return 0;
}

// Steps b to f for the run g .. x - 1 (h long) on the pass's edge row. True when G was cut.
bool cutJoin(OcrJob *job, GrayImage *image, Glyph *G, const JoinGeometry &geo, const SerifPass &pass,
             int32_t start, int32_t g, int32_t h, int32_t x)
{
    const int32_t R = geo.R;
    const int32_t span = R - start;
    // b. The serif's depth under the run.
    const int32_t depth = strokeDepth(image, geo, pass, g, x);
    if (depth < 0) return false;
    // c. Probe row t just inside the serif: light at g, crossing at least two stems.
    const int32_t t =
        pass.alongBottom ? geo.B - (geo.Hp + 1) / 32 - depth : geo.T + depth + (geo.Hp + 1) / 32;
    if (!(!isDark(image, g, t) && run(image, g, t, span, COLOUR_LIGHT, DIR_RIGHT) > 0
          && rowCrossings(image, g, x, t) > 1))
        return false;
    // d. The gap after the first stem (at least 2 wide); cut in its middle.
    int32_t u = g + run(image, g, t, span, COLOUR_LIGHT, DIR_RIGHT);
    u = u + run(image, u, t, span, COLOUR_DARK, DIR_RIGHT);
    const int32_t v = run(image, u, t, span, COLOUR_LIGHT, DIR_RIGHT);
    if (!(v > 1)) return false;
    u = u + v / 2;
    // The second stem ends under the run and is followed by light.
    int32_t w = u
                + std::max(run(image, u, t, R - u, COLOUR_LIGHT, DIR_RIGHT),
                           run(image, u, t + pass.inward, R - u, COLOUR_LIGHT, DIR_RIGHT));
    w = w + run(image, w, t, R - w, COLOUR_DARK, DIR_RIGHT);
    if (!(run(image, w, t, R - w, COLOUR_LIGHT, DIR_RIGHT) > 1 && w < x)) return false;
    // e. Only a run longer than 5 is cut: lighten the join in column u, then seek a clear path.
    if (!(h > 5)) return false;
    for (int32_t i = 0; i < geo.cutRows; ++i)
        setPixelBits(image, u, pass.edge + pass.inward * i, 255, 192);
    const int32_t Y = geo.T < geo.base && geo.base + geo.desc < 2 * geo.B ? geo.base : geo.B;
    const int32_t offset = clearPathOffset(image, geo, pass, u, span, Y);
    // f. Column u is empty on the serif's half, column u + offset on the other half.
    if (pass.alongBottom) {
        if (holdsDark(image, u, u, geo.mid, geo.B)
            || holdsDark(image, u + offset, u + offset, geo.T, geo.mid))
            return false;
        // Column u goes with the right part.
        return splitOff(job, G, {G->left, u - 1, G->top, G->bottom}, {u, G->right, G->top, G->bottom});
    }
    if (holdsDark(image, u, u, geo.T, geo.mid) || holdsDark(image, u + offset, u + offset, geo.mid, Y))
        return false;
    // Column u belongs to neither part.
    return splitOff(job, G, {G->left, u - 1, G->top, G->bottom}, {u + 1, G->right, G->top, G->bottom});
}

// One pass along the edge row: every dark run of it is tried as a join (steps a to g).
void serifPass(OcrJob *job, GrayImage *image, Glyph *G, const JoinGeometry &geo, const SerifPass &pass)
{
    const int32_t R = geo.R;
    int32_t start = G->left;
    int32_t x = G->left;
    while (pass.alongBottom ? x < R : x + 4 < R) {
        // a. The next dark run on the edge row (or on the row next to it, if longer there).
        const int32_t span = R - start;
        const int32_t g = x + run(image, x, pass.edge, span, COLOUR_LIGHT, DIR_RIGHT);
        int32_t h = run(image, g, pass.edge, span, COLOUR_DARK, DIR_RIGHT);
        if (g + h > R + 1) break;
        h = std::max(h, run(image, g, pass.edge + pass.inward, span, COLOUR_DARK, DIR_RIGHT));
        x = g + h;
        if (x > R + 1) break;
        if (g >= x) continue;
        // b to f; after a cut the pass starts again from the glyph's new left edge.
        if (cutJoin(job, image, G, geo, pass, start, g, h, x)) {
            start = G->left;
            x = G->left;
        }
        // g. Otherwise go on after the run (x is already g + h).
    }
}

// ---- mergeFragments ----

// The glyphs P may merge with: others of P's line that are no pictures.
bool sameLineNeighbour(const Glyph *p, const Glyph *n)
{
    return n != p && n->code != PICTURE_CODE && p->lineIndex >= 0 && n->lineIndex >= 0
           && p->lineIndex == n->lineIndex;
}

// Steps 2a and 2b: whether n goes on to the closeness test with the small fragment p.
bool fragmentPartner(const Glyph *p, const Glyph *n, int32_t avgW)
{
    const int32_t L = p->left, R = p->right, T = p->top, B = p->bottom, Hp = B - T;
    const int32_t asc = p->ascenderY, xh = p->xHeightY, base = p->baselineY, desc = p->descenderY;
    const int32_t nW = n->right - n->left;
    // a. A stem under a mark: n covers p's middle, is nearly as wide, and p ends above xh.
    if (4 * n->right >= R + 3 * L && 2 * n->left <= R + L + 2 && nW + 1 >= (R - L) - (R - L) / 4 && B <= xh
        && !(T + 2 < asc && 4 * Hp >= desc - asc))
        return true;
    // b. A wide p with n inside its middle half.
    if (2 * avgW < 3 * (R - L) && R + 3 * L < 4 * n->left && 4 * n->right < L + 3 * R) return true;
    // n ends left of p's centre.
    if (2 * n->right < R + L) return false;
    // p is a low mark (below the middle of the x-height band) next to a short n.
    if (R >= n->left && nW + 2 >= R - L && 2 * T >= base + xh && 4 * B >= xh + 3 * base && 4 * Hp < desc - asc
        && (8 * n->bottom < 7 * n->baselineY + n->xHeightY || n->descenderY - n->ascenderY <= 15))
        return true;
    // n lies right of p, is much narrower, or mostly left of it.
    if (R < n->left || nW + 4 < R - L || (n->left + 3 * n->right) / 4 < L) return false;
    if (xh != 0 && n->xHeightY != 0) {
        if (B >= base) return false;
        if (n->xHeightY + n->baselineY >= 2 * n->bottom) return false;
        if (4 * n->top < n->baselineY + 3 * n->xHeightY) return false;
        if (2 * T >= base + xh) return false;
        if (4 * n->bottom >= n->xHeightY + 3 * n->baselineY && n->baselineY >= n->bottom) return false;
    }
    return true;
}

// Step 2c: n above p or p above n, with a gap of at most twice the lower one's H' + 4.
bool verticallyClose(const Glyph *p, const Glyph *n)
{
    if (n->bottom < p->top && p->top - n->bottom <= 2 * (p->bottom - p->top) + 4) return true;
    return p->bottom < n->top && n->top - p->bottom <= 2 * (n->bottom - n->top) + 4;
}

// Step 3: p ends above the middle of the x-height band and touches a left neighbour at its
// bottom left corner.
void absorbTouchingLeft(OcrJob *job, GrayImage *image, Glyph *p)
{
    const int32_t xh = p->xHeightY, base = p->baselineY;
    if (!(2 * p->bottom < xh + base && 2 * (p->bottom - p->top) < xh + base)) return;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
        if (!sameLineNeighbour(p, n)) return;
        const int32_t L = p->left, B = p->bottom;
        if (!(n->right == L - 1 && 3 * n->right + n->left < 4 * L)) return;
        if (!(isDark(image, L, B) && holdsDark(image, L - 2, L - 1, B, B + 2))) return;
        absorbGlyph(p, n);
        setPixelBits(image, L, B + 1, 63, 0); // join the parts below the corner
    });
}

// Step 4: p spans the x-height band and looks like a letter whose left stem broke off; the
// stem piece is joined back.
void absorbBrokenLeftStem(OcrJob *job, GrayImage *image, Glyph *p)
{
    const int32_t L = p->left, R = p->right, T = p->top, B = p->bottom, Hp = B - T;
    const int32_t xh = p->xHeightY, base = p->baselineY;
    if (!(std::abs(xh - T) <= Hp / 8 && std::abs(base - B) <= Hp / 8)) return;
    // One stroke across the middle row and across the row at three quarters.
    if (rowCrossings(image, L, R, (T + B) / 2) != 1 || rowCrossings(image, L, R, (T + 3 * B) / 4) != 1)
        return;
    // Light left quarter below the top quarter, ink in column L near the top.
    const int32_t q = (R + 3 * L) / 4;
    if (holdsDark(image, q, q, (B + 3 * T) / 4, B)) return;
    if (holdsDark(image, L, q, (B + 3 * T) / 4, (T + 3 * B) / 4)) return;
    if (!holdsDark(image, L, L, T, (B + 3 * T) / 4)) return;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
        if (!sameLineNeighbour(p, n)) return;
        if (!(p->left - 3 < n->left && n->left < p->left + 2 && std::abs(n->bottom - base) < 2)) return;
        // The gap at the top of column L: at most half the height. Any limit above H'/2 gives
        // the same outcome; the glyph's row count is used.
        const int32_t hp = p->bottom - p->top;
        const int32_t I = run(image, p->left, p->top, hp + 1, COLOUR_LIGHT, DIR_DOWN);
        if (!(hp >= 2 * I)) return;
        setPixelBits(image, p->left - 1, p->top + I, 63, 0);
        setPixelBits(image, p->left - 1, p->top + I + 1, 63, 0);
        absorbGlyph(p, n);
    });
}

bool boxWithin(const Glyph *inner, const Glyph *outer)
{
    return inner->left >= outer->left && inner->right <= outer->right && inner->top >= outer->top
           && inner->bottom <= outer->bottom;
}

} // namespace

void absorbGlyph(Glyph *a, Glyph *b)
{
    OcrJob *job = currentJob();
    a->left = std::min(a->left, b->left);
    a->right = std::max(a->right, b->right);
    a->top = std::min(a->top, b->top);
    a->bottom = std::max(a->bottom, b->bottom);
    listRemove(&job->glyphs, b);
    releaseGlyph(b);
    job->objectCount -= 1;
}

int32_t splitLineSpanning()
{
    OcrJob *job = currentJob();
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        // 1. A glyph reaching from the top of its line into the next one.
        if (!spansIntoNextLine(g, job->averageHeight)) return;
        // 2. Glyphs of both lines lie near it.
        const Glyph *stop = findBothLines(job, g);
        if (!stop) return;
        // 3. Cut at the descender row; the lower part moves to the next line.
        const int32_t line = g->lineIndex;
        const int32_t desc = g->descenderY;
        if (!splitOff(job, g, {g->left, g->right, g->top, desc}, {g->left, g->right, desc + 1, g->bottom}))
            return;
        g->lineIndex = line + 1;
        if (stop->lineIndex == line + 1) {
            g->ascenderY = stop->ascenderY;
            g->xHeightY = stop->xHeightY;
            g->baselineY = stop->baselineY;
            g->descenderY = stop->descenderY;
        }
    });
    return 0;
}

int32_t cutSerifJoins(GrayImage *image)
{
    OcrJob *job = currentJob();
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        JoinGeometry geo{};
        geo.R = g->right;
        geo.T = g->top;
        geo.B = g->bottom;
        geo.Hp = geo.B - geo.T;
        geo.cutRows = (geo.Hp + 5) / 8;
        geo.mid = (geo.T + geo.B) / 2;
        geo.half = (geo.Hp + 1) / 2;
        geo.base = g->baselineY;
        geo.desc = g->descenderY;
        // 1. Along the top row, then 2. along the bottom row.
        serifPass(job, image, g, geo, {false, geo.T, 1, DIR_DOWN});
        serifPass(job, image, g, geo, {true, geo.B, -1, DIR_UP});
    });
    return 0;
}

int32_t mergeFragments(GrayImage *image)
{
    OcrJob *job = currentJob();
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *p) {
        const int32_t asc = p->ascenderY, xh = p->xHeightY, base = p->baselineY, desc = p->descenderY;
        // 1. Only glyphs that do not start above their line.
        if (!((desc <= 0 || desc >= p->top) && (asc <= 0 || p->top >= xh + asc - base))) return;
        // 2. A small fragment joins the glyphs it stands on or under (its box grows each time).
        if (2 * (p->bottom - p->top) < desc - asc) {
            forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
                if (!sameLineNeighbour(p, n)) return;
                if (fragmentPartner(p, n, job->averageWidth) && verticallyClose(p, n)) absorbGlyph(p, n);
            });
        }
        // 3. A touching left neighbour; 4. a broken-off left stem.
        absorbTouchingLeft(job, image, p);
        absorbBrokenLeftStem(job, image, p);
    });
    return 0;
}

int32_t removeStrays()
{
    OcrJob *job = currentJob();
    const int32_t pageHeight = job->image.height;
    // 1. Unrecognised specks lower than 1.5 mean heights in the top or bottom quarter, in no
    // line. The products are formed in 64 bits: objectCount x rows passes 32 bits on a large page.
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        const int64_t rows = g->bottom - g->top + 1;
        if (g->code != UNKNOWN_CODE) return;
        if (!(2 * static_cast<int64_t>(job->objectCount) * rows < 3 * static_cast<int64_t>(job->heightSum)))
            return;
        if (!(g->bottom < pageHeight / 4 || g->top > 3 * pageHeight / 4)) return;
        if (g->descenderY != 0) return;
        if (!(job->objectCount > 1)) return;
        deleteGlyph(job, g);
    });
    // 2. Glyphs wholly inside the box of a glyph of up to character size (in one direction).
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *a) {
        if (a->code == PICTURE_CODE) return;
        const int64_t count = job->objectCount;
        const int64_t columns = a->right - a->left + 1;
        const int64_t rows = a->bottom - a->top + 1;
        if (!(count * columns < 4 * static_cast<int64_t>(job->widthSum)
              || count * rows < 4 * static_cast<int64_t>(job->heightSum)))
            return;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
            if (n == a || !boxWithin(n, a)) return;
            if (!(job->objectCount > 1)) return;
            deleteGlyph(job, n);
        });
    });
    return 0;
}
