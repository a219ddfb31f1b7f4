// The Java native method com.norvane.util.ocr.OCR.performOCR. The library cannot read a Java
// image object itself, so it asks the Java helper class com.norvane.util.ocr.a to write the
// image as a PGM/PPM file into a private temporary directory, runs the engine on that file
// and returns the engine's text as it is: unknown glyphs stay "#&*!@" and barcodes keep
// their "[BARCODESTART"/"[BARCODEEND" markers. Failures come back as "#ERROR: " texts.
#include "interface/call_lock_state.h"
#include "interface/recognize.h"
#include "interface/temp_dir.h"

#include <jni.h>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr const char *HELPER_CLASS = "com/norvane/util/ocr/a";
constexpr const char *HELPER_SIGNATURE = "(Ljava/awt/image/RenderedImage;Ljava/lang/String;)Z";

// Describes and clears a pending Java exception; true when there was one.
bool clearPendingException(JNIEnv *env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// The engine's 8-bit text as a Java string: each byte becomes the UTF-16 unit of the same
// value (ISO-8859-1), which modified UTF-8 could not carry.
jstring latin1String(JNIEnv *env, const std::string &text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::vector<jchar> units(bytes, bytes + text.size());
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

// Asks the Java helper to write the image to path; false when it could not.
bool writeImageThroughHelper(JNIEnv *env, jobject image, const std::string &path)
{
    jstring name = env->NewStringUTF(path.c_str());
    if (!name || clearPendingException(env)) return false;
    jclass helper = env->FindClass(HELPER_CLASS);
    if (!helper || clearPendingException(env)) return false;
    jmethodID method = env->GetStaticMethodID(helper, "a", HELPER_SIGNATURE);
    if (!method || clearPendingException(env)) return false;
    const jboolean written = env->CallStaticBooleanMethod(helper, method, image, name);
    if (clearPendingException(env)) return false;
    return written == JNI_TRUE;
}

std::string performOcr(JNIEnv *env, jobject image)
{
    PrivateTempDir dir;
    if (!dir.created()) return "#ERROR: Cannot create a temporary directory";
    if (!writeImageThroughHelper(env, image, dir.pagePath())) return "#ERROR: Failed to write the image";
    RecognizeOptions options;
    options.raw = true;
    return runEngineOnFile(dir.pagePath(), options).text;
}

} // namespace

extern "C" JNIEXPORT jstring JNICALL Java_com_norvane_util_ocr_OCR_performOCR(JNIEnv *env, jclass,
                                                                              jobject image,
                                                                              jstring /*reserved*/)
{
    std::string text;
    try {
        std::lock_guard<std::mutex> lock(recognitionCallMutex());
        text = performOcr(env, image);
    } catch (const std::bad_alloc &) {
        text = "#ERROR: Out of memory";
    } catch (...) {
        text = "#ERROR: Internal error";
    }
    return latin1String(env, text);
}
