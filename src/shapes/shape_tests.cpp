// The pixel and shape tests every recognizer is written in. Each reads pixels one at a time
// through readPixel, so the active pixel view applies and any point outside the image is light.
// Map: boxColours (colours in a rectangle), countCrossings (strokes met by a segment),
// runLength (run of one colour, with the further legs a run that leaves the image gets),
// walkCursor (bounded cursor walk), lineInkShare / lineBlockedShare (digital straight lines),
// contourConnects (border following between two points).
#include "shapes/shape_tests.h"

#include "pixels/pixels.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// ---- runLength ----

// One leg of a run: while the point is inside the leg's bound and has the wanted colour, count
// it and step. Returns true when the count reached the limit.
bool walkLeg(const GrayImage *image, int32_t *x, int32_t *y, int32_t direction, int32_t limit,
             int32_t threshold, int32_t colour, int32_t *count)
{
    const bool wantDark = colour == COLOUR_DARK;
    for (;;) {
        const bool withinBound =
            (direction == DIR_UP && *y >= 0) || (direction == DIR_DOWN && *y < image->height)
            || (direction == DIR_LEFT && *x >= 0) || (direction == DIR_RIGHT && *x < image->width);
        if (!withinBound || isDark(image, *x, *y, threshold) != wantDark) return false;
        *count += 1;
        if (direction == DIR_UP) *y -= 1;
        if (direction == DIR_DOWN) *y += 1;
        if (direction == DIR_LEFT) *x -= 1;
        if (direction == DIR_RIGHT) *x += 1;
        if (*count == limit) return true;
    }
}

// ---- digital lines ----

// The pixels of a Bresenham line, walked in increasing major coordinate. A line with dx = dy
// steps along y.
struct LineWalk {
    bool alongX = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dMajor = 0;
    int32_t dMinor = 0;
    int32_t minorStep = 0; // -1, 0 or +1
    int32_t error = 0;
};

LineWalk startLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    LineWalk walk;
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = std::abs(y1 - y0);
    walk.alongX = dx > dy;
    // Walk from the end with the lower major coordinate.
    const bool swap = walk.alongX ? x1 < x0 : y1 < y0;
    if (swap) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    walk.x = x0;
    walk.y = y0;
    walk.dMajor = walk.alongX ? dx : dy;
    walk.dMinor = walk.alongX ? dy : dx;
    const int32_t minorDelta = walk.alongX ? y1 - y0 : x1 - x0;
    walk.minorStep = (minorDelta > 0) - (minorDelta < 0);
    walk.error = 2 * walk.dMinor - walk.dMajor;
    return walk;
}

// Moves to the next pixel of the line.
void stepLine(LineWalk *walk)
{
    int32_t *major = walk->alongX ? &walk->x : &walk->y;
    int32_t *minor = walk->alongX ? &walk->y : &walk->x;
    *major += 1;
    if (walk->error > 0) {
        *minor += walk->minorStep;
        walk->error += 2 * (walk->dMinor - walk->dMajor);
    } else {
        walk->error += 2 * walk->dMinor;
    }
}

// ---- contourConnects ----

// Headings in clockwise order: up, right, down, left.
constexpr int32_t HEADING_DX[4] = {0, 1, 0, -1};
constexpr int32_t HEADING_DY[4] = {-1, 0, 1, 0};
constexpr int32_t HEADING_UP = 0;

} // namespace

int32_t boxColours(int32_t left, int32_t right, int32_t top, int32_t bottom, const GrayImage *image,
                   int32_t threshold, int32_t mask)
{
    constexpr int32_t SEEN_DARK = 1;
    constexpr int32_t SEEN_LIGHT = 2;
    // 1. Clamp the rectangle to the image.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right >= image->width) right = image->width - 1;
    if (bottom >= image->height) bottom = image->height - 1;
    // 2. Collect colours row by row; stop as soon as all asked-for colours were seen.
    int32_t seen = 0;
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) {
            seen |= isDark(image, x, y, threshold) ? SEEN_DARK : SEEN_LIGHT;
            if ((seen & mask) == mask) return static_cast<uint8_t>(mask);
        }
    }
    // 3. Whatever part of the mask was seen.
    return static_cast<uint8_t>(seen & mask);
}

int32_t countCrossings(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const GrayImage *image,
                       int32_t threshold)
{
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    const int32_t n = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
    int32_t count = 0;
    bool previousDark = false;
    for (int32_t k = 0; k <= n; ++k) {
        // k * dx passes 32 bits on segments longer than 46340 pixels: form it in 64 bits, the
        // quotient truncating toward zero as before.
        const int32_t x = n == 0 ? x0 : x0 + static_cast<int32_t>(static_cast<int64_t>(k) * dx / n);
        const int32_t y = n == 0 ? y0 : y0 + static_cast<int32_t>(static_cast<int64_t>(k) * dy / n);
        const bool dark = isDark(image, x, y, threshold);
        // A dark sample after a light one (or first) starts a new stroke.
        if (dark && !previousDark) count += 1;
        previousDark = dark;
    }
    return count;
}

int32_t runLength(const GrayImage *image, int32_t x, int32_t y, int32_t limit, int32_t threshold,
                  int32_t colour, int32_t direction)
{
    // 1. Nothing to measure from outside the image, in an unknown direction or with no room.
    if (!insideImage(image, x, y)) return 0;
    if (direction < DIR_UP || direction > DIR_LEFT) return 0;
    if (limit <= 0) return 0;
    // 2. The legs of each direction, in walking order (0 ends the list).
    constexpr int32_t LEGS[5][4] = {
        {0, 0, 0, 0},
        {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT}, // up
        {DIR_DOWN, DIR_LEFT, DIR_RIGHT, 0},      // down
        {DIR_RIGHT, 0, 0, 0},                    // right
        {DIR_LEFT, DIR_RIGHT, 0, 0},             // left
    };
    // 3. Each leg starts where the previous one stopped, so only a leg that left the image lets
    // the next one add to the count.
    int32_t count = 0;
    for (int32_t leg : LEGS[direction]) {
        if (leg == 0) break;
        if (walkLeg(image, &x, &y, leg, limit, threshold, colour, &count)) return count;
    }
    return count;
}

void walkCursor(const GrayImage *image, int32_t *x, int32_t *y, int32_t xmin, int32_t xmax, int32_t ymin,
                int32_t ymax, int32_t threshold, int32_t lightAction, int32_t darkAction)
{
    // 1. The corner (xmin, ymin) must lie in the image.
    if (xmin < 0 || ymin < 0 || xmin >= image->width || ymin >= image->height) return;
    // 2. Move by the colour under the cursor until it leaves the box or stops.
    while (*x >= xmin && *y >= ymin && *x <= xmax && *y <= ymax) {
        const int32_t action = isDark(image, *x, *y, threshold) ? darkAction : lightAction;
        if (action == MOVE_UP) *y -= 1;
        if (action == MOVE_DOWN) *y += 1;
        if (action == MOVE_RIGHT) *x += 1;
        if (action == MOVE_LEFT) *x -= 1;
        if (action == MOVE_STOP) return;
    }
}

int32_t lineInkShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const GrayImage *image,
                     int32_t threshold, int32_t scaleAndColour)
{
    // Bit 0 clear counts dark pixels, set counts light ones; the other bits are the scale.
    const bool countDark = (scaleAndColour & 1) == 0;
    LineWalk walk = startLine(x0, y0, x1, y1);
    const int32_t pixels = walk.dMajor + 1;
    int32_t count = 0;
    for (int32_t i = 0; i < pixels; ++i) {
        if (isDark(image, walk.x, walk.y, threshold) == countDark) count += 1;
        stepLine(&walk);
    }
    return (scaleAndColour & ~1) * count / pixels;
}

int32_t lineBlockedShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const GrayImage *image,
                         int32_t threshold, int32_t scaleAndColour)
{
    // "Ink" is dark with bit 0 clear, light with bit 0 set.
    const bool inkIsDark = (scaleAndColour & 1) == 0;
    LineWalk walk = startLine(x0, y0, x1, y1);
    const int32_t pixels = walk.dMajor + 1;
    // The neighbours across the line: below and above for a line along x, right and left along y.
    const int32_t firstDx = walk.alongX ? 0 : 1;
    const int32_t firstDy = walk.alongX ? 1 : 0;
    // 1. Both sides are pending until background was seen there.
    bool firstPending = true;
    bool secondPending = true;
    int32_t blocked = 0;
    for (int32_t i = 0; i < pixels; ++i) {
        if (isDark(image, walk.x, walk.y, threshold) == inkIsDark) {
            // 2. A stroke pixel blocks and re-arms both sides.
            firstPending = true;
            secondPending = true;
            blocked += 1;
        } else {
            // 3. Background: each side clears once its neighbour is background too.
            const bool firstInk = isDark(image, walk.x + firstDx, walk.y + firstDy, threshold) == inkIsDark;
            const bool secondInk = isDark(image, walk.x - firstDx, walk.y - firstDy, threshold) == inkIsDark;
            if (!firstInk) firstPending = false;
            if (!secondInk) secondPending = false;
            if (firstPending || secondPending) blocked += 1;
        }
        stepLine(&walk);
    }
    return (scaleAndColour & ~1) * blocked / pixels;
}

int32_t contourConnects(const GrayImage *image, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        int32_t threshold)
{
    // 1. Follow the border of the start pixel's colour inside the rectangle the points span.
    const bool regionDark = isDark(image, x0, y0, threshold);
    const int32_t left = x0 < x1 ? x0 : x1;
    const int32_t right = x0 < x1 ? x1 : x0;
    const int32_t top = y0 < y1 ? y0 : y1;
    const int32_t bottom = y0 < y1 ? y1 : y0;
    int32_t x = x0;
    int32_t y = y0;
    int32_t heading = HEADING_UP;
    for (;;) {
        // 2. Step ahead and turn left onto the region, else turn right on the spot.
        const int32_t aheadX = x + HEADING_DX[heading];
        const int32_t aheadY = y + HEADING_DY[heading];
        const bool inside = aheadX >= left && aheadX <= right && aheadY >= top && aheadY <= bottom;
        if (inside && isDark(image, aheadX, aheadY, threshold) == regionDark) {
            x = aheadX;
            y = aheadY;
            heading = (heading + 3) % 4;
        } else {
            heading = (heading + 1) % 4;
        }
        // 3. Reached the target, or back at the start facing up.
        if (x == x1 && y == y1) return 1;
        if (x == x0 && y == y0 && heading == HEADING_UP) return 0;
    }
}
