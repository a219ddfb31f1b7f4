// Small test pages drawn as text: one string per row, '#' a dark pixel (0), '.' a light one
// (248). The pixels live in the record, so a picture stays valid as long as it does.
#pragma once

#include "core/records.h"

#include <cstdint>
#include <string>
#include <vector>

struct AsciiImage {
    std::vector<uint8_t> pixels;
    GrayImage image;

    explicit AsciiImage(const std::vector<std::string> &rows)
    {
        image.height = static_cast<int32_t>(rows.size());
        image.width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
        for (const std::string &row : rows)
            for (char c : row)
                pixels.push_back(c == '#' ? 0 : 248);
        image.data = pixels.data();
    }

    AsciiImage(const AsciiImage &) = delete;
    AsciiImage &operator=(const AsciiImage &) = delete;

    const GrayImage *get() const { return &image; }
};

// The threshold the engine uses after binarisation.
inline constexpr int32_t TEST_THRESHOLD = 160;
