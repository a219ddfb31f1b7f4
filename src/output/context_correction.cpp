// Context correction: the look-alikes I, l, 1, | and O, 0 are settled from the glyphs before
// and after them in reading order, and a few spacing and quote fixes are made on the way. A
// choice is taken only when the recogniser offered it as a candidate, and glyphs it was sure
// about (first weight 100, second below) are left alone. The character classes are those of
// the default locale for 7-bit codes; codes from 128 up belong to no class.
#include "output/context_correction.h"

#include "core/job.h"
#include "core/list.h"
#include "shapes/candidates.h"

#include <string_view>
#include <vector>

namespace {

bool isUpper(uint16_t c) { return c >= 'A' && c <= 'Z'; }

bool isLower(uint16_t c) { return c >= 'a' && c <= 'z'; }

bool isLetter(uint16_t c) { return isUpper(c) || isLower(c); }

bool isDigit(uint16_t c) { return c >= '0' && c <= '9'; }

// Space, tab, line feed, vertical tab, form feed, carriage return.
bool isWhiteSpace(uint16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Membership in a set of 7-bit characters.
bool isOneOf(uint16_t c, std::string_view set)
{
    return c != 0 && c < 128 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isSingleQuote(uint16_t c) { return c == '`' || c == '\''; }

// Step 1: only 8-bit glyphs between 8-bit neighbours, with a rival candidate, and not certain.
bool considered(const Glyph *g, const Glyph *prev, const Glyph *next)
{
    if (g->code >= 256) return false;
    if (prev && prev->code >= 256) return false;
    if (next && next->code >= 256) return false;
    if (g->candidateCount < 2) return false;
    return !(g->candidateWeights[0] == 100 && g->candidateWeights[1] < 100);
}

// Step 2a: I, l, 1 or | between two glyphs; 0 = no choice.
uint16_t chooseIl1(LinkedList *glyphs, const Glyph *g, Glyph *prev, const Glyph *next)
{
    const uint16_t p = prev->code;
    const uint16_t n = next->code;
    // 1. Start of a line or of a sentence, before a letter other than i: capital I.
    bool sentenceStart = p == '\n';
    if (p == ' ') {
        const auto *beforeSpace = static_cast<const Glyph *>(listPrevious(glyphs, prev));
        sentenceStart = beforeSpace && beforeSpace->code == '.';
    }
    if (isLetter(n) && n != 'i' && sentenceStart) return 'I';
    // 2. Word start before a consonant: capital I (a 1 stays a digit here).
    if (g->code != '1' && isOneOf(n, "bcdfghjklmnpqrstvwxz") && isOneOf(p, "\" \n")) return 'I';
    // 3. Before a vowel: l.
    if (isOneOf(n, "aeiouy")) return 'l';
    // 4. Before a capital, among neither digits nor O/0/I: capital I.
    if (isUpper(n) && !isOneOf(n, "O0I123456789") && !isOneOf(p, "O0I123456789")) return 'I';
    // 5. After a small letter: l.
    if (isLower(p)) return 'l';
    // 6. Next to a digit, or before O without a letter in front: the digit 1.
    if (isDigit(p) || isDigit(n) || (n == 'O' && !isLetter(p))) return '1';
    return 0;
}

// Step 2b: O or 0 between two glyphs; 0 = no choice.
uint16_t chooseO0(const Glyph *prev, const Glyph *next)
{
    const uint16_t p = prev->code;
    const uint16_t n = next->code;
    // 1. Before a letter, after white space or a letter: the letter O.
    if (isLetter(n) && (isWhiteSpace(p) || isLetter(p))) return 'O';
    // 2. Next to a digit: the digit 0.
    if (isDigit(p) || isDigit(n)) return '0';
    return 0;
}

uint16_t chooseLookAlike(LinkedList *glyphs, const Glyph *g, Glyph *prev, const Glyph *next)
{
    if (!prev || !next) return 0;
    if (isOneOf(g->code, "Il1|")) return chooseIl1(glyphs, g, prev, next);
    if (g->code == 'O' || g->code == '0') return chooseO0(prev, next);
    return 0;
}

// Step 3: a capital inside lower-case text whose gap before it is over 1.5 times the gap
// after it starts a new word.
bool startsWord(const Glyph *g, const Glyph *prev, const Glyph *next)
{
    if (!isUpper(g->code) || !prev || !next) return false;
    if (!isLower(prev->code) || !isLower(next->code)) return false;
    return 2 * (g->left - prev->right) > 3 * (next->left - g->right);
}

Glyph *makeSpace(const Glyph *prev, const Glyph *g, GrayImage *image)
{
    Glyph *space = newGlyph();
    space->code = ' ';
    space->fallbackCode = 0;
    space->left = prev->right + 2;
    space->right = g->left - 2;
    space->top = g->top;
    space->bottom = g->bottom;
    space->seedX = g->left - 1;
    space->seedY = g->top;
    space->objectNumber = -1; // tells inserted glyphs from found ones
    space->lineIndex = prev->lineIndex;
    space->image = image;
    return space;
}

// A learned pattern is a page glyph in the job's pattern list as well: it leaves both lists.
void removeGlyph(LinkedList *glyphs, Glyph *g)
{
    listRemove(&currentJob()->patterns, g);
    listRemove(glyphs, g);
    releaseGlyph(g);
}

} // namespace

int32_t correctByContext(GrayImage *image)
{
    OcrJob *job = currentJob();
    LinkedList *glyphs = &job->glyphs;
    const int32_t w = job->averageWidth;
    // The walk only inserts just before the current glyph and removes the one before it, so
    // each glyph's neighbours in the list are its neighbours in the list as it was at the start:
    // take them from a copy of that order instead of searching the list twice per glyph.
    std::vector<Glyph *> order;
    forEachElement<Glyph>(glyphs, [&](Glyph *g) { order.push_back(g); });
    for (size_t i = 0; i < order.size(); ++i) {
        Glyph *g = order[i];
        Glyph *prev = i > 0 ? order[i - 1] : nullptr;
        const Glyph *next = i + 1 < order.size() ? order[i + 1] : nullptr;
        // 1. Only uncertain 8-bit glyphs.
        if (!considered(g, prev, next)) continue;
        // 2. The look-alike that fits the neighbours, if it was a candidate.
        const uint16_t e = chooseLookAlike(glyphs, g, prev, next);
        if (e != 0 && candidateWeight(g, e) != 0) g->code = e;
        // 3. A space before a capital that starts a new word.
        if (startsWord(g, prev, next)) {
            Glyph *space = makeSpace(prev, g, image);
            if (listInsertBefore(glyphs, g, space) != 0) releaseGlyph(space);
        }
        if (!prev) continue;
        // 4a. No narrow space before punctuation.
        if (prev->code == ' ' && isOneOf(g->code, ".,;:!?)") && prev->right - prev->left < 2 * w) {
            removeGlyph(glyphs, prev);
            continue;
        }
        // 4b. Two single quotes side by side are one double quote.
        if (isSingleQuote(prev->code) && isSingleQuote(g->code) && prev->right - g->left < w) {
            g->code = '"';
            removeGlyph(glyphs, prev);
        }
    }
    return 0;
}
