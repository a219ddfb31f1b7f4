// readBarcodes on drawn pages: bars found by glyph extraction, grouped into one picture glyph
// with the decoded text, the absorbed bars gone and the statistics counted again.
#include "barcode/barcode_reader.h"
#include "barcode/decoders.h"
#include "layout/test_page.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string EMPTY_MARKERS = "[BARCODESTART[BARCODEEND";

// Draws a symbol given as element widths in modules (bar first) from column x, rows top..bottom.
void drawModules(TestPage &page, int32_t x, int32_t top, int32_t bottom, const std::string &modules,
                 int32_t pixelsPerModule)
{
    for (size_t i = 0; i < modules.size(); ++i) {
        const int32_t w = (modules[i] - '0') * pixelsPerModule;
        if (i % 2 == 0) page.fill(x, top, x + w - 1, bottom);
        x += w;
    }
}

// `count` bars two pixels wide, three apart, from column 20.
void drawBars(TestPage &page, int32_t count, int32_t top, int32_t bottom)
{
    for (int32_t i = 0; i < count; ++i)
        page.fill(20 + 5 * i, top, 21 + 5 * i, bottom);
}

std::vector<Glyph *> barcodesOf(TestPage &page)
{
    std::vector<Glyph *> found;
    for (Glyph *g : page.glyphs())
        if (g->attachedText) found.push_back(g);
    return found;
}

struct GroupCase {
    const char *name;
    int32_t bars;
    int32_t span; // bottom − top of every bar
    bool barcode;
};

class BarGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(BarGroups, SixBarsOfTwentyRowsMakeABarcode)
{
    const GroupCase &c = GetParam();
    TestPage page(200, 80);
    drawBars(page, c.bars, 10, 10 + c.span);
    page.extract();
    readBarcodes(&page.job);
    const std::vector<Glyph *> found = barcodesOf(page);
    if (!c.barcode) {
        EXPECT_TRUE(found.empty());
        EXPECT_EQ(static_cast<int32_t>(page.glyphs().size()), c.bars);
        return;
    }
    // One picture glyph over all the bars, with the markers of a barcode that fits no decoder.
    ASSERT_EQ(page.glyphs().size(), 1u);
    const Glyph *g = found.at(0);
    EXPECT_EQ(g->code, PICTURE_CODE);
    EXPECT_EQ(*g->attachedText, EMPTY_MARKERS);
    EXPECT_EQ(g->left, 20);
    EXPECT_EQ(g->right, 21 + 5 * (c.bars - 1));
    EXPECT_EQ(g->top, 10);
    EXPECT_EQ(g->bottom, 10 + c.span);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarGroups,
    testing::Values(GroupCase{"five_bars", 5, 30, false}, GroupCase{"six_bars", 6, 30, true},
                    GroupCase{"nineteen_rows", 6, 19, false}, GroupCase{"twenty_rows", 6, 20, true}),
    [](const testing::TestParamInfo<GroupCase> &info) { return std::string(info.param.name); });

TEST(ReadBarcodes, StatisticsCountOnlyWhatIsNotAPicture)
{
    TestPage page(200, 80);
    drawBars(page, 8, 10, 50);
    page.fill(150, 20, 157, 31); // one character-sized blob beside the bars
    page.extract();
    readBarcodes(&page.job);
    EXPECT_EQ(barcodesOf(page).size(), 1u);
    EXPECT_EQ(page.job.objectCount, 1);
    EXPECT_EQ(page.job.widthSum, 8);
    EXPECT_EQ(page.job.heightSum, 12);
}

struct SymbolCase {
    const char *name;
    std::string modules;
    int32_t pixelsPerModule;
    std::string contents;
};

class DrawnSymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(DrawnSymbols, DecodeToTheirContents)
{
    const SymbolCase &c = GetParam();
    TestPage page(800, 20 * c.pixelsPerModule + 60);
    drawModules(page, 10 * c.pixelsPerModule, 20, 20 + 20 * c.pixelsPerModule + 10, c.modules,
                c.pixelsPerModule);
    page.extract();
    readBarcodes(&page.job);
    const std::vector<Glyph *> found = barcodesOf(page);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(*found[0]->attachedText, "[BARCODESTART" + c.contents + "[BARCODEEND");
    EXPECT_EQ(page.glyphs().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, DrawnSymbols,
    testing::Values(
        SymbolCase{"code128_set_c", "2112321122321311233311211321312331112", 2, "123456"},
        SymbolCase{"upca", "11132111411111432113211321111111212231122221113212312122111", 1, "036000291452"},
        SymbolCase{"ean13", "11132111123111414113121122211111141114111411311214112221111", 2, "006381333931"},
        SymbolCase{"ean8", "1113112111414111213111111231321113121132111", 3, "96385074"},
        SymbolCase{
            "code39",
            "13113131113131131111311131131111113311313111331111131111313131331111111133113111131131311", 2,
            "*CODE-39*"}),
    [](const testing::TestParamInfo<SymbolCase> &info) { return std::string(info.param.name); });

// A symbol whose first bar stands in column 0, without a quiet zone: its widths are measured
// from that column on.
TEST(ReadBarcodes, SymbolAtTheLeftPageEdge)
{
    const SymbolCase cases[] = {
        {"code39",
         "13113131113131131111311131131111113311313111331111131111313131331111111133113111131131311", 2,
         "*CODE-39*"},
        {"code128_set_c", "2112321122321311233311211321312331112", 2, "123456"}};
    for (const SymbolCase &c : cases) {
        TestPage page(400, 70);
        drawModules(page, 0, 10, 60, c.modules, c.pixelsPerModule);
        page.extract();
        readBarcodes(&page.job);
        const std::vector<Glyph *> found = barcodesOf(page);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(*found[0]->attachedText, "[BARCODESTART" + c.contents + "[BARCODEEND") << c.name;
    }
}

// Tall stripes of random widths and heights all over the page: no crash, and every barcode
// found carries its two markers.
TEST(ReadBarcodes, RandomStripesGiveMarkedTextsOnly)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> width(1, 6);
    std::uniform_int_distribution<int32_t> gap(1, 8);
    std::uniform_int_distribution<int32_t> row(0, 40);
    TestPage page(3000, 200);
    for (int32_t band = 0; band < 3; ++band) {
        for (int32_t x = 2; x < 2990;) {
            const int32_t w = width(random);
            const int32_t top = 60 * band + row(random) / 4;
            page.fill(x, top, x + w - 1, top + 25 + row(random) / 2);
            x += w + gap(random);
        }
    }
    page.extract();
    readBarcodes(&page.job);
    for (const Glyph *g : barcodesOf(page)) {
        EXPECT_EQ(g->attachedText->rfind("[BARCODESTART", 0), 0u);
        EXPECT_EQ(g->attachedText->size() - g->attachedText->rfind("[BARCODEEND"), 11u);
    }
}

// Five thousand bars in one group: one barcode, whatever its text.
TEST(ReadBarcodes, HugeGroupOfBars)
{
    TestPage page(10020, 60);
    for (int32_t i = 0; i < 5000; ++i)
        page.fill(10 + 2 * i, 10, 10 + 2 * i, 45);
    page.extract();
    readBarcodes(&page.job);
    const std::vector<Glyph *> found = barcodesOf(page);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->left, 10);
    EXPECT_EQ(found[0]->right, 10 + 2 * 4999);
    EXPECT_EQ(page.glyphs().size(), 1u);
}

} // namespace
