// Parsing of the engine's argument vector into the job record.
#pragma once

#include "core/job.h"

#include <cstdint>

// Reads a decimal integer as strtol does (leading white space, optional sign, digits; no
// digits give 0), clamped to the 32-bit range.
int32_t parseOptionInteger(const char *text);

// The number of a format name given to -f, or -1 for an unknown name (names match exactly).
int32_t outputFormatNumber(const char *name);

// Fills the job's option fields from entries 1 .. count-1. Throws EngineError(HelpRequested)
// for "--help", "-h" or a vector without entries beyond entry 0. `openProgress` is called for
// every -x value, in order.
void parseOptions(OcrJob *job, int count, const char *const *vector, int (*openProgress)(const char *name));
