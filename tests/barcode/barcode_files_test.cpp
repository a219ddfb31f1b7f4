// The exported calls end to end on barcode images: the symbols drawn by tools/make-barcodes
// (listed with their expected contents in tests/data/barcodes/barcodes.tsv) and two real photos
// of the shared corpus.
#include "nvocr.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string BARCODES = std::string(NVOCR_SOURCE_DIR) + "/tests/data/barcodes/";
const std::string CORPUS = std::string(NVOCR_CORPUS_DIR) + "/barcode/";

// Takes ownership of a returned text.
std::string take(const char *text)
{
    std::string s = text ? text : "(null)";
    std::free(const_cast<char *>(text));
    return s;
}

bool exists(const std::string &path)
{
    struct stat st {};

    return stat(path.c_str(), &st) == 0;
}

struct DrawnImage {
    std::string file;
    std::vector<std::string> contents; // one per symbol, top to bottom
};

// The rows of barcodes.tsv; "\t" in the expected column stands for a tab.
std::vector<DrawnImage> drawnImages()
{
    std::vector<DrawnImage> images;
    std::ifstream in(BARCODES + "barcodes.tsv");
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 6) continue;
        DrawnImage image{fields[0], {}};
        std::stringstream expected(fields[5]);
        for (std::string one; std::getline(expected, one, '|');)
            image.contents.push_back(one);
        images.push_back(image);
    }
    return images;
}

// The PNG image width, from the header chunk.
int32_t pngWidth(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char *>(header), sizeof header);
    return header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
}

TEST(BarcodeFiles, EveryDrawnSymbolIsRead)
{
    const std::vector<DrawnImage> images = drawnImages();
    ASSERT_FALSE(images.empty());
    for (const DrawnImage &image : images) {
        const std::string path = BARCODES + image.file;
        std::string lines;
        for (const std::string &c : image.contents)
            lines += c + "\r\n";
        EXPECT_EQ(take(OCRBarCodes(path.c_str(), -1)), lines) << image.file;
        // In the full text each barcode stands in brackets.
        const std::string text = take(OCR(path.c_str(), -1));
        for (const std::string &c : image.contents)
            EXPECT_NE(text.find("[" + c + "]"), std::string::npos) << image.file << ": " << text;
    }
}

TEST(BarcodeFiles, RegionHoldsOnlyTheSymbolsInside)
{
    // two-symbols.png (160 rows): a Code 128 on rows 20 to 59 above an EAN-13 on rows 90 to 129.
    const std::string path = BARCODES + "two-symbols.png";
    const int32_t width = pngWidth(path);
    EXPECT_EQ(take(OCRpartBarCodes(path.c_str(), -1, 0, 0, width, 75)), "Ab12\r\n");
    EXPECT_EQ(take(OCRpartBarCodes(path.c_str(), -1, 0, 80, width, 80)), "780201379624\r\n");
}

TEST(BarcodeFiles, PagesWithoutBarcodesGiveTheEmptyString)
{
    const std::string sample = std::string(NVOCR_SOURCE_DIR) + "/samples/sample.png";
    EXPECT_EQ(take(OCRBarCodes(sample.c_str(), -1)), "");
    EXPECT_EQ(take(OCRBarCodes((BARCODES + "missing.png").c_str(), -1)), "");
    EXPECT_EQ(take(OCR((BARCODES + "missing.png").c_str(), -1)), "#ERROR: Failed to load image");
}

// Real images of the shared corpus: a Code 128 label, an EAN-8 print and a Code 39 scan whose
// first bar stands in the image's first column.
TEST(BarcodeFiles, RealPhotos)
{
    struct Photo {
        const char *name;
        const char *contents;
    };

    for (const Photo &photo : {Photo{"code128-1_2.pgm", "Code 128"}, Photo{"ean8-1_1.pgm", "48512343"},
                               Photo{"code39-1_1.pgm", "*TEST-SHEET*"}}) {
        const std::string path = CORPUS + photo.name;
        if (!exists(path)) GTEST_SKIP() << "no corpus at " << CORPUS;
        EXPECT_EQ(take(OCRBarCodes(path.c_str(), -1)), std::string(photo.contents) + "\r\n") << photo.name;
    }
}

} // namespace
