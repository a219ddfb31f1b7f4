// Shared pieces of the pattern database tests: a job made current for one test, and glyphs
// drawn as text on a small page ('#' dark, '.' light).
#pragma once

#include "core/job.h"
#include "core/records.h"
#include "shapes/ascii_image.h"

#include <string>
#include <vector>

// A fresh job, current for the test's lifetime, with the threshold of a binarised page.
struct JobScope {
    OcrJob job;
    OcrJob *saved = currentJob();

    JobScope()
    {
        job.threshold = TEST_THRESHOLD;
        setCurrentJob(&job);
    }

    ~JobScope() { setCurrentJob(saved); }

    JobScope(const JobScope &) = delete;
    JobScope &operator=(const JobScope &) = delete;
};

// rows placed on a light page with a margin on every side, and a glyph whose box is the rows.
struct PageGlyph {
    AsciiImage page;
    Glyph glyph;

    PageGlyph(const std::vector<std::string> &rows, int32_t margin = 3) : page(framed(rows, margin))
    {
        glyph.left = margin;
        glyph.top = margin;
        glyph.right = margin + static_cast<int32_t>(rows[0].size()) - 1;
        glyph.bottom = margin + static_cast<int32_t>(rows.size()) - 1;
        glyph.seedX = glyph.left;
        glyph.seedY = glyph.top;
        glyph.lineIndex = 1;
        glyph.image = &page.image;
    }

    static std::vector<std::string> framed(const std::vector<std::string> &rows, int32_t margin)
    {
        const std::string blank(rows[0].size() + 2 * margin, '.');
        std::vector<std::string> out(margin, blank);
        for (const std::string &row : rows)
            out.push_back(std::string(margin, '.') + row + std::string(margin, '.'));
        out.insert(out.end(), margin, blank);
        return out;
    }
};

// A solid dark block of w x h pixels.
inline std::vector<std::string> solidBlock(int32_t w, int32_t h)
{
    return std::vector<std::string>(h, std::string(w, '#'));
}

// rows with every pixel repeated fx times across and every row fy times down.
inline std::vector<std::string> enlarged(const std::vector<std::string> &rows, int32_t fx, int32_t fy)
{
    std::vector<std::string> out;
    for (const std::string &row : rows) {
        std::string wide;
        for (char c : row)
            wide.append(fx, c);
        out.insert(out.end(), fy, wide);
    }
    return out;
}

// An asymmetric letter-like shape of 8 x 16 pixels (a P with a thick stem).
inline std::vector<std::string> letterShape()
{
    return {
        "######..", "##....#.", "##.....#", "##.....#", "##.....#", "##....#.", "######..", "##......",
        "##......", "##......", "##......", "##......", "##......", "##......", "##......", "##......",
    };
}
