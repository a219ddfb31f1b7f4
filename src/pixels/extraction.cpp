// Glyph extraction: the page is scanned in raster order and every unmarked dark pixel seeds
// a trace that marks its region; each region becomes one Glyph, so objects are numbered and
// listed in the raster order of their first pixel. Dark pixels are always grouped with their
// eight neighbours, whatever the current pixel view says.
#include "pixels/extraction.h"

#include "core/engine_error.h"
#include "core/job.h"
#include "pixels/pixels.h"
#include "pixels/regions.h"

namespace {

// A box of at least this many pixels is taken for a picture, not a character.
constexpr int64_t PICTURE_AREA = 20000;

// The record of one traced object as extraction leaves it for the later stages.
Glyph *makeObjectGlyph(GrayImage *image, int32_t seedX, int32_t seedY, int32_t left, int32_t right,
                       int32_t top, int32_t bottom, int32_t objectNumber)
{
    Glyph *glyph = newGlyph();
    glyph->left = left;
    glyph->right = right;
    glyph->top = top;
    glyph->bottom = bottom;
    glyph->seedX = seedX;
    glyph->seedY = seedY;
    glyph->markCount = 0;
    // The area is formed in 64 bits: a box spanning a very large page passes 32 bits.
    const int64_t area = static_cast<int64_t>(bottom - top + 1) * (right - left + 1);
    glyph->code = area >= PICTURE_AREA ? PICTURE_CODE : UNKNOWN_CODE;
    glyph->fallbackCode = UNKNOWN_CODE;
    glyph->modifier = 0;
    glyph->objectNumber = objectNumber;
    glyph->lineIndex = 0;
    glyph->ascenderY = 0;
    glyph->xHeightY = 0;
    glyph->baselineY = 0;
    glyph->descenderY = 0;
    glyph->image = image;
    glyph->candidateCount = 0;
    glyph->candidateCodes.fill(0);
    glyph->candidateWeights.fill(0);
    glyph->attachedText.reset();
    return glyph;
}

} // namespace

int32_t extractGlyphs(GrayImage *image)
{
    OcrJob *job = currentJob();
    // 1. Fresh counters and a page without marks.
    const int32_t t = job->threshold;
    job->objectCount = 0;
    job->heightSum = 0;
    job->widthSum = 0;
    clearMarks(image, 0, image->width - 1, 0, image->height - 1);
    // 2. Every unmarked dark pixel, in raster order, seeds one object.
    for (int32_t y = 0; y < image->height; ++y)
        for (int32_t x = 0; x < image->width; ++x) {
            if (pixelMarks(image, x, y) != 0 || readPixel(image, x, y) >= t) continue;
            // 3. Trace its region, always corner-connected; the seed is marked in any case.
            int32_t left = x;
            int32_t right = x;
            int32_t top = y;
            int32_t bottom = y;
            traceRegion(image, x, y, &left, &right, &top, &bottom, t, 7, 1);
            setPixelBits(image, x, y, 255, 1);
            // 4. Count it.
            job->objectCount += 1;
            job->widthSum += right - left + 1;
            job->heightSum += bottom - top + 1;
            // 5. List it; the pipeline expects every object found to be listed.
            Glyph *glyph = makeObjectGlyph(image, x, y, left, right, top, bottom, job->objectCount);
            if (listAppend(&job->glyphs, glyph) != 0) {
                releaseGlyph(glyph);
                failOutOfMemory();
            }
        }
    // 6. The number of objects found.
    return job->objectCount;
}
