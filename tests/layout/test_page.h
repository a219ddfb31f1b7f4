// A small synthetic page for the layout tests: a job of its own made the current job, a white
// page with the engine's threshold, ink drawn as filled rectangles, and glyphs either found by
// extraction or added as records (counted in the statistics as extraction counts them).
#pragma once

#include "core/job.h"
#include "core/list.h"
#include "core/records.h"
#include "pixels/extraction.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

struct TestPage {
    OcrJob job;

    TestPage(int32_t width, int32_t height)
    {
        const auto size = static_cast<size_t>(width) * static_cast<size_t>(height);
        job.imagePixels = std::make_unique<uint8_t[]>(size);
        std::fill(job.imagePixels.get(), job.imagePixels.get() + size, uint8_t{255});
        job.image.data = job.imagePixels.get();
        job.image.width = width;
        job.image.height = height;
        job.image.bytesPerPixel = 1;
        job.threshold = 160;
        setCurrentJob(&job);
    }

    ~TestPage() { setCurrentJob(nullptr); }

    TestPage(const TestPage &) = delete;
    TestPage &operator=(const TestPage &) = delete;

    uint8_t &byte(int32_t x, int32_t y) { return job.image.data[y * job.image.width + x]; }

    // Paints the inclusive rectangle with one value (0 = black ink).
    void fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t value = 0)
    {
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x)
                byte(x, y) = value;
    }

    void dot(int32_t x, int32_t y) { byte(x, y) = 0; }

    int32_t extract() { return extractGlyphs(&job.image); }

    // A glyph record with the given box, counted as extraction counts an object.
    Glyph *add(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t code = UNKNOWN_CODE)
    {
        Glyph *g = newGlyph();
        g->left = left;
        g->top = top;
        g->right = right;
        g->bottom = bottom;
        g->seedX = left;
        g->seedY = top;
        g->code = code;
        g->image = &job.image;
        job.objectCount += 1;
        g->objectNumber = job.objectCount;
        job.widthSum += right - left + 1;
        job.heightSum += bottom - top + 1;
        listAppend(&job.glyphs, g);
        return g;
    }

    // Draws the box as solid ink and adds its record.
    Glyph *addInk(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        fill(left, top, right, bottom);
        return add(left, top, right, bottom);
    }

    std::vector<Glyph *> glyphs()
    {
        std::vector<Glyph *> all;
        forEachElement<Glyph>(&job.glyphs, [&](Glyph *g) { all.push_back(g); });
        return all;
    }
};
