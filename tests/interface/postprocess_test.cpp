// Post-processing of the engine's text: mark replacement and barcode extraction.
#include "interface/postprocess.h"

#include <gtest/gtest.h>

namespace {

TEST(PostProcess, ReplaceAll)
{
    // In the third case "aa" at index 0 becomes "a" and the search goes on at index 2, so the
    // leftover "a" is copied and the result is "aa".
    struct Case {
        const char *text, *pattern, *replacement, *expected;
    } cases[] = {
        {"a#&*!@b#&*!@", "#&*!@", " ", "a b "},
        {"", "#&*!@", " ", ""},
        {"aaa", "aa", "a", "aa"},    // matches do not overlap
        {"xyx", "x", "xx", "xxyxx"}, // replacements are not searched again
        {"no marks", "#&*!@", " ", "no marks"},
    };

    for (const Case &c : cases)
        EXPECT_EQ(replaceAll(c.text, c.pattern, c.replacement), c.expected) << c.text;
}

TEST(PostProcess, BarcodesMarkedAndExtracted)
{
    // Marking turns the start mark into "[" and the end mark into "]" and keeps the text around
    // them. Extraction drops that text and ends each barcode with its own "\r\n", so two barcodes
    // give two lines.
    const std::string engine = "abc[BARCODESTART123[BARCODEENDdef[BARCODESTART45[BARCODEEND\r\n";
    EXPECT_EQ(markBarcodes(engine), "abc[123]def[45]\r\n");
    EXPECT_EQ(extractBarcodes(engine), "123\r\n45\r\n");
}

TEST(PostProcess, ExtractEdgeCases)
{
    EXPECT_EQ(extractBarcodes(""), "");
    EXPECT_EQ(extractBarcodes("text only\r\n"), "");
    EXPECT_EQ(extractBarcodes("[BARCODESTART[BARCODEEND"), "\r\n");                 // empty barcode
    EXPECT_EQ(extractBarcodes("[BARCODESTART1[BARCODEEND[BARCODESTART2"), "1\r\n"); // unterminated dropped
    EXPECT_EQ(extractBarcodes("#ERROR: Failed to load image"), "");
}

} // namespace
