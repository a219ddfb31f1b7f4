// Test pages for the recognition tests: a white page (255) with glyphs drawn from text rows
// ('#' is ink, 0; anything else is paper), the job made current with threshold 160 as after
// binarisation, and a scope that swaps the recogniser chain and hooks for test ones.
#pragma once

#include "core/job.h"
#include "core/list.h"
#include "core/records.h"
#include "pixels/pixels.h"
#include "recognition/chain.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The four reference rows of a text line, top to bottom.
struct LineRows {
    int32_t asc, xh, base, desc;
};

// The line most tests stand on: x-height band 20..30, descenders to 38.
inline constexpr LineRows STANDARD_LINE{10, 20, 30, 38};

using Picture = std::vector<std::string>;

struct SyntheticPage {
    OcrJob job;

    SyntheticPage(int32_t width, int32_t height)
    {
        job.imagePixels = std::make_unique<uint8_t[]>(static_cast<size_t>(width) * height);
        std::memset(job.imagePixels.get(), 255, static_cast<size_t>(width) * height);
        job.image = GrayImage{job.imagePixels.get(), width, height, 1};
        job.threshold = 160;
        setCurrentJob(&job);
    }

    ~SyntheticPage() { setCurrentJob(nullptr); }

    SyntheticPage(const SyntheticPage &) = delete;
    SyntheticPage &operator=(const SyntheticPage &) = delete;

    GrayImage *page() { return &job.image; }

    uint8_t &at(int32_t x, int32_t y) { return job.image.data[y * job.image.width + x]; }

    void draw(int32_t left, int32_t top, const Picture &rows)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(rows.size()); ++i)
            for (int32_t j = 0; j < static_cast<int32_t>(rows[i].size()); ++j)
                if (rows[i][j] == '#') at(left + j, top + i) = 0;
    }

    // Draws the picture and lists a glyph whose box is the picture's extent, seeded at its
    // first ink pixel in raster order, standing on the given line.
    Glyph *addGlyph(int32_t left, int32_t top, const Picture &rows, LineRows line = STANDARD_LINE)
    {
        draw(left, top, rows);
        int32_t width = 0;
        for (const std::string &row : rows)
            width = std::max(width, static_cast<int32_t>(row.size()));
        Glyph *g = newGlyph();
        g->left = left;
        g->right = left + width - 1;
        g->top = top;
        g->bottom = top + static_cast<int32_t>(rows.size()) - 1;
        g->seedX = left;
        g->seedY = top;
        bool seeded = false;
        for (int32_t i = 0; i < static_cast<int32_t>(rows.size()) && !seeded; ++i)
            for (int32_t j = 0; j < static_cast<int32_t>(rows[i].size()) && !seeded; ++j)
                if (rows[i][j] == '#') {
                    g->seedX = left + j;
                    g->seedY = top + i;
                    seeded = true;
                }
        g->ascenderY = line.asc;
        g->xHeightY = line.xh;
        g->baselineY = line.base;
        g->descenderY = line.desc;
        g->image = &job.image;
        listAppend(&job.glyphs, g);
        return g;
    }
};

// The glyph's box copied out of its page, as the driver hands it to the dispatcher.
struct Cutout {
    std::vector<uint8_t> pixels;
    GrayImage image;

    explicit Cutout(const Glyph *g)
    {
        const int32_t w = g->right - g->left + 1;
        const int32_t h = g->bottom - g->top + 1;
        pixels.assign(static_cast<size_t>(w) * h, 0);
        image.data = pixels.data();
        copyRect(g->image, g->left, g->top, w, h, &image, static_cast<int64_t>(w) * h);
    }
};

// The test name of a case from its `name` field: letters and digits stay, everything else
// becomes '_'. Serves as the name generator of a parameterised suite.
struct CaseName {
    template <typename Info> std::string operator()(const Info &info) const
    {
        std::string name;
        for (const char *p = info.param.name; *p != '\0'; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    }
};

// Replaces the recogniser chain and the hooks with the given test rows and null hooks for the
// lifetime of the scope, so that tests see only what they install.
struct TestChainScope {
    std::vector<RecognizerRow> savedChain;
    LetterLRecognizer savedLetterL;
    Recognizer savedDigits;
    AccentDetector savedAccent;

    explicit TestChainScope(std::vector<RecognizerRow> rows = {})
        : savedChain(recognizerChain()), savedLetterL(letterLRecognizer), savedDigits(numbersOnlyRecognizer),
          savedAccent(accentDetector)
    {
        recognizerChain() = std::move(rows);
        letterLRecognizer = nullptr;
        numbersOnlyRecognizer = nullptr;
        accentDetector = nullptr;
    }

    ~TestChainScope()
    {
        recognizerChain() = savedChain;
        letterLRecognizer = savedLetterL;
        numbersOnlyRecognizer = savedDigits;
        accentDetector = savedAccent;
    }

    TestChainScope(const TestChainScope &) = delete;
    TestChainScope &operator=(const TestChainScope &) = delete;
};
