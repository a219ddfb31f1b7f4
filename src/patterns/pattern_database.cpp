// Loading and storing the pattern database. The list file is read leniently: a line that names
// no readable, non-empty image is skipped rather than ending the run, so one bad entry (or a
// list edited on another system) never costs the rest of the database. Stored images get a
// name of their own even when several are stored within one second.
//
// loadPatternDatabase -> readWholeFile, parsePatternList (pattern_list.h), readPatternImage,
//                        newPatternEntry
// storePattern        -> copyBox, createUniqueImageName, formatListLine
#include "patterns/pattern_database.h"

#include "core/engine_error.h"
#include "core/list.h"
#include "imageio/file_bytes.h"
#include "imageio/pnm.h"
#include "patterns/pattern_list.h"
#include "pixels/pixels.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *DEFAULT_DIRECTORY = "./db/";
constexpr const char *LIST_NAME = "db.lst";

void warn(const OcrJob *job, const std::string &message)
{
    if (job->verbosity != 0) std::fprintf(stderr, "nvocr: %s\n", message.c_str());
}

// The bytes of an open file, up to its end (or its first read error).
std::string readWholeFile(std::FILE *file)
{
    std::string text;
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        text.append(block, n);
    return text;
}

// The image of a list entry, or nothing when it cannot be read (a missing or bad file, or one
// too large for memory) or has no pixels.
std::unique_ptr<OwnedImage> readPatternImage(const OcrJob *job, const std::string &path)
{
    auto image = std::make_unique<OwnedImage>();
    // The reader takes "-" for standard input; a list entry always names a file.
    const std::string file = path == "-" ? "./-" : path;
    try {
        *image = readPnmImage(file.c_str());
    } catch (const EngineError &error) {
        if (error.failure() != EngineFailure::ReadFailed && error.failure() != EngineFailure::OutOfMemory)
            throw;
        warn(job, "pattern image skipped: " + path);
        return nullptr;
    }
    // An empty image would leave patternDistance nothing to divide by.
    if (image->image.width <= 0 || image->image.height <= 0) {
        warn(job, "empty pattern image skipped: " + path);
        return nullptr;
    }
    return image;
}

// A pattern entry for a loaded image: its box is the whole image, it lies on no line.
Glyph *newPatternEntry(const PatternLine &line, GrayImage *image)
{
    Glyph *entry = newGlyph();
    entry->left = 0;
    entry->right = image->width - 1;
    entry->top = 0;
    entry->bottom = image->height - 1;
    entry->seedX = 1;
    entry->seedY = 1;
    entry->markCount = 0;
    entry->code = line.code;
    entry->fallbackCode = '_';
    entry->objectNumber = 0;
    entry->lineIndex = -1; // tells loaded entries (owned by the pattern list) from learned ones
    entry->ascenderY = 0;
    entry->xHeightY = 0;
    entry->baselineY = 0;
    entry->descenderY = 0;
    entry->image = image;
    entry->candidateCount = 0;
    entry->attachedText = line.text;
    return entry;
}

// Reserves a new image name "db_<n>.pbm", n the current time in seconds or the first free
// number after it; the file is created exclusively so that no stored image is ever replaced.
// When the directory refuses the file, the name is returned all the same and the write fails.
std::string createUniqueImageName(const std::string &directory)
{
    unsigned long number = static_cast<unsigned long>(std::time(nullptr));
    for (;; ++number) {
        std::string name = "db_" + std::to_string(number) + ".pbm";
        const int fd = ::open((directory + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) return name;
    }
}

} // namespace

std::string databaseDirectory(const OcrJob *job)
{
    return job->databasePath != nullptr ? job->databasePath : DEFAULT_DIRECTORY;
}

int32_t loadPatternDatabase()
{
    OcrJob *job = currentJob();
    const std::string directory = databaseDirectory(job);
    // 1. Without a list there are no patterns.
    std::string listText;
    {
        FileHandle list(std::fopen((directory + LIST_NAME).c_str(), "r"));
        if (!list) return 1;
        listText = readWholeFile(list.get());
    }
    const PatternListContents contents = parsePatternList(listText);
    if (contents.overLongLines > 0)
        warn(job, std::to_string(contents.overLongLines) + " over-long line(s) skipped in " + directory
                      + LIST_NAME);
    // 2. Every entry that names a readable image becomes a pattern entry.
    for (const PatternLine &line : contents.entries) {
        std::unique_ptr<OwnedImage> image = readPatternImage(job, directory + line.fileName);
        if (!image) continue;
        Glyph *entry = newPatternEntry(line, &image->image);
        job->patternImages.push_back(std::move(image));
        listAppend(&job->patterns, entry);
    }
    // 3. The list was closed once read.
    return 0;
}

int32_t storePattern(Glyph *glyph)
{
    OcrJob *job = currentJob();
    // 1. The directory of the files.
    const std::string directory = databaseDirectory(job);
    // 2. The list, opened for appending (closed on every path).
    FileHandle list(std::fopen((directory + LIST_NAME).c_str(), "a"));
    if (!list) return 1;
    // 3. The glyph's box as a grey image of its own, written as a PBM file.
    const int32_t w = glyph->right - glyph->left + 1;
    const int32_t h = glyph->bottom - glyph->top + 1;
    const int64_t area = w > 0 && h > 0 ? static_cast<int64_t>(w) * h : 0;
    std::unique_ptr<uint8_t[]> pixels;
    try {
        pixels = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(area > 0 ? area : 1));
    } catch (const std::bad_alloc &) {
        return 2;
    }
    GrayImage copy;
    copy.data = pixels.get();
    if (copyRect(glyph->image, glyph->left, glyph->top, w, h, &copy, area) != 0) return -1;
    const std::string name = createUniqueImageName(directory);
    writePbm((directory + name).c_str(), &copy);
    // 4. Its line in the list.
    const std::string line = formatListLine(name, glyph->code, glyph->attachedText);
    std::fwrite(line.data(), 1, line.size(), list.get());
    return 0;
}
