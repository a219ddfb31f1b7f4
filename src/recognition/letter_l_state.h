// The straight-l latch: one flag for the whole process, clear at start. The l recogniser sets
// it once it has returned a large, straight-edged l by itself, and from then on rejects a
// shape with a flag at the top right and a foot at the lower left (more like a 1 or a 7). The
// flag is never cleared, so it also holds for the glyphs of every later job of the process.
#pragma once

// True once the l recogniser has latched.
bool straightLLatched();

// Sets the latch; it stays set for the rest of the process.
void latchStraightL();
