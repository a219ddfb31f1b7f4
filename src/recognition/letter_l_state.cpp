// Process-wide state of the l recogniser: the straight-l latch. It outlives single jobs and is
// never cleared; recognition runs on one thread at a time, so it is not locked.
#include "recognition/letter_l_state.h"

namespace {
bool straightL = false;
}

bool straightLLatched() { return straightL; }

void latchStraightL() { straightL = true; }
