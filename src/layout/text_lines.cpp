// Skew estimate and line search. Skew is never corrected in the image: each line's rows are
// stored as they lie at column 0 and every glyph is de-skewed by the drift of its left column.
// A line is found from its top down: the top of the first tall glyph below the scan row, a
// first estimate of the four rows from the glyphs of about the mean height hanging from it, a
// second estimate that averages the tops and bottoms near each row, and checks that place the
// x-height and descender rows of lines where those zones do not show. The scan row then jumps
// into the line's descender zone, so lines that overlap vertically are still found in turn.
//
// estimateSkew -> findBusiestRow, skewOfRow
// findTextLines -> cutLayout -> shrinkToContent, widestGaps, chooseCut, pictureCut
//               -> findLinesInRegion -> meanHeight, lineTop, firstEstimate (bottomIsBaseline),
//                                       averageRows, widenToExtent, checkZones
#include "layout/text_lines.h"

#include "core/list.h"
#include "shapes/shape_tests.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Slots 1 .. 1023 hold lines; slot 0 is the "no line" sentinel.
constexpr int32_t LAST_LINE_SLOT = LINE_SLOTS - 1;

int32_t heightOf(const Glyph *g) { return g->bottom - g->top; }

// ---- skew ----

struct BusyRow {
    bool found = false;
    int32_t row = 0;
    int32_t count = 0;  // k: glyphs crossing the row
    int32_t rowSum = 0; // s: sum of their row counts
};

// The first sampled row (every fourth from the top) crossed by the most glyphs among the rows
// with more than three glyphs in each outer quarter of the page.
BusyRow findBusiestRow(OcrJob *job, int32_t W, int32_t H)
{
    BusyRow best;
    for (int32_t r = 0; r < H; r += 4) {
        int32_t k = 0;
        int32_t s = 0;
        int32_t nR = 0;
        int32_t nL = 0;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
            if (!(g->top <= r && r <= g->bottom)) return;
            k += 1;
            s += g->bottom - g->top + 1;
            if (g->left > 3 * W / 4) nR += 1;
            if (g->right < W / 4) nL += 1;
        });
        if (nL > 3 && nR > 3 && k > best.count) best = BusyRow{true, r, k, s};
    }
    return best;
}

// One outer-quarter group of the kept row: the mean of the bottoms and the glyph reaching
// highest (smallest bottom, the first in list order on a tie).
struct Group {
    int64_t bottomSum = 0;
    int32_t count = 0;
    const Glyph *highest = nullptr;

    void add(const Glyph *g)
    {
        bottomSum += g->bottom;
        count += 1;
        if (highest == nullptr || g->bottom < highest->bottom) highest = g;
    }

    int32_t meanBottom() const { return static_cast<int32_t>(bottomSum / count); }
};

// The drift over the page width between the highest-reaching glyphs of the two outer groups
// on the kept row: from their bottoms when both are typical of their group, and from their
// tops when that gives a smaller drift. 0 when a group is empty.
int32_t skewOfRow(OcrJob *job, int32_t row, int32_t e, int32_t W)
{
    Group left;
    Group right;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        if (!(g->top <= row && row <= g->bottom)) return;
        if (!(g->bottom - g->top > 2 * e / 3)) return;
        if (g->right < W / 4) left.add(g);
        if (g->left > 3 * W / 4) right.add(g);
    });
    if (left.count == 0 || right.count == 0) return 0;
    const Glyph *r = left.highest;
    const Glyph *q = right.highest;
    // The groups lie in opposite quarters, so the span is positive; guard it all the same.
    const int32_t span = q->right - r->left;
    if (span == 0) return 0;
    int32_t val = 0;
    // Both highest glyphs typical (not raised above their group's mean bottom by e/4 or more).
    // The products with W are formed in 64 bits: they pass 32 bits on very large pages.
    if (left.meanBottom() - e / 4 < r->bottom && right.meanBottom() - e / 4 < q->bottom)
        val = static_cast<int32_t>(static_cast<int64_t>(q->bottom - r->bottom) * W / span);
    const int32_t g = static_cast<int32_t>(static_cast<int64_t>(q->top - r->top) * W / span);
    if (std::abs(g) < std::abs(val)) val = g;
    return val;
}

// ---- line search ----

struct Region {
    int32_t x0;
    int32_t y0;
    int32_t x1; // exclusive
    int32_t y1; // exclusive
};

// What every pass of one region's line search shares.
struct LineSearch {
    TextLineTable *table;
    LinkedList *glyphs;
    int32_t pageWidth;
    int32_t threshold;
    Region region;
    int32_t d; // mean row count of the region's glyphs
    int32_t u; // d / 4
};

// The estimates of the line being built, de-skewed to column 0.
struct LineRows {
    int32_t h; // ascender row: the line's top
    int32_t w; // x-height row
    int32_t o; // baseline row
    int32_t v; // descender row
    int32_t t; // mark limit: smallest top of a small mark ending above the line's top zone
};

int32_t driftOf(const LineSearch &s, const Glyph *g) { return drift(s.table->skew, g->left, s.pageWidth); }

// In the region (pictures never are): bottom < y1, left >= x0, right < x1.
bool inRegion(const LineSearch &s, const Glyph *g)
{
    return g->code != PICTURE_CODE && g->bottom < s.region.y1 && g->left >= s.region.x0
           && g->right < s.region.x1;
}

void widen(const LineSearch &s, int32_t i, const Glyph *g)
{
    s.table->lineRight[i] = std::max(s.table->lineRight[i], g->right);
    s.table->lineLeft[i] = std::min(s.table->lineLeft[i], g->left);
}

// Mean row count of the glyphs of more than 5 rows wholly in the region (bounds inclusive);
// 0 when there are none.
int32_t meanHeight(LinkedList *glyphs, const Region &region)
{
    int32_t rowSum = 0;
    int32_t count = 0;
    forEachElement<Glyph>(glyphs, [&](Glyph *g) {
        if (g->code == PICTURE_CODE || heightOf(g) <= 4) return;
        if (!(g->top >= region.y0 && g->bottom <= region.y1 && g->left >= region.x0 && g->right <= region.x1))
            return;
        rowSum += g->bottom - g->top + 1;
        count += 1;
    });
    return count == 0 ? 0 : rowSum / count;
}

// The de-skewed top of the highest glyph of about the mean height starting at or below scan
// row g; y1 when there is none.
int32_t lineTop(const LineSearch &s, int32_t g)
{
    const int32_t d = s.d;
    int32_t h = s.region.y1;
    forEachElement<Glyph>(s.glyphs, [&](Glyph *gl) {
        const int32_t D = driftOf(s, gl);
        const int32_t height = heightOf(gl);
        if (!inRegion(s, gl) || gl->top < g + D) return;
        if (2 * d < 3 * height && height < 3 * d && height > 4 && gl->top < h + D) h = gl->top - D;
    });
    return h;
}

// Whether the glyph's bottom may be the baseline: yes when no ink lies in the d/2 rows below
// it; otherwise only when row F + d/2 holds ink too, or the glyph's middle row crosses more
// than two dark runs.
bool bottomIsBaseline(const LineSearch &s, const Glyph *gl)
{
    const int32_t F = gl->bottom;
    const int32_t below = F + s.d / 2;
    if (boxColours(gl->left, gl->right, F + 1, below, gl->image, s.threshold, 1) == 0) return true;
    if (boxColours(gl->left, gl->right, below, below, gl->image, s.threshold, 1) != 0) return true;
    const int32_t middle = (gl->top + F) / 2;
    return countCrossings(gl->left, gl->right, middle, middle, gl->image, s.threshold) > 2;
}

// First estimate of the rows from the glyphs hanging from the line's top.
void firstEstimate(const LineSearch &s, int32_t i, int32_t g, LineRows &r)
{
    const int32_t d = s.d;
    const int32_t u = s.u;
    forEachElement<Glyph>(s.glyphs, [&](Glyph *gl) {
        const int32_t D = driftOf(s, gl);
        if (!inRegion(s, gl) || gl->top < g + D) return;
        const int32_t E = gl->top;
        const int32_t F = gl->bottom;
        const int32_t height = heightOf(gl);
        // a. A small mark ending above the line's top zone lowers the mark limit.
        if (height < d && E >= g && F < r.h + D + u && E < r.t + D) r.t = E - D;
        // b. Glyphs of about the mean height starting near the top and ending near the baseline.
        if (!(2 * d < 3 * height && height < 3 * d && height > 4 && E >= r.h && E <= r.h + D + 7 * d / 8
              && F <= r.h + D + 5 * d / 2 && F >= r.h + D + d / 2))
            return;
        if (E > r.w + D) r.w = E - D;
        if (F > r.v + D) r.v = F - D;
        if (F < r.o + D && 2 * F > r.w + r.v + D && bottomIsBaseline(s, gl)) r.o = F - D;
        if (E + F > 2 * (r.o + D) && F < r.v + D - u - 1 && F >= (r.w + r.v) / 2) r.o = F - D;
        widen(s, i, gl);
    });
}

// Running mean of one group of rows.
struct RowGroup {
    int64_t sum = 0;
    int32_t count = 0;

    void add(int32_t row)
    {
        sum += row;
        count += 1;
    }

    void replace(int32_t &estimate) const
    {
        if (count > 0) estimate = static_cast<int32_t>(sum / count);
    }
};

// Second estimate: each top near the ascender or x-height row and each bottom near the
// baseline or descender row joins the nearer one; every group that got members becomes its mean.
void averageRows(const LineSearch &s, int32_t i, int32_t g, LineRows &r)
{
    const int32_t d = s.d;
    const int32_t u = s.u;
    RowGroup ascender;
    RowGroup xHeight;
    RowGroup baseline;
    RowGroup descender;
    forEachElement<Glyph>(s.glyphs, [&](Glyph *gl) {
        const int32_t D = driftOf(s, gl);
        const int32_t height = heightOf(gl);
        if (!inRegion(s, gl) || gl->top < g + D) return;
        if (!(d < 2 * height && height < 4 * d)) return;
        const int32_t E = gl->top - D;
        const int32_t F = gl->bottom - D;
        if (!(r.h - u <= E && E <= r.w + u && r.o - u <= F && F <= r.v + u)) return;
        // Ties go to the ascender and descender groups.
        if (std::abs(E - r.w) < std::abs(E - r.h))
            xHeight.add(E);
        else
            ascender.add(E);
        if (std::abs(F - r.o) < std::abs(F - r.v))
            baseline.add(F);
        else
            descender.add(F);
        widen(s, i, gl);
    });
    ascender.replace(r.h);
    xHeight.replace(r.w);
    baseline.replace(r.o);
    descender.replace(r.v);
}

// Every glyph lying between the ascender and descender rows (raw rows) widens the line.
void widenToExtent(const LineSearch &s, int32_t i, const LineRows &r)
{
    forEachElement<Glyph>(s.glyphs, [&](Glyph *gl) {
        if (!inRegion(s, gl) || gl->top < s.region.y0) return;
        if (gl->top >= r.h - 1 && gl->top <= r.v && gl->bottom >= r.h && gl->bottom <= r.v + 1)
            widen(s, i, gl);
    });
}

// Places the x-height and descender rows of a line where those zones do not show.
void checkZones(const LineSearch &s, LineRows &r, int32_t prevBase, int32_t prevDesc)
{
    const int32_t d = s.d;
    const bool noAscenders = 5 * (r.w - r.h) + 5 < r.o - r.w || r.w - r.h < 2;
    const bool noDescenders = 5 * (r.v - r.o) + 5 < r.o - r.w || r.v - r.o < 2;
    const int32_t kind = (noAscenders ? 1 : 0) + 2 * (noDescenders ? 1 : 0);
    bool adjustDescender = kind == 2 || kind == 3;
    // Neither zone visible.
    if (kind == 3) {
        if (d < r.v - r.h) {
            // Taller than the mean: both zones d/8 + 1 inside.
            r.w = r.h + d / 8 + 1;
            r.v = r.o + d / 8 + 1;
            adjustDescender = false;
        } else if (0 < r.t && r.t < r.h && prevDesc < r.t) {
            // A mark above the line shows where the ascender zone begins.
            r.h = r.t;
        } else {
            // Capitals only: the x-height a quarter of the way down, plus 1.
            r.w = r.h + (r.o - r.h) / 4 + 1;
        }
    }
    // No ascender zone: raise the top above the x-height row.
    if (kind == 1) {
        const int32_t c = r.w - (r.o - r.w) / 4;
        if (prevBase < c) r.h = r.h - prevDesc < r.v - r.h ? (r.w + prevDesc) / 2 : c;
    }
    if (adjustDescender) r.v = r.o + (r.v - r.h) / 4 + 1;
}

void storeLine(TextLineTable *table, int32_t i, const LineRows &r)
{
    table->ascenderRow[i] = r.h;
    table->xHeightRow[i] = r.w - r.h > 1 ? r.w : r.h + 2;
    table->baselineRow[i] = r.o;
    table->descenderRow[i] = r.v;
}

// ---- layout cut ----

// The content of a rectangle: the common box of the glyphs wholly inside it (pictures too)
// and the count and mean size of those of them that are not pictures and have more than 5 rows.
struct Content {
    int32_t xa = 0;
    int32_t xb = -1;
    int32_t ya = 0;
    int32_t yb = -1;
    int32_t count = 0;
    int32_t meanRows = 0;    // f
    int32_t meanColumns = 0; // g
};

Content shrinkToContent(LinkedList *glyphs, int32_t x, int32_t y, int32_t w, int32_t h)
{
    Content c;
    bool any = false;
    int32_t rowSum = 0;
    int32_t columnSum = 0;
    forEachElement<Glyph>(glyphs, [&](Glyph *g) {
        if (!(g->top >= y && g->bottom < y + h && g->left >= x && g->right < x + w)) return;
        if (!any) {
            c.xa = g->left;
            c.xb = g->right;
            c.ya = g->top;
            c.yb = g->bottom;
            any = true;
        }
        c.xa = std::min(c.xa, g->left);
        c.xb = std::max(c.xb, g->right);
        c.ya = std::min(c.ya, g->top);
        c.yb = std::max(c.yb, g->bottom);
        if (g->code == PICTURE_CODE || heightOf(g) <= 4) return;
        c.count += 1;
        rowSum += g->bottom - g->top + 1;
        columnSum += g->right - g->left + 1;
    });
    if (c.count > 0) {
        c.meanRows = rowSum / c.count;
        c.meanColumns = columnSum / c.count;
    }
    return c;
}

bool inBox(const Content &c, const Glyph *g)
{
    return g->top >= c.ya && g->bottom <= c.yb && g->left >= c.xa && g->right <= c.xb;
}

enum class CutKind { None, Vertical, Horizontal };

struct Cut {
    CutKind kind = CutKind::None;
    int32_t at = 0; // column of a vertical cut, row of a horizontal one
};

// The widest white gaps of the box: m below a glyph (cut row l) and o beside one (cut column c).
struct Gaps {
    int32_t m = 0;
    int32_t l = 0;
    int32_t o = 0;
    int32_t c = 0;
};

Gaps widestGaps(LinkedList *glyphs, const Content &box)
{
    Gaps gaps;
    auto counts = [&](const Glyph *g) {
        return g->code != PICTURE_CODE && inBox(box, g) && heightOf(g) > box.meanRows / 2;
    };
    forEachElement<Glyph>(glyphs, [&](Glyph *a) {
        if (!counts(a)) return;
        int32_t below = box.yb;
        int32_t beside = box.xb;
        forEachElement<Glyph>(glyphs, [&](Glyph *b) {
            if (b == a || !counts(b)) return;
            if (b->bottom > a->bottom && b->top < below) below = b->top - 1;
            if (b->right > a->right && b->left < beside) beside = b->left - 1;
        });
        if (below - a->bottom > gaps.m) {
            gaps.m = below - a->bottom;
            gaps.l = (below + a->bottom) / 2;
        }
        if (beside - a->right > gaps.o) {
            gaps.o = beside - a->right;
            gaps.c = (beside + a->right) / 2;
        }
    });
    return gaps;
}

// A vertical cut when the gap beside is wider than a glyph and much wider than the gap below;
// else a horizontal cut when the gap below is taller than a glyph.
Cut chooseCut(const Content &box, const Gaps &gaps)
{
    const int32_t boxWidth = box.xb - box.xa + 1;
    const int32_t boxHeight = box.yb - box.ya + 1;
    const int32_t m = gaps.m;
    const int32_t o = gaps.o;
    if (!(o > 0 || m > 0)) return {};
    if (box.meanColumns < o && 2 * m < o && (5 * o < boxHeight || (10 * m < o && m > 0)))
        return {CutKind::Vertical, gaps.c};
    if (5 * m < boxWidth && box.meanRows < m) return {CutKind::Horizontal, gaps.l};
    return {};
}

// The first picture in the box spanning nearly its full width or height forces a cut beside
// it; none when no picture does.
Cut pictureCut(LinkedList *glyphs, const Content &box)
{
    const int32_t boxWidth = box.xb - box.xa + 1;
    const int32_t boxHeight = box.yb - box.ya + 1;
    Cut cut;
    forEachElement<Glyph>(glyphs, [&](Glyph *p) {
        if (p->code != PICTURE_CODE || !inBox(box, p)) return true;
        if ((p->right - p->left + 1) + 3 > boxWidth) {
            if (p->bottom + 4 < box.yb + 1)
                cut = {CutKind::Horizontal, p->bottom + 1};
            else if (box.ya < p->top - 4)
                cut = {CutKind::Horizontal, p->top - 1};
            if (cut.kind != CutKind::None) return false;
        }
        if (heightOf(p) + 4 > boxHeight) {
            if (p->right + 4 < box.xb + 1)
                cut = {CutKind::Vertical, p->right + 1};
            else if (box.xa < p->left - 4)
                cut = {CutKind::Vertical, p->left - 1};
            if (cut.kind != CutKind::None) return false;
        }
        return true;
    });
    return cut;
}

} // namespace

void estimateSkew(OcrJob *job)
{
    const int32_t W = job->image.width;
    const int32_t H = job->image.height;
    // 1. Rule check: a := two less than the width of the widest one-row object.
    int32_t a = 0;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        if (g->bottom == g->top && g->right - g->left + 1 > a) a = g->right - g->left - 1;
    });
    // 2. A one-row rule across more than about half of a wide page keeps the skew.
    if (2 * a > W && W > 100) return;
    // 3. The busiest sampled row with glyphs in both outer quarters.
    const BusyRow row = findBusiestRow(job, W, H);
    // 4. Mean row count of the glyphs on it.
    const int32_t e = row.found ? row.rowSum / row.count : 0;
    int32_t val = 0;
    // 5. More than ten glyphs on it: the drift between the outer quarters.
    if (row.count > 10) val = skewOfRow(job, row.row, e, W);
    job->lineTable.skew = val;
}

int32_t findTextLines(GrayImage *image, int32_t modeFlags)
{
    if ((modeFlags & 4) != 0)
        cutLayout(image, 0, 0, image->width, image->height, 0);
    else
        findLinesInRegion(image, 0, 0, image->width, image->height);
    return 0;
}

int32_t findLinesInRegion(GrayImage *image, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    OcrJob *job = currentJob();
    TextLineTable *table = &job->lineTable;
    // 1. The first search sets up the sentinel slot 0; i is the next free slot. A full table
    //    takes no more lines (a later block must not write past the last slot).
    if (table->lineCount == 0) {
        table->ascenderRow[0] = 0;
        table->xHeightRow[0] = 0;
        table->baselineRow[0] = 0;
        table->descenderRow[0] = 0;
        table->lineLeft[0] = image->width;
        table->lineRight[0] = 0;
        table->lineCount = 1;
    }
    int32_t i = table->lineCount;
    if (h <= 4 || i > LAST_LINE_SLOT) return 0;
    const Region region{x0, y0, x0 + w, y0 + h};
    // 2. Mean row count d of the region's glyphs of more than 5 rows.
    const int32_t d = meanHeight(&job->glyphs, region);
    if (d <= 2) return 0;
    const LineSearch s{table, &job->glyphs, image->width, job->threshold, region, d, d / 4};
    // 3. Scan down the region; the lowest baseline and descender rows found so far.
    int32_t prevBase = y0;
    int32_t prevDesc = y0;
    for (int32_t g = y0; g < region.y1; ++g) {
        // 4. The line's top; none left ends the search.
        LineRows r{};
        r.h = lineTop(s, g);
        if (r.h >= region.y1) break;
        // 5. Empty extent and starting estimates.
        table->lineRight[i] = x0;
        table->lineLeft[i] = region.x1 - 1;
        r.o = r.h + 2 * d;
        r.t = r.h + d;
        r.v = r.h;
        r.w = r.h;
        // 6. First estimate.
        firstEstimate(s, i, g, r);
        // 7. No baseline below the top ends the search.
        if (r.h == r.o) break;
        // 8. Averaging pass.
        averageRows(s, i, g, r);
        // 9. Extent pass.
        widenToExtent(s, i, r);
        // 10. A line without height is not stored.
        if (r.v == r.h) {
            if (2 * g < r.v + r.o) g = (r.v + r.o) / 2;
            continue;
        }
        // 11. Zone checks.
        checkZones(s, r, prevBase, prevDesc);
        // 12. Store; only a line of more than 5 rows is counted, and a full table ends the search.
        storeLine(table, i, r);
        if (r.v - r.h > 4) {
            i += 1;
            if (i > LAST_LINE_SLOT) break;
        }
        // 13. Jump into the descender zone.
        if (2 * g < r.o + r.v) g = (r.o + r.v) / 2;
        prevBase = std::max(prevBase, r.o);
        prevDesc = std::max(prevDesc, r.v);
    }
    // 14.
    table->lineCount = i;
    return 0;
}

int32_t cutLayout(GrayImage *image, int32_t x, int32_t y, int32_t w, int32_t h, int32_t depth)
{
    OcrJob *job = currentJob();
    // Each cut searches the first part and repeats on the rest of the rectangle.
    for (;; depth += 1) {
        // 1. Nothing to cut, a thin strip at the very top or bottom, or nested too deep.
        if (w <= 0 || h <= 0) return 0;
        const int32_t y1 = y + h;
        const int32_t P = image->height / 128;
        if ((y == 0 && y1 < P) || (y1 == image->height && y > image->height - P)) return 0;
        if (depth > 1000) return -1;
        // 2. Shrink to the content.
        const Content box = shrinkToContent(&job->glyphs, x, y, w, h);
        if (box.count == 0) return 0;
        if (box.xb < box.xa || box.yb < box.ya) return 0;
        const int32_t boxWidth = box.xb - box.xa + 1;
        const int32_t boxHeight = box.yb - box.ya + 1;
        // 3.-6. Up to depth 7: the widest gaps, or a cut forced by a picture.
        Cut cut;
        if (depth <= 7) {
            cut = chooseCut(box, widestGaps(&job->glyphs, box));
            const Cut forced = pictureCut(&job->glyphs, box);
            if (forced.kind != CutKind::None) cut = forced;
        }
        // 8. No cut: search the block for lines unless it is too small.
        if (cut.kind == CutKind::None) {
            if (boxWidth < 5 || boxHeight < 7) return 0;
            return findLinesInRegion(image, box.xa, box.ya, boxWidth, boxHeight);
        }
        // 7. Both parts include the cut column or row.
        if (cut.kind == CutKind::Vertical) {
            cutLayout(image, box.xa, box.ya, cut.at - box.xa + 1, boxHeight, depth + 1);
            x = cut.at;
            w = box.xb - cut.at + 2;
            y = box.ya;
        } else {
            cutLayout(image, box.xa, box.ya, boxWidth, cut.at - box.ya + 1, depth + 1);
            y = cut.at;
            h = box.yb - cut.at + 2;
            x = box.xa;
        }
    }
}
