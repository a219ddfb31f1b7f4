// Glyphs drawn as text for the recogniser tests: a picture (one string per row) is laid on a
// light page with a margin, the glyph's box and reference rows are set, and the recognition
// context is built the way the dispatcher builds it (cut-out copied from the box with only the
// glyph's own ink, holes from holeSearch over the box, the tall and deep flags from the box and
// the reference rows).
//
// Picture characters: '#' ink of the glyph; '*' ink of another object (dark on the page, light
// in the cut-out, outside the box unless it lies between glyph ink); anything else paper.
// The glyph's box is the bounding box of its '#' pixels.
#pragma once

#include "core/job.h"
#include "core/records.h"
#include "pixels/regions.h"
#include "recognition/context.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The threshold of a binarised page.
inline constexpr int32_t GLYPH_THRESHOLD = 160;

// A job for the test's duration: the recognisers read the pixel view and the character filter
// through the current job.
struct ScopedTestJob {
    OcrJob job;

    ScopedTestJob()
    {
        job.threshold = GLYPH_THRESHOLD;
        setCurrentJob(&job);
    }

    ~ScopedTestJob() { setCurrentJob(nullptr); }

    ScopedTestJob(const ScopedTestJob &) = delete;
    ScopedTestJob &operator=(const ScopedTestJob &) = delete;
};

// The four reference rows of the glyph's text line, in picture rows (row 0 is the picture's
// first row; rows above it are negative).
struct LineRows {
    int32_t asc, xh, base, desc;
};

// Where a glyph stands in its line; the reference rows are then derived from its box.
enum class Zone {
    XHeight,   // from the x-height to the baseline (a, e, n ...): neither tall nor deep
    Ascender,  // from the ascender to the baseline (h, E, O ...): tall
    Descender, // from the x-height to the descender (p, q ...): deep
};

// Reference rows for a glyph spanning picture rows top..bottom that stands in `zone`.
inline LineRows zoneRows(Zone zone, int32_t top, int32_t bottom)
{
    const int32_t h = bottom - top;
    switch (zone) {
    case Zone::Ascender:
        return {top, bottom - (2 * h) / 3, bottom, bottom + h / 3 + 1};
    case Zone::Descender:
        return {top - h / 3 - 1, top, top + (2 * h) / 3, bottom};
    case Zone::XHeight:
    default:
        return {top - (h + 1) / 2 - 1, top, bottom, bottom + (h + 1) / 2 + 1};
    }
}

// A picture with its reference rows, as read from a fixture file.
struct GlyphPicture {
    std::vector<std::string> rows;
    LineRows line{};
};

// Reads a fixture file: a line "rows ASC XH BASE DESC" (picture rows) and the picture rows
// (lines made only of '#', '*' and '.'); every other line is a comment.
inline GlyphPicture readGlyphPicture(const std::string &path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    GlyphPicture picture;
    std::string text;
    while (std::getline(in, text)) {
        if (text.rfind("rows ", 0) == 0) {
            std::istringstream numbers(text.substr(5));
            numbers >> picture.line.asc >> picture.line.xh >> picture.line.base >> picture.line.desc;
        } else if (!text.empty() && text.find_first_not_of("#*.") == std::string::npos) {
            picture.rows.push_back(text);
        }
    }
    return picture;
}

// One glyph on its own page, with its recognition context.
class GlyphFixture {
  public:
    GlyphFixture(const std::vector<std::string> &rows, LineRows line, int32_t margin = DEFAULT_MARGIN)
        : margin_(margin)
    {
        layOut(rows);
        setRows(line);
    }

    GlyphFixture(const std::vector<std::string> &rows, Zone zone, int32_t margin = DEFAULT_MARGIN)
        : margin_(margin)
    {
        layOut(rows);
        setRows(zoneRows(zone, glyph_.top - margin_, glyph_.bottom - margin_));
    }

    explicit GlyphFixture(const GlyphPicture &picture, int32_t margin = DEFAULT_MARGIN)
        : GlyphFixture(picture.rows, picture.line, margin)
    {}

    GlyphFixture(const GlyphFixture &) = delete;
    GlyphFixture &operator=(const GlyphFixture &) = delete;

    // The glyph (box and reference rows in page coordinates); a test may set its markCount,
    // modifier or rows before asking for the context.
    Glyph &glyph() { return glyph_; }

    // Sets the reference rows, given in picture rows.
    void setRows(LineRows line)
    {
        glyph_.ascenderY = line.asc + margin_;
        glyph_.xHeightY = line.xh + margin_;
        glyph_.baselineY = line.base + margin_;
        glyph_.descenderY = line.desc + margin_;
    }

    // The context as the dispatcher builds it, from the glyph as it is now.
    RecognitionContext *context(int32_t threshold = GLYPH_THRESHOLD)
    {
        const Glyph &g = glyph_;
        context_ = RecognitionContext{};
        context_.glyph = &glyph_;
        context_.cutout = &cutout_;
        context_.threshold = threshold;
        context_.isDeep = 2 * g.bottom >= g.baselineY + g.descenderY ? 1 : 0;
        const bool reachesUp = 2 * g.top <= g.ascenderY + g.xHeightY;
        const bool hangsTall = g.top < g.xHeightY && g.baselineY < g.bottom && context_.isDeep == 0
                               && 2 * (g.baselineY - g.bottom + g.top) <= g.ascenderY + g.xHeightY;
        context_.isTall = reachesUp || hangsTall ? 1 : 0;
        HoleSet holes;
        holeSearch(g.left, g.right, g.top, g.bottom, &page_, threshold, &holes);
        context_.holeCount = holes.count;
        context_.holes = holes.holes;
        return &context_;
    }

    const GrayImage &page() const { return page_; }

    const GrayImage &cutout() const { return cutout_; }

    static constexpr int32_t DEFAULT_MARGIN = 16;
    static constexpr uint8_t INK = 0;
    static constexpr uint8_t PAPER = 248;

  private:
    void layOut(const std::vector<std::string> &rows)
    {
        const int32_t height = static_cast<int32_t>(rows.size());
        int32_t width = 0;
        for (const std::string &row : rows)
            width = std::max(width, static_cast<int32_t>(row.size()));
        page_.width = width + 2 * margin_;
        page_.height = height + 2 * margin_;
        pagePixels_.assign(static_cast<size_t>(page_.width) * page_.height, PAPER);
        page_.data = pagePixels_.data();
        int32_t left = page_.width, right = -1, top = page_.height, bottom = -1;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < static_cast<int32_t>(rows[y].size()); ++x) {
                const char c = rows[y][x];
                if (c != '#' && c != '*') continue;
                pagePixels_[static_cast<size_t>(y + margin_) * page_.width + x + margin_] = INK;
                if (c != '#') continue;
                if (bottom < 0) {
                    glyph_.seedX = x + margin_;
                    glyph_.seedY = y + margin_;
                }
                left = std::min(left, x + margin_);
                right = std::max(right, x + margin_);
                top = std::min(top, y + margin_);
                bottom = std::max(bottom, y + margin_);
            }
        if (bottom < 0) throw std::invalid_argument("glyph picture without '#' ink");
        glyph_.left = left;
        glyph_.right = right;
        glyph_.top = top;
        glyph_.bottom = bottom;
        glyph_.image = &page_;
        // The cut-out: the box, holding only the glyph's own ink.
        cutout_.width = right - left + 1;
        cutout_.height = bottom - top + 1;
        cutoutPixels_.assign(static_cast<size_t>(cutout_.width) * cutout_.height, PAPER);
        cutout_.data = cutoutPixels_.data();
        for (int32_t y = top; y <= bottom; ++y)
            for (int32_t x = left; x <= right; ++x) {
                const int32_t px = x - margin_;
                const int32_t py = y - margin_;
                if (px < static_cast<int32_t>(rows[py].size()) && rows[py][px] == '#')
                    cutoutPixels_[static_cast<size_t>(y - top) * cutout_.width + (x - left)] = INK;
            }
    }

    int32_t margin_;
    std::vector<uint8_t> pagePixels_;
    std::vector<uint8_t> cutoutPixels_;
    GrayImage page_;
    GrayImage cutout_;
    Glyph glyph_;
    RecognitionContext context_{};
};
