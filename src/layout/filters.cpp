// Object filters between extraction and the line search. Dust is removed in size bands that
// grow while each new band holds fewer objects than the one before, so the limit adapts to
// the page instead of being one fixed area. Picture marking keeps rows of large capitals as
// characters by counting objects of the same height, and frame deletion only removes border
// pictures that many objects touch (a true frame around text, not a photo at the edge).
//
// removeDust -> countDarkPixels (darkPixelCount), deleteSpeck, fillPinholes
// markLargePictures -> recomputeAverages
// cleanPictures -> findFrame, findFragment -> boxesTouch, boxInside
#include "layout/filters.h"

#include "core/list.h"
#include "pixels/pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

int32_t columnsOf(const Glyph *g) { return g->right - g->left + 1; }

int32_t rowsOf(const Glyph *g) { return g->bottom - g->top + 1; }

// The number of dark pixels in the glyph's box, whichever object they belong to.
int32_t darkPixelCount(const GrayImage *page, const Glyph *g, int32_t threshold)
{
    int32_t count = 0;
    for (int32_t y = g->top; y <= g->bottom; ++y)
        for (int32_t x = g->left; x <= g->right; ++x)
            if (readPixel(page, x, y) < threshold) ++count;
    return count;
}

bool boxWithinImage(const GrayImage *page, const Glyph *g)
{
    return 0 <= g->left && g->left <= g->right && g->right < page->width && 0 <= g->top && g->top <= g->bottom
           && g->bottom < page->height;
}

// Sets every glyph's markCount to the number of dark pixels in its box. The boxes of a page
// overlap heavily (a frame or a picture holds most of the page), so each row is read once: its
// dark pixels are summed into a running prefix, and every box crossing the row takes its
// stretch from that. Rows no box crosses are not read; a box reaching outside the image is
// counted pixel by pixel.
void countDarkPixels(OcrJob *job)
{
    const GrayImage *page = &job->image;
    const int32_t threshold = job->threshold;
    std::vector<Glyph *> pending; // boxes within the image, by top row
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        const bool within = boxWithinImage(page, g);
        g->markCount = within ? 0 : darkPixelCount(page, g, threshold);
        if (within) pending.push_back(g);
    });
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Glyph *a, const Glyph *b) { return a->top < b->top; });
    std::vector<int32_t> prefix(static_cast<size_t>(page->width) + 1, 0); // dark pixels left of x
    std::vector<Glyph *> crossing;                                        // boxes crossing row y
    auto next = pending.begin();
    int32_t y = 0;
    while (next != pending.end() || !crossing.empty()) {
        if (crossing.empty()) y = (*next)->top;
        while (next != pending.end() && (*next)->top == y)
            crossing.push_back(*next++);
        for (int32_t x = 0; x < page->width; ++x)
            prefix[x + 1] = prefix[x] + (readPixel(page, x, y) < threshold ? 1 : 0);
        for (Glyph *g : crossing)
            g->markCount += prefix[g->right + 1] - prefix[g->left];
        std::erase_if(crossing, [y](const Glyph *g) { return g->bottom == y; });
        ++y;
    }
}

// Deletes a speck: the statistics lose it, its whole box is painted white (pixels of other
// objects inside the box too) and the record is released.
void deleteSpeck(OcrJob *job, Glyph *g)
{
    job->objectCount -= 1;
    job->widthSum -= columnsOf(g);
    job->heightSum -= rowsOf(g);
    for (int32_t y = g->top; y <= g->bottom; ++y)
        for (int32_t x = g->left; x <= g->right; ++x)
            setPixelBits(&job->image, x, y, 0, 248);
    listRemove(&job->glyphs, g);
    releaseGlyph(g);
}

// The inner pixels of a glyph's box (not on its edge) scanned for pinholes, kept to the image
// interior so that no neighbour lies outside.
struct PinholeArea {
    int32_t x0, x1, y0, y1;

    bool contains(const PinholeArea &a) const { return x0 <= a.x0 && a.x1 <= x1 && y0 <= a.y0 && a.y1 <= y1; }

    int64_t size() const { return static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1); }
};

// Paints black every light pixel (raw byte, marks included, at least the threshold) inside the
// boxes of glyphs of more than 17 columns and 31 rows (W' > 16, H' > 30) whose four
// neighbours' bytes are below the threshold. Whether a pixel is filled depends only on the page
// before any fill: a filled pixel's neighbours are all dark, and a dark pixel is never filled,
// so no fill changes the outcome for another pixel. The order of the boxes therefore does not
// matter, and an area lying within another one (as most lie within a frame's or a picture's)
// is not scanned again.
void fillPinholes(OcrJob *job)
{
    GrayImage *page = &job->image;
    const int32_t threshold = job->threshold;
    std::vector<PinholeArea> areas;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        if (!(g->right - g->left > 16 && g->bottom - g->top > 30)) return;
        const PinholeArea a{std::max(g->left + 1, 1), std::min(g->right - 1, page->width - 2),
                            std::max(g->top + 1, 1), std::min(g->bottom - 1, page->height - 2)};
        if (a.x0 <= a.x1 && a.y0 <= a.y1) areas.push_back(a);
    });
    // Largest first, so that an area's container is kept before the area itself.
    std::stable_sort(areas.begin(), areas.end(),
                     [](const PinholeArea &a, const PinholeArea &b) { return a.size() > b.size(); });
    std::vector<PinholeArea> scanned;
    for (const PinholeArea &a : areas) {
        if (std::any_of(scanned.begin(), scanned.end(), [&](const PinholeArea &s) { return s.contains(a); }))
            continue;
        scanned.push_back(a);
        for (int32_t y = a.y0; y <= a.y1; ++y)
            for (int32_t x = a.x0; x <= a.x1; ++x) {
                if (pixelByte(page, x, y) < threshold) continue;
                if (pixelByte(page, x - 1, y) < threshold && pixelByte(page, x + 1, y) < threshold
                    && pixelByte(page, x, y - 1) < threshold && pixelByte(page, x, y + 1) < threshold)
                    setPixelBits(page, x, y, 0, 0);
            }
    }
}

// A frame: a picture at the image border (or covering more than half the image both ways)
// that more than 8 other objects touch. The first one in list order, or none.
Glyph *findFrame(OcrJob *job)
{
    const int32_t width = job->image.width;
    const int32_t height = job->image.height;
    Glyph *frame = nullptr;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *p) {
        if (p->code != PICTURE_CODE) return true;
        const bool atBorder = p->left == 0 || p->top == 0 || p->right == width - 1 || p->bottom == height - 1;
        const bool coversHalf = columnsOf(p) > width / 2 && rowsOf(p) > height / 2;
        if (!atBorder && !coversHalf) return true;
        int32_t touching = 0;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
            if (n != p && boxesTouch(n, p) != 0) ++touching;
        });
        if (touching <= 8) return true;
        frame = p;
        return false;
    });
    return frame;
}

// The first other glyph without attached text, unrecognised or a picture, touching picture p,
// that is either not of character size or lies within p. None when there is no such glyph.
Glyph *findFragment(OcrJob *job, const Glyph *p)
{
    const int32_t avgW = job->averageWidth;
    const int32_t avgH = job->averageHeight;
    Glyph *fragment = nullptr;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *f) {
        if (f == p || f->attachedText) return true;
        if (f->code != UNKNOWN_CODE && f->code != PICTURE_CODE) return true;
        if (boxesTouch(f, p) == 0 && boxesTouch(p, f) == 0) return true;
        const bool notCharacterSize = columnsOf(f) > 2 * avgW || columnsOf(f) < avgW / 2
                                      || rowsOf(f) > 2 * avgH || rowsOf(f) < avgH / 2;
        if (!notCharacterSize && boxInside(f, p) == 0) return true;
        fragment = f;
        return false;
    });
    return fragment;
}

} // namespace

int32_t removeDust(OcrJob *job)
{
    // 1. Automatic size: one hundredth of the mean box area, plus 1. The product is formed in
    //    64 bits: a single object covering a very large page passes 32 bits.
    if (job->dustSize < 0 && job->objectCount > 0) {
        const int64_t meanArea =
            static_cast<int64_t>(job->heightSum / job->objectCount) * (job->widthSum / job->objectCount);
        job->dustSize = static_cast<int32_t>(meanArea / 100 + 1);
    }
    // 2. Size bands of width step.
    const int32_t step = job->dustSize / 16 + 1;
    int32_t limit = step;
    int32_t previous = 0;
    int32_t lastCount = 99999;
    bool firstBand = true;
    // 3. Grow the band while each new band holds fewer objects than the one before.
    while (job->dustSize >= limit && lastCount > 0) {
        // a. Dark pixels per box, counted once.
        if (firstBand) {
            countDarkPixels(job);
            firstBand = false;
        }
        // b. Delete the objects of the previous bands; count those of the new band.
        int32_t n = 0;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
            if (g->markCount <= previous)
                deleteSpeck(job, g);
            else if (g->markCount <= limit)
                ++n;
        });
        // c. Next band, unless this one holds no fewer objects than the last.
        limit += step;
        previous += step;
        if (n >= lastCount) break;
        lastCount = n;
    }
    // 4. The scratch counter is cleared; pinholes.
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) { g->markCount = 0; });
    fillPinholes(job);
    return 0;
}

int32_t markLargePictures()
{
    OcrJob *job = currentJob();
    // 1. Mean size over every object.
    if (job->objectCount == 0) return -1;
    job->averageHeight = job->heightSum / job->objectCount;
    job->averageWidth = job->widthSum / job->objectCount;
    // 2. A large object is a picture unless more than four objects share its height and rows.
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        if (g->code == PICTURE_CODE) return;
        if (!(columnsOf(g) > 4 * job->averageWidth || rowsOf(g) > 4 * job->averageHeight)) return;
        const int32_t h = g->bottom - g->top;
        const int32_t s = (h + 1) / 2;
        int32_t sameHeight = 0;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *n) {
            if (n->code == PICTURE_CODE) return;
            const int32_t nh = n->bottom - n->top;
            if (nh <= 2 * h && 2 * nh >= h && std::abs(n->top - g->top) <= s
                && std::abs(n->bottom - g->bottom) <= s)
                ++sameHeight;
        });
        if (sameHeight <= 4) g->code = PICTURE_CODE;
    });
    // 3. Mean size over character-like objects.
    recomputeAverages();
    return 0;
}

int32_t recomputeAverages()
{
    OcrJob *job = currentJob();
    // 1. Start the counts afresh.
    job->objectCount = 0;
    job->widthSum = 0;
    job->heightSum = 0;
    // 2. Count the character-like objects (the averages stay fixed during the pass). The area
    //    product is formed in 64 bits: averages of page-sized objects pass 32 bits.
    const int32_t avgW = job->averageWidth;
    const int32_t avgH = job->averageHeight;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        if (g->code == PICTURE_CODE) return;
        const int32_t columns = columnsOf(g);
        const int32_t rows = rowsOf(g);
        const bool noAverage = static_cast<int64_t>(avgW) * avgH <= 0;
        const bool characterSize =
            (columns <= 4 * avgW || rows <= 4 * avgH) && 4 * rows >= avgH && g->bottom - g->top > 1;
        const bool notThin = g->right - g->left >= 3 || rows > 5;
        if (!((noAverage || characterSize) && notThin)) return;
        job->widthSum += columns;
        job->heightSum += rows;
        job->objectCount += 1;
    });
    // 3. New averages, when anything was counted.
    if (job->objectCount > 0) {
        job->averageHeight = job->heightSum / job->objectCount;
        job->averageWidth = job->widthSum / job->objectCount;
    }
    return 0;
}

int32_t cleanPictures()
{
    OcrJob *job = currentJob();
    // 1. Frames: delete the first one found and scan again, until a scan finds none.
    while (Glyph *frame = findFrame(job)) {
        listRemove(&job->glyphs, frame);
        releaseGlyph(frame);
    }
    // 2. Fragments: every picture without text absorbs the fragments touching it, one at a
    //    time, the search starting afresh after each.
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *p) {
        if (p->code != PICTURE_CODE || p->attachedText) return;
        while (Glyph *f = findFragment(job, p)) {
            p->left = f->left < p->left ? f->left : p->left;
            p->right = f->right > p->right ? f->right : p->right;
            p->top = f->top < p->top ? f->top : p->top;
            p->bottom = f->bottom > p->bottom ? f->bottom : p->bottom;
            listRemove(&job->glyphs, f);
            releaseGlyph(f);
        }
    });
    return 0;
}

int32_t boxesTouch(const Glyph *a, const Glyph *b)
{
    // v lies in lo .. hi widened by one on each side.
    auto inWidened = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo - 1 && v <= hi + 1; };
    const bool column = inWidened(a->left, b->left, b->right) || inWidened(a->right, b->left, b->right);
    const bool row = inWidened(a->top, b->top, b->bottom) || inWidened(a->bottom, b->top, b->bottom);
    return column && row ? 1 : 0;
}

int32_t boxInside(const Glyph *a, const Glyph *b)
{
    return a->left >= b->left - 1 && a->right <= b->right + 1 && a->top >= b->top - 1
                   && a->bottom <= b->bottom + 1
               ? 1
               : 0;
}
