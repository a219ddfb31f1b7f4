// Line assignment, space and line-break insertion, and the writing of the glyph list as text.
// The three stages run at different points of the pipeline but share one view of the page:
// the job's text-line table, whose rows hold at column 0 and drift by skew * x / width.
//
//   assignLines   - closest line per glyph (x-height row), far glyphs back to line 0
//   insertSpaces  - space and line-break glyphs from gaps and line changes
//   assembleText  - blank lines, indentation, XML boxes, encoded characters -> resultLines
//   medianLineGap, leftMargin - the two page measures assembleText needs
#include "output/text_assembly.h"

#include "core/job.h"
#include "output/encoding.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t LINE_FEED = '\n';
constexpr uint16_t SPACE = ' ';
// Mode bit: print unrecognised glyphs as UNKNOWN_CODE instead of their fallback code.
constexpr int32_t MODE_PRINT_UNKNOWN = 0x08;

int32_t lineHeight(const TextLineTable &table, int32_t line)
{
    return table.descenderRow[line] - table.ascenderRow[line] + 1;
}

// ---- assignLines ----

void clearLine(Glyph *g)
{
    g->lineIndex = 0;
    g->ascenderY = 0;
    g->xHeightY = 0;
    g->baselineY = 0;
    g->descenderY = 0;
}

// Step 2 for line j, its rows lowered by the drift b at the glyph's centre.
void assignIfCloser(Glyph *g, const TextLineTable &table, int32_t j, int32_t b)
{
    const int32_t ascender = table.ascenderRow[j] + b;
    const int32_t xHeight = table.xHeightRow[j] + b;
    const int32_t baseline = table.baselineRow[j] + b;
    const int32_t descender = table.descenderRow[j] + b;
    // A line without height (the sentinel line 0) takes nobody.
    if (descender == ascender) return;
    // The glyph must lie within the line's horizontal extent.
    if (g->left < table.lineLeft[j] || g->right > table.lineRight[j]) return;
    // Keep the present line when it is at least as close (ties keep the earlier line).
    if (g->xHeightY != 0 && std::abs(g->top - g->xHeightY) <= std::abs(g->top - xHeight)) return;
    g->ascenderY = ascender;
    g->xHeightY = xHeight;
    g->baselineY = baseline;
    g->descenderY = descender;
    g->lineIndex = j;
}

// ---- insertSpaces ----

// Steps 1 to 3: the mean line height, replaced by the mean of the typical lines (within
// 80..120 % of it) when that is above 7, and derived from the glyph height without lines.
int32_t meanLineHeight(const TextLineTable &table, int32_t averageHeight)
{
    int32_t h = 0;
    if (table.lineCount > 1) {
        int32_t sum = 0;
        for (int32_t j = 1; j < table.lineCount; ++j)
            sum += lineHeight(table, j);
        h = sum / (table.lineCount - 1);
        const int32_t lo = h * 80 / 100;
        const int32_t hi = h * 120 / 100;
        int32_t typicalSum = 0;
        int32_t typicalCount = 0;
        for (int32_t j = 1; j < table.lineCount; ++j) {
            const int32_t lh = lineHeight(table, j);
            if (lo <= lh && lh <= hi) {
                typicalSum += lh;
                typicalCount += 1;
            }
        }
        if (typicalCount > 0 && typicalSum / typicalCount > 7) h = typicalSum / typicalCount;
    }
    if (h == 0) h = averageHeight * 110 / 100 + 1;
    return h;
}

enum class Mark { None, Space, LineBreak };

// The glyph inserted before `next`: a space after `prev`, or a line break (or a space with
// nothing before it) that starts at the left end of next's line.
Glyph *makeInsertedGlyph(Mark mark, const Glyph *prev, const Glyph *next, const TextLineTable &table,
                         GrayImage *image)
{
    Glyph *g = newGlyph();
    g->code = mark == Mark::Space ? SPACE : LINE_FEED;
    g->fallbackCode = 0;
    g->left = mark == Mark::Space && prev ? prev->right + 2 : table.lineLeft[next->lineIndex];
    g->right = next->left - 2;
    const bool breakAfterGlyph = mark == Mark::LineBreak && prev;
    g->top = breakAfterGlyph ? prev->bottom : next->top;
    g->bottom = breakAfterGlyph ? next->top : next->bottom;
    g->seedX = next->left - 1;
    g->seedY = next->top;
    g->lineIndex = next->lineIndex;
    g->ascenderY = next->ascenderY;
    g->xHeightY = next->xHeightY;
    g->baselineY = next->baselineY;
    g->descenderY = next->descenderY;
    g->objectNumber = -1; // tells inserted glyphs from found ones
    g->image = image;
    return g;
}

void insertBefore(LinkedList *list, Glyph *before, Glyph *inserted)
{
    if (listInsertBefore(list, before, inserted) != 0) releaseGlyph(inserted);
}

// ---- assembleText ----

// Attached texts are raw; in the markup formats their markup characters are escaped like the
// recognised characters are.
std::string escapedAttachedText(const std::string &text, int32_t outputFormat)
{
    if (outputFormat != FORMAT_HTML && outputFormat != FORMAT_XML) return text;
    std::string out;
    for (const char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
    return out;
}

std::string boxRecord(const Glyph *g)
{
    return "<box posx=\"" + std::to_string(g->left) + "\" posy=\"" + std::to_string(g->top) + "\" dposx=\""
           + std::to_string(g->right - g->left + 1) + "\" dposy=\"" + std::to_string(g->bottom - g->top + 1)
           + "\" numac=\"" + std::to_string(g->candidateCount) + "\" weight0=\""
           + std::to_string(g->candidateWeights[0]) + "\" >";
}

void storeLine(LinkedList *lines, const std::string &text)
{
    auto copy = std::make_unique<std::string>(text);
    if (listAppend(lines, copy.get()) == 0) copy.release(); // the list owns it now
}

struct Assembly {
    OcrJob *job;
    int32_t modeFlags;
    int32_t lineStep;       // m: the median line gap
    int32_t blankThreshold; // t: gaps beyond it give blank lines
    int32_t margin;         // leftmost de-skewed column of the page's glyphs
    std::string line;
    int32_t column = 0;
};

// 4.1: blank lines for the gap beyond t (one per further m), then the line is complete.
void writeLineBreak(Assembly &a, const Glyph *g)
{
    const TextLineTable &table = a.job->lineTable;
    if (g->lineIndex > 0) {
        int32_t extra =
            table.xHeightRow[g->lineIndex] - table.baselineRow[g->lineIndex - 1] - a.blankThreshold;
        while (extra > 0) {
            a.line += '\n';
            extra -= a.lineStep;
        }
    }
    storeLine(&a.job->resultLines, a.line);
    a.line.clear();
    a.column = 0;
}

// 4.2: one space per two mean widths of the gap, plus one.
void writeSpace(Assembly &a, const Glyph *g)
{
    const int32_t w = a.job->averageWidth;
    if (w == 0) return;
    const int32_t n = (g->right - g->left) / (2 * w) + 1;
    if (n > 0) a.line.append(static_cast<size_t>(n), ' ');
    a.column += n;
}

// 4.3.1: the first glyph of a line is indented by its de-skewed distance from the line's left
// end beyond the page margin, in mean widths.
void writeIndentation(Assembly &a, const Glyph *g)
{
    const int32_t w = a.job->averageWidth;
    if (a.column != 0 || w == 0) return;
    const TextLineTable &table = a.job->lineTable;
    // In 64 bits: skew * top passes 32 bits on large pages, and the margin is the largest
    // 32-bit value when the page has no found glyph.
    const int64_t offset = static_cast<int64_t>(drift(table.skew, g->top, a.job->image.width))
                           - table.lineLeft[g->lineIndex] - a.margin + g->left;
    const int64_t n = offset / w;
    if (n <= 0) return;
    a.line.append(static_cast<size_t>(n), ' ');
    a.column = static_cast<int32_t>(n);
}

// 4.3.3: the attached text, or the encoded code (unknown glyphs print their fallback).
void writeCharacter(Assembly &a, Glyph *g)
{
    const int32_t format = a.job->outputFormat;
    if (g->attachedText) {
        a.line += escapedAttachedText(*g->attachedText, format);
        a.column += static_cast<int32_t>(g->attachedText->size());
        g->attachedText.reset();
        return;
    }
    uint16_t c = g->code;
    if (c == 0 || c == UNKNOWN_CODE)
        c = (a.modeFlags & MODE_PRINT_UNKNOWN) != 0 ? UNKNOWN_CODE : g->fallbackCode;
    a.line += encodeChar(c, format);
}

void writeGlyph(Assembly &a, Glyph *g)
{
    if (g->code == LINE_FEED) return writeLineBreak(a, g);
    if (g->code == SPACE) return writeSpace(a, g);
    writeIndentation(a, g);
    if (a.job->outputFormat == FORMAT_XML) a.line += boxRecord(g);
    writeCharacter(a, g);
    if (a.job->outputFormat == FORMAT_XML) a.line += "</box>";
    a.column += 1;
}

} // namespace

int32_t assignLines()
{
    OcrJob *job = currentJob();
    const TextLineTable &table = job->lineTable;
    const int32_t width = job->image.width;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        // 1. Drift of the line rows at the glyph's centre column.
        const int32_t b = drift(table.skew, (g->left + g->right) / 2, width);
        // 2. The line whose x-height row is closest to the glyph's top.
        for (int32_t j = 0; j < table.lineCount; ++j)
            assignIfCloser(g, table, j, b);
        // 3. More than two glyph heights above or below that line: no line.
        const int32_t a = 2 * job->averageHeight;
        if (g->bottom + a < g->ascenderY || g->top - a > g->descenderY) clearLine(g);
    });
    return 0;
}

int32_t insertSpaces(GrayImage *image, int32_t spaceWidth)
{
    OcrJob *job = currentJob();
    const TextLineTable &table = job->lineTable;
    LinkedList *glyphs = &job->glyphs;
    const int32_t h = meanLineHeight(table, job->averageHeight);
    int32_t currentLine = -1;
    int32_t gapLimit = spaceWidth;
    // The glyph before G in the list is the one visited before it: the inserted glyphs go in
    // between that one and G, before the walk moves on. Keeping it saves a search of the list
    // per glyph.
    Glyph *prev = nullptr;
    forEachElement<Glyph>(glyphs, [&](Glyph *g) {
        Mark mark = Mark::None;
        // A new line: break after the previous line; the gap limit scales with the line height.
        if (g->lineIndex > currentLine) {
            if (currentLine >= 0) mark = Mark::LineBreak;
            currentLine = g->lineIndex;
            // h is 0 only for a mean glyph height of -1; the limit then stays unscaled.
            if (h != 0) gapLimit = spaceWidth * lineHeight(table, currentLine) / h;
        }
        if (prev) {
            // An unlined glyph inside a line is set apart; so is a glyph after a wide gap.
            if (mark == Mark::None && currentLine != 0 && g->lineIndex == 0) mark = Mark::Space;
            if (mark == Mark::None && std::abs(g->left - prev->right) >= gapLimit - 1) mark = Mark::Space;
        }
        if (mark != Mark::None) insertBefore(glyphs, g, makeInsertedGlyph(mark, prev, g, table, image));
        prev = g;
    });
    return 0;
}

int32_t medianLineGap(const TextLineTable *table)
{
    if (table->lineCount < 2) return 0;
    std::vector<int32_t> gaps;
    for (int32_t i = 0; i + 1 < table->lineCount; ++i)
        gaps.push_back(table->xHeightRow[i + 1] - table->baselineRow[i]);
    std::sort(gaps.begin(), gaps.end());
    return gaps[(table->lineCount - 1) / 2];
}

int32_t leftMargin(LinkedList *glyphs, int32_t width, int32_t skew)
{
    int32_t margin = 2147483647;
    forEachElement<Glyph>(glyphs, [&](Glyph *g) {
        if (g->objectNumber == -1) return;
        margin = std::min(margin, g->left + drift(skew, g->top, width));
    });
    return margin;
}

void assembleText(int32_t modeFlags)
{
    OcrJob *job = currentJob();
    Assembly a{job, modeFlags, 0, 0, 0, {}, 0};
    // 1. Line step m and blank-line threshold t = 7m/4 (8 and 12 without a usable median).
    a.lineStep = medianLineGap(&job->lineTable);
    if (a.lineStep <= 0) {
        a.lineStep = 8;
        a.blankThreshold = 12;
    } else {
        a.blankThreshold = 7 * a.lineStep / 4;
    }
    // 2. The page margin that indentation is measured from.
    a.margin = leftMargin(&job->glyphs, job->image.width, job->lineTable.skew);
    // 3.-4. Every glyph into the current line; line feeds complete it.
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) { writeGlyph(a, g); });
    // 5. The last line, also when it is empty.
    storeLine(&job->resultLines, a.line);
}
