// The dispatcher's own rules for punctuation and small signs: dash, underscore and the
// equals sign, colon, semicolon, full stop, comma, apostrophe and double quote, tilde and
// circumflex. Each rule adds its candidates to the glyph and returns the code when the
// recognition ends at once with it, or 0 to go on with the next rule.
#pragma once

#include "core/records.h"

#include <cstdint>

// The glyph as the rules measure it, fixed on entry to the dispatcher, in page coordinates.
// width and height keep their entry values; only bottom is lowered when a detached lower part
// is cut off.
struct GlyphFrame {
    Glyph *glyph;
    const GrayImage *page;   // the glyph's page image; the rules probe it
    const GrayImage *cutout; // the glyph's own pixels, box-local
    int32_t threshold;
    int32_t left, right, top, bottom;
    int32_t width, height;
    int32_t asc, xh, base, desc; // the glyph's four reference rows, top to bottom
    int32_t isDeep;
};

// A row is dark when some pixel of the glyph's columns on it is dark (page image).
bool rowIsDark(const GlyphFrame *f, int32_t y);

uint16_t horizontalBarRule(const GlyphFrame *f); // '-' '_' '=' from one bar
uint16_t equalsSignRule(const GlyphFrame *f);    // '=' from two bars
uint16_t colonRule(const GlyphFrame *f);         // ':'
uint16_t semicolonRule(const GlyphFrame *f);     // ';'
uint16_t fullStopRule(const GlyphFrame *f);      // '.' (and ':' with a mark above)
uint16_t commaRule(const GlyphFrame *f);         // ',' (and ';' with a mark above)
uint16_t quoteRule(const GlyphFrame *f);         // '\'' '"'
uint16_t tildeRule(const GlyphFrame *f);         // '~'
uint16_t circumflexRule(const GlyphFrame *f);    // '^'
