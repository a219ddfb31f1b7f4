"""Render lines of text as a page image, black on white, the way a printer at a given resolution would.

Used by tools/render-text and tools/make-test-images, and importable by other tools:

    import sys; sys.path.insert(0, "tools")
    import nvocr_render
    image = nvocr_render.render(["Hello, world."], "dejavu-serif", pt=12, dpi=300)

The image is PIL mode "L" (8-bit grey). Glyph edges keep the grey that FreeType's antialiasing gives;
threshold() turns the page bi-level. Every geometric quantity is in pixels at the given resolution:
the font's em is pt * dpi / 72 pixels and the baseline-to-baseline distance is 1.2 em.
"""

import os

from PIL import Image, ImageDraw, ImageFont

FONT_ROOT = "/usr/share/fonts"

# Font name -> (Debian package, file name to look for under FONT_ROOT).
FONTS = {
    "dejavu-sans": ("fonts-dejavu-core", "DejaVuSans.ttf"),
    "dejavu-sans-bold": ("fonts-dejavu-core", "DejaVuSans-Bold.ttf"),
    "dejavu-sans-oblique": ("fonts-dejavu-extra", "DejaVuSans-Oblique.ttf"),
    "dejavu-sans-mono": ("fonts-dejavu-core", "DejaVuSansMono.ttf"),
    "dejavu-serif": ("fonts-dejavu-core", "DejaVuSerif.ttf"),
    "dejavu-serif-bold": ("fonts-dejavu-core", "DejaVuSerif-Bold.ttf"),
    "dejavu-serif-italic": ("fonts-dejavu-extra", "DejaVuSerif-Italic.ttf"),
    "liberation-sans": ("fonts-liberation", "LiberationSans-Regular.ttf"),
    "liberation-sans-bold": ("fonts-liberation", "LiberationSans-Bold.ttf"),
    "liberation-sans-italic": ("fonts-liberation", "LiberationSans-Italic.ttf"),
    "liberation-serif": ("fonts-liberation", "LiberationSerif-Regular.ttf"),
    "liberation-serif-bold": ("fonts-liberation", "LiberationSerif-Bold.ttf"),
    "liberation-serif-italic": ("fonts-liberation", "LiberationSerif-Italic.ttf"),
    "liberation-mono": ("fonts-liberation", "LiberationMono-Regular.ttf"),
    "urw-sans": ("fonts-urw-base35", "NimbusSans-Regular.otf"),
    "urw-sans-bold": ("fonts-urw-base35", "NimbusSans-Bold.otf"),
    "urw-sans-italic": ("fonts-urw-base35", "NimbusSans-Italic.otf"),
    "urw-serif": ("fonts-urw-base35", "NimbusRoman-Regular.otf"),
    "urw-serif-bold": ("fonts-urw-base35", "NimbusRoman-Bold.otf"),
    "urw-serif-italic": ("fonts-urw-base35", "NimbusRoman-Italic.otf"),
    "urw-mono": ("fonts-urw-base35", "NimbusMonoPS-Regular.otf"),
}

DEFAULT_PT = 12
DEFAULT_DPI = 300
LINE_SPACING = 1.2


class FontError(Exception):
    """A font name that is unknown or whose file is not installed."""


def font_path(name):
    """Return the file of font NAME under FONT_ROOT; raise FontError naming the package when it is missing."""
    if name not in FONTS:
        raise FontError("unknown font '%s' (known: %s)" % (name, ", ".join(sorted(FONTS))))
    package, file_name = FONTS[name]
    found = []
    for folder, _dirs, files in os.walk(FONT_ROOT):
        if file_name in files:
            found.append(os.path.join(folder, file_name))
    if not found:
        raise FontError("font '%s' needs %s under %s (Debian package %s): not installed"
                        % (name, file_name, FONT_ROOT, package))
    # Several copies (e.g. a truetype/ and an opentype/ folder) are the same face; pick one stably.
    return sorted(found)[0]


def available_fonts():
    """Return [(name, path or None)] for every known font name."""
    result = []
    for name in sorted(FONTS):
        try:
            result.append((name, font_path(name)))
        except FontError:
            result.append((name, None))
    return result


def em_pixels(pt, dpi):
    """The em size in whole pixels for a point size at a resolution (1 pt = 1/72 inch)."""
    return max(1, int(round(pt * dpi / 72.0)))


def default_margin(dpi):
    """The default white border: 1/6 inch."""
    return int(round(dpi / 6.0))


def load_font(font, pt=DEFAULT_PT, dpi=DEFAULT_DPI):
    """Load a font by name (or by a path to a .ttf/.otf file) at pt points and dpi resolution."""
    path = font if os.path.sep in font and os.path.isfile(font) else font_path(font)
    # The basic layout keeps rendering independent of whether libraqm happens to be installed.
    return ImageFont.truetype(path, em_pixels(pt, dpi), layout_engine=ImageFont.Layout.BASIC)


def render(lines, font="dejavu-serif", pt=DEFAULT_PT, dpi=DEFAULT_DPI, margin=None):
    """Render LINES (a list of str, one text line each) as a white page with black text.

    FONT is a name from FONTS (or a font file path), PT the point size, DPI the resolution and MARGIN
    the white border in pixels on every side (default 1/6 inch). Baselines are 1.2 * pt apart; the
    first line's ascent starts at the top margin. The page is just wide enough for the longest line's
    ink and advance. Returns a PIL Image in mode "L".
    """
    if margin is None:
        margin = default_margin(dpi)
    if margin < 0:
        raise ValueError("margin must not be negative")
    lines = [line.rstrip("\r\n") for line in lines]
    if not lines:
        lines = [""]
    face = load_font(font, pt, dpi)
    ascent, descent = face.getmetrics()
    pitch = LINE_SPACING * pt * dpi / 72.0

    # Horizontal extent over all lines, relative to a pen starting at x = 0 (ink may overhang the pen).
    probe = ImageDraw.Draw(Image.new("L", (1, 1), 255))
    left, right = 0, 0
    for line in lines:
        if not line:
            continue
        box = probe.textbbox((0, 0), line, font=face, anchor="ls")
        left = min(left, box[0])
        right = max(right, box[2], int(round(face.getlength(line))))
    baselines = [ascent + int(round(i * pitch)) for i in range(len(lines))]
    bottom = baselines[-1] + descent
    # Ink may also reach past the font's nominal ascent and descent (accents, tall brackets).
    top = 0
    for line, base in zip(lines, baselines):
        if line:
            box = probe.textbbox((0, base), line, font=face, anchor="ls")
            top = min(top, box[1])
            bottom = max(bottom, box[3])

    width = right - left + 2 * margin
    height = bottom - top + 2 * margin
    page = Image.new("L", (max(1, width), max(1, height)), 255)
    draw = ImageDraw.Draw(page)
    draw.fontmode = "L"
    for line, base in zip(lines, baselines):
        if line:
            draw.text((margin - left, margin - top + base), line, font=face, fill=0, anchor="ls")
    return page


def threshold(image, level=128):
    """Return IMAGE made bi-level: grey below LEVEL becomes 0, the rest 255 (still mode "L")."""
    return image.point(lambda v: 0 if v < level else 255)


def write_pgm(image, path):
    """Write a mode "L" image as a binary P5 PGM with maxval 255."""
    image = image.convert("L")
    with open(path, "wb") as out:
        out.write(b"P5\n%d %d\n255\n" % image.size)
        out.write(image.tobytes())


def save(image, path):
    """Save by extension: .pgm as binary P5 PGM, anything else through PIL (.png, .tif, .bmp, ...)."""
    ext = os.path.splitext(path)[1].lower()
    if ext == ".pgm":
        write_pgm(image, path)
    elif ext in (".tif", ".tiff"):
        image.save(path, compression="tiff_adobe_deflate")
    else:
        image.save(path)
