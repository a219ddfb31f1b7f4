// composeDiacritic against the full list of compositions (every other pair must come back
// unchanged), plus hand-picked pairs whose results were checked character by character.
#include "shapes/candidates.h"
#include "shapes/composition_table.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace {

TEST(ComposeDiacritic, HandCheckedPairs)
{
    struct Case {
        uint16_t base;
        uint16_t modifier;
        uint16_t result;
    };

    const Case cases[] = {
        {'0', 0xA8, 0x00D6},    // the digit 0 composes like O
        {'O', 0x22, 0x00D6},    // both names of the diaeresis
        {'.', 0x2D9, ':'},      // full stop with a dot above
        {',', 0x2D9, ';'},      //
        {0x0131, 0x2D9, 'i'},   // dotless i with its dot
        {'x', 0xA8, 'x'},       // no x with diaeresis
        {'e', 0xB4, 0x00E9},    //
        {'e', 0x27, 0x00E9},    // apostrophe stands for the acute
        {0x00C6, 0xB4, 0x01FC}, // AE with acute
        {'&', 0x67, 0x03C2},    // final sigma
        {'0', 0x67, '0'},       // Greek has no digit 0
        {'J', 0x67, 'J'},       //
        {' ', 0xAF, 0x02C9},    // macron on a space
        {'0', 0xAF, '0'},       //
        {'0', 0x2D8, '0'},      //
        {'0', 0x2D9, '0'},      //
        {'0', 0x65, 0x0152},    // 0 with e is OE
        {'o', 0x45, 0x0153},    //
        {'C', 0xB8, 0x00C7},    //
        {'u', 0x2DA, 0x016F},   //
        {'Z', 0x2C7, 0x017D},   //
        {'e', 0x20, 'e'},       // space is no modifier
        {'e', 0x00, 'e'},       //
        {UNKNOWN_CODE, 0xA8, UNKNOWN_CODE},
        {PICTURE_CODE, 0xB4, PICTURE_CODE},
        {UNKNOWN_CODE, 0x67, UNKNOWN_CODE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(composeDiacritic(c.base, c.modifier), c.result)
            << "base " << c.base << " modifier " << c.modifier;
}

TEST(ComposeDiacritic, EveryPairOfTheTableAndNothingElse)
{
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> expected;
    std::set<uint16_t> modifiers = {0x00, 0x20, 0x41, 0x66, 0xB5, 0x2DB, 0x0308};
    for (const CompositionCase &c : ALL_COMPOSITIONS) {
        expected[{c.modifier, c.base}] = c.result;
        modifiers.insert(c.modifier);
    }
    int32_t compositions = 0;
    for (uint16_t modifier : modifiers) {
        for (uint32_t base = 0; base <= 0x03FF; ++base) {
            const auto code = static_cast<uint16_t>(base);
            const auto found = expected.find({modifier, code});
            const uint16_t want = found == expected.end() ? code : found->second;
            if (found != expected.end()) ++compositions;
            EXPECT_EQ(composeDiacritic(code, modifier), want) << "base " << base << " modifier " << modifier;
        }
        for (uint16_t code : {UNKNOWN_CODE, PICTURE_CODE, uint16_t{0xFFFF}})
            EXPECT_EQ(composeDiacritic(code, modifier), code);
    }
    // 13 marks, three of them under two names.
    EXPECT_EQ(compositions, static_cast<int32_t>(std::size(ALL_COMPOSITIONS)));
    EXPECT_EQ(modifiers.size(), 16u + 7u);
}

} // namespace
