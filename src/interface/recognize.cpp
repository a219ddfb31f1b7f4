// Image loading through DevIL and the engine runs of the library calls.
//
// DevIL 1.7.8 aborts (double free) on truncated binary PNM files and loops for ever on some
// damaged PNM and PNG files, so those names are checked by our own small checks before DevIL
// sees them. Each call works in its own private temporary directory, removed on every path.
#include "interface/recognize.h"

#include "engine/driver.h"
#include "imageio/file_checks.h"
#include "interface/postprocess.h"
#include "interface/temp_dir.h"

#include <IL/il.h>
#include <IL/ilu.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <unistd.h>

namespace {

constexpr const char *PAGE_SEPARATOR = "\r\n* * *\r\n";

Recognition failure(std::string text) { return {std::move(text), true}; }

// One DevIL image name, generated and bound for the call and deleted at its end.
class BoundImage {
  public:
    BoundImage()
    {
        ilGenImages(1, &name_);
        ilBindImage(name_);
    }

    ~BoundImage() { ilDeleteImages(1, &name_); }

    BoundImage(const BoundImage &) = delete;
    BoundImage &operator=(const BoundImage &) = delete;

    void rebind() { ilBindImage(name_); }

  private:
    ILuint name_ = 0;
};

void initDevil()
{
    ilInit();
    iluInit();
    ilEnable(IL_FILE_OVERWRITE);
}

enum class Load { Loaded, Refused, Failed, OutOfMemory };

// Empties DevIL's error stack; true when one of the errors was a failed allocation.
bool devilRanOutOfMemory()
{
    bool outOfMemory = false;
    for (ILenum error = ilGetError(); error != IL_NO_ERROR; error = ilGetError())
        outOfMemory = outOfMemory || error == IL_OUT_OF_MEMORY;
    return outOfMemory;
}

// libjpeg refuses images wider or taller than this, and DevIL's JPEG writer then ends the
// process (libjpeg's default error exit).
constexpr int64_t JPEG_MAX_DIMENSION = 65500;

struct MemoryFree {
    void operator()(void *memory) const { std::free(memory); }
};

// DevIL's JPEG writer converts a colour-index image to RGB without checking that allocation:
// true when a buffer of that size (three bytes a pixel) can be had now.
bool rgbCopyFits()
{
    const int64_t bytes = int64_t{3} * ilGetInteger(IL_IMAGE_WIDTH) * ilGetInteger(IL_IMAGE_HEIGHT);
    const std::unique_ptr<void, MemoryFree> copy(std::malloc(static_cast<size_t>(bytes)));
    return copy != nullptr;
}

// DevIL converts a colour-index image through its palette (to save it as PNM or JPEG) without
// checking the indices, and a damaged file (a GIF whose codes run past its colour table) holds
// indices past the palette's end: true when every index of the current image lies inside it.
bool paletteIndicesInside()
{
    if (ilGetInteger(IL_IMAGE_FORMAT) != IL_COLOUR_INDEX) return true;
    const int64_t colours = ilGetInteger(IL_PALETTE_NUM_COLS);
    const int64_t count = int64_t{ilGetInteger(IL_IMAGE_WIDTH)} * ilGetInteger(IL_IMAGE_HEIGHT)
                          * ilGetInteger(IL_IMAGE_DEPTH) * ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
    const ILubyte *data = ilGetData();
    if (!data) return count == 0;
    const std::span<const ILubyte> indices(data, static_cast<size_t>(count));
    return std::all_of(indices.begin(), indices.end(), [&](ILubyte index) { return index < colours; });
}

// A file that exists but fails our checks is refused before DevIL reads it, and one whose
// first image holds colour indices past its palette right after.
Load loadImage(const char *path, int imageType)
{
    if (!path || access(path, R_OK) != 0) return Load::Failed;
    if (!fileSafeForImageLoader(path)) return Load::Refused;
    const ILboolean loaded =
        imageType == -1 ? ilLoadImage(path) : ilLoad(static_cast<ILenum>(imageType), path);
    if (loaded == IL_TRUE) return paletteIndicesInside() ? Load::Loaded : Load::Refused;
    // A page too large for memory is said as such, as the engine says it.
    return devilRanOutOfMemory() ? Load::OutOfMemory : Load::Failed;
}

Recognition loadFailure(Load load)
{
    switch (load) {
    case Load::Refused:
        return failure("#ERROR: Failed to read image");
    case Load::OutOfMemory:
        return failure("#ERROR: Out of memory");
    default:
        return failure("#ERROR: Failed to load image");
    }
}

// Every later stage forms products of page coordinates in 32 bits.
bool areaFits()
{
    const int64_t w = ilGetInteger(IL_IMAGE_WIDTH);
    const int64_t h = ilGetInteger(IL_IMAGE_HEIGHT);
    return w * h <= INT32_MAX;
}

// DevIL's text for its last error; a failed allocation is said as the engine says it.
std::string devilErrorText()
{
    const ILenum error = ilGetError();
    if (error == IL_OUT_OF_MEMORY) return "#ERROR: Out of memory";
    return std::string("#ERROR: ") + iluErrorString(error);
}

Recognition recognizeAllPages(const char *path, int imageType, const RecognizeOptions &options)
{
    std::string accumulated;
    initDevil();
    BoundImage image;
    if (!path) return failure("#ERROR: No input image");
    if (Load load = loadImage(path, imageType); load != Load::Loaded) return loadFailure(load);
    if (ilActiveImage(0) != IL_TRUE) return {accumulated, false};
    PrivateTempDir dir;
    if (!dir.created()) return failure("#ERROR: Cannot create a temporary directory");
    for (ILuint i = 0;; ++i) {
        if (!areaFits() || !paletteIndicesInside()) return failure("#ERROR: Failed to read image");
        if (ilSave(IL_PNM, dir.pagePath().c_str()) != IL_TRUE) {
            std::printf("File name: %s", dir.pagePath().c_str());
            return failure(devilErrorText());
        }
        Recognition page = runEngineOnFile(dir.pagePath(), options);
        if (page.failed) return page;
        if (!accumulated.empty()) accumulated += PAGE_SEPARATOR;
        accumulated += page.text;
        // Binding resets DevIL's current image to the first; the selection counts from there.
        image.rebind();
        if (ilActiveImage(i + 1) != IL_TRUE) break;
    }
    return {accumulated, false};
}

} // namespace

Recognition runEngineOnFile(const std::string &fileName, const RecognizeOptions &options)
{
    std::vector<const char *> vector = {"", "-v", "0", "-c", "####"};
    for (const std::string &arg : options.engineArgs)
        vector.push_back(arg.c_str());
    vector.push_back(fileName.c_str());
    EngineRun run = runEngine(static_cast<int>(vector.size()), vector.data(), options.inspect);
    switch (run.status) {
    case EngineStatus::Done:
        break;
    case EngineStatus::OutOfMemory:
        return failure("#ERROR: Out of memory");
    case EngineStatus::ReadFailed:
    case EngineStatus::Help:
        return failure("#ERROR: Failed to read image");
    }
    if (options.raw) return {std::move(run.text), false};
    return {replaceAll(run.text, UNKNOWN_MARK, " "), false};
}

Recognition recognizeFile(const char *path, int imageType, const RecognizeOptions &options)
{
    initDevil();
    {
        BoundImage image;
        if (!path) return failure("#ERROR: No input image");
        if (Load load = loadImage(path, imageType); load != Load::Loaded) return loadFailure(load);
        // DevIL counts the images after the current one: 1 already means two pages.
        if (ilGetInteger(IL_NUM_IMAGES) < 1) {
            if (!areaFits()) return failure("#ERROR: Failed to read image");
            PrivateTempDir dir;
            if (!dir.created()) return failure("#ERROR: Cannot create a temporary directory");
            if (ilSave(IL_PNM, dir.pagePath().c_str()) != IL_TRUE) return failure(devilErrorText());
            return runEngineOnFile(dir.pagePath(), options);
        }
    }
    return recognizeAllPages(path, imageType, options);
}

Recognition recognizeFileRegion(const char *path, int imageType, int startX, int startY, int width,
                                int height, const RecognizeOptions &options)
{
    initDevil();
    BoundImage image;
    if (Load load = loadImage(path, imageType); load != Load::Loaded) return loadFailure(load);
    const int W = ilGetInteger(IL_IMAGE_WIDTH);
    const int H = ilGetInteger(IL_IMAGE_HEIGHT);
    if (startX < 0 || startX >= W) return failure("#ERROR: Invalid startX");
    if (startY < 0 || startY >= H) return failure("#ERROR: Invalid startY");
    if (width < 0 || width > W - startX) return failure("#ERROR: Invalid width");
    if (height < 0 || height > H - startY) return failure("#ERROR: Invalid height");
    // An empty rectangle holds no text; DevIL would crop it to a one-pixel strip.
    if (width == 0 || height == 0) return {"", false};
    if (iluCrop(startX, startY, 0, width, height, 1) != IL_TRUE)
        return failure("#ERROR: Failed to crop the image");
    if (!areaFits()) return failure("#ERROR: Failed to read image");
    PrivateTempDir dir;
    if (!dir.created()) return failure("#ERROR: Cannot create a temporary directory");
    const char *name = dir.pagePath().c_str();
    if (ilSave(IL_PNM, name) != IL_TRUE) {
        // Fallback: re-encode the whole image as JPEG, load that, crop and save again.
        if (loadImage(path, imageType) != Load::Loaded)
            return failure(imageType == -1 ? "#ERROR: Image processing error [1]. "
                                           : "#ERROR: Image processing error [2]. ");
        if (ilGetInteger(IL_IMAGE_WIDTH) > JPEG_MAX_DIMENSION
            || ilGetInteger(IL_IMAGE_HEIGHT) > JPEG_MAX_DIMENSION)
            return failure("#ERROR: Image processing error [3]. ");
        if (!rgbCopyFits()) return failure("#ERROR: Out of memory");
        if (ilSave(IL_JPG, name) != IL_TRUE) return failure("#ERROR: Image processing error [3]. ");
        if (ilLoad(IL_JPG, name) != IL_TRUE) return failure("#ERROR: Image processing error [4]. ");
        if (iluCrop(startX, startY, 0, width, height, 1) != IL_TRUE)
            return failure("#ERROR: Image processing error [5]. ");
        if (ilSave(IL_PNM, name) != IL_TRUE) return failure("#ERROR: Image processing error [6]. ");
    }
    return runEngineOnFile(dir.pagePath(), options);
}
