// Region tracing and the searches built on it. A trace follows the region's boundary with the
// outside on its right and fills the row from every boundary position it reaches going up
// (leftwards) or down (rightwards); it keeps only its position, direction and turn balance, so
// there is no recursion and no stack of pending pixels. A trace that turns out to have gone
// round an enclosed hole is run a second time from the leftmost point it saw.
//   traceRegion         one region of the seed's colour
//   markRegion          traceRegion with its own box and the job's connectivity
//   holeSearch          enclosed light regions of a rectangle, on a private copy
//   countDarkComponents dark regions of a rectangle, on a private copy
#include "pixels/regions.h"

#include "core/job.h"
#include "pixels/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>

namespace {

// Steps of the eight directions; the index turns counter-clockwise on the screen as it grows.
constexpr int32_t DX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int32_t DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// A trace that has turned more than eight full turns (in eighth turns) without closing is cut off.
constexpr int32_t TURN_LIMIT = 64;
// In rectangles of up to this many pixels a single-pixel hole counts.
constexpr int64_t SMALL_RECTANGLE_AREA = 40;
// The largest rectangle whose dark components are counted.
constexpr int64_t COMPONENT_AREA_LIMIT = 20000;

struct Region {
    const GrayImage *image;
    int32_t threshold;
    bool dark;  // colour of the seed
    bool plain; // the plain pixel view is on: the colour is the byte itself (a trace does not
                // change the view, and the fills visit many pixels, so it is asked once)

    // Within the image and of the region's colour.
    bool inside(int32_t x, int32_t y) const
    {
        if (!insideImage(image, x, y)) return false;
        const int32_t value = plain ? (pixelByte(image, x, y) & 0xF8) : readPixel(image, x, y);
        return (value < threshold) == dark;
    }
};

// The row stretches a trace has filled, so that a long walk does not fill the same stretch again
// and again (a walk may pass a row many times, and each pass fills up to the end of the run).
// A stretch filled from x to the end of its run stays filled: the fill only sets mark bits,
// which do not change a pixel's colour, and a marked pixel is not counted again. So a fill that
// starts inside a filled stretch of the same direction ends at the same run end and changes
// nothing. Leftward stretches are kept mirrored (x as -x), so both directions look alike.
class FilledStretches {
  public:
    bool covers(int32_t y, int32_t direction, int32_t x) const
    {
        const auto row = rows_.find(key(y, direction));
        if (row == rows_.end()) return false;
        const int32_t m = x * direction;
        const auto stretch = row->second.lower_bound(m); // the first stretch ending at or after x
        return stretch != row->second.end() && stretch->second <= m;
    }

    // The fill from `start` in `direction` ended at `end` (the last pixel it visited).
    void add(int32_t y, int32_t direction, int32_t start, int32_t end)
    {
        auto [stretch, added] = rows_[key(y, direction)].try_emplace(end * direction, start * direction);
        if (!added) stretch->second = std::min(stretch->second, start * direction);
    }

  private:
    static int64_t key(int32_t y, int32_t direction) { return 2 * static_cast<int64_t>(y) + (direction > 0); }

    std::unordered_map<int64_t, std::map<int32_t, int32_t>> rows_; // run end -> earliest start
};

// Short walks fill little; the stretches are only kept once a walk has filled this many times.
constexpr int32_t FILLS_BEFORE_KEEPING_STRETCHES = 256;

bool isLight(const GrayImage *image, int32_t x, int32_t y, int32_t threshold)
{
    return readPixel(image, x, y) >= threshold;
}

// A buffer of `size` bytes for a private copy (left uninitialised: the copy overwrites it);
// empty when it cannot be allocated.
std::unique_ptr<uint8_t[]> allocateCopy(int64_t size)
{
    try {
        return std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Stores a hole among the three largest kept so far (largest first; a new hole goes after
// the kept holes of equal size, and the third falls off).
void keepHole(HoleSet *destination, int32_t kept, const HoleInfo &hole)
{
    int32_t k = 0;
    while (k < kept && destination->holes[k].pixelCount >= hole.pixelCount)
        ++k;
    if (k >= 3) return;
    for (int32_t i = std::min(kept, 2); i > k; --i)
        destination->holes[i] = destination->holes[i - 1];
    destination->holes[k] = hole;
}

} // namespace

int32_t traceRegion(GrayImage *image, int32_t x, int32_t y, int32_t *minX, int32_t *maxX, int32_t *minY,
                    int32_t *maxY, int32_t threshold, int32_t markBits, int32_t cornerConnected)
{
    // 1. Nothing to do outside the image or on a marked pixel.
    if (!insideImage(image, x, y) || pixelMarks(image, x, y) != 0) return 0;
    // 2. The region has the seed's colour.
    const Region region{image, threshold, readPixel(image, x, y) < threshold, currentJob()->pixelMode == 0};
    const int32_t mark = markBits & 7;
    int32_t count = 0;
    int32_t leftX = x;
    int32_t leftY = y;
    FilledStretches filled;
    int32_t fills = 0;
    bool keepStretches = false;
    // 3. Pass 0 from the seed's run; pass 1 from the leftmost point pass 0 saw.
    for (int32_t p = 0; p < 2; ++p) {
        if (p == 1) {
            x = leftX;
            y = leftY;
        }
        // b. To the end of the run: rightwards in pass 0, leftwards in pass 1.
        const int32_t runStep = p == 0 ? 1 : -1;
        while (region.inside(x + runStep, y))
            x += runStep;
        // c. Start direction: up-right or up in pass 0, down-left or down in pass 1.
        const int32_t s = (-cornerConnected - 4 * p) & 7;
        int32_t d = s;
        const int32_t startX = x;
        const int32_t startY = y;
        int32_t turn = 0;
        // d. Walk the boundary.
        do {
            if (p == 0 && x < leftX) {
                leftX = x;
                leftY = y;
            }
            // Fill the row from here: leftwards when going up, rightwards when going down.
            if (DY[d] != 0 && !(keepStretches && filled.covers(y, DY[d], x))) {
                int32_t fx = x;
                for (; region.inside(fx, y); fx += DY[d]) {
                    uint8_t &byte = pixelByte(image, fx, y);
                    if ((byte & 7) == 0) count += 1;
                    byte = static_cast<uint8_t>(byte | mark);
                }
                if (keepStretches && fx != x) filled.add(y, DY[d], x, fx - DY[d]);
                // Without mark bits every fill counts its pixels anew, so nothing may be skipped.
                if (mark != 0 && ++fills == FILLS_BEFORE_KEEPING_STRETCHES) keepStretches = true;
            }
            if (region.inside(x + DX[d], y + DY[d])) {
                // Step, then a right turn of 90 degrees.
                x += DX[d];
                y += DY[d];
                turn += 2;
                d = (d - 2) & 7;
                *minX = std::min(*minX, x);
                *maxX = std::max(*maxX, x);
                *minY = std::min(*minY, y);
                *maxY = std::max(*maxY, y);
            } else {
                // Blocked: a left turn of 45 degrees (corner-connected) or 90 degrees.
                turn -= 2 - cornerConnected;
                d = (d + 2 - cornerConnected) & 7;
            }
        } while (!(x == startX && y == startY && d == s) && std::abs(turn) <= TURN_LIMIT);
        // e. A counter-clockwise walk went round the outside of the region: done.
        if (p == 0 && turn < 0) break;
    }
    return count;
}

int32_t markRegion(GrayImage *image, int32_t x, int32_t y, int32_t threshold, int32_t markBits)
{
    // traceRegion returns 0 for a point outside the image or already marked.
    int32_t minX = x;
    int32_t maxX = x;
    int32_t minY = y;
    int32_t maxY = y;
    return traceRegion(image, x, y, &minX, &maxX, &minY, &maxY, threshold, markBits,
                       currentJob()->pixelMode & 1);
}

int32_t holeSearch(int32_t left, int32_t right, int32_t top, int32_t bottom, const GrayImage *image,
                   int32_t threshold, HoleSet *destination)
{
    // 1. Rectangles of width or height up to 2 have no interior.
    if (destination) destination->count = 0;
    const int32_t W = right - left + 1;
    const int32_t H = bottom - top + 1;
    if (W <= 2 || H <= 2) return 0;
    // 2. A private copy, so that the marks never touch the page. The area is formed in 64 bits.
    const int64_t area = static_cast<int64_t>(W) * H;
    const auto buffer = allocateCopy(area);
    if (!buffer) return 0;
    GrayImage copy;
    copy.data = buffer.get();
    if (copyRect(image, left, top, W, H, &copy, area) != 0) return -1;
    // 3. Light regions touching the border are background, never holes.
    for (int32_t x = 0; x < W; ++x) {
        if (isLight(&copy, x, 0, threshold)) markRegion(&copy, x, 0, threshold, 7);
        if (isLight(&copy, x, H - 1, threshold)) markRegion(&copy, x, H - 1, threshold, 7);
    }
    for (int32_t y = 0; y < H; ++y) {
        if (isLight(&copy, 0, y, threshold)) markRegion(&copy, 0, y, threshold, 7);
        if (isLight(&copy, W - 1, y, threshold)) markRegion(&copy, W - 1, y, threshold, 7);
    }
    // 4. Every remaining light region, column by column.
    const int32_t cornerConnected = currentJob()->pixelMode & 1;
    int32_t holes = 0;
    for (int32_t x = 0; x < W; ++x)
        for (int32_t y = 0; y < H; ++y) {
            if (pixelMarks(&copy, x, y) != 0 || !isLight(&copy, x, y, threshold)) continue;
            HoleInfo hole{0, x, y, x, y, x, y};
            hole.pixelCount = traceRegion(&copy, x, y, &hole.minX, &hole.maxX, &hole.minY, &hole.maxY,
                                          threshold, 7, cornerConnected);
            // 5. A hole has more than one pixel, except in very small rectangles.
            if (!(hole.pixelCount > 1 || area <= SMALL_RECTANGLE_AREA)) continue;
            if (destination) {
                keepHole(destination, std::min(holes, 3), hole);
                destination->count = holes + 1;
            }
            holes += 1;
        }
    // 6. The copy goes with the buffer.
    return holes;
}

int32_t countDarkComponents(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const GrayImage *image,
                            int32_t threshold)
{
    // 1. An empty rectangle has no components. The area is formed in 64 bits.
    if (x1 < x0 || y1 < y0) return 0;
    const int32_t w = x1 - x0 + 1;
    const int32_t h = y1 - y0 + 1;
    const auto buffer = allocateCopy(static_cast<int64_t>(w) * h);
    if (!buffer) return 0;
    // 2. A private copy of at most 20000 pixels.
    GrayImage copy;
    copy.data = buffer.get();
    if (copyRect(image, x0, y0, w, h, &copy, COMPONENT_AREA_LIMIT) != 0) return -1;
    // 3. Each dark pixel not yet marked starts a new component.
    int32_t count = 0;
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y) {
            if (pixelMarks(&copy, x, y) != 0 || readPixel(&copy, x, y) >= threshold) continue;
            count += 1;
            markRegion(&copy, x, y, threshold, 7);
        }
    return count;
}
