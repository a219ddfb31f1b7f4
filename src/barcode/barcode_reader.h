// The barcode reader: groups the tall thin bars of the page into barcodes, turns each group
// into one picture glyph that carries the decoded contents as its attached text, and deletes
// the bars it absorbed.
#pragma once

#include "core/job.h"
#include "core/records.h"

#include <cstdint>
#include <optional>
#include <string>

// Finds, groups and decodes all barcodes of the job's page; recounts the object statistics
// over the glyphs that are not pictures. Returns 0.
int32_t readBarcodes(OcrJob *job);

// Measures the bars along the middle row of a barcode glyph (on the current job's page, with
// its threshold) and decodes them: the marked text, or nothing when no symbology fits.
std::optional<std::string> decodeBarcodeGlyph(const Glyph *glyph);
