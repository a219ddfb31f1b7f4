// The optional progress stream (option -x): lines of two percentages, the pipeline's stage
// and the current recognition pass.
#pragma once

#include <cstdint>

// Opens (or, for a missing/empty name, closes) the progress stream; "-" is standard output.
// Returns 0, or -1 when the file cannot be opened for writing or appending.
int openProgressStream(const char *name);
// Writes " %3d %3d" and a line end unless both values equal the last ones; a negative
// argument keeps its last value. Always 0.
int reportProgress(int32_t stage, int32_t pass);
// Optional observer of every progress point, called with the arguments as given (a negative
// stage during a pass); the benchmark times the stages with it.
using ProgressObserver = void (*)(int32_t stage, int32_t pass);
void setProgressObserver(ProgressObserver observer);
