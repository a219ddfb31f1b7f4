/* A minimal host program in C: calls the four exported functions and frees their results. */
#include "nvocr.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

/* Takes ownership of result: it is compared, reported on a mismatch, and then freed, so a caller
   must not use it again. A null result counts as a failure. */
static void expect(const char *what, const char *result, const char *expected)
{
    if (result == NULL || strcmp(result, expected) != 0) {
        fprintf(stderr, "%s: got \"%s\", expected \"%s\"\n", what, result ? result : "(null)", expected);
        failures++;
    }
    free((void *)result);
}

int main(int argc, char **argv)
{
    const char *text;
    if (argc < 2) return 2;
    expect("OCR(NULL)", OCR(NULL, -1), "#ERROR: No input image");
    expect("OCR(missing)", OCR("/nonexistent/page.png", -1), "#ERROR: Failed to load image");
    expect("OCRBarCodes(missing)", OCRBarCodes("/nonexistent/page.png", -1), "");
    expect("OCRpart(bad x)", OCRpart(argv[1], -1, -1, 0, 1, 1), "#ERROR: Invalid startX");
    expect("OCRpartBarCodes(bad x)", OCRpartBarCodes(argv[1], -1, -1, 0, 1, 1), "");
    text = OCR(argv[1], -1);
    /* 8 is the length of "#ERROR: ", so this tests the start of the text. */
    if (text == NULL || strncmp(text, "#ERROR: ", 8) == 0) {
        fprintf(stderr, "OCR(%s) failed: %s\n", argv[1], text ? text : "(null)");
        failures++;
    } else {
        printf("%s", text);
    }
    free((void *)text);
    /* The 5 counts the expect calls above and the 1 the OCR of the given file; change them
       together with the checks. */
    printf("%d passed, %d failed\n", 5 + 1 - failures, failures);
    return failures == 0 ? 0 : 1;
}
