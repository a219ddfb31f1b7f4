/* nvocr: printed Latin text and linear barcodes from page images.
 *
 * Each call loads an image file with the DevIL image library (any format it reads: PNG, JPEG,
 * TIFF, BMP, GIF, PNM, ...), recognises it and returns one NUL-terminated 8-bit string.
 *
 * Memory: every returned string is newly allocated with malloc and belongs to the caller, who
 * releases it with free(). (NULL is returned only when even that allocation fails.)
 *
 * Text: ISO-8859-1, each text line followed by "\r\n"; the pages of a multi-image file are
 * joined by "\r\n* * *\r\n"; an unrecognised character comes back as a space; a barcode comes
 * back in the text as "[" + its contents + "]".
 *
 * Errors: a message beginning with "#ERROR: ", for example
 *   "#ERROR: No input image"            path is NULL
 *   "#ERROR: Failed to load image"      DevIL cannot load the file
 *   "#ERROR: Failed to read image"      the file is damaged or too large to be read safely
 *   "#ERROR: Out of memory"
 *   "#ERROR: Invalid startX" / "Invalid startY" / "Invalid width" / "Invalid height"
 *   "#ERROR: Failed to crop the image", "#ERROR: Image processing error [1]. " .. "[6]. "
 *   "#ERROR: Cannot create a temporary directory"
 *   "#ERROR: " + DevIL's own error text when DevIL cannot save the image
 * The two barcode calls return the empty string for every error (and for a page without
 * barcodes).
 *
 * Threads: the calls may be made from any thread; they are serialised by one process-wide
 * lock, so only one recognition runs at a time. They never end the process and write nothing
 * to the host's standard streams, with one exception: when DevIL cannot save a page of a
 * multi-image file, "File name: " and the temporary file's name are printed on standard output
 * before the error text is returned.
 */
#ifndef NVOCR_H
#define NVOCR_H

#if defined(__GNUC__)
#define NVOCR_API __attribute__((visibility("default")))
#else
#define NVOCR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* All text of all pages. imageType: -1 lets DevIL tell the format from the file name, any
 * other value is passed to DevIL as its image-type code. */
NVOCR_API const char *OCR(const char *path, int imageType);

/* Only the barcode contents, each followed by "\r\n". */
NVOCR_API const char *OCRBarCodes(const char *path, int imageType);

/* All text inside the rectangle (startX, startY, width, height) of the first image. A width or
 * height of 0 gives the empty string. */
NVOCR_API const char *OCRpart(const char *path, int imageType, int startX, int startY, int width, int height);

/* Only the barcode contents inside the rectangle. */
NVOCR_API const char *OCRpartBarCodes(const char *path, int imageType, int startX, int startY, int width,
                                      int height);

#ifdef __cplusplus
}
#endif

#endif
