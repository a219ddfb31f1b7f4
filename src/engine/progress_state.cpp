// Process-wide state of progress reporting. It outlives single runs: a second run reports
// against the values the first one left.
#include "engine/progress_state.h"

ProgressState &progressState()
{
    static ProgressState state;
    return state;
}
