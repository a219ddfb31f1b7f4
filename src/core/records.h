// The plain records that nearly every stage of the engine shares: the page image, the glyph
// (one object or character cell of the page), the hole record of the hole search and the
// table of text lines. They carry data only; the operations on them live with the stages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Character codes are unsigned 16-bit: Latin-1 below 256, Unicode code points above.
inline constexpr uint16_t UNKNOWN_CODE = 0xE000; // glyph not recognised
inline constexpr uint16_t PICTURE_CODE = 0xE001; // glyph taken for a picture

// One byte per pixel, row-major, stride = width. Bits 3..7 hold the grey value, bits 0..2
// the marks of region tracing. The record does not own `data`.
struct GrayImage {
    uint8_t *data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 1;
};

// An image together with the heap block that holds its pixels (image readers return this).
struct OwnedImage {
    GrayImage image;
    std::unique_ptr<uint8_t[]> pixels;
};

// Candidate arrays have room for ten entries; at most nine are ever valid.
inline constexpr int MAX_CANDIDATE_SLOTS = 10;

struct Glyph {
    int32_t left = 0; // inclusive box, page coordinates
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t seedX = 0; // first pixel found in raster order
    int32_t seedY = 0;
    int32_t markCount = 0; // parts of an accent mark found above the body
    uint16_t code = UNKNOWN_CODE;
    uint16_t fallbackCode = UNKNOWN_CODE;
    uint16_t modifier = 0; // diacritic found with the glyph; 0 or 32 = none
    int32_t objectNumber = 0;
    int32_t lineIndex = 0; // 0 = no line; -1 for pattern entries
    int32_t ascenderY = 0;
    int32_t xHeightY = 0;
    int32_t baselineY = 0;
    int32_t descenderY = 0;
    GrayImage *image = nullptr; // the page the glyph lies on
    int32_t candidateCount = 0;
    std::array<uint16_t, MAX_CANDIDATE_SLOTS> candidateCodes{};
    std::array<int32_t, MAX_CANDIDATE_SLOTS> candidateWeights{};
    // Text printed in place of the glyph (barcode contents, pattern texts). Copies of a glyph
    // get their own copy of it, so no two glyphs ever share one text.
    std::optional<std::string> attachedText;
};

// An enclosed light region found by the hole search; coordinates local to the searched rectangle.
struct HoleInfo {
    int32_t pixelCount = 0;
    int32_t seedX = 0;
    int32_t seedY = 0;
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
};

// The destination of a hole search: the number of holes and the three largest.
struct HoleSet {
    int32_t count = 0;
    std::array<HoleInfo, 3> holes{};
};

inline constexpr int LINE_SLOTS = 1024; // slot 0 is the "no line" sentinel

struct TextLineTable {
    int32_t lineCount = 0;
    int32_t skew = 0; // vertical drift over the whole page width; positive = descends to the right
    std::array<int32_t, LINE_SLOTS> ascenderRow{};
    std::array<int32_t, LINE_SLOTS> xHeightRow{};
    std::array<int32_t, LINE_SLOTS> baselineRow{};
    std::array<int32_t, LINE_SLOTS> descenderRow{};
    std::array<int32_t, LINE_SLOTS> lineLeft{};
    std::array<int32_t, LINE_SLOTS> lineRight{};
};

// Drift of column x: skew * x / pageWidth, truncating toward zero. The product is formed in
// 64 bits because skew * x passes 32 bits on very wide pages.
inline int32_t drift(int32_t skew, int32_t x, int32_t pageWidth)
{
    if (pageWidth == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(skew) * x / pageWidth);
}

// Glyph records are created and released only through these two functions.
Glyph *newGlyph();
Glyph *duplicateGlyph(const Glyph *glyph); // byte-for-byte copy (attachedText copied too)
void releaseGlyph(Glyph *glyph);
