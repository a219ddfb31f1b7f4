// Object filters that run between glyph extraction and the line search: dust removal with an
// automatic size limit and pinhole filling, picture marking by size, the mean character size,
// and the deletion of page frames together with the absorption of picture fragments.
#pragma once

#include "core/job.h"
#include "core/records.h"

#include <cstdint>

// Deletes the smallest objects of the job's page and fills single-pixel holes in large ones; 0.
int32_t removeDust(OcrJob *job);
// Marks objects much larger than a character as pictures, then recomputes the averages;
// -1 when the current job has no objects, else 0.
int32_t markLargePictures();
// Recounts objectCount, widthSum and heightSum over character-like objects and derives the
// job's averageWidth and averageHeight from them; 0.
int32_t recomputeAverages();
// Deletes page frames and lets every picture absorb the fragments around it; 0.
int32_t cleanPictures();
// 1 when an edge column and an edge row of a lie within b's box widened by one, else 0.
int32_t boxesTouch(const Glyph *a, const Glyph *b);
// 1 when a's box lies within b's box widened by one on each side, else 0.
int32_t boxInside(const Glyph *a, const Glyph *b);
