// The debug view. Colours: glyph boxes green when recognised, red when unknown, blue for
// pictures, magenta for barcodes, grey for inserted spaces; reference rows of each text line
// (with the skew applied): ascender orange, x-height cyan, baseline dark green, descender
// violet. The page itself is shown lightened so that the drawing stands out.
#include "interface/debug_image.h"

#include <IL/il.h>
#include <IL/ilu.h>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using Rgb = std::array<uint8_t, 3>;

struct Canvas {
    int32_t width, height;
    std::vector<uint8_t> rgb;

    void set(int32_t x, int32_t y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const size_t at = 3 * (static_cast<size_t>(y) * width + x);
        rgb[at] = c[0];
        rgb[at + 1] = c[1];
        rgb[at + 2] = c[2];
    }

    void box(int32_t l, int32_t t, int32_t r, int32_t b, Rgb c)
    {
        for (int32_t x = l; x <= r; ++x) {
            set(x, t, c);
            set(x, b, c);
        }
        for (int32_t y = t; y <= b; ++y) {
            set(l, y, c);
            set(r, y, c);
        }
    }
};

Rgb colourOf(const Glyph &g)
{
    if (g.objectNumber == -1) return {160, 160, 160};
    if (g.attachedText) return {220, 0, 220};
    if (g.code == PICTURE_CODE) return {0, 0, 255};
    if (g.code == UNKNOWN_CODE || g.code == 0) return {230, 0, 0};
    return {0, 170, 0};
}

} // namespace

bool writeDebugImage(const OcrJob &job, const std::string &fileName)
{
    const GrayImage &page = job.image;
    if (!page.data || page.width <= 0 || page.height <= 0) return false;
    Canvas canvas{page.width, page.height,
                  std::vector<uint8_t>(3 * static_cast<size_t>(page.width) * page.height)};
    for (int32_t y = 0; y < page.height; ++y)
        for (int32_t x = 0; x < page.width; ++x) {
            const int v = page.data[static_cast<size_t>(y) * page.width + x] & 0xF8;
            const uint8_t shown = static_cast<uint8_t>(v < 160 ? 90 : 255);
            canvas.set(x, y, {shown, shown, shown});
        }
    forEachElement<Glyph>(const_cast<LinkedList *>(&job.glyphs),
                          [&](Glyph *g) { canvas.box(g->left, g->top, g->right, g->bottom, colourOf(*g)); });
    const TextLineTable &lines = job.lineTable;
    const Rgb rowColours[4] = {{255, 140, 0}, {0, 190, 220}, {0, 110, 0}, {140, 0, 200}};
    for (int32_t j = 1; j < lines.lineCount && j < LINE_SLOTS; ++j) {
        const int32_t rows[4] = {lines.ascenderRow[j], lines.xHeightRow[j], lines.baselineRow[j],
                                 lines.descenderRow[j]};
        for (int32_t x = lines.lineLeft[j]; x <= lines.lineRight[j]; ++x)
            for (int k = 0; k < 4; ++k)
                canvas.set(x, rows[k] + drift(lines.skew, x, page.width), rowColours[k]);
    }
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    bool written =
        ilTexImage(page.width, page.height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, canvas.rgb.data()) == IL_TRUE;
    // DevIL takes the rows bottom-up; ours are top-down.
    if (written) written = iluFlipImage() == IL_TRUE;
    if (written) {
        ilEnable(IL_FILE_OVERWRITE);
        written = ilSaveImage(fileName.c_str()) == IL_TRUE;
    }
    ilDeleteImages(1, &name);
    return written;
}
