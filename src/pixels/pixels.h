// Pixel access: the meaning of a pixel byte (bits 3..7 grey value, bits 0..2 marks), the
// pixel views selected by the job's pixelMode (plain, smoothed, pattern), and the few
// primitives through which every stage reads and writes the page.
#pragma once

#include "core/job.h"
#include "core/records.h"

#include <cstdint>

// Read value 0..248 (a multiple of 8) in the job's current view; 248 outside the image.
int32_t readPixel(const GrayImage *image, int32_t x, int32_t y);
// Closes a one-pixel diagonal gap below (x, y); x, y not on the border.
int32_t readPixelSmoothed(const GrayImage *image, int32_t x, int32_t y);
// The six 3x3 patterns; (x, y) inside the image.
int32_t readPixelPattern(const GrayImage *image, int32_t x, int32_t y);
// Enters one 3x3 pattern (nine cells: 0 high, 1 low, 2 either) into the decision tree of the
// pattern view, from cell `cell` on, below node `node` (-1 = the root, which has no byte).
void buildPatternTree(uint8_t *tree, const uint8_t *pattern, int32_t cell, int32_t node);
// Mark bits 0..7; 0 outside.
int32_t pixelMarks(const GrayImage *image, int32_t x, int32_t y);
// byte := (byte AND keepMask) OR setBits; nothing happens outside the image.
void setPixelBits(GrayImage *image, int32_t x, int32_t y, int32_t keepMask, int32_t setBits);
// Clears bits 0..2 over x0..x1 x y0..y1 (inside the image).
void clearMarks(GrayImage *image, int32_t x0, int32_t x1, int32_t y0, int32_t y1);
// Copies w x h pixels from (x, y) into destination (which must have room for `capacity`
// bytes); 0 success, 1 error (destination unchanged).
int copyRect(const GrayImage *source, int32_t x, int32_t y, int32_t w, int32_t h, GrayImage *destination,
             int64_t capacity);

// Whether (x, y) lies within the image.
inline bool insideImage(const GrayImage *image, int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < image->width && y < image->height;
}

// The byte of pixel (x, y), which must lie inside the image. The index is formed in 64 bits
// because y * width passes 32 bits on very large pages.
inline uint8_t &pixelByte(const GrayImage *image, int32_t x, int32_t y)
{
    return image->data[static_cast<int64_t>(y) * image->width + x];
}

// Nearly every pixel test of the engine comes through here, so the plain view is kept to a
// bounds check, one test of the view and one masked load.
inline int32_t readPixel(const GrayImage *image, int32_t x, int32_t y)
{
    if (!insideImage(image, x, y)) return 248;
    const int32_t mode = currentJob()->pixelMode;
    if (mode != 0) {
        if (mode & 2) return readPixelPattern(image, x, y);
        if ((mode & 1) && 0 < x && x < image->width - 1 && 0 < y && y < image->height - 1)
            return readPixelSmoothed(image, x, y);
    }
    return pixelByte(image, x, y) & 0xF8;
}

// True when the pixel reads darker than the threshold under the current view.
inline bool isDark(const GrayImage *image, int32_t x, int32_t y, int32_t threshold)
{
    return readPixel(image, x, y) < threshold;
}
