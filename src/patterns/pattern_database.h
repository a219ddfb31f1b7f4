// The pattern database on disk: a directory holding the list file "db.lst" and one binary PBM
// image per pattern. Loading fills the job's patterns list; storing adds an image and a line.
#pragma once

#include "core/job.h"
#include "core/records.h"

#include <cstdint>
#include <string>

// The directory prefix of the database files: the -p value (names are appended to it as they
// are, so it ends with a path separator), else "./db/".
std::string databaseDirectory(const OcrJob *job);

// Appends every readable pattern of the list to the current job's patterns. Entries whose
// image cannot be read, or is empty, are skipped (with a warning on standard error when the
// job is verbose). Returns 0, or 1 when the list file cannot be opened (no patterns then).
int32_t loadPatternDatabase();

// Adds glyph's box as a new image "db_<number>.pbm" (the current time in seconds, or the next
// free number after it) and its line to the list. Returns 0 stored, 1 list file not
// openable, 2 out of memory, -1 box not copyable.
int32_t storePattern(Glyph *glyph);
