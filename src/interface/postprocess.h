// Post-processing of the engine's text for the library calls.
#pragma once

#include <string>
#include <string_view>

// Every non-overlapping occurrence of pattern replaced (replacements are not searched again).
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);
// "[BARCODESTART" becomes "[", then "[BARCODEEND" becomes "]".
std::string markBarcodes(std::string_view text);
// Only the barcode contents, each followed by "\r\n"; an unterminated last barcode is dropped.
std::string extractBarcodes(std::string_view text);

inline constexpr std::string_view UNKNOWN_MARK = "#&*!@";
inline constexpr std::string_view BARCODE_START = "[BARCODESTART";
inline constexpr std::string_view BARCODE_END = "[BARCODEEND";
