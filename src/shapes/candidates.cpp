// The candidate list of a glyph and the character filter of option -C. The list keeps at most
// nine entries, best first; equal weights stay in arrival order, a code appears once, and the
// glyph's code follows whatever lands in front. The filter is a set of characters with ranges
// ("a-z"); the dash and the backslash can only be named escaped ("\-", "\\").
#include "shapes/candidates.h"

#include "core/job.h"

#include <cstdint>

namespace {

// Valid entries never exceed nine: the tenth array slot is scratch that is never read.
constexpr int32_t MAX_CANDIDATES = 9;

// A count outside 0..9 (a list that was never initialised) counts as empty. Above nine is
// repaired too, because a tenth valid entry would let the insert shift write past the arrays.
void repairCount(Glyph *glyph)
{
    if (glyph->candidateCount > MAX_CANDIDATES || glyph->candidateCount < 0) glyph->candidateCount = 0;
}

// Index of `code` among the valid entries, or -1.
int32_t findCandidate(const Glyph *glyph, uint16_t code)
{
    for (int32_t i = 0; i < glyph->candidateCount; ++i)
        if (glyph->candidateCodes[i] == code) return i;
    return -1;
}

// Drops entry `index`; the later entries move up one place.
void removeCandidate(Glyph *glyph, int32_t index)
{
    for (int32_t i = index; i + 1 < glyph->candidateCount; ++i) {
        glyph->candidateCodes[i] = glyph->candidateCodes[i + 1];
        glyph->candidateWeights[i] = glyph->candidateWeights[i + 1];
    }
    glyph->candidateCount -= 1;
}

// True when `c` occurs somewhere in the filter immediately after a backslash. Position 0 has no
// predecessor and is not looked at.
bool occursEscaped(const char *filter, unsigned char c)
{
    for (int32_t i = 1; filter[i] != '\0'; ++i)
        if (static_cast<unsigned char>(filter[i]) == c && filter[i - 1] == '\\') return true;
    return false;
}

// True when `c` occurs anywhere in the filter.
bool occursPlain(const char *filter, unsigned char c)
{
    for (int32_t i = 0; filter[i] != '\0'; ++i)
        if (static_cast<unsigned char>(filter[i]) == c) return true;
    return false;
}

// True when `c` lies in a range "x-y": a dash that is not first, has a character after it and is
// not escaped. A dash in the last place ends the scan.
bool inRange(const char *filter, unsigned char c)
{
    if (filter[0] == '\0') return false;
    for (int32_t i = 1; filter[i] != '\0'; ++i) {
        if (filter[i] != '-') continue;
        if (filter[i + 1] == '\0') return false;
        if (filter[i - 1] == '\\') continue;
        const auto from = static_cast<unsigned char>(filter[i - 1]);
        const auto to = static_cast<unsigned char>(filter[i + 1]);
        if (from <= c && c <= to) return true;
    }
    return false;
}

} // namespace

int32_t filterAccepts(const char *filter, uint16_t code)
{
    // 1. Without a filter nothing is accepted.
    if (filter == nullptr) return 0;
    const auto c = static_cast<unsigned char>(code);
    // 2. The dash and the backslash count only when escaped.
    if (c == '-' || c == '\\') return occursEscaped(filter, c) ? 1 : 0;
    // 3. Plain membership.
    if (occursPlain(filter, c)) return 1;
    // 4. Ranges.
    return inRange(filter, c) ? 1 : 0;
}

int32_t addCandidate(Glyph *glyph, uint16_t code, int32_t weight)
{
    // 1. An uninitialised or broken count means an empty list.
    repairCount(glyph);
    // 2. "No character" and "unknown" are never candidates.
    if (code == 0 || code == UNKNOWN_CODE) return 0;
    // 3. The -C filter sees the code as the recognizer gives it; it passes Latin-1 only.
    const char *filter = currentJob()->charFilter;
    if (filter != nullptr) {
        if (code > 255) return 0;
        if (filterAccepts(filter, code) == 0) return 0;
    }
    // 4. A mark found with the glyph composes into the code.
    if (glyph->modifier != 0 && glyph->modifier != 32) code = composeDiacritic(code, glyph->modifier);
    // 5. A code already present is kept unless the new weight is higher; then it is re-inserted.
    const int32_t present = findCandidate(glyph, code);
    if (present >= 0) {
        if (weight <= glyph->candidateWeights[present]) return 0;
        removeCandidate(glyph, present);
    }
    // 6. Insert before the first strictly lower weight (equal weights keep arrival order).
    int32_t position = glyph->candidateCount;
    for (int32_t i = 0; i < glyph->candidateCount; ++i) {
        if (glyph->candidateWeights[i] < weight) {
            position = i;
            break;
        }
    }
    // 7. Grow up to nine, shift the tail down (the last entry falls off a full list), store.
    if (glyph->candidateCount < MAX_CANDIDATES) glyph->candidateCount += 1;
    for (int32_t i = glyph->candidateCount - 1; i > position; --i) {
        glyph->candidateCodes[i] = glyph->candidateCodes[i - 1];
        glyph->candidateWeights[i] = glyph->candidateWeights[i - 1];
    }
    if (position < glyph->candidateCount) {
        glyph->candidateCodes[position] = code;
        glyph->candidateWeights[position] = weight;
    }
    // 8. The front entry is the glyph's code.
    if (position == 0) glyph->code = code;
    return 0;
}

int32_t candidateWeight(Glyph *glyph, uint16_t code)
{
    repairCount(glyph);
    const int32_t index = findCandidate(glyph, code);
    return index >= 0 ? glyph->candidateWeights[index] : 0;
}
