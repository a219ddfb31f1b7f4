// Reading and writing the lines of "db.lst". A line is "NAME CODE": the name runs up to the
// first space, tab, comma or semicolon; a space or tab separator is skipped with any further
// blanks, a comma or semicolon is not (it then is the code field). The code field is a quoted
// text, a hexadecimal code of at least four digits, or else a single character.
#include "patterns/pattern_list.h"

#include <cstdio>
#include <utility>

namespace {

// A quoted text holds 1 to 39 characters; a longer one is ignored.
constexpr size_t MAX_TEXT_LENGTH = 39;
// A hexadecimal code field has at least this many digits; shorter ones are single characters.
constexpr int32_t MIN_HEX_DIGITS = 4;

bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int32_t hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isPlainAlphanumeric(uint16_t code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// The code and text of a code field (what follows the name and its separator).
void parseCodeField(std::string_view field, PatternLine &entry)
{
    // Quoted form: the pattern stands for the text (code 0); a missing closing quote, an empty
    // text or one of 40 characters or more leaves it without text.
    if (!field.empty() && field[0] == '"') {
        entry.code = 0;
        const size_t close = field.find('"', 1);
        if (close != std::string_view::npos && close >= 2 && close - 1 <= MAX_TEXT_LENGTH)
            entry.text = std::string(field.substr(1, close - 1));
        return;
    }
    // Hexadecimal form: a non-zero number of at least four digits.
    const HexPrefix hex = readHexPrefix(field);
    if (hex.nonZero && hex.digits >= MIN_HEX_DIGITS) {
        entry.code = hex.low16;
        return;
    }
    // Character form: the field's first character (none for an empty field).
    entry.code = field.empty() ? 0 : static_cast<unsigned char>(field[0]);
}

// Gathers one list line: up to LIST_LINE_LIMIT characters, one more for a final "\r"; any
// further character only marks the line as over-long.
class LineCollector {
  public:
    explicit LineCollector(std::string &line) : line_(line) { line_.clear(); }

    void add(char c)
    {
        if (line_.size() <= LIST_LINE_LIMIT)
            line_.push_back(c);
        else
            overflow_ = true;
    }

    // True when the line fits; an over-long line is cleared.
    bool finish()
    {
        const size_t length = !line_.empty() && line_.back() == '\r' ? line_.size() - 1 : line_.size();
        if (!overflow_ && length <= LIST_LINE_LIMIT) return true;
        line_.clear();
        return false;
    }

  private:
    std::string &line_;
    bool overflow_ = false;
};

} // namespace

HexPrefix readHexPrefix(std::string_view text)
{
    HexPrefix hex;
    for (char c : text) {
        const int32_t digit = hexDigitValue(c);
        if (digit < 0) break;
        hex.digits += 1;
        if (digit != 0) hex.nonZero = true;
        hex.low16 = static_cast<uint16_t>((hex.low16 << 4) | digit);
    }
    return hex;
}

std::optional<PatternLine> parseListLine(std::string_view line)
{
    // A NUL byte ends the line as far as the entry goes: no name or text ever holds one.
    line = line.substr(0, line.find('\0'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t end = 0;
    while (end < line.size() && !isNameEnd(line[end]))
        ++end;
    if (end == 0) return std::nullopt;
    PatternLine entry;
    entry.fileName = std::string(line.substr(0, end));
    // A blank separator is consumed with the blanks after it; a comma or semicolon stays.
    size_t field = end;
    if (field < line.size() && isBlank(line[field])) {
        while (field < line.size() && isBlank(line[field]))
            ++field;
    }
    parseCodeField(line.substr(field), entry);
    return entry;
}

std::string formatListLine(std::string_view fileName, uint16_t code, const std::optional<std::string> &text)
{
    std::string line(fileName);
    if (text) return line + " \"" + *text + "\"\n";
    if (isPlainAlphanumeric(code)) return line + " " + static_cast<char>(code) + "\n";
    char hex[16];
    std::snprintf(hex, sizeof hex, " %04x\n", static_cast<unsigned>(code));
    return line + hex;
}

PatternListContents parsePatternList(std::string_view listText)
{
    PatternListContents contents;
    std::string line;
    size_t start = 0;
    while (start < listText.size()) {
        size_t end = listText.find('\n', start);
        if (end == std::string_view::npos) end = listText.size();
        LineCollector collector(line);
        for (char c : listText.substr(start, end - start))
            collector.add(c);
        if (!collector.finish()) {
            contents.overLongLines += 1;
        } else if (std::optional<PatternLine> entry = parseListLine(line)) {
            contents.entries.push_back(std::move(*entry));
        }
        start = end + 1;
    }
    return contents;
}
