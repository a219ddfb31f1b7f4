// Pixel views and the primitives that read and write the page. Besides the plain read, two
// views change what the whole engine sees: one closes one-pixel diagonal gaps, the other
// applies six fixed 3x3 patterns, looked up in a decision tree so that a read leaves after
// the first cell sequence no pattern shares. The views test a coarse colour, "high" (bit 7 set,
// value >= 128), so binarised dark pixels of 128..149 count as high there.
#include "pixels/pixels.h"

#include "pixels/pattern_tree_state.h"

#include <cstring>

namespace {

constexpr int32_t PATTERN_COUNT = 6;
constexpr int32_t PATTERN_CELLS = 9;
constexpr int32_t CENTRE_CELL = 4;

// Cells row by row from y-1 to y+1, each row left to right: 0 high, 1 low, 2 either.
// Patterns 1, 2, 3, 5 and 6 make an isolated high pixel bridging two low ones dark; pattern 4
// makes one low pixel of a thick corner light.
constexpr uint8_t PATTERNS[PATTERN_COUNT][PATTERN_CELLS] = {
    {0, 0, 0, 0, 0, 1, 1, 0, 0}, {0, 0, 0, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0},
    {1, 1, 0, 0, 1, 0, 2, 1, 1}, {0, 0, 1, 0, 0, 0, 2, 1, 0}, {0, 1, 0, 0, 0, 0, 1, 2, 0},
};

// Leaf values of the tree: the pattern's centre cell was high (read dark) or low (read light).
constexpr uint8_t LEAF_DARK = 2;
constexpr uint8_t LEAF_LIGHT = 1;

bool isHigh(const GrayImage *image, int32_t x, int32_t y) { return (pixelByte(image, x, y) & 0x80) != 0; }

// A neighbour outside the image counts as low in the pattern view.
bool isHighOrInside(const GrayImage *image, int32_t x, int32_t y)
{
    return insideImage(image, x, y) && isHigh(image, x, y);
}

void ensurePatternTree()
{
    if (patternTreeBuilt()) return;
    uint8_t *tree = patternTree();
    std::memset(tree, 0, PATTERN_TREE_SIZE);
    for (const auto &pattern : PATTERNS)
        buildPatternTree(tree, pattern, 0, -1);
    setPatternTreeBuilt();
}

} // namespace

void buildPatternTree(uint8_t *tree, const uint8_t *pattern, int32_t cell, int32_t node)
{
    for (; cell < PATTERN_CELLS; ++cell) {
        if (node >= 0) tree[node] = 1; // the node exists
        if (pattern[cell] == 2) {
            // Either colour: the high branch with the remaining cells, then on down the low one.
            buildPatternTree(tree, pattern, cell + 1, 2 * node + 2);
            node = 2 * node + 3;
        } else {
            node = 2 * node + 2 + pattern[cell];
        }
    }
    tree[node] = pattern[CENTRE_CELL] == 0 ? LEAF_DARK : LEAF_LIGHT;
}

int32_t readPixelSmoothed(const GrayImage *image, int32_t x, int32_t y)
{
    const int32_t v = pixelByte(image, x, y) & 0xF8;
    if (!isHigh(image, x, y)) return v;
    // A dark pixel touches (x, y) only at its lower right corner.
    if (!isHigh(image, x + 1, y) && !isHigh(image, x, y + 1) && isHigh(image, x + 1, y + 1)) return 64;
    // Or only at its lower left corner.
    if (!isHigh(image, x - 1, y) && !isHigh(image, x, y + 1) && isHigh(image, x - 1, y + 1)) return 64;
    return v;
}

int32_t readPixelPattern(const GrayImage *image, int32_t x, int32_t y)
{
    ensurePatternTree();
    const uint8_t *tree = patternTree();
    const int32_t v = pixelByte(image, x, y) & 0xF8;
    int32_t node = -1;
    for (int32_t cell = 0; cell < PATTERN_CELLS; ++cell) {
        const bool high = isHighOrInside(image, x - 1 + cell % 3, y - 1 + cell / 3);
        node = 2 * node + (high ? 2 : 3);
        if (tree[node] == 0) return v; // no pattern begins like this
    }
    if (tree[node] == LEAF_DARK) return 0;
    if (tree[node] == LEAF_LIGHT) return currentJob()->threshold;
    return v;
}

int32_t pixelMarks(const GrayImage *image, int32_t x, int32_t y)
{
    if (!insideImage(image, x, y)) return 0;
    return pixelByte(image, x, y) & 7;
}

void setPixelBits(GrayImage *image, int32_t x, int32_t y, int32_t keepMask, int32_t setBits)
{
    if (!insideImage(image, x, y)) return;
    uint8_t &byte = pixelByte(image, x, y);
    byte = static_cast<uint8_t>((byte & keepMask) | setBits);
}

void clearMarks(GrayImage *image, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            pixelByte(image, x, y) &= 0xF8;
}

int copyRect(const GrayImage *source, int32_t x, int32_t y, int32_t w, int32_t h, GrayImage *destination,
             int64_t capacity)
{
    // The area is formed in 64 bits: w * h passes 32 bits for a very large rectangle.
    if (!destination->data || w < 0 || h < 0 || capacity < static_cast<int64_t>(w) * h) return 1;
    destination->width = w;
    destination->height = h;
    destination->bytesPerPixel = 1;
    // Read through the current view: the copy has no marks and holds 248 outside the source.
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j)
            pixelByte(destination, j, i) = static_cast<uint8_t>(readPixel(source, x + j, y + i));
    return 0;
}
