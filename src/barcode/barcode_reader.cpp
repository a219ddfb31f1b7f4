// The barcode reader. A bar is an unrecognised (or picture) object at least 20 rows tall whose
// ink on the middle row is less than an eighth of its height. Each such bar seeds a group that
// collects the bars of the same height beside it, pass after pass, as long as they stay close
// (within twelve times the seed's width and half a bar height of the group). Six bars make a
// barcode: the seed takes the group's box and the decoded text, and the bars inside it go.
//
// Map: readBarcodes -> barSeedInk, growBarGroup (barAligned, barNear, joinBar), absorbBars,
//                      recountStatistics
//      decodeBarcodeGlyph -> measureBarWidths, then the decoders
#include "barcode/barcode_reader.h"

#include "barcode/decoders.h"
#include "core/list.h"
#include "shapes/shape_tests.h"

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace {

bool isBarCode(uint16_t code) { return code == PICTURE_CODE || code == UNKNOWN_CODE; }

// The whole box on the page; the bottom and right may lie on the row and column just past it.
bool onPage(const Glyph *g, const GrayImage *page)
{
    return g->top >= 0 && g->left >= 0 && g->bottom <= page->height && g->right <= page->width;
}

// The ink of the seed's middle row, times eight: the box width less the light runs at both
// ends, each limited to the box width.
int32_t barSeedInk(const Glyph *p, const GrayImage *page, int32_t threshold)
{
    const int32_t mid = (p->top + p->bottom) / 2;
    const int32_t limit = p->right - p->left;
    const int32_t rl = runLength(page, p->right, mid, limit, threshold, COLOUR_LIGHT, DIR_LEFT);
    const int32_t ll = runLength(page, p->left, mid, limit, threshold, COLOUR_LIGHT, DIR_RIGHT);
    return 8 * (p->right - p->left - rl - ll + 1);
}

// A group of bars: its box, the rows of the bar last added at each side, the bar count.
struct BarGroup {
    int32_t gl = 0;
    int32_t gr = 0;
    int32_t gt = 0;
    int32_t gb = 0;
    int32_t leftTop = 0;
    int32_t leftBottom = 0;
    int32_t rightTop = 0;
    int32_t rightBottom = 0;
    int32_t count = 0;
};

// A bar like the seed: unrecognised or a picture, on the page, d = bottom − top at least 20
// and taller than the seed's ink.
bool isBarCandidate(const Glyph *e, const GrayImage *page, int32_t s)
{
    const int32_t d = e->bottom - e->top;
    return isBarCode(e->code) && onPage(e, page) && d >= 20 && s < d;
}

// Same rows as the group, or as the last bar at the side the candidate lies on. With
// I = d + 1: the tops differ by less than I/16 + 4, the bottoms by less than I/4.
bool barAligned(const BarGroup &g, const Glyph *e)
{
    const int32_t d = e->bottom - e->top;
    const int32_t i = d + 1;
    const int32_t j = i / 16 + 4;
    if (std::abs(e->top - g.gt) < j && std::abs(e->bottom - g.gb) < i / 4) return true;
    if (std::abs(e->top - g.leftTop) < j && std::abs(e->bottom - g.leftBottom) < i / 4 && e->left <= g.gl)
        return true;
    return std::abs(e->top - g.rightTop) < j && std::abs(e->bottom - g.rightBottom) < i / 4
           && e->left >= g.gr;
}

// Within K of the group (twelve seed widths) and within half a bar height (I/2) of it.
bool barNear(const BarGroup &g, const Glyph *e, int32_t k)
{
    const int32_t i = e->bottom - e->top + 1;
    return g.gl - k < e->left && e->right < g.gr + k && g.gl - i / 2 < e->left && e->right < g.gr + i / 2;
}

// Adds a bar that reaches out of the group: it widens the box at its side, and when it is
// clearly taller than the group (3·(gb − gt) < 4d) the group's rows shrink to the overlap.
void joinBar(BarGroup &g, const Glyph *e)
{
    const int32_t d = e->bottom - e->top;
    if (e->left < g.gl) {
        g.leftTop = e->top;
        g.leftBottom = e->bottom;
        g.gl = e->left;
    }
    if (3 * (g.gb - g.gt) < 4 * d) {
        g.gt = e->top > g.gt ? e->top : g.gt;
        g.gb = e->bottom < g.gb ? e->bottom : g.gb;
    }
    if (e->right > g.gr) {
        g.rightTop = e->top;
        g.rightBottom = e->bottom;
        g.gr = e->right;
    }
    g.count += 1;
}

// The seed's group after whole passes over the glyph list, until a pass adds nothing. Every
// bar that joins widens the box, so the passes end.
BarGroup growBarGroup(OcrJob *job, const Glyph *p, int32_t s)
{
    BarGroup g;
    g.gl = p->left;
    g.gr = p->right;
    g.gt = p->top;
    g.gb = p->bottom;
    g.leftTop = g.rightTop = p->top;
    g.leftBottom = g.rightBottom = p->bottom;
    g.count = 1;
    const int32_t k = 12 * (p->right - p->left + 2);
    for (bool added = true; added;) {
        added = false;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *e) {
            if (e == p || !isBarCandidate(e, &job->image, s)) return;
            if (!barAligned(g, e) || !barNear(g, e, k)) return;
            if (e->right <= g.gr && e->left >= g.gl) return; // already inside the group
            joinBar(g, e);
            added = true;
        });
    }
    return g;
}

// The bars the barcode now covers leave the list: unrecognised or picture glyphs inside the
// box whose top lies within h/16 + 4 and whose bottom within h/4 of the box's rows.
void absorbBars(OcrJob *job, const Glyph *p, const BarGroup &g)
{
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *e) {
        if (e == p || !isBarCode(e->code)) return;
        const int32_t h = e->bottom - e->top + 1;
        if (!(std::abs(e->top - g.gt) < h / 16 + 4 && std::abs(e->bottom - g.gb) < h / 4)) return;
        if (!(e->right <= g.gr && e->left >= g.gl)) return;
        listRemove(&job->glyphs, e);
        releaseGlyph(e);
    });
}

// The object statistics over the glyphs that are not pictures.
void recountStatistics(OcrJob *job)
{
    job->objectCount = 0;
    job->widthSum = 0;
    job->heightSum = 0;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        if (g->code == PICTURE_CODE) return;
        job->objectCount += 1;
        job->widthSum += g->right - g->left + 1;
        job->heightSum += g->bottom - g->top + 1;
    });
}

// Bar, space, bar, space … along the middle row from the first bar on: 2n widths, each run
// limited to what is left of the box width W, the last (the space after the last bar) 0.
std::vector<int32_t> measureBarWidths(const Glyph *glyph, const GrayImage *page, int32_t threshold, int32_t n)
{
    const int32_t mid = (glyph->top + glyph->bottom) / 2;
    const int32_t w = glyph->right - glyph->left + 1;
    // The first bar may begin up to eight pixels left of the box. A bar that runs into the
    // left page edge stops that walk one column outside the page, where no run can be measured
    // (every width would come out 0); the bar then begins at column 0.
    const int32_t e = runLength(page, glyph->left, mid, 8, threshold, COLOUR_DARK, DIR_LEFT);
    const int32_t from = glyph->left - e < 0 ? 0 : glyph->left - e;
    int32_t x = from + runLength(page, from, mid, w, threshold, COLOUR_LIGHT, DIR_RIGHT);
    std::vector<int32_t> widths(2 * static_cast<size_t>(n));
    int32_t measured = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int32_t colour = i % 2 == 0 ? COLOUR_DARK : COLOUR_LIGHT;
        widths[i] = runLength(page, x, mid, w - measured, threshold, colour, DIR_RIGHT);
        x += widths[i];
        measured += widths[i];
    }
    widths.back() = 0;
    return widths;
}

} // namespace

std::optional<std::string> decodeBarcodeGlyph(const Glyph *glyph)
{
    const OcrJob *job = currentJob();
    const GrayImage *page = &job->image;
    const int32_t mid = (glyph->top + glyph->bottom) / 2;
    const int32_t w = glyph->right - glyph->left + 1;
    // 1. The bars crossed by the middle row.
    const int32_t n = countCrossings(glyph->left, glyph->right, mid, mid, page, job->threshold);
    if (n <= 0) return std::nullopt;
    // 2.-3. Their widths; without memory for them there is no result.
    std::vector<int32_t> widths;
    try {
        widths = measureBarWidths(glyph, page, job->threshold, n);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    // 4. The symbologies whose bar counts and lengths fit, in this order.
    std::optional<std::string> text;
    if ((n - 1) % 3 == 0 && n >= 10 && w >= (11 * n - 11) / 3 + 2) text = decodeCode128(widths, n);
    if (!text && n % 2 == 0 && n > 7 && w >= (7 * n - 42) / 2 + 11 && (n - 6) / 2 % 2 == 0
        && (n - 6) / 2 >= 0)
        text = decodeEanUpc(widths, n);
    if (!text && n % 5 == 0 && n > 14) text = decodeCode39(widths, n);
    return text;
}

int32_t readBarcodes(OcrJob *job)
{
    const GrayImage *page = &job->image;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *p) {
        // 1.-2. A seed: a bar at least 20 rows tall, eight times as tall as its ink is wide.
        if (!isBarCode(p->code) || !onPage(p, page) || p->bottom - p->top < 20) return;
        const int32_t s = barSeedInk(p, page, job->threshold);
        if (!(s < p->bottom - p->top)) return;
        // 3.-5. The bars beside it.
        const BarGroup g = growBarGroup(job, p, s);
        if (g.count < 6) return;
        // 6. Six bars or more: the seed becomes the barcode and the bars it covers go.
        p->left = g.gl;
        p->right = g.gr;
        p->top = g.gt;
        p->bottom = g.gb;
        p->code = PICTURE_CODE;
        std::optional<std::string> text = decodeBarcodeGlyph(p);
        p->attachedText = text ? std::move(*text) : markedBarcodeText("");
        absorbBars(job, p, g);
    });
    recountStatistics(job);
    return 0;
}
