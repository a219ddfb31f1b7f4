package com.norvane.util.ocr;

import java.awt.image.RenderedImage;

/**
 * Text and barcode recognition through the native nvocr library.
 *
 * <p>The library is loaded from the file named by the system property {@code nvocr.library}
 * when it is set, else as {@code libnvocr.so} from {@code java.library.path}.
 */
public final class OCR {
    static {
        String path = System.getProperty("nvocr.library");
        if (path != null) {
            System.load(path);
        } else {
            System.loadLibrary("nvocr");
        }
    }

    private OCR() {}

    /**
     * Recognises the text and barcodes of an image.
     *
     * @param image the page; any RenderedImage (grey images are passed as grey, others as RGB)
     * @param reserved not used; pass null
     * @return the engine's text, ISO-8859-1 characters, each line ending in "\r\n"; an
     *     unrecognised character is "#&*!@", a barcode "[BARCODESTART" + contents +
     *     "[BARCODEEND"; a failure is a text beginning with "#ERROR: "
     */
    public static native String performOCR(RenderedImage image, String reserved);
}
