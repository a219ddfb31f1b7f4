// Process-wide state of the spacing measurement: the two space-width estimates and the
// fixed-pitch flag, kept from page to page.
#include "layout/spacing.h"

namespace {
int32_t gapEstimate = 0;
int32_t pitchEstimate = 0;
int32_t pitchFixed = 0;
} // namespace

int32_t gapSpaceEstimate() { return gapEstimate; }

int32_t pitchSpaceEstimate() { return pitchEstimate; }

int32_t fixedPitch() { return pitchFixed; }

void setGapSpaceEstimate(int32_t value) { gapEstimate = value; }

void setPitchSpaceEstimate(int32_t value) { pitchEstimate = value; }

void setFixedPitch(int32_t value) { pitchFixed = value; }

void resetSpacingEstimates()
{
    gapEstimate = 0;
    pitchEstimate = 0;
    pitchFixed = 0;
}
