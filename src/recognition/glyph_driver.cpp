// The per-glyph recognition driver. The dispatcher sees a glyph through its box and a clean
// cut-out, so the driver first makes both fit the glyph: the box is tightened around the ink
// (after the accent detection has had its look at the untrimmed box), and the cut-out keeps
// only what is connected to the glyph's seed, its middle row and its lower row, so that parts
// of neighbouring objects inside the box read light. Weak results are retried under the
// smoothed and pattern views of the page and at thresholds 32 above and below; a glyph that
// stays unknown gets a second attempt that strips a found accent mark first.
//
// recognizeGlyph -> trimmedBottom, tightenBox, findSeed, buildCutout (markAlongRow),
//                   cutFoot, isWeak, and itself once for the second attempt
#include "recognition/glyph_driver.h"

#include "core/job.h"
#include "pixels/pixels.h"
#include "pixels/regions.h"
#include "recognition/chain.h"
#include "recognition/dispatcher.h"
#include "shapes/candidates.h"
#include "shapes/shape_tests.h"

#include <cstdint>

namespace {

struct Box {
    int32_t left, right, top, bottom;
};

bool rowHasInk(const GrayImage *page, int32_t x0, int32_t x1, int32_t y, int32_t t)
{
    return boxColours(x0, x1, y, y, page, t, 1) == 1;
}

bool columnHasInk(const GrayImage *page, int32_t x, int32_t y0, int32_t y1, int32_t t)
{
    return boxColours(x, x, y0, y1, page, t, 1) == 1;
}

// Raises the job's pixelMode for one dispatch (1: corner-connected tracing and the smoothed
// view, 2: the pattern view) and restores it, also when a recogniser throws.
struct PixelViewRaise {
    explicit PixelViewRaise(int32_t by) : by(by) { currentJob()->pixelMode += by; }

    ~PixelViewRaise() { currentJob()->pixelMode -= by; }

    PixelViewRaise(const PixelViewRaise &) = delete;
    PixelViewRaise &operator=(const PixelViewRaise &) = delete;
    int32_t by;
};

// Step 2: an empty bottom row moves up to the nearest row with ink, but not above the row
// below the first row with ink (that first row searched from the top, at most bottom - 1).
int32_t trimmedBottom(const GrayImage *page, const Box &box, int32_t t)
{
    int32_t firstInk = box.top;
    while (firstInk < box.bottom - 1 && !rowHasInk(page, box.left, box.right, firstInk, t))
        ++firstInk;
    int32_t bottom = box.bottom;
    while (bottom > firstInk + 1 && !rowHasInk(page, box.left, box.right, bottom, t))
        --bottom;
    return bottom;
}

// Step 4: empty rows and columns leave the box, which keeps at least two rows and columns.
void tightenBox(const GrayImage *page, int32_t t, Box *b)
{
    while (b->top < b->bottom - 1 && !rowHasInk(page, b->left, b->right, b->top, t))
        ++b->top;
    while (b->top + 1 < b->bottom && !rowHasInk(page, b->left, b->right, b->bottom, t))
        --b->bottom;
    while (b->left < b->right - 1 && !columnHasInk(page, b->left, b->top, b->bottom, t))
        ++b->left;
    while (b->left + 1 < b->right && !columnHasInk(page, b->right, b->top, b->bottom, t))
        --b->right;
}

// Step 5: a new seed, searched from the bottom row up, each row from the middle column
// outwards (m, m + 1, m - 1, m + 2, ...; the row ends at the first column outside the box):
// a dark pixel with a dark right or lower neighbour. Unchanged when there is none.
void findSeed(const GrayImage *page, const Box &b, int32_t t, int32_t *seedX, int32_t *seedY)
{
    const int32_t m = (b.left + b.right) / 2;
    for (int32_t y = b.bottom; y >= b.top; --y) {
        for (int32_t k = 0;; ++k) {
            const int32_t x = k % 2 == 1 ? m + (k + 1) / 2 : m - k / 2;
            if (x < b.left || x > b.right) break;
            if (isDark(page, x, y, t) && (isDark(page, x + 1, y, t) || isDark(page, x, y + 1, t))) {
                *seedX = x;
                *seedY = y;
                return;
            }
        }
    }
}

// Step 8: every unmarked dark pixel of row y, columns W/4 to W - W/4 - 2, seeds a region.
void markAlongRow(GrayImage *cutout, int32_t y, int32_t t)
{
    const int32_t w = cutout->width;
    for (int32_t x = w / 4; x <= w - w / 4 - 2; ++x)
        if (pixelMarks(cutout, x, y) == 0 && isDark(cutout, x, y, t)) markRegion(cutout, x, y, t, 1);
}

bool isMarkedDark(const GrayImage *image, int32_t x, int32_t y, int32_t t)
{
    return pixelMarks(image, x, y) != 0 && isDark(image, x, y, t);
}

// Steps 7 to 10: the cut-out of the box holding only the ink connected to the seed (traced
// corner-connected in the smoothed view), to the middle row and to the lower row, and what
// touches that ink; everything else is white. False when the box cannot be copied.
bool buildCutout(const GrayImage *page, const Box &b, int32_t seedX, int32_t seedY, int32_t t,
                 GrayImage *cutout)
{
    const int32_t w = b.right - b.left + 1;
    const int32_t h = b.bottom - b.top + 1;
    // 7. Copy the box; mark the seed's region.
    if (copyRect(page, b.left, b.top, w, h, cutout, CUTOUT_CAPACITY) != 0) return false;
    {
        PixelViewRaise cornerConnected(1);
        markRegion(cutout, seedX - b.left, seedY - b.top, t, 1);
    }
    // 8. Regions met on the middle row and on the row an eighth above the bottom.
    if (w > 4) {
        markAlongRow(cutout, h / 2, t);
        markAlongRow(cutout, h - h / 8 - 1, t);
    }
    // 9. Inner dark pixels touching marked ink (four neighbours), column by column.
    for (int32_t x = 1; x <= w - 2; ++x)
        for (int32_t y = 1; y <= h - 2; ++y)
            if (pixelMarks(cutout, x, y) == 0 && isDark(cutout, x, y, t)
                && (isMarkedDark(cutout, x - 1, y, t) || isMarkedDark(cutout, x + 1, y, t)
                    || isMarkedDark(cutout, x, y - 1, t) || isMarkedDark(cutout, x, y + 1, t)))
                markRegion(cutout, x, y, t, 1);
    // 10. Everything unmarked becomes white.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (pixelMarks(cutout, x, y) == 0) setPixelBits(cutout, x, y, 0, 248);
    return true;
}

// Step 12: a bottom row that is a bar joining two stems (light above its ends and its middle,
// two strokes on the row above that) is cut in its middle, in the cut-out and on the page.
bool cutFoot(GrayImage *page, GrayImage *cutout, const Box &b, int32_t t)
{
    const int32_t w = cutout->width;
    const int32_t h = cutout->height;
    // The first dark run of the bottom row: from column g, n long.
    const int32_t g = runLength(cutout, 0, h - 1, w, t, COLOUR_LIGHT, DIR_RIGHT);
    const int32_t n = runLength(cutout, g, h - 1, w, t, COLOUR_DARK, DIR_RIGHT);
    // Light (read value above t) above both ends and the middle of the run.
    auto lightAbove = [&](int32_t x) { return readPixel(cutout, x, h - 2) > t; };
    if (!(lightAbove(g) && lightAbove(g + n - 1) && lightAbove(g + n / 2))) return false;
    // Two strokes meet the run from above, one of them in its left half.
    if (!(countCrossings(g + 1, g + n - 2, h - 3, h - 3, cutout, t) > 1
          && countCrossings(g + 1, g + n / 2, h - 3, h - 3, cutout, t) == 1))
        return false;
    // Light grey at the middle of the run.
    setPixelBits(cutout, g + n / 2, h - 1, 0, 176);
    setPixelBits(page, b.left + g + n / 2, b.top + h - 1, 0, 176);
    return true;
}

// No candidate, or a best weight below limit.
bool isWeak(const Glyph *g, int32_t limit)
{
    return validCandidateCount(g) == 0 || g->candidateWeights[0] < limit;
}

} // namespace

uint16_t recognizeGlyph(Glyph *glyph, int32_t threshold, int32_t retry)
{
    const int32_t t = threshold;
    GrayImage *page = glyph->image;
    // 1. The box as it came, the seed, no mark yet (32, a space).
    const Box kept{glyph->left, glyph->right, glyph->top, glyph->bottom};
    Box box = kept;
    int32_t seedX = glyph->seedX;
    int32_t seedY = glyph->seedY;
    uint16_t markOut = 32;
    // 2. Bottom trim.
    box.bottom = trimmedBottom(page, box, t);
    // 3. Accent: mode 1 on a first attempt; mode 2 on the second also moves the top below a mark.
    callAccentDetector(glyph, t, retry + 1, &markOut);
    box.top = glyph->top;
    const int32_t markCount = glyph->markCount;
    // 4. Tighten and store the box.
    tightenBox(page, t, &box);
    glyph->left = box.left;
    glyph->right = box.right;
    glyph->top = box.top;
    glyph->bottom = box.bottom;
    // 5. A seed inside the box, on ink, and on the letter rather than on a mark.
    const bool seedOutside = seedX < box.left || seedX > box.right || seedY < box.top || seedY > box.bottom;
    if (seedOutside || !isDark(page, seedX, seedY, t) || markCount > 0)
        findSeed(page, box, t, &seedX, &seedY);
    // 6. Size: pictures over the cut-out's capacity (product in 64 bits), empty boxes.
    const int32_t w = box.right - box.left + 1;
    const int32_t h = box.bottom - box.top + 1;
    if (static_cast<int64_t>(w) * h > CUTOUT_CAPACITY) return PICTURE_CODE;
    if (w <= 0 || h <= 0) return UNKNOWN_CODE;
    // 7.-10. The cut-out.
    GrayImage cutout{cutoutBuffer(), 0, 0, 1};
    if (!buildCutout(page, box, seedX, seedY, t, &cutout)) return UNKNOWN_CODE;
    // 11. Dispatch.
    uint16_t result = dispatchGlyph(glyph, &cutout, t);
    // 12. Foot cut of an unknown glyph; the lightened page pixel stays even when it fails.
    if (result == UNKNOWN_CODE && cutFoot(page, &cutout, box, t)) result = dispatchGlyph(glyph, &cutout, t);
    // 13. Retries while the glyph stays weak: smoothed view, pattern view, t + 32, t - 32.
    if (isWeak(glyph, 95)) {
        PixelViewRaise smoothed(1);
        result = dispatchGlyph(glyph, &cutout, t);
    }
    if (isWeak(glyph, 90)) {
        PixelViewRaise pattern(2);
        result = dispatchGlyph(glyph, &cutout, t);
    }
    if (isWeak(glyph, 90)) result = dispatchGlyph(glyph, &cutout, t + 32);
    if (isWeak(glyph, 90)) result = dispatchGlyph(glyph, &cutout, t - 32);
    // 14. A confident best candidate stands in for an unknown result.
    if (!isWeak(glyph, 96) && result == UNKNOWN_CODE) result = glyph->candidateCodes[0];
    // 15. Still unknown: the second attempt, unless the accent detection found no mark.
    if (result == UNKNOWN_CODE) {
        if (markOut == 0) return result;
        if (retry == 0) result = recognizeGlyph(glyph, t, 1);
    }
    // 16. Compose with the mark; a second attempt gives the box back as it came.
    if (markOut == 0) return result;
    if (retry > 0) {
        glyph->left = kept.left;
        glyph->right = kept.right;
        glyph->top = kept.top;
        glyph->bottom = kept.bottom;
    }
    glyph->fallbackCode = composeDiacritic(glyph->fallbackCode, markOut);
    return composeDiacritic(result, markOut);
}
