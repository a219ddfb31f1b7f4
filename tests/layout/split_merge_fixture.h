// A current job with a small page and a glyph list built by hand, for the split, merge and
// spacing tests. Pages are drawn one text row per image row ('#' ink 0, anything else paper
// 255); glyph boxes, lines and reference rows are set directly.
#pragma once

#include "core/job.h"
#include "core/list.h"
#include "core/records.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The four reference rows of a line at a glyph.
struct LineRows {
    int32_t ascender = 0;
    int32_t xHeight = 0;
    int32_t baseline = 0;
    int32_t descender = 0;
};

struct BoxSpec {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};

class LayoutJobTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        job.threshold = 160;
        job.averageWidth = 10;
        job.averageHeight = 10;
        setCurrentJob(&job);
        blankPage(200, 100);
    }

    void TearDown() override { setCurrentJob(nullptr); }

    void blankPage(int32_t width, int32_t height)
    {
        pixels.assign(static_cast<size_t>(width) * height, 255);
        attachPage(width, height);
    }

    void drawPage(const std::vector<std::string> &rows)
    {
        pixels.clear();
        for (const std::string &row : rows)
            for (char c : row)
                pixels.push_back(c == '#' ? 0 : 255);
        attachPage(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    }

    // Paints x0..x1 x y0..y1 with ink.
    void ink(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
    {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                pixels[static_cast<size_t>(y) * job.image.width + x] = 0;
    }

    uint8_t pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * job.image.width + x]; }

    bool dark(int32_t x, int32_t y) const { return (pixel(x, y) & 0xF8) < job.threshold; }

    // Appends a glyph and counts it like glyph extraction does.
    Glyph *addGlyph(const BoxSpec &box, int32_t line = 0, const LineRows &rows = {})
    {
        Glyph *g = newGlyph();
        g->left = box.left;
        g->right = box.right;
        g->top = box.top;
        g->bottom = box.bottom;
        g->lineIndex = line;
        g->ascenderY = rows.ascender;
        g->xHeightY = rows.xHeight;
        g->baselineY = rows.baseline;
        g->descenderY = rows.descender;
        g->image = &job.image;
        job.objectCount += 1;
        g->objectNumber = job.objectCount;
        job.widthSum += box.right - box.left + 1;
        job.heightSum += box.bottom - box.top + 1;
        listAppend(&job.glyphs, g);
        return g;
    }

    std::vector<Glyph *> glyphs()
    {
        std::vector<Glyph *> all;
        for (ListNode *n = job.glyphs.first; n; n = n->next)
            all.push_back(static_cast<Glyph *>(n->data));
        return all;
    }

    std::vector<BoxSpec> boxes()
    {
        std::vector<BoxSpec> all;
        for (const Glyph *g : glyphs())
            all.push_back({g->left, g->right, g->top, g->bottom});
        return all;
    }

    OcrJob job;
    std::vector<uint8_t> pixels;

  private:
    void attachPage(int32_t width, int32_t height)
    {
        job.image.data = pixels.data();
        job.image.width = width;
        job.image.height = height;
        job.image.bytesPerPixel = 1;
    }
};

inline bool operator==(const BoxSpec &a, const BoxSpec &b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

inline std::ostream &operator<<(std::ostream &os, const BoxSpec &b)
{
    return os << "{" << b.left << ".." << b.right << " x " << b.top << ".." << b.bottom << "}";
}
