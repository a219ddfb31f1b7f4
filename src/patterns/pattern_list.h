// The list file of a pattern database, "db.lst": one line per pattern, naming its image and
// the character code or the text it stands for. Reading is lenient about what editors and other
// systems leave in a list (blank lines, CRLF line ends, a last line without a line feed);
// writing uses exactly three line forms, all of which read back as they were written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest line a list may hold, without its line end; longer lines are skipped whole.
inline constexpr size_t LIST_LINE_LIMIT = 255;

// One parsed list line. A text pattern has code 0 and its text; a code pattern has no text.
struct PatternLine {
    std::string fileName; // relative to the database directory
    uint16_t code = 0;
    std::optional<std::string> text;
};

// The entry of one line (without its line feed; a final "\r" is ignored, and so is everything
// from a NUL byte on), or nothing for a line that names no file (a blank line).
std::optional<PatternLine> parseListLine(std::string_view line);

// The line the engine appends for a stored pattern, line feed included: the text in double
// quotes when there is one, the character itself for the digits and the unaccented Latin
// letters, else the code as four or more lower-case hexadecimal digits.
std::string formatListLine(std::string_view fileName, uint16_t code, const std::optional<std::string> &text);

// What a whole list file holds: the entries of the lines that name a file, in list order, and
// how many over-long lines were dropped.
struct PatternListContents {
    std::vector<PatternLine> entries;
    int32_t overLongLines = 0;
};

// Parses the complete text of a list file (any bytes; no line end needed on the last line).
// The database loader reads "db.lst" through this.
PatternListContents parsePatternList(std::string_view listText);

// The hexadecimal digits at the start of text: how many there are, whether their value is
// non-zero, and the value's low 16 bits (however many digits there are, nothing overflows).
struct HexPrefix {
    int32_t digits = 0;
    bool nonZero = false;
    uint16_t low16 = 0;
};

HexPrefix readHexPrefix(std::string_view text);
