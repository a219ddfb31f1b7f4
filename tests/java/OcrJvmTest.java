import com.norvane.util.ocr.OCR;

import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import javax.imageio.ImageIO;

/**
 * Calls the native performOCR from a real JVM and compares it with the C call OCR on the same
 * page saved as a file. Arguments: the path of the ocr_print helper program.
 */
public final class OcrJvmTest {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.err.println("FAILED: " + what);
        }
    }

    private static BufferedImage page(int type, String... lines) {
        BufferedImage image = new BufferedImage(900, 90 + 70 * lines.length, type);
        Graphics2D g = image.createGraphics();
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, image.getWidth(), image.getHeight());
        g.setColor(Color.BLACK);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setFont(new Font(Font.SERIF, Font.PLAIN, 48));
        for (int i = 0; i < lines.length; i++) {
            g.drawString(lines[i], 40, 90 + 70 * i);
        }
        g.dispose();
        return image;
    }

    /**
     * A white page with one barcode drawn bar by bar: element widths in modules, bar first, a
     * module of the given pixels, bars of the given height.
     */
    private static BufferedImage barcodePage(String modules, int module, int height) {
        int total = 0;
        for (char c : modules.toCharArray()) {
            total += (c - '0') * module;
        }
        BufferedImage image = new BufferedImage(total + 40 * module, height + 40, BufferedImage.TYPE_BYTE_GRAY);
        Graphics2D g = image.createGraphics();
        g.setColor(Color.WHITE);
        g.fillRect(0, 0, image.getWidth(), image.getHeight());
        g.setColor(Color.BLACK);
        int x = 20 * module;
        for (int i = 0; i < modules.length(); i++) {
            int w = (modules.charAt(i) - '0') * module;
            if (i % 2 == 0) {
                g.fillRect(x, 20, w, height);
            }
            x += w;
        }
        g.dispose();
        return image;
    }

    /** The text of the C call OCR on the file, as ISO-8859-1. */
    private static String ocrOfFile(String helper, File file) throws Exception {
        Process p = new ProcessBuilder(helper, file.getPath()).redirectErrorStream(false).start();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (InputStream in = p.getInputStream()) {
            in.transferTo(out);
        }
        p.waitFor();
        return new String(out.toByteArray(), StandardCharsets.ISO_8859_1);
    }

    private static String postProcessed(String raw) {
        return raw.replace("#&*!@", " ").replace("[BARCODESTART", "[").replace("[BARCODEEND", "]");
    }

    public static void main(String[] args) throws Exception {
        String helper = args[0];
        File dir = Files.createTempDirectory("nvocr-jvm").toFile();
        try {
            for (int type : new int[] {BufferedImage.TYPE_BYTE_GRAY, BufferedImage.TYPE_INT_RGB}) {
                BufferedImage image = page(type, "one two three", "four five six");
                String text = OCR.performOCR(image, null);
                File png = new File(dir, "page" + type + ".png");
                ImageIO.write(image, "png", png);
                String c = ocrOfFile(helper, png);
                check(!text.startsWith("#ERROR: "), "performOCR gave " + text);
                check(text.endsWith("\r\n"), "lines end in CRLF: " + text);
                check(postProcessed(text).equals(c), "same text as OCR: [" + text + "] vs [" + c + "]");
            }
            // Unknown glyphs (letters of another alphabet) stay visible as their mark.
            String unknown = OCR.performOCR(page(BufferedImage.TYPE_BYTE_GRAY, "\u0416\u0429\u0416 \u0429\u0416\u0429"), null);
            check(unknown.contains("#&*!@"), "unknown glyph as #&*!@: " + unknown);
            check(OCR.performOCR(null, null).equals("#ERROR: Failed to write the image"), "null image");
            // A barcode keeps its markers: Code 128 in code set C with the digits 123456.
            BufferedImage code128 = barcodePage("2112321122321311233311211321312331112", 2, 50);
            String barcode = OCR.performOCR(code128, null);
            check(barcode.contains("[BARCODESTART123456[BARCODEEND"), "barcode inside its markers: " + barcode);
            File barcodePng = new File(dir, "barcode.png");
            ImageIO.write(code128, "png", barcodePng);
            String barcodeOfFile = ocrOfFile(helper, barcodePng);
            check(postProcessed(barcode).equals(barcodeOfFile),
                  "same barcode text as OCR: [" + barcode + "] vs [" + barcodeOfFile + "]");
        } finally {
            for (File f : dir.listFiles()) {
                f.delete();
            }
            dir.delete();
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
