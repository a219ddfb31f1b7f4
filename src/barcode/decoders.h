// Decoders of the linear symbologies from the widths of one scan row: bar, space, bar, space …
// in pixels, the last entry (the space after the last bar) 0. Each returns the marked text
// "[BARCODESTART" + contents + "[BARCODEEND", or nothing when the widths do not fit the
// symbology. No check character is verified.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::string_view BARCODE_START_MARK = "[BARCODESTART";
inline constexpr std::string_view BARCODE_END_MARK = "[BARCODEEND";

// The two markers around the contents (an empty contents gives the text of a barcode that was
// found but not decoded).
std::string markedBarcodeText(std::string_view contents);

// n is the number of bars; widths must hold 2n entries. Code sets A, B and C with shifts.
std::optional<std::string> decodeCode128(std::span<const int32_t> widths, int32_t n);
// EAN-13, UPC-A and EAN-8: one digit per encoded digit ('?' for an unreadable one); the leading
// EAN-13 digit, carried only by the parity pattern, is not produced.
std::optional<std::string> decodeEanUpc(std::span<const int32_t> widths, int32_t n);
// Code 39, the start and stop characters "*" included; '?' for an unreadable character.
std::optional<std::string> decodeCode39(std::span<const int32_t> widths, int32_t n);

// Fills indices with 0 … indices.size() − 1 ordered by widths[index], widest first; equal widths
// keep their order. widths must hold indices.size() entries.
void sortIndicesByWidth(std::span<const int32_t> widths, std::span<int32_t> indices);
