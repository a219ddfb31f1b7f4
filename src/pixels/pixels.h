// Pixel access: the meaning of a pixel byte (bits 3..7 grey value, bits 0..2 marks), the
// pixel views selected by the job's pixelMode (plain, smoothed, pattern), and the few
// primitives through which every stage reads and writes the page.
#pragma once

#include "core/records.h"

#include <cstdint>

// Read value 0..248 (a multiple of 8) in the job's current view; 248 outside the image.
int32_t readPixel(const GrayImage *image, int32_t x, int32_t y);
// Closes a one-pixel diagonal gap below (x, y); x, y not on the border.
int32_t readPixelSmoothed(const GrayImage *image, int32_t x, int32_t y);
// The six 3x3 patterns; (x, y) inside the image.
int32_t readPixelPattern(const GrayImage *image, int32_t x, int32_t y);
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
