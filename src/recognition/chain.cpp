// The recogniser chain and the hooks. Rows are added here, one line each, in the order of
// their positions; the hooks are set here when their recognisers exist (letterLRecognizer to
// the l recogniser, numbersOnlyRecognizer to the digit recogniser, accentDetector to the
// accent detection).
#include "recognition/chain.h"

#include "recognition/accent.h"
#include "recognition/letters_enhmro.h"

std::vector<RecognizerRow> &recognizerChain()
{
    // Positions: 1 E e, 2 f, 3 B b, 4 D d, 5 F, 6 U u, 7 micro sign, 8 V v, 9 R r, 10 m, 11 T t,
    // 12 S s, 13 G g, 14 X x, 15 Y y, 16 Z z, 17 W w, 18 A a, 19 G C c, 20 L, 21 O o, 22 P p,
    // 23 Q q, 24 i j I J, 25 n, 26 M, 27 N, 28 h, 29 H, 30 k, 31 K, 32 digits, 33 slashes,
    // brackets and braces, 34 sharp s and symbols, 35 ligatures and further symbols.
    // One row per line; the table is kept out of clang-format, which would pack the rows.
    // clang-format off
    static std::vector<RecognizerRow> chain = {
        {1, "E e", recognizeLetterE},
        {9, "R r", recognizeLetterR},
        {10, "m", recognizeLetterM},
        {21, "O o", recognizeLetterO},
        {25, "n", recognizeLetterN},
        {28, "h", recognizeLetterH},
    };
    // clang-format on
    return chain;
}

LetterLRecognizer letterLRecognizer = nullptr;

Recognizer numbersOnlyRecognizer = nullptr;

AccentDetector accentDetector = detectAccent;

int32_t callAccentDetector(Glyph *glyph, int32_t threshold, int32_t mode, uint16_t *markOut)
{
    if (accentDetector == nullptr) return 0;
    return accentDetector(glyph, threshold, mode, markOut);
}
