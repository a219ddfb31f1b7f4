// The three decoders fed bar and space widths directly, without an image. Symbols are written as
// their element widths in modules (bar first), taken from the published encodings as
// tools/make-barcodes draws them, and scaled to whole pixels.
#include "barcode/decoders.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Pixel widths of a module string, with the closing 0 for the space after the last bar.
std::vector<int32_t> widthsOf(const std::string &modules, int32_t pixelsPerModule)
{
    std::vector<int32_t> widths;
    for (const char c : modules)
        widths.push_back((c - '0') * pixelsPerModule);
    widths.push_back(0);
    return widths;
}

int32_t barsOf(const std::vector<int32_t> &widths) { return static_cast<int32_t>(widths.size() / 2); }

std::string marked(const std::string &contents) { return "[BARCODESTART" + contents + "[BARCODEEND"; }

// Code 128 "123456" in code set C: start C, 12, 34, 56, check 44, stop.
const std::string CODE128_C_123456 = "2112321122321311233311211321312331112";
// Code 128 "Hello-42" in code set B.
const std::string CODE128_B_HELLO = "2112142311131122142211142211141341111221322212312232113212212331112";
// Code 128 "AB", carriage return, "CD" in code set A.
const std::string CODE128_A_CR = "2114121113231311234131111313211123131311232331112";
// Start A, shift (98), 65 read in set B ('a'), 33 in set A ('A'), any check, stop.
const std::string CODE128_SHIFT = "211412"
                                  "411311"
                                  "121124"
                                  "111323"
                                  "212222"
                                  "2331112";
// Start B, 103 (a start value where data belongs), 0 (space), any check, stop.
const std::string CODE128_B_START_VALUE = "211214"
                                          "211412"
                                          "212222"
                                          "212222"
                                          "2331112";
const std::string UPCA_036000291452 = "11132111411111432113211321111111212231122221113212312122111";
const std::string EAN13_4006381333931 = "11132111123111414113121122211111141114111411311214112221111";
const std::string EAN8_96385074 = "1113112111414111213111111231321113121132111";
// Code 39 "*CODE-39*", narrow 1, wide 3, one narrow gap between characters.
const std::string CODE39_CODE_39 =
    "13113131113131131111311131131111113311313111331111131111313131331111111133113111131131311";

using Decoder = std::optional<std::string> (*)(std::span<const int32_t>, int32_t);

struct DecodeCase {
    const char *name;
    Decoder decode;
    std::string modules;
    int32_t pixelsPerModule;
    std::optional<std::string> expected; // contents between the markers; none = no result
};

class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesTheContentsBetweenTheMarkers)
{
    const DecodeCase &c = GetParam();
    const std::vector<int32_t> widths = widthsOf(c.modules, c.pixelsPerModule);
    const std::optional<std::string> text = c.decode(widths, barsOf(widths));
    if (!c.expected) {
        EXPECT_FALSE(text) << *text;
        return;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, marked(*c.expected));
}

// A UPC-A whose start guard has a wide first bar.
std::string withWideFirstBar(std::string modules)
{
    modules[0] = '3';
    return modules;
}

// Code 39 with the D replaced by a character of three wide bars, which no entry has.
std::string withUnreadableCharacter(std::string modules)
{
    modules.replace(30, 9, "313131111");
    return modules;
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, DecodeTable,
    testing::Values(
        DecodeCase{"code128_set_c", decodeCode128, CODE128_C_123456, 1, "123456"},
        DecodeCase{"code128_set_c_wide", decodeCode128, CODE128_C_123456, 3, "123456"},
        DecodeCase{"code128_set_b", decodeCode128, CODE128_B_HELLO, 2, "Hello-42"},
        DecodeCase{"code128_set_a_control", decodeCode128, CODE128_A_CR, 2, "AB^MCD"},
        DecodeCase{"code128_shift", decodeCode128, CODE128_SHIFT, 2, "aA"},
        DecodeCase{"code128_start_value_as_data", decodeCode128, CODE128_B_START_VALUE, 2, " "},
        DecodeCase{"code128_not_a_start", decodeCode128, "1" + CODE128_C_123456.substr(1), 2, std::nullopt},
        DecodeCase{"code128_wrong_bar_count", decodeCode128, UPCA_036000291452, 2, std::nullopt},
        DecodeCase{"upca_twelve_digits", decodeEanUpc, UPCA_036000291452, 1, "036000291452"},
        DecodeCase{"upca_module_4", decodeEanUpc, UPCA_036000291452, 4, "036000291452"},
        DecodeCase{"ean13_last_twelve", decodeEanUpc, EAN13_4006381333931, 2, "006381333931"},
        DecodeCase{"ean8", decodeEanUpc, EAN8_96385074, 3, "96385074"},
        DecodeCase{"ean_bad_guard", decodeEanUpc, withWideFirstBar(UPCA_036000291452), 2, std::nullopt},
        DecodeCase{"ean_wrong_bar_count", decodeEanUpc, CODE128_C_123456, 2, std::nullopt},
        DecodeCase{"code39_with_stars", decodeCode39, CODE39_CODE_39, 1, "*CODE-39*"},
        DecodeCase{"code39_wide", decodeCode39, CODE39_CODE_39, 3, "*CODE-39*"},
        DecodeCase{"code39_unreadable", decodeCode39, withUnreadableCharacter(CODE39_CODE_39), 2,
                   "*CO?E-39*"},
        DecodeCase{"code39_wrong_bar_count", decodeCode39, CODE128_C_123456, 2, std::nullopt}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(Decoders, TooFewWidthsGiveNoResult)
{
    const std::vector<int32_t> widths = widthsOf(UPCA_036000291452, 2);
    const std::span<const int32_t> cut(widths.data(), widths.size() - 2);
    EXPECT_FALSE(decodeEanUpc(cut, barsOf(widths)));
    EXPECT_FALSE(decodeCode128(std::span<const int32_t>{}, 10));
    EXPECT_FALSE(decodeCode39(std::span<const int32_t>{}, 15));
}

// Hundreds of thousands of random bars: the text grows with them and nothing overflows.
TEST(Decoders, HugeRandomBarCountsDecodeWithoutOverflow)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> width(1, 9);
    const int32_t n = 300010; // a bar count for all three: (n − 1) divisible by 3, n by 5, (n − 6)/2 even
    std::vector<int32_t> widths(2 * static_cast<size_t>(n));
    for (int32_t &w : widths)
        w = width(random);
    widths[0] = 2; // the start shape: a bar twice as wide as the space and bar after it
    widths[1] = 1;
    widths[2] = 1;
    widths.back() = 0;
    const std::optional<std::string> code128 = decodeCode128(widths, n);
    ASSERT_TRUE(code128);
    EXPECT_LE(code128->size(), 24u + 2u * static_cast<size_t>(n / 3));
    const std::optional<std::string> code39 = decodeCode39(widths, n);
    ASSERT_TRUE(code39);
    EXPECT_EQ(code39->size(), 24u + static_cast<size_t>(n / 5));
    const std::optional<std::string> ean = decodeEanUpc(widths, n);
    if (ean) {
        EXPECT_EQ(ean->size(), 24u + static_cast<size_t>((n - 6) / 2));
    }
}

TEST(SortIndicesByWidth, WidestFirstEqualWidthsKeepTheirOrder)
{
    const std::vector<int32_t> widths = {1, 3, 2, 3, 1, 5};
    std::vector<int32_t> indices(widths.size());
    sortIndicesByWidth(widths, indices);
    EXPECT_EQ(indices, (std::vector<int32_t>{5, 1, 3, 2, 0, 4}));
}

} // namespace
