// Fuzz target: the "db.lst" reader on any bytes. The input is parsed whole, as the database
// loader parses its list file, and every entry is checked:
// - the line-by-line reader over the same bytes finds the same entries and drops the same
//   over-long lines (the two readers of a list never disagree);
// - every entry the engine could have written (a text without a quote, or a non-zero code)
//   reads back unchanged from the line the writer forms for it.
// A difference aborts, so the fuzzer reports it.
#include "patterns/pattern_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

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

// The entries of the list read line by line from a stream over the same bytes.
PatternListContents readByLines(const uint8_t *data, size_t size)
{
    PatternListContents contents;
    // fmemopen refuses an empty buffer; an empty list has no lines to read anyway.
    if (size == 0) return contents;
    std::unique_ptr<std::FILE, FileCloser> list(fmemopen(const_cast<uint8_t *>(data), size, "r"));
    if (!list) std::abort();
    std::string text;
    for (ListRead read; (read = readListLine(list.get(), text)) != ListRead::End;) {
        if (read == ListRead::TooLong) {
            contents.overLongLines += 1;
        } else if (std::optional<PatternLine> entry = parseListLine(text)) {
            contents.entries.push_back(std::move(*entry));
        }
    }
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PatternListContents whole =
        parsePatternList(std::string_view(reinterpret_cast<const char *>(data), size));
    const PatternListContents byLines = readByLines(data, size);
    if (whole.overLongLines != byLines.overLongLines || whole.entries.size() != byLines.entries.size())
        std::abort();
    for (size_t i = 0; i < whole.entries.size(); ++i) {
        if (!samePattern(whole.entries[i], byLines.entries[i])) std::abort();
        if (writable(whole.entries[i])) checkRoundTrip(whole.entries[i]);
    }
    return 0;
}
