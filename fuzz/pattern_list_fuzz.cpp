// Fuzz target: the "db.lst" reader on any bytes. The input is parsed whole, as the database
// loader parses its list file, and every entry the engine could have written (a text without a
// quote, or a non-zero code) must read back unchanged from the line the writer forms for it.
// A difference aborts, so the fuzzer reports it.
#include "patterns/pattern_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool samePattern(const PatternLine &a, const PatternLine &b)
{
    return a.fileName == b.fileName && a.code == b.code && a.text == b.text;
}

bool writable(const PatternLine &entry)
{
    if (entry.text) return !entry.text->empty() && entry.text->find('"') == std::string::npos;
    return entry.code != 0;
}

void checkRoundTrip(const PatternLine &entry)
{
    std::string line = formatListLine(entry.fileName, entry.code, entry.text);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const std::optional<PatternLine> again = parseListLine(line);
    if (!again || !samePattern(*again, entry)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PatternListContents whole =
        parsePatternList(std::string_view(reinterpret_cast<const char *>(data), size));
    for (const PatternLine &entry : whole.entries)
        if (writable(entry)) checkRoundTrip(entry);
    return 0;
}
