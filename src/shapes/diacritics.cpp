// Composition of a base character and a diacritic mark into one precomposed character code.
// The table is data: each mark lists the modifier codes that name it (an ASCII stand-in and the
// spacing mark itself behave alike) and its base -> result pairs. Where the letter O composes,
// the digit 0 is listed beside it with the same result, because the two are often confused on
// the page; a few marks (Greek, macron, breve, dot above) deliberately leave 0 out.
#include "shapes/candidates.h"

#include <array>
#include <cstdint>
#include <span>

namespace {

struct Composition {
    uint16_t base;
    uint16_t result;
};

struct DiacriticMark {
    std::array<uint16_t, 2> modifiers; // 0 = unused second name
    std::span<const Composition> compositions;
};

// Diaeresis
constexpr Composition DIAERESIS[] = {
    {'A', 0x00C4}, {'E', 0x00CB}, {'I', 0x00CF}, {'O', 0x00D6}, {'0', 0x00D6}, {'U', 0x00DC}, {'Y', 0x0178},
    {'a', 0x00E4}, {'e', 0x00EB}, {'i', 0x00EF}, {'o', 0x00F6}, {'u', 0x00FC}, {'y', 0x00FF}};

// Acute
constexpr Composition ACUTE[] = {
    {'A', 0x00C1}, {'C', 0x0106}, {'E', 0x00C9}, {'G', 0x01F4},    {'I', 0x00CD},   {'L', 0x0139},
    {'N', 0x0143}, {'O', 0x00D3}, {'0', 0x00D3}, {'R', 0x0154},    {'S', 0x015A},   {'U', 0x00DA},
    {'Y', 0x00DD}, {'Z', 0x0179}, {'a', 0x00E1}, {'c', 0x0107},    {'e', 0x00E9},   {'g', 0x01F5},
    {'i', 0x00ED}, {'l', 0x013A}, {'n', 0x0144}, {'o', 0x00F3},    {'r', 0x0155},   {'s', 0x015B},
    {'u', 0x00FA}, {'y', 0x00FD}, {'z', 0x017A}, {0x00C6, 0x01FC}, {0x00E6, 0x01FD}};

// Ligature with e
constexpr Composition LIGATURE_E[] = {
    {'A', 0x00C6}, {'O', 0x0152}, {'0', 0x0152}, {'a', 0x00E6}, {'o', 0x0153}};

// Circumflex
constexpr Composition CIRCUMFLEX[] = {
    {'A', 0x00C2}, {'C', 0x0108}, {'E', 0x00CA}, {'G', 0x011C}, {'H', 0x0124}, {'I', 0x00CE}, {'J', 0x0134},
    {'O', 0x00D4}, {'0', 0x00D4}, {'S', 0x015C}, {'U', 0x00DB}, {'W', 0x0174}, {'Y', 0x0176}, {'a', 0x00E2},
    {'c', 0x0109}, {'e', 0x00EA}, {'g', 0x011D}, {'h', 0x0125}, {'i', 0x00EE}, {'j', 0x0135}, {'o', 0x00F4},
    {'s', 0x015D}, {'u', 0x00FB}, {'w', 0x0175}, {'y', 0x0177}};

// Grave
constexpr Composition GRAVE[] = {{'A', 0x00C0}, {'E', 0x00C8}, {'I', 0x00CC}, {'N', 0x01F8}, {'O', 0x00D2},
                                 {'0', 0x00D2}, {'U', 0x00D9}, {'a', 0x00E0}, {'e', 0x00E8}, {'i', 0x00EC},
                                 {'n', 0x01F9}, {'o', 0x00F2}, {'u', 0x00F9}};

// Greek
constexpr Composition GREEK[] = {
    {'A', 0x0391}, {'B', 0x0392}, {'C', 0x03A7}, {'D', 0x0394}, {'E', 0x0395}, {'F', 0x03A6}, {'G', 0x0393},
    {'H', 0x0397}, {'I', 0x0399}, {'K', 0x039A}, {'L', 0x039B}, {'M', 0x039C}, {'N', 0x039D}, {'O', 0x039F},
    {'P', 0x03A0}, {'Q', 0x0398}, {'R', 0x03A1}, {'S', 0x03A3}, {'T', 0x03A4}, {'V', 0x03A8}, {'W', 0x03A9},
    {'X', 0x039E}, {'Y', 0x03A5}, {'Z', 0x0396}, {'a', 0x03B1}, {'b', 0x03B2}, {'c', 0x03C7}, {'d', 0x03B4},
    {'e', 0x03B5}, {'f', 0x03C6}, {'g', 0x03B3}, {'h', 0x03B7}, {'i', 0x03B9}, {'k', 0x03BA}, {'l', 0x03BB},
    {'m', 0x03BC}, {'n', 0x03BD}, {'o', 0x03BF}, {'p', 0x03C0}, {'q', 0x03B8}, {'r', 0x03C1}, {'s', 0x03C3},
    {'t', 0x03C4}, {'v', 0x03C8}, {'w', 0x03C9}, {'x', 0x03BE}, {'y', 0x03C5}, {'z', 0x03B6}, {'&', 0x03C2}};

// Tilde
constexpr Composition TILDE[] = {{'A', 0x00C3}, {'I', 0x0128}, {'N', 0x00D1}, {'O', 0x00D5},
                                 {'0', 0x00D5}, {'U', 0x0168}, {'a', 0x00E3}, {'i', 0x0129},
                                 {'n', 0x00F1}, {'o', 0x00F5}, {'u', 0x0169}};

// Macron
constexpr Composition MACRON[] = {{' ', 0x02C9}, {'A', 0x0100},    {'E', 0x0112},   {'I', 0x012A},
                                  {'O', 0x014C}, {'U', 0x016A},    {'Y', 0x0232},   {'a', 0x0101},
                                  {'e', 0x0113}, {'i', 0x012B},    {'o', 0x014D},   {'u', 0x016B},
                                  {'y', 0x0233}, {0x00C6, 0x01E2}, {0x00E6, 0x01E3}};

// Cedilla
constexpr Composition CEDILLA[] = {{'C', 0x00C7}, {'c', 0x00E7}};

// Caron
constexpr Composition CARON[] = {{'A', 0x01CD}, {'C', 0x010C}, {'E', 0x011A}, {'I', 0x01CF}, {'O', 0x01D1},
                                 {'0', 0x01D1}, {'S', 0x0160}, {'U', 0x01D3}, {'Z', 0x017D}, {'a', 0x01CE},
                                 {'c', 0x010D}, {'e', 0x011B}, {'i', 0x01D0}, {'o', 0x01D2}, {'s', 0x0161},
                                 {'u', 0x01D4}, {'z', 0x017E}};

// Breve
constexpr Composition BREVE[] = {{'A', 0x0102}, {'E', 0x0114}, {'G', 0x011E}, {'I', 0x012C},
                                 {'O', 0x014E}, {'U', 0x016C}, {'a', 0x0103}, {'e', 0x0115},
                                 {'g', 0x011F}, {'i', 0x012D}, {'o', 0x014F}, {'u', 0x016D}};

// Dot above
constexpr Composition DOT_ABOVE[] = {{',', 0x003B}, {'.', 0x003A}, {'A', 0x0226}, {'C', 0x010A},
                                     {'E', 0x0116}, {'G', 0x0120}, {'I', 0x0130}, {'O', 0x022E},
                                     {'Z', 0x017B}, {'a', 0x0227}, {'c', 0x010B}, {'e', 0x0117},
                                     {'g', 0x0121}, {'o', 0x022F}, {'z', 0x017C}, {0x0131, 0x0069}};

// Ring above
constexpr Composition RING_ABOVE[] = {{'A', 0x00C5}, {'U', 0x016E}, {'a', 0x00E5}, {'u', 0x016F}};

constexpr DiacriticMark MARKS[] = {
    {{0x0022, 0x00A8}, DIAERESIS},  {{0x0027, 0x00B4}, ACUTE},  {{0x0045, 0x0065}, LIGATURE_E},
    {{0x005E, 0x0000}, CIRCUMFLEX}, {{0x0060, 0x0000}, GRAVE},  {{0x0067, 0x0000}, GREEK},
    {{0x007E, 0x0000}, TILDE},      {{0x00AF, 0x0000}, MACRON}, {{0x00B8, 0x0000}, CEDILLA},
    {{0x02C7, 0x0000}, CARON},      {{0x02D8, 0x0000}, BREVE},  {{0x02D9, 0x0000}, DOT_ABOVE},
    {{0x02DA, 0x0000}, RING_ABOVE},
};

const DiacriticMark *findMark(uint16_t modifier)
{
    for (const DiacriticMark &mark : MARKS)
        for (uint16_t name : mark.modifiers)
            if (name != 0 && name == modifier) return &mark;
    return nullptr;
}

} // namespace

uint16_t composeDiacritic(uint16_t code, uint16_t modifier)
{
    // The markers of an unrecognised glyph and of a picture never take a mark.
    if (code == UNKNOWN_CODE || code == PICTURE_CODE) return code;
    const DiacriticMark *mark = findMark(modifier);
    if (mark == nullptr) return code;
    for (const Composition &pair : mark->compositions)
        if (pair.base == code) return pair.result;
    return code;
}
