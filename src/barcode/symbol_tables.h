// The symbol tables of the three linear symbologies, as the published standards give them.
// Code 128 and EAN/UPC entries are element widths in modules, bar first; a Code 39 entry is
// its character followed by nine marks ('-' wide, '.' narrow), the five bars first and then
// the four spaces. The checks at the end hold every table to its symbology's construction
// rules, so a mistyped entry stops the build.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Code 128 values 0 to 105, then the stop pattern (seven elements, thirteen modules) as 106.
inline constexpr int32_t CODE128_START_A = 103;
inline constexpr int32_t CODE128_START_B = 104;
inline constexpr int32_t CODE128_START_C = 105;
inline constexpr int32_t CODE128_STOP = 106;

inline constexpr std::array<std::string_view, 107> CODE128_PATTERNS = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// EAN/UPC digits: the left-hand odd set (entries 0-9) and the left-hand even set (10-19); the
// entry's position modulo 10 is the digit. Right-hand digits have the odd set's widths.
inline constexpr std::array<std::string_view, 20> EAN_DIGIT_PATTERNS = {
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112",
    "1123", "1222", "2212", "1141", "2311", "1321", "4111", "2131", "3121", "2113",
};

// Code 39: 0-9, A-Z, "-", ".", space, "*", "$", "/", "+", "%", then '?' for an unreadable
// symbol, whose marks match nothing.
inline constexpr std::array<std::string_view, 45> CODE39_ENTRIES = {
    "0..--..-..", "1-...-.-..", "2.-..-.-..", "3--....-..", "4..-.-.-..", "5-.-...-..", "6.--...-..",
    "7...--.-..", "8-..-..-..", "9.-.-..-..", "A-...-..-.", "B.-..-..-.", "C--.....-.", "D..-.-..-.",
    "E-.-....-.", "F.--....-.", "G...--..-.", "H-..-...-.", "I.-.-...-.", "J..--...-.", "K-...-...-",
    "L.-..-...-", "M--......-", "N..-.-...-", "O-.-.....-", "P.--.....-", "Q...--...-", "R-..-....-",
    "S.-.-....-", "T..--....-", "U-...--...", "V.-..--...", "W--...-...", "X..-.--...", "Y-.-..-...",
    "Z.--..-...", "-...---...", ".-..-.-...", " .-.-.-...", "*..--.-...", "$.....---.", "/.....--.-",
    "+.....-.--", "%......---", "?xxxxxxxxx",
};

inline constexpr char CODE39_WIDE = '-';
inline constexpr char CODE39_NARROW = '.';

namespace symbol_table_checks {

constexpr int32_t digitSum(std::string_view pattern, size_t from, size_t step)
{
    int32_t sum = 0;
    for (size_t i = from; i < pattern.size(); i += step)
        sum += pattern[i] - '0';
    return sum;
}

// Every Code 128 symbol has eleven modules (the stop thirteen), bars of even and spaces of odd
// total width, and no two values share a pattern.
constexpr bool code128Valid()
{
    for (size_t v = 0; v < CODE128_PATTERNS.size(); ++v) {
        const std::string_view p = CODE128_PATTERNS[v];
        const int32_t modules = v == CODE128_STOP ? 13 : 11;
        if (p.size() != (v == CODE128_STOP ? 7u : 6u) || digitSum(p, 0, 1) != modules) return false;
        if (v != CODE128_STOP && (digitSum(p, 0, 2) % 2 != 0 || digitSum(p, 1, 2) % 2 != 1)) return false;
        for (size_t w = 0; w < v; ++w)
            if (CODE128_PATTERNS[w] == p) return false;
    }
    return true;
}

// Every EAN/UPC digit has seven modules; odd-set digits have bars of odd total width, even-set
// digits of even total width (read as left-hand digits, space first); all twenty differ.
constexpr bool eanValid()
{
    for (size_t d = 0; d < EAN_DIGIT_PATTERNS.size(); ++d) {
        const std::string_view p = EAN_DIGIT_PATTERNS[d];
        if (p.size() != 4 || digitSum(p, 0, 1) != 7) return false;
        if (digitSum(p, 1, 2) % 2 != (d < 10 ? 1 : 0)) return false;
        for (size_t e = 0; e < d; ++e)
            if (EAN_DIGIT_PATTERNS[e] == p) return false;
    }
    return true;
}

// Every Code 39 character has exactly three wide elements, either two bars and one space or
// three spaces, and no two characters share their marks.
constexpr bool code39Valid()
{
    for (size_t c = 0; c + 1 < CODE39_ENTRIES.size(); ++c) {
        const std::string_view e = CODE39_ENTRIES[c];
        if (e.size() != 10) return false;
        int32_t wideBars = 0;
        int32_t wideSpaces = 0;
        for (size_t i = 1; i < 10; ++i) {
            if (e[i] != CODE39_WIDE && e[i] != CODE39_NARROW) return false;
            if (e[i] == CODE39_WIDE) (i <= 5 ? wideBars : wideSpaces) += 1;
        }
        if (!((wideBars == 2 && wideSpaces == 1) || (wideBars == 0 && wideSpaces == 3))) return false;
        for (size_t d = 0; d < c; ++d)
            if (CODE39_ENTRIES[d].substr(1) == e.substr(1)) return false;
    }
    return CODE39_ENTRIES.back() == "?xxxxxxxxx";
}

static_assert(code128Valid(), "Code 128 table breaks the symbology's construction rules");
static_assert(eanValid(), "EAN/UPC digit table breaks the symbology's construction rules");
static_assert(code39Valid(), "Code 39 table breaks the symbology's construction rules");

} // namespace symbol_table_checks
