// A view of the engine's page analysis for people: the binarised page in grey with every
// glyph's box and every text line's four reference rows drawn in colour.
#pragma once

#include "core/job.h"

#include <string>

// Writes the view of the job's page as a PNG file; false when it cannot be written.
bool writeDebugImage(const OcrJob &job, const std::string &fileName);
