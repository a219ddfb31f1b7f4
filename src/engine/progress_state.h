// Process-wide state of progress reporting: the stream and the last reported values.
#pragma once

#include "engine/progress.h"

#include <cstdint>
#include <cstdio>

struct ProgressState {
    std::FILE *stream = nullptr; // closed when replaced, unless it is a standard stream
    int32_t lastStage = 0;
    int32_t lastPass = 100;
    ProgressObserver observer = nullptr;
};

ProgressState &progressState();
