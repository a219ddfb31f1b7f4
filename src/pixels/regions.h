// Region tracing (boundary walk with run fills, no recursion) and the searches built on it:
// marking one region, the enclosed holes of a rectangle, and its dark components.
#pragma once

#include "core/records.h"

#include <cstdint>

// Marks the region of the seed's colour containing (x, y); widens the box by the positions
// the boundary walk reaches. Returns the number of pixels newly marked.
int32_t traceRegion(GrayImage *image, int32_t x, int32_t y, int32_t *minX, int32_t *maxX, int32_t *minY,
                    int32_t *maxY, int32_t threshold, int32_t markBits, int32_t cornerConnected);
// traceRegion with a private box and corner connection from bit 0 of the job's pixelMode.
int32_t markRegion(GrayImage *image, int32_t x, int32_t y, int32_t threshold, int32_t markBits);
// Number of holes of the rectangle (destination may be null); -1 when it cannot be copied.
int32_t holeSearch(int32_t left, int32_t right, int32_t top, int32_t bottom, const GrayImage *image,
                   int32_t threshold, HoleSet *destination);
// Number of dark regions of the rectangle; -1 when it has more than 20000 pixels.
int32_t countDarkComponents(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const GrayImage *image,
                            int32_t threshold);
