// Process-wide state of the pattern view: its 1024-byte decision tree and the built flag.
#include "pixels/pattern_tree_state.h"

namespace {
uint8_t tree[PATTERN_TREE_SIZE] = {};
bool built = false;
} // namespace

uint8_t *patternTree() { return tree; }

bool patternTreeBuilt() { return built; }

void setPatternTreeBuilt() { built = true; }
