// Decoders of Code 128, EAN/UPC and Code 39 from the bar and space widths of one scan row.
// Code 128 and EAN/UPC fit each symbol to the nearest table pattern in modules (module width
// in double precision, from the symbol's total length); Code 39 only tells wide from narrow,
// by taking the three widest of each character's nine elements. The decoded text can be as
// long as the page is wide, so it grows as needed.
//
// Map: decodeCode128 -> code128Length, code128StartShape, nearestCode128Value, readCode128Symbol
//      decodeEanUpc -> eanGuardsHold, nearestEanDigit
//      decodeCode39 -> code39Character -> sortIndicesByWidth
#include "barcode/decoders.h"

#include "barcode/symbol_tables.h"

#include <cstddef>
#include <limits>
#include <new>
#include <utility>

namespace {

// A decoder that cannot get the memory for its text gives no result.
template <class Decode> std::optional<std::string> withoutResultOnExhaustion(Decode &&decode)
{
    try {
        return decode();
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

// The total of the first 2n − 1 widths: the whole symbol without the space after it. Summed
// in 64 bits, as the widths handed in need not come from one page row.
int64_t symbolLength(std::span<const int32_t> widths, int32_t n)
{
    int64_t sum = 0;
    for (size_t i = 0; i + 1 < 2 * static_cast<size_t>(n); ++i)
        sum += widths[i];
    return sum;
}

// n bars need 2n widths; anything else cannot be read.
bool widthsFit(std::span<const int32_t> widths, int32_t n)
{
    return n > 0 && widths.size() >= 2 * static_cast<size_t>(n);
}

// Squared distance of `count` widths from `from` on to a pattern, in modules of width m.
double patternDistance(std::span<const int32_t> widths, size_t from, std::string_view pattern, size_t count,
                       double m)
{
    double distance = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double difference = (pattern[i] - '0') - widths[from + i] / m;
        distance += difference * difference;
    }
    return distance;
}

// ---- Code 128 ----

enum class CodeSet { A, B, C };

struct Code128Reading {
    CodeSet set = CodeSet::A;
    bool shifted = false; // the previous symbol was a shift
    std::string text;
};

// The start symbol is a wide bar followed by a narrow space and bar: 3a ≥ 4b, 3a ≥ 4c,
// 4a ≥ 3(b + c) and 3a ≤ 4(b + c). The products are formed in 64 bits.
bool code128StartShape(std::span<const int32_t> widths)
{
    const int64_t a = widths[0];
    const int64_t b = widths[1];
    const int64_t c = widths[2];
    return 3 * a >= 4 * b && 3 * a >= 4 * c && 4 * a >= 3 * (b + c) && 3 * a <= 4 * (b + c);
}

// The value 0..106 whose first six pattern digits lie nearest to the six widths at `from`; the
// lower value wins on equal distances.
int32_t nearestCode128Value(std::span<const int32_t> widths, size_t from, double m)
{
    int32_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int32_t v = 0; v <= CODE128_STOP; ++v) {
        const double distance = patternDistance(widths, from, CODE128_PATTERNS[v], 6, m);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = v;
        }
    }
    return best;
}

// A printable character as it is; a control character c as "^" and c + 64 (CR gives "^M").
void appendCharacter(std::string &text, int32_t c)
{
    if (c >= 32) {
        text.push_back(static_cast<char>(c));
        return;
    }
    text.push_back('^');
    text.push_back(static_cast<char>(c + 64));
}

CodeSet otherOfAB(CodeSet set) { return set == CodeSet::A ? CodeSet::B : CodeSet::A; }

// One data symbol in the current code set (or, after a shift, the other of A and B).
void readCode128Symbol(Code128Reading &reading, int32_t v)
{
    // Set C: two digits per value; 100 and 101 switch to B and A; the rest append nothing.
    if (reading.set == CodeSet::C) {
        if (v <= 99) {
            reading.text.push_back(static_cast<char>('0' + v / 10));
            reading.text.push_back(static_cast<char>('0' + v % 10));
        } else if (v == 100) {
            reading.set = CodeSet::B;
        } else if (v == 101) {
            reading.set = CodeSet::A;
        }
        return;
    }
    const CodeSet readIn = reading.shifted ? otherOfAB(reading.set) : reading.set;
    reading.shifted = false;
    // Characters: A has 32..95 then the controls 0..31, B has 32..127.
    if (v <= 95) {
        if (readIn == CodeSet::B)
            appendCharacter(reading.text, v + 32);
        else
            appendCharacter(reading.text, v <= 63 ? v + 32 : v - 64);
        return;
    }
    // Functions: shift, code C, code B (from A), code A (from B); 96, 97, 102, the start and
    // stop values and the FNC4 meanings of 100 and 101 append nothing.
    if (v == 98)
        reading.shifted = true;
    else if (v == 99)
        reading.set = CodeSet::C;
    else if (v == 100 && readIn == CodeSet::A)
        reading.set = CodeSet::B;
    else if (v == 101 && readIn == CodeSet::B)
        reading.set = CodeSet::A;
}

std::optional<std::string> readCode128(std::span<const int32_t> widths, int32_t n)
{
    if (!widthsFit(widths, n)) return std::nullopt;
    const int64_t sum = symbolLength(widths, n);
    const int64_t bars = n;
    // 1. Three bars per symbol and four in the stop, at least start, check and stop, and room
    //    for eleven modules per symbol of at least one pixel.
    if (!((bars - 1) % 3 == 0 && bars >= 10 && sum >= (11 * bars - 11) / 3 + 2)) return std::nullopt;
    const int64_t symbols = (bars - 1) / 3;
    // 2. The start symbol's shape.
    if (!code128StartShape(widths)) return std::nullopt;
    // 3. Module width: the symbols and the stop span (11n − 5)/3 modules.
    const double m = 3.0 * static_cast<double>(sum) / static_cast<double>(11 * bars - 5);
    // 4.-6. The start picks the code set; data symbols are read; check and stop give nothing.
    Code128Reading reading;
    for (int64_t k = 0; k < symbols; ++k) {
        const int32_t v = nearestCode128Value(widths, static_cast<size_t>(6 * k), m);
        if (k == 0) {
            if (v == CODE128_START_A) reading.set = CodeSet::A;
            if (v == CODE128_START_B) reading.set = CodeSet::B;
            if (v == CODE128_START_C) reading.set = CodeSet::C;
        } else if (k < symbols - 2) {
            readCode128Symbol(reading, v);
        }
    }
    return markedBarcodeText(reading.text);
}

// ---- EAN-13, UPC-A, EAN-8 ----

// Guard bars and spaces are one module wide: (width/m − 1)² ≤ 0.4 for each.
bool eanGuardsHold(std::span<const int32_t> widths, size_t from, size_t count, double m)
{
    for (size_t i = from; i < from + count; ++i) {
        const double deviation = widths[i] / m - 1.0;
        if (!(deviation * deviation <= 0.4)) return false;
    }
    return true;
}

// The digit of the odd or even set entry nearest to the four widths at `from`, the earlier
// entry on equal distances; '?' when no entry comes nearer than 1600000000.
char nearestEanDigit(std::span<const int32_t> widths, size_t from, double m)
{
    char digit = '?';
    double bestDistance = 1600000000.0;
    for (size_t e = 0; e < EAN_DIGIT_PATTERNS.size(); ++e) {
        const double distance = patternDistance(widths, from, EAN_DIGIT_PATTERNS[e], 4, m);
        if (distance < bestDistance) {
            bestDistance = distance;
            digit = static_cast<char>('0' + e % 10);
        }
    }
    return digit;
}

std::optional<std::string> readEanUpc(std::span<const int32_t> widths, int32_t n)
{
    if (!widthsFit(widths, n)) return std::nullopt;
    const int64_t sum = symbolLength(widths, n);
    const int64_t bars = n;
    // 1. Module width (the symbol spans 7(n − 6)/2 + 11 modules); an even digit count and room
    //    for one pixel per module.
    const double m = 2.0 * static_cast<double>(sum) / static_cast<double>(7 * bars - 20);
    if (!(bars % 2 == 0 && bars >= 10 && sum >= 7 * (bars - 6) / 2 + 11 && ((bars - 6) / 2) % 2 == 0))
        return std::nullopt;
    // 2. Start, centre and end guards.
    const auto count = static_cast<size_t>(bars);
    if (!eanGuardsHold(widths, 0, 3, m) || !eanGuardsHold(widths, count - 3, 5, m)
        || !eanGuardsHold(widths, 2 * count - 4, 3, m))
        return std::nullopt;
    // 3. Four widths per digit from width 3 on, the centre guard skipped.
    std::string digits;
    for (size_t from = 3; from < 2 * count - 4; from += 4) {
        if (from == count - 3) from = count + 2;
        if (from >= 2 * count - 4) break;
        digits.push_back(nearestEanDigit(widths, from, m));
    }
    return markedBarcodeText(digits);
}

// ---- Code 39 ----

// The character whose three wide marks are the three widest of the nine elements at `from`
// (element j is bar j/2 for even j and space j/2 for odd j); '?' when none has them.
char code39Character(std::span<const int32_t> widths, size_t from)
{
    std::array<int32_t, 9> order{};
    sortIndicesByWidth(widths.subspan(from, 9), order);
    for (const std::string_view entry : CODE39_ENTRIES) {
        bool matches = true;
        for (size_t i = 0; i < 3 && matches; ++i) {
            const int32_t j = order[i];
            const int32_t mark = j % 2 == 0 ? j / 2 : 5 + j / 2;
            matches = entry[1 + mark] == CODE39_WIDE;
        }
        if (matches) return entry[0];
    }
    return '?';
}

std::optional<std::string> readCode39(std::span<const int32_t> widths, int32_t n)
{
    if (!widthsFit(widths, n)) return std::nullopt;
    // 1. Five bars per character, at least start, one character and stop.
    if (!(n % 5 == 0 && n >= 15)) return std::nullopt;
    // 2.-3. Every character, the start and stop stars included; the tenth width of each is the
    //    gap to the next character.
    std::string text;
    for (size_t k = 0; k < static_cast<size_t>(n / 5); ++k)
        text.push_back(code39Character(widths, 10 * k));
    return markedBarcodeText(text);
}

} // namespace

std::string markedBarcodeText(std::string_view contents)
{
    std::string text;
    text.reserve(BARCODE_START_MARK.size() + contents.size() + BARCODE_END_MARK.size());
    text.append(BARCODE_START_MARK);
    text.append(contents);
    text.append(BARCODE_END_MARK);
    return text;
}

std::optional<std::string> decodeCode128(std::span<const int32_t> widths, int32_t n)
{
    return withoutResultOnExhaustion([&] { return readCode128(widths, n); });
}

std::optional<std::string> decodeEanUpc(std::span<const int32_t> widths, int32_t n)
{
    return withoutResultOnExhaustion([&] { return readEanUpc(widths, n); });
}

std::optional<std::string> decodeCode39(std::span<const int32_t> widths, int32_t n)
{
    return withoutResultOnExhaustion([&] { return readCode39(widths, n); });
}

void sortIndicesByWidth(std::span<const int32_t> widths, std::span<int32_t> indices)
{
    const size_t count = indices.size() < widths.size() ? indices.size() : widths.size();
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int32_t>(i);
    // Adjacent swaps, only when the earlier index is strictly narrower, until a pass swaps none.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 0; i + 1 < count; ++i) {
            if (widths[indices[i]] < widths[indices[i + 1]]) {
                std::swap(indices[i], indices[i + 1]);
                swapped = true;
            }
        }
    }
}
