// Portable anymap input (P1 to P6, read into one grey byte per pixel) and binary PBM output.
// The header parser is shared with the file checks that guard the image library.
#pragma once

#include "core/records.h"

#include <cstdint>
#include <cstdio>

// The header of a portable anymap file: the format digit 1..6, the size and maxval (1 for the
// bitmap formats P1 and P4). width * height (three times that for P6) is at most 2^31 - 1.
struct PnmHeader {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t maxval = 0;
};

// Reads the magic and the header numbers from the current position of file and consumes the
// one white-space character after the last number. Throws EngineError (failRead) on a bad
// magic, a bad header character, a number beyond 31 bits, a maxval of 256 or more (or 0 for
// P2), a page area beyond 2^31 - 1 or a read error.
PnmHeader readPnmHeader(std::FILE *file);

// The bytes of one row of binary pixel data: (width + 7) / 8 for P4 (rows padded to whole
// bytes), width for P5, 3 * width for P6; 0 for the text formats P1 to P3.
int64_t pnmBinaryRowBytes(const PnmHeader &header);

// Reads the file (P1..P6; "-" = standard input) into a newly allocated grey image,
// 0 = black, 255 = white, bytesPerPixel 1. Throws EngineError on every failure.
OwnedImage readPnmImage(const char *fileName);

// Packs image in place into 1 bit per pixel (grey value <= 127 is black; bytesPerPixel 1 or 3)
// and writes it as a binary PBM file. Returns 0; throws EngineError when the file cannot be
// written. The image's pixels are overwritten by the packed rows.
int writePbm(const char *fileName, GrayImage *image);
