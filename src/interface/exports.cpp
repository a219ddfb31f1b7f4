// The four exported C calls. Each takes the process-wide call lock for its whole duration,
// never lets an exception out, and returns a malloc'ed copy of its text that the caller frees.
#include "interface/call_lock_state.h"
#include "interface/postprocess.h"
#include "interface/recognize.h"
#include "nvocr.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace {

const char *copyForCaller(const std::string &text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Runs one call under the lock; any escape becomes its "#ERROR: " text (or, for the barcode
// calls, the empty string they give for every error).
template <class Body> const char *guardedCall(bool barcodes, Body &&body)
{
    try {
        std::lock_guard<std::mutex> lock(recognitionCallMutex());
        return copyForCaller(body());
    } catch (const std::bad_alloc &) {
        return copyForCaller(barcodes ? "" : "#ERROR: Out of memory");
    } catch (...) {
        return copyForCaller(barcodes ? "" : "#ERROR: Internal error");
    }
}

} // namespace

extern "C" {

NVOCR_API const char *OCR(const char *path, int imageType)
{
    return guardedCall(false, [&] { return markBarcodes(recognizeFile(path, imageType).text); });
}

NVOCR_API const char *OCRBarCodes(const char *path, int imageType)
{
    return guardedCall(true, [&] { return extractBarcodes(recognizeFile(path, imageType).text); });
}

NVOCR_API const char *OCRpart(const char *path, int imageType, int startX, int startY, int width, int height)
{
    return guardedCall(false, [&] {
        return markBarcodes(recognizeFileRegion(path, imageType, startX, startY, width, height).text);
    });
}

NVOCR_API const char *OCRpartBarCodes(const char *path, int imageType, int startX, int startY, int width,
                                      int height)
{
    return guardedCall(true, [&] {
        return extractBarcodes(recognizeFileRegion(path, imageType, startX, startY, width, height).text);
    });
}

} // extern "C"
