// Automatic grey threshold and the contrast stretch around it, on a bare pixel array.
#pragma once

#include <cstdint>

// Threshold of maximal between-class variance over a sampled histogram (0..255).
int32_t otsuThreshold(const uint8_t *pixels, int32_t stride, int32_t x0, int32_t y0, int32_t w, int32_t h);
// Maps the dark side onto 0..149 and the light side onto 175..255; returns the threshold used.
int32_t binarize(uint8_t *pixels, int32_t stride, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t t);
