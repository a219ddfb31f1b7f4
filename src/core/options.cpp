// Option parsing: "-X value" pairs and bare input names, as a command-line program would.
// Quirks kept on purpose: only the second character of an option entry counts ("-lxyz" is
// -l), an unknown format name is consumed and ignored, the last input name wins.
#include "core/options.h"

#include "core/engine_error.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t parseOptionInteger(const char *text)
{
    if (!text) return 0;
    // strtol saturates at the long range, which the clamp then brings into 32 bits.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t outputFormatNumber(const char *name)
{
    static const char *const names[] = {"ISO8859_1", "TeX", "HTML", "XML", "SGML", "UTF8", "ASCII"};
    for (int32_t i = 0; i < 7; ++i)
        if (std::strcmp(names[i], name) == 0) return i;
    return -1;
}

namespace {

// Options that take the next entry as their value.
bool takesValue(char letter) { return std::strchr("Ccdefilmnopsvx", letter) != nullptr; }

void applyOption(OcrJob *job, char letter, const char *value, int (*openProgress)(const char *))
{
    switch (letter) {
    case 'C':
        job->charFilter = value;
        break;
    case 'c':
        break; // accepted, no effect
    case 'd':
        job->dustSize = parseOptionInteger(value);
        break;
    case 'e':
        if (std::strcmp(value, "-") != 0 && std::freopen(value, "w", stderr) == nullptr) {
        }
        break;
    case 'f': {
        int32_t number = outputFormatNumber(value);
        if (number >= 0) job->outputFormat = number;
        break;
    }
    case 'i':
        job->inputName = value;
        break;
    case 'l':
        job->threshold = parseOptionInteger(value);
        break;
    case 'm':
        job->modeFlags |= parseOptionInteger(value);
        break;
    case 'n':
        job->numbersOnly = parseOptionInteger(value);
        break;
    case 'o':
        if (std::strcmp(value, "-") != 0 && std::freopen(value, "w", stdout) == nullptr) {
        }
        break;
    case 'p':
        job->databasePath = value;
        break;
    case 's':
        job->spaceWidth = parseOptionInteger(value);
        break;
    case 'v':
        job->verbosity = parseOptionInteger(value);
        break;
    case 'x':
        if (openProgress) openProgress(value);
        break;
    default:
        break;
    }
}

} // namespace

void parseOptions(OcrJob *job, int count, const char *const *vector, int (*openProgress)(const char *name))
{
    if (count <= 1) throw EngineError(EngineFailure::HelpRequested, "no arguments");
    for (int i = 1; i < count; ++i) {
        const char *entry = vector[i];
        if (std::strcmp(entry, "--help") == 0) throw EngineError(EngineFailure::HelpRequested, "--help");
        if (entry[0] == '-' && entry[1] != '\0') {
            const char letter = entry[1];
            if (letter == 'h') throw EngineError(EngineFailure::HelpRequested, "-h");
            if (!takesValue(letter)) continue; // unknown letters consume nothing
            const char *value = "";
            if (i + 1 < count) value = vector[++i];
            applyOption(job, letter, value, openProgress);
        } else {
            job->inputName = entry;
        }
    }
}
