// The recogniser chain and the hooks. Rows are added here, one line each, in the order of
// their positions; the hooks are set here when their recognisers exist (letterLRecognizer to
// the l recogniser, numbersOnlyRecognizer to the digit recogniser, accentDetector to the
// accent detection).
#include "recognition/chain.h"

#include "recognition/accent.h"
#include "recognition/brackets.h"
#include "recognition/digits.h"
#include "recognition/letter_l.h"
#include "recognition/letters_atsdcu.h"
#include "recognition/letters_bpq.h"
#include "recognition/letters_enhmro.h"
#include "recognition/letters_fklh.h"
#include "recognition/letters_ij.h"
#include "recognition/letters_xzmn.h"
#include "recognition/letters_ywvg.h"
#include "recognition/ligatures.h"
#include "recognition/symbols.h"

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
        {2, "f", recognizeLetterSmallF},
        {3, "B b", recognizeLetterB},
        {4, "D d", recognizeLetterD},
        {5, "F", recognizeLetterCapitalF},
        {6, "U u", recognizeLetterU},
        {7, "micro sign", recognizeMicroSign},
        {8, "V v", recognizeLetterV},
        {9, "R r", recognizeLetterR},
        {10, "m", recognizeLetterM},
        {11, "T t", recognizeLetterT},
        {12, "S s", recognizeLetterS},
        {13, "G g", recognizeLetterG},
        {14, "X x", recognizeLetterX},
        {15, "Y y", recognizeLetterY},
        {16, "Z z", recognizeLetterZ},
        {17, "W w", recognizeLetterW},
        {18, "A a", recognizeLetterA},
        {19, "G C c", recognizeLetterC},
        {20, "L", recognizeLetterCapitalL},
        {21, "O o", recognizeLetterO},
        {22, "P p", recognizeLetterP},
        {23, "Q q", recognizeLetterQ},
        {24, "i j I J", recognizeLettersIJ},
        {25, "n", recognizeLetterN},
        {26, "M", recognizeLetterCapitalM},
        {27, "N", recognizeLetterCapitalN},
        {28, "h", recognizeLetterH},
        {29, "H", recognizeLetterCapitalH},
        {30, "k", recognizeLetterSmallK},
        {31, "K", recognizeLetterCapitalK},
        {32, "0 to 9", recognizeDigit},
        {33, "slashes, brackets and braces", recognizeBrackets},
        {34, "sharp s and symbols", recognizeSymbols},
        {35, "ligatures and further symbols", recognizeLigatures},
    };
    // clang-format on
    return chain;
}

LetterLRecognizer letterLRecognizer = recognizeLetterL;

Recognizer numbersOnlyRecognizer = recognizeDigit;

AccentDetector accentDetector = detectAccent;

int32_t callAccentDetector(Glyph *glyph, int32_t threshold, int32_t mode, uint16_t *markOut)
{
    if (accentDetector == nullptr) return 0;
    return accentDetector(glyph, threshold, mode, markOut);
}
