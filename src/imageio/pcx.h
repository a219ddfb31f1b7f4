// PCX (run-length encoded paintbrush) input, read into one grey byte per pixel: the stored
// colour index of each pixel, not a palette colour; at 1 bit per pixel a set bit is 240.
#pragma once

#include "core/records.h"

// Reads the file into a newly allocated grey image, bytesPerPixel 1. Throws EngineError on
// every failure; an early end of the pixel data is not one (decoding stops there).
OwnedImage readPcxImage(const char *fileName);

// The process-wide end flag of the PCX data reader: set when a data byte read meets the end
// of the file or a read error.
bool pcxEndFlag();
void setPcxEndFlag(bool ended);
