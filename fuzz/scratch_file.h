// A private scratch directory for the fuzz targets whose readers take a file name: each input
// is written to a file there before it is read. The directory is made on first use and
// removed with everything in it when the process exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Writes bytes to the file of that name in the scratch directory (replacing an earlier one)
// and returns its path. Returns an empty string when the file cannot be written.
std::string writeScratchFile(std::string_view name, std::span<const uint8_t> bytes);
