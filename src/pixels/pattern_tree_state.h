// The process-wide decision tree of the pattern view and the flag saying whether it has been
// built. Both start zero; the tree is built at the first pattern read and then kept, since it
// depends only on the fixed pattern table.
#pragma once

#include <cstdint>

inline constexpr int32_t PATTERN_TREE_SIZE = 1024; // nodes of a binary tree nine cells deep

uint8_t *patternTree(); // PATTERN_TREE_SIZE bytes
bool patternTreeBuilt();
void setPatternTreeBuilt();
