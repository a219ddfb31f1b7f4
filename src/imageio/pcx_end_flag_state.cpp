// Process-wide state of the PCX reader: the end flag of its data-byte reader.
#include "imageio/pcx.h"

namespace {
bool ended = false;
}

bool pcxEndFlag() { return ended; }

void setPcxEndFlag(bool value) { ended = value; }
