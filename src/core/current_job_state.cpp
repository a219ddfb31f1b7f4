// Process-wide state of the engine frame: the pointer to the job of the run in progress.
#include "core/job.h"

namespace {
OcrJob *current = nullptr;
}

OcrJob *currentJob() { return current; }

void setCurrentJob(OcrJob *job) { current = job; }
