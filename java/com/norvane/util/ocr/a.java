package com.norvane.util.ocr;

import java.awt.image.BufferedImage;
import java.awt.image.Raster;
import java.awt.image.RenderedImage;
import java.io.BufferedOutputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Writes a RenderedImage as a binary PGM (grey images) or PPM (all others) file for the
 * native engine, whose reader takes portable anymaps; the JDK's image writers have none.
 * Called from the native side only.
 */
final class a {
    private a() {}

    static boolean a(RenderedImage image, String path) {
        if (image == null || path == null) {
            return false;
        }
        Raster raster = image.getData();
        int width = raster.getWidth();
        int height = raster.getHeight();
        boolean grey = raster.getNumBands() == 1
                && image.getColorModel() != null
                && image.getColorModel().getColorSpace().getType() == java.awt.color.ColorSpace.TYPE_GRAY;
        try (OutputStream out = new BufferedOutputStream(new FileOutputStream(path))) {
            String header = (grey ? "P5\n" : "P6\n") + width + " " + height + "\n255\n";
            out.write(header.getBytes(StandardCharsets.US_ASCII));
            BufferedImage rgb = grey ? null : toRgb(image, raster);
            byte[] row = new byte[grey ? width : 3 * width];
            int[] samples = new int[width];
            int bits = grey ? image.getColorModel().getComponentSize(0) : 8;
            for (int y = 0; y < height; y++) {
                if (grey) {
                    raster.getSamples(raster.getMinX(), raster.getMinY() + y, width, 1, 0, samples);
                    for (int x = 0; x < width; x++) {
                        row[x] = (byte) (bits > 8 ? samples[x] >> (bits - 8) : samples[x]);
                    }
                } else {
                    for (int x = 0; x < width; x++) {
                        int argb = rgb.getRGB(x, y);
                        row[3 * x] = (byte) (argb >> 16);
                        row[3 * x + 1] = (byte) (argb >> 8);
                        row[3 * x + 2] = (byte) argb;
                    }
                }
                out.write(row);
            }
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    private static BufferedImage toRgb(RenderedImage image, Raster raster) {
        if (image instanceof BufferedImage) {
            return (BufferedImage) image;
        }
        BufferedImage copy = new BufferedImage(image.getColorModel(),
                raster.createCompatibleWritableRaster(), image.getColorModel().isAlphaPremultiplied(), null);
        copy.setData(raster);
        return copy;
    }
}
