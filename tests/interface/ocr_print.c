/* Prints the bytes that OCR returns for a file (a helper of the Java entry test). */
#include "nvocr.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    const char *text;
    if (argc < 2) return 2;
    text = OCR(argv[1], -1);
    if (text == NULL) return 1;
    fwrite(text, 1, strlen(text), stdout);
    free((void *)text);
    return 0;
}
