// The recognition pipeline: one fixed sequence of stages over the current job, with
// progress reports between them.
#pragma once

#include "core/job.h"

#include <cstdint>

// 0 when the text stages ran, 1 when the page holds no object.
int32_t runPipeline(OcrJob *job);
// Reading order for listSort: by line index, then by left edge (1 = swap).
int compareReadingOrder(void *a, void *b);
