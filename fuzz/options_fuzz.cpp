// Fuzz target: the engine's option parser on an argument vector cut from the input at NUL
// bytes (entry 0, the program name, first). -e and -o would reopen the standard streams onto
// files named by the input, so their letter is turned into -c (which also takes a value and
// has no effect) before parsing; -x goes to a stand-in that opens nothing.
#include "core/engine_error.h"
#include "core/job.h"
#include "core/options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

int openNoProgress(const char *) { return 0; }

std::vector<std::string> argumentEntries(const uint8_t *data, size_t size)
{
    std::vector<std::string> entries(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            entries.emplace_back();
        else
            entries.back().push_back(static_cast<char>(data[i]));
    }
    for (std::string &entry : entries) {
        if (entry.size() >= 2 && entry[0] == '-' && (entry[1] == 'e' || entry[1] == 'o')) entry[1] = 'c';
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> entries = argumentEntries(data, size);
    std::vector<const char *> vector;
    for (const std::string &entry : entries)
        vector.push_back(entry.c_str());
    OcrJob job;
    try {
        parseOptions(&job, static_cast<int>(vector.size()), vector.data(), openNoProgress);
    } catch (const EngineError &) {
    }
    (void)parseOptionInteger(entries.back().c_str());
    (void)outputFormatNumber(entries.back().c_str());
    return 0;
}
