// Pixel and shape tests on a GrayImage through readPixel: colours in a box, crossings of a
// segment, run lengths with their legs, a bounded cursor walk, ink along a digital line and
// contour following. Dark means a read value below the threshold passed in.
#pragma once

#include "core/records.h"

#include <cstdint>

inline constexpr int32_t COLOUR_LIGHT = 0;
inline constexpr int32_t COLOUR_DARK = 1;
inline constexpr int32_t DIR_UP = 1;
inline constexpr int32_t DIR_DOWN = 2;
inline constexpr int32_t DIR_RIGHT = 3;
inline constexpr int32_t DIR_LEFT = 4;
inline constexpr int32_t MOVE_UP = 1;
inline constexpr int32_t MOVE_DOWN = 2;
inline constexpr int32_t MOVE_RIGHT = 3;
inline constexpr int32_t MOVE_LEFT = 4;
inline constexpr int32_t MOVE_STOP = 7;

// Bit 1: a dark pixel was seen; bit 2: a light one; the result is masked with `mask`.
int32_t boxColours(int32_t left, int32_t right, int32_t top, int32_t bottom, const GrayImage *image,
                   int32_t threshold, int32_t mask);
// Dark runs met along the straight segment (x0, y0) .. (x1, y1).
int32_t countCrossings(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const GrayImage *image,
                       int32_t threshold);
// Length of the run of `colour` from (x, y) in `direction`, with its further legs, capped at limit.
int32_t runLength(const GrayImage *image, int32_t x, int32_t y, int32_t limit, int32_t threshold,
                  int32_t colour, int32_t direction);
// Moves (x, y) by lightAction/darkAction until it stops or leaves xmin..xmax x ymin..ymax.
void walkCursor(const GrayImage *image, int32_t *x, int32_t *y, int32_t xmin, int32_t xmax, int32_t ymin,
                int32_t ymax, int32_t threshold, int32_t lightAction, int32_t darkAction);
int32_t lineInkShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const GrayImage *image,
                     int32_t threshold, int32_t scaleAndColour);
int32_t lineBlockedShare(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const GrayImage *image,
                         int32_t threshold, int32_t scaleAndColour);
// 1 when (x1, y1) is reached from (x0, y0) along the border of the start's colour region.
int32_t contourConnects(const GrayImage *image, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        int32_t threshold);
