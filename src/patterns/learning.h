// The learning dialogue: the operator names an unknown glyph (a character, a hexadecimal code or
// a quoted text) and says whether it becomes a pattern for the rest of the page ("1") or also
// a new file of the database ("2"). Nothing is printed; the answers come one per line, for the
// unknown glyphs in reading order.
#pragma once

#include "core/records.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// The longest answer taken; a longer one is dropped and asked again.
inline constexpr size_t ANSWER_LIMIT = 39;

enum class AnswerKind {
    Nothing,  // an empty answer (or the end of the input): nothing is learned
    Code,     // code holds the character code
    Text,     // text holds the text the glyph stands for
    Unusable, // ask again
};

struct Answer {
    AnswerKind kind = AnswerKind::Nothing;
    uint16_t code = 0;
    std::string text;
};

// One answer line, without its line feed. A line longer than ANSWER_LIMIT is read to its end;
// text then holds its first ANSWER_LIMIT characters and tooLong is set.
struct AnswerLine {
    bool endOfInput = false; // nothing was left to read
    bool tooLong = false;
    std::string text;
};

AnswerLine readAnswerLine(std::FILE *answers);

// What an answer line names: one character; exactly four characters read as hexadecimal; five
// to eight characters that start with at least four hexadecimal digits; a text in double
// quotes (which must not hold a double quote itself); or, when empty, nothing.
Answer classifyAnswer(const std::string &line);

// The dialogue for one glyph. A learned glyph gets the code (a quoted text: PICTURE_CODE and the
// text), loses its candidates and joins the job's patterns; on "2" it is also stored in the
// database. Returns the learned code, or UNKNOWN_CODE when nothing was learned.
uint16_t learnGlyph(Glyph *glyph, std::FILE *answers);
