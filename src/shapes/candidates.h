// The candidate list of a glyph, the character filter of option -C and the composition of a
// base letter with a diacritic into one precomposed code.
#pragma once

#include "core/records.h"

#include <cstdint>

// Adds (or raises) a candidate, keeping at most nine in non-increasing weight order; applies
// the job's character filter and the glyph's modifier. Always returns 0.
int32_t addCandidate(Glyph *glyph, uint16_t code, int32_t weight);
// Weight of exactly that code among the candidates, 0 if absent.
int32_t candidateWeight(Glyph *glyph, uint16_t code);

// The number of candidates a reader may look at: the glyph's count, or 0 for a count outside
// 0..MAX_CANDIDATE_SLOTS (a list that was never initialised).
inline int32_t validCandidateCount(const Glyph *glyph)
{
    return glyph->candidateCount < 0 || glyph->candidateCount > MAX_CANDIDATE_SLOTS ? 0
                                                                                    : glyph->candidateCount;
}

// 1 when the filter text accepts the (8-bit) code, 0 otherwise; 0 without a filter.
int32_t filterAccepts(const char *filter, uint16_t code);
// The precomposed character for (code, modifier), or code unchanged.
uint16_t composeDiacritic(uint16_t code, uint16_t modifier);
