// The character recognisers the dispatcher calls after its own punctuation rules: the one
// table of the chain, tried in order until one is certain, and three hooks for the pieces
// that the dispatcher and the per-glyph driver call outside that table (the l recogniser,
// the digit recogniser of numbers-only mode and the accent detection).
//
// A recogniser joins the chain by being declared in its own header and getting one row in
// the table in chain.cpp, at its position. A hook that is null means the piece does not
// exist yet; the callers then behave as described with each hook.
#pragma once

#include "core/records.h"
#include "recognition/context.h"

#include <cstdint>
#include <vector>

// One row of the chain: its position (1 to 35, the order of the rows), a name that lists the
// characters it yields, and the recogniser.
struct RecognizerRow {
    int32_t position;
    const char *name;
    Recognizer recognize;
};

// The chain, rows in position order. Mutable so that a test can add a row of its own.
std::vector<RecognizerRow> &recognizerChain();

// The recogniser of the letter l takes the glyph, its cut-out and the threshold instead of a
// context; it is tried before the chain. Null: skipped. Set in chain.cpp.
using LetterLRecognizer = uint16_t (*)(Glyph *glyph, GrayImage *cutout, int32_t threshold);
extern LetterLRecognizer letterLRecognizer;

// The digit recogniser, the only one called in numbers-only mode (option -n). Null: the
// glyph is not recognised (UNKNOWN_CODE) in that mode. Set in chain.cpp.
extern Recognizer numbersOnlyRecognizer;

// The accent detection: looks for a mark above the glyph body, may set the glyph's modifier,
// markCount and top, writes the mark's accent code to *markOut on some paths and returns the
// mark's part count. Null: returns 0 and writes nothing. Set in chain.cpp to the accent
// detection once it exists; the dispatcher (mode 2) and the per-glyph driver (mode 1 or 2)
// call it through callAccentDetector.
using AccentDetector = int32_t (*)(Glyph *glyph, int32_t threshold, int32_t mode, uint16_t *markOut);
extern AccentDetector accentDetector;

// Calls the accent detection through its hook (0 and nothing written while it is null).
int32_t callAccentDetector(Glyph *glyph, int32_t threshold, int32_t mode, uint16_t *markOut);
