// String operations of the post-processing: mark replacement and barcode extraction.
#include "interface/postprocess.h"

// Copies text into a fresh string while scanning forward for marks: replaceAll swaps each match,
// markBarcodes chains two such passes, and extractBarcodes keeps only what lies between a start
// and an end mark.
std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    std::string result;
    // An empty pattern would match at from without advancing it, so the loop would never end.
    if (text.empty() || pattern.empty()) return std::string(text);
    size_t from = 0;
    while (true) {
        size_t at = text.find(pattern, from);
        if (at == std::string_view::npos) {
            result.append(text.substr(from));
            return result;
        }
        result.append(text.substr(from, at - from));
        result.append(replacement);
        from = at + pattern.size();
    }
}

std::string markBarcodes(std::string_view text)
{
    return replaceAll(replaceAll(text, BARCODE_START, "["), BARCODE_END, "]");
}

std::string extractBarcodes(std::string_view text)
{
    std::string result;
    size_t from = 0;
    while (from < text.size()) {
        size_t start = text.find(BARCODE_START, from);
        if (start == std::string_view::npos) break;
        size_t contents = start + BARCODE_START.size();
        // Searching from contents skips any stray end mark before the start:
        // "[BARCODEEND[BARCODESTART12[BARCODEEND" gives "12\r\n".
        size_t end = text.find(BARCODE_END, contents);
        if (end == std::string_view::npos) break;
        result.append(text.substr(contents, end - contents));
        result.append("\r\n");
        from = end + BARCODE_END.size();
    }
    return result;
}
