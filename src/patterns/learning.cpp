// The learning dialogue. Answers are read line by line until one names the glyph (or is empty);
// then one more line says what to do with it. The end of the input ends the dialogue as an
// empty answer would, so a closed or redirected standard input never keeps the engine asking.
#include "patterns/learning.h"

#include "core/job.h"
#include "core/list.h"
#include "patterns/pattern_database.h"
#include "patterns/pattern_list.h"

#include <cstdio>

namespace {

// A five- to eight-character code answer starts with at least this many hexadecimal digits.
constexpr int32_t MIN_LONG_HEX_DIGITS = 4;

bool isQuoted(const std::string &line)
{
    return line.size() >= 2 && line.front() == '"' && line.back() == '"';
}

} // namespace

AnswerLine readAnswerLine(std::FILE *answers)
{
    AnswerLine line;
    int c = std::getc(answers);
    if (c == EOF) {
        line.endOfInput = true;
        return line;
    }
    for (; c != EOF && c != '\n'; c = std::getc(answers)) {
        if (line.text.size() < ANSWER_LIMIT)
            line.text.push_back(static_cast<char>(c));
        else
            line.tooLong = true;
    }
    return line;
}

Answer classifyAnswer(const std::string &line)
{
    Answer answer;
    const size_t n = line.size();
    // An empty answer: nothing to learn.
    if (n == 0) return answer;
    // A quoted text wins over the code forms. A quote inside the text would be stored as a
    // list line that reads back as another text, so such a text is refused.
    if (isQuoted(line)) {
        answer.text = line.substr(1, n - 2);
        answer.kind = answer.text.find('"') == std::string::npos ? AnswerKind::Text : AnswerKind::Unusable;
        return answer;
    }
    // One character: its own code.
    if (n == 1) {
        answer.kind = AnswerKind::Code;
        answer.code = static_cast<unsigned char>(line[0]);
        return answer;
    }
    // Four characters: their hexadecimal beginning (0 when there is none), kept to 16 bits.
    const HexPrefix hex = readHexPrefix(line);
    if (n == 4) {
        answer.kind = AnswerKind::Code;
        answer.code = hex.low16;
        return answer;
    }
    // Five to eight characters starting with at least four hexadecimal digits.
    if (n >= 5 && n <= 8 && hex.digits >= MIN_LONG_HEX_DIGITS) {
        answer.kind = AnswerKind::Code;
        answer.code = hex.low16;
        return answer;
    }
    answer.kind = AnswerKind::Unusable;
    return answer;
}

uint16_t learnGlyph(Glyph *glyph, std::FILE *answers)
{
    // The name of the glyph: ask until an answer can be used. An over-long answer is dropped
    // whole, so its tail is never taken for the next answer.
    Answer answer;
    for (;;) {
        const AnswerLine line = readAnswerLine(answers);
        if (line.endOfInput) return UNKNOWN_CODE;
        if (line.tooLong) continue;
        answer = classifyAnswer(line.text);
        if (answer.kind != AnswerKind::Unusable) break;
    }
    if (answer.kind == AnswerKind::Nothing) return UNKNOWN_CODE;
    uint16_t code = answer.code;
    // A text is printed in place of the glyph from now on.
    if (answer.kind == AnswerKind::Text) {
        glyph->attachedText = answer.text;
        code = PICTURE_CODE;
    }
    // "1": a pattern for the rest of the page; "2": also a new file of the database. The end of
    // the input means neither.
    const AnswerLine store = readAnswerLine(answers);
    const char choice = store.endOfInput || store.text.empty() ? '\0' : store.text[0];
    if (choice == '1' || choice == '2') {
        OcrJob *job = currentJob();
        glyph->code = code;
        glyph->candidateCount = 0;
        listAppend(&job->patterns, glyph);
        if (choice == '2') {
            const int32_t status = storePattern(glyph);
            if (status != 0 && job->verbosity != 0)
                std::fprintf(stderr, "nvocr: pattern not stored in %s (status %d)\n",
                             databaseDirectory(job).c_str(), status);
        }
    }
    return code;
}
