// PCX (run-length encoded paintbrush) input, read into one grey byte per pixel: the stored
// colour index of each pixel, not a palette colour; at 1 bit per pixel a set bit is 240.
#pragma once

#include "core/records.h"

#include <cstddef>
#include <cstdint>

// Reads the file into a newly allocated grey image, bytesPerPixel 1. Throws EngineError on
// every failure; an early end of the pixel data is not one (decoding stops there).
OwnedImage readPcxImage(const char *fileName);

// The first byte of every PCX file.
inline constexpr uint8_t PCX_MANUFACTURER = 0x0A;

// The page size that the bounds in a PCX header name (xmin, ymin, xmax, ymax, little-endian,
// from byte 4 up to PCX_BOUNDS_END): xmax - xmin + 1 by ymax - ymin + 1. Either may be 0 or
// negative; the reader refuses such a page. header must hold PCX_BOUNDS_END bytes.
inline constexpr size_t PCX_BOUNDS_END = 12;

struct PcxPageSize {
    int32_t width = 0;
    int32_t height = 0;
};

PcxPageSize pcxPageSize(const uint8_t *header);

// The process-wide end flag of the PCX data reader: set when a data byte read meets the end
// of the file or a read error.
bool pcxEndFlag();
void setPcxEndFlag(bool ended);
