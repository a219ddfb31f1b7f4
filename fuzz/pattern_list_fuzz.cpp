// Fuzz target: the "db.lst" reader on any bytes. The input is read line by line as the
// database loader reads its list file, and each entry is parsed. Every entry the engine could
// have written (a text without a quote, or a non-zero code) must read back unchanged from the
// line the writer forms for it; a difference aborts, so the fuzzer reports it.
#include "patterns/pattern_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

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
    if (!again || again->fileName != entry.fileName || again->code != entry.code || again->text != entry.text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fmemopen refuses an empty buffer; an empty list has no lines to read anyway.
    if (size == 0) return 0;
    std::unique_ptr<std::FILE, FileCloser> list(fmemopen(const_cast<uint8_t *>(data), size, "r"));
    if (!list) return 0;
    std::string text;
    for (ListRead read; (read = readListLine(list.get(), text)) != ListRead::End;) {
        if (read == ListRead::TooLong) continue;
        const std::optional<PatternLine> entry = parseListLine(text);
        if (entry && writable(*entry)) checkRoundTrip(*entry);
    }
    return 0;
}
