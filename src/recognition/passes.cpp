// The recognition passes. Pass 1 runs the per-glyph driver on every unknown glyph (and asks
// the pattern database about those still unknown). Pass 2 lets a weak glyph borrow the code
// of the most similar confidently recognised glyph of the page, which catches characters the
// rules miss in one print but get in another. Pass 3 cuts touching characters apart: it scores
// the columns where a cut looks plausible, keeps the three best, and tries two- and
// three-part splits whose parts must all come back confident and not as punctuation.
//
// recognitionPass1
// recognitionPass2 -> isWeakGlyph, glyphDifference
// recognitionPass3 -> strokeCount, hasNarrowFoot, findCuts (isSkippedColumn, cutScore,
//                     keepCut), tryParts (makePart, isRejectedPartCode), applySplit
#include "recognition/passes.h"

#include "core/job.h"
#include "core/list.h"
#include "patterns/pattern_match.h"
#include "pixels/pixels.h"
#include "recognition/glyph_driver.h"
#include "shapes/candidates.h"
#include "shapes/shape_tests.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

PatternMatcher patternMatcher = matchPattern;

namespace {

constexpr int32_t MODE_PATTERN_DATABASE = 0x02;
constexpr int32_t MODE_NO_PASS2 = 0x08;
constexpr int32_t MODE_NO_PASS3 = 0x10;
constexpr int32_t MODE_NO_RECOGNITION = 0x100;

// The driver's retry threshold step, also used by the first pass for a second try.
constexpr int32_t THRESHOLD_STEP = 32;

// The best weight, or `none` for a glyph without candidates.
int32_t bestWeight(const Glyph *g, int32_t none)
{
    return validCandidateCount(g) > 0 ? g->candidateWeights[0] : none;
}

void reportPass(ProgressReport report, int32_t k, int32_t n)
{
    if (report != nullptr) report(-1, 100 * k / n);
}

// ---- Pass 2 ----

// Unknown or weakly recognised (best weight at most 96), and not too small to compare.
bool isWeakGlyph(const Glyph *p)
{
    const bool weak = p->code == UNKNOWN_CODE || (validCandidateCount(p) > 0 && p->candidateWeights[0] <= 96);
    return weak && p->bottom - p->top > 4 && p->right - p->left > 1;
}

// ---- Pass 3 ----

struct GlyphRelease {
    void operator()(Glyph *g) const { releaseGlyph(g); }
};

using GlyphHandle = std::unique_ptr<Glyph, GlyphRelease>;

// A glyph's box on the page, with W' = right - left and H' = bottom - top.
struct CutFrame {
    const GrayImage *page;
    int32_t threshold;
    int32_t left, right, top, bottom, mid;
    int32_t wp, hp;
};

int32_t crossings(const CutFrame *f, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    return countCrossings(x0, x1, y0, y1, f->page, f->threshold);
}

int32_t rowCrossings(const CutFrame *f, int32_t y) { return crossings(f, f->left, f->right, y, y); }

int32_t lightRun(const CutFrame *f, int32_t x, int32_t y, int32_t limit, int32_t direction)
{
    return runLength(f->page, x, y, limit, f->threshold, COLOUR_LIGHT, direction);
}

// Step 1: the fewest strokes on the middle row, the row at three quarters, and each x-height
// row that the ink does not cross from side to side.
int32_t strokeCount(const CutFrame *f, const Glyph *p)
{
    const int32_t lower = (f->top + 3 * f->bottom) / 4;
    int32_t s = std::min(rowCrossings(f, f->mid), rowCrossings(f, lower));
    if (p->xHeightY == 0) return s;
    for (int32_t y = p->xHeightY + 1; y <= p->baselineY - 1; ++y) {
        const int32_t run = runLength(f->page, f->left + 1, y, f->wp, f->threshold, COLOUR_DARK, DIR_RIGHT);
        if (run <= f->wp - 2) s = std::min(s, rowCrossings(f, y));
    }
    return s;
}

// Step 3: a glyph above mid descender that stands on one narrow foot with few strokes on its
// slanted probes is one character (v, y): the light space beside the foot exceeds half the width.
bool hasNarrowFoot(const CutFrame *f, const Glyph *p)
{
    const int32_t l = f->left;
    const int32_t r = f->right;
    if (!(2 * f->bottom < p->descenderY + p->baselineY && rowCrossings(f, f->bottom - 1) == 1)) return false;
    if (!(crossings(f, (l + 2 * r) / 3, (l + 3 * r) / 4, f->top, f->bottom) < 3
          && crossings(f, (r + 3 * l) / 4, (r + 2 * l) / 3, f->top, f->bottom) < 3))
        return false;
    const int32_t u = f->bottom - (f->bottom - f->top) / 32;
    return lightRun(f, r, u, f->wp, DIR_LEFT) + lightRun(f, l, u, f->wp, DIR_RIGHT) > (f->wp + 1) / 2;
}

// Step 5 a, b: a mostly dark column, or one with nothing beside it on the middle row (on the
// side away from the centre), is no place for a cut.
bool isSkippedColumn(const CutFrame *f, int32_t x, int32_t offset)
{
    int32_t dark = 0;
    for (int32_t y = f->top; y <= f->bottom; ++y)
        if (isDark(f->page, x, y, f->threshold)) ++dark;
    if (dark > (3 * f->hp + 3) / 4) return true;
    if (offset > 0 && crossings(f, x + 1, f->right, f->mid, f->mid) == 0) return true;
    if (offset < 0 && crossings(f, f->left, x - 1, f->mid, f->mid) == 0) return true;
    return false;
}

// Step 5 c: how well a cut at column x separates: the light space reaching into the column
// from the bottom and the top (also across to the neighbouring column), eight times, plus the
// light pixels of the column and the light pixels beside its dark ones, less a share for each
// change of colour down the column.
int32_t cutScore(const CutFrame *f, int32_t x)
{
    const int32_t rows = f->hp + 1;
    const int32_t hp = f->hp;
    auto upFromBottom = [&](int32_t cx, int32_t y) { return lightRun(f, cx, y, rows, DIR_UP); };
    auto downFromTop = [&](int32_t cx) { return lightRun(f, cx, f->top, rows, DIR_DOWN); };
    const int32_t a = upFromBottom(x, f->bottom) + downFromTop(x);
    int32_t b = 0;
    if (upFromBottom(x, f->bottom) > hp / 2 && upFromBottom(x + 1, f->bottom) < hp / 2)
        b = upFromBottom(x, f->bottom) + downFromTop(x + 1);
    else
        b = upFromBottom(x - 1, f->bottom) + downFromTop(x);
    int32_t score = std::max(a, b);
    if (2 * upFromBottom(x - 2, f->bottom) > hp)
        score = std::max(score, upFromBottom(x - 1, f->bottom - hp / 2) + downFromTop(x) + hp / 2);
    score = 8 * score;
    auto light = [&](int32_t cx, int32_t y) { return !isDark(f->page, cx, y, f->threshold); };
    bool previousDark = true; // the row above the top counts as dark
    for (int32_t y = f->top; y <= f->bottom; ++y) {
        const bool dark = !light(x, y);
        if (!dark) {
            score += 4;
        } else {
            score += (light(x - 1, y) ? 2 : 0) + (light(x + 1, y) ? 2 : 0);
            score += (light(x - 2, y) ? 1 : 0) + (light(x + 2, y) ? 1 : 0);
        }
        if (dark != previousDark) score -= (hp + 1) / 4;
        previousDark = dark;
    }
    return score;
}

// A kept cut. An empty slot scores 0, and a cut enters a slot only by scoring above what it
// holds, so a slot is filled exactly when its score is above 0.
struct Cut {
    int32_t x = 0;
    int32_t score = 0;
};

bool isFilled(const Cut &c) { return c.score > 0; }

using KeptCuts = std::array<Cut, 3>; // best first

// Step 5 d: a cut near a kept one (third, second, best) replaces it when it scores higher;
// any other cut replaces the third when it scores higher. Then the three are re-ordered.
void keepCut(KeptCuts *kept, const Cut &cut, int32_t nearness)
{
    bool near = false;
    for (int32_t i = 2; i >= 0 && !near; --i) {
        Cut &k = (*kept)[i];
        if (!isFilled(k) || std::abs(cut.x - k.x) >= nearness) continue;
        near = true;
        if (cut.score > k.score) k = cut;
    }
    if (!near && cut.score > (*kept)[2].score) (*kept)[2] = cut;
    std::stable_sort(kept->begin(), kept->end(),
                     [](const Cut &p, const Cut &q) { return p.score > q.score; });
}

// Step 5: the three best cut columns around the centre, offsets 0, -1, +1, -2, +2, ...
// while |offset| < W'/2 - 2.
KeptCuts findCuts(const CutFrame *f)
{
    KeptCuts kept{};
    const int32_t reach = f->wp / 2 - 2;
    if (f->wp / 2 <= 2) return kept;
    const int32_t c0 = (f->left + f->right) / 2;
    const int32_t nearness = f->wp / 32 + 2;
    for (int32_t i = 0;; ++i) {
        const int32_t offset = i % 2 == 1 ? -(i + 1) / 2 : i / 2;
        if (std::abs(offset) >= reach) break;
        const int32_t x = c0 + offset;
        if (isSkippedColumn(f, x, offset)) continue;
        keepCut(&kept, Cut{x, cutScore(f, x)}, nearness);
    }
    return kept;
}

// The part codes that refuse a cut: nothing recognised, and the punctuation and brackets that
// fragments of a letter are easily taken for.
bool isRejectedPartCode(uint16_t code)
{
    static constexpr uint16_t rejected[] = {UNKNOWN_CODE, 0,   '_', '.', ',', '\'', '!',
                                            ';',          '?', ':', '-', '=', '(',  ')'};
    return std::find(std::begin(rejected), std::end(rejected), code) != std::end(rejected);
}

// A scratch copy of P covering columns left..right, seeded at its top left corner. It gets no
// attached text: that stays with P alone.
GlyphHandle makePart(const Glyph *p, int32_t left, int32_t right)
{
    GlyphHandle part(duplicateGlyph(p));
    part->left = left;
    part->right = right;
    part->seedX = left;
    part->seedY = p->top;
    part->attachedText.reset();
    return part;
}

// A trial split of P into parts at the given column ranges, each recognised.
struct Trial {
    int32_t count = 0;
    std::array<GlyphHandle, 3> parts;
    std::array<uint16_t, 3> codes{};
};

// Steps 6 and 7: recognise every part; the trial succeeds when each part's weight of its code,
// scaled, is at least 95 and no code is a rejected part code.
bool tryParts(const Glyph *p, const int32_t *lefts, const int32_t *rights, int32_t count, int32_t t,
              int32_t scale, Trial *trial)
{
    trial->count = count;
    for (int32_t i = 0; i < count; ++i) {
        trial->parts[i] = makePart(p, lefts[i], rights[i]);
        trial->codes[i] = recognizeGlyph(trial->parts[i].get(), t, 0);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (candidateWeight(trial->parts[i].get(), trial->codes[i]) * scale / 100 < 95) return false;
        if (isRejectedPartCode(trial->codes[i])) return false;
    }
    return true;
}

// P becomes the part from column left on, with that part's code as its only candidate.
void takePart(Glyph *p, int32_t left, uint16_t code, int32_t weight)
{
    p->left = left;
    p->code = code;
    p->candidateCount = 0;
    addCandidate(p, code, weight);
}

// Step 8: the parts before P are inserted before it as new objects; P keeps the last part.
void applySplit(OcrJob *job, Glyph *p, Trial *trial, int32_t xa, int32_t xb, int32_t scale)
{
    const int32_t weight = scale * 95 / 100;
    const int32_t cuts[2] = {xa, xb};
    p->top = trial->parts[1]->top;
    p->bottom = trial->parts[1]->bottom;
    for (int32_t i = 0; i + 1 < trial->count; ++i) {
        Glyph *part = trial->parts[i].release();
        part->right = cuts[i];
        part->code = trial->codes[i];
        part->objectNumber = job->objectCount;
        part->attachedText.reset();
        job->objectCount += 1;
        listInsertBefore(&job->glyphs, p, part);
        takePart(p, cuts[i] + 1, trial->codes[i + 1], weight);
    }
}

// Pass 3 for one unknown glyph.
void splitGlyph(OcrJob *job, const GrayImage *page, Glyph *p, int32_t t)
{
    CutFrame f{page,
               t,
               p->left,
               p->right,
               p->top,
               p->bottom,
               (p->top + p->bottom) / 2,
               p->right - p->left,
               p->bottom - p->top};
    // 1. Require two strokes or more.
    const int32_t s = strokeCount(&f, p);
    if (s <= 1) return;
    // 2. Fewer strokes make a split less likely: 100 from four, 98 for three, 96 for two.
    const int32_t scale = s >= 4 ? 100 : s == 3 ? 98 : 96;
    // 3. One character on a narrow foot.
    if (hasNarrowFoot(&f, p)) return;
    // 4. Require two strokes on the middle row.
    if (rowCrossings(&f, f.mid) < 2) return;
    // 5. The three best cuts.
    const KeptCuts cuts = findCuts(&f);
    // (An empty slot scores 0, which is never worth trying.)
    auto worthTrying = [&](const Cut &c) { return 2 * c.score > f.hp; };
    // 6. Two parts, at the best, second and third cut.
    for (const Cut &v : cuts) {
        if (!worthTrying(v)) continue;
        const int32_t lefts[2] = {f.left, v.x + 1};
        const int32_t rights[2] = {v.x, f.right};
        Trial trial;
        if (tryParts(p, lefts, rights, 2, t, scale, &trial)) {
            applySplit(job, p, &trial, v.x, 0, scale);
            return;
        }
    }
    // 7. Three parts, at the pairs (best, second), (best, third), (second, third).
    if (s <= 2) return;
    static constexpr int32_t pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto &pair : pairs) {
        const Cut &first = cuts[pair[0]];
        const Cut &second = cuts[pair[1]];
        // The cuts are ordered by score, so the first of a pair is worth trying when the second is.
        if (!worthTrying(second)) continue;
        const int32_t xa = std::min(first.x, second.x);
        const int32_t xb = std::max(first.x, second.x);
        if (xa - f.left < 2 || xb - xa < 2 || f.right - xb < 2) continue;
        const int32_t lefts[3] = {f.left, xa + 1, xb + 1};
        const int32_t rights[3] = {xa, xb, f.right};
        Trial trial;
        if (tryParts(p, lefts, rights, 3, t, scale, &trial)) {
            applySplit(job, p, &trial, xa, xb, scale);
            return;
        }
    }
}

} // namespace

int32_t recognitionPass1(GrayImage *image, int32_t modeFlags, ProgressReport report)
{
    (void)image; // glyphs are read through their own image
    OcrJob *job = currentJob();
    const int32_t t = job->threshold;
    // 1. Nothing to do without glyphs.
    const int32_t n = listCount(&job->glyphs);
    if (n == 0) return 0;
    // 2. Every glyph in list order; coded glyphs (pictures, barcodes, inserted glyphs) stay.
    int32_t k = 0;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        uint16_t c = g->code;
        if ((modeFlags & MODE_NO_RECOGNITION) == 0 && c == UNKNOWN_CODE) {
            c = recognizeGlyph(g, t, 0);
            if (c == UNKNOWN_CODE && t + THRESHOLD_STEP < 256) c = recognizeGlyph(g, t + THRESHOLD_STEP, 0);
        }
        if ((modeFlags & MODE_PATTERN_DATABASE) != 0 && c == UNKNOWN_CODE && patternMatcher != nullptr)
            c = patternMatcher(g);
        reportPass(report, ++k, n);
    });
    return 0;
}

int32_t recognitionPass2(GrayImage *image, int32_t modeFlags, ProgressReport report)
{
    if ((modeFlags & MODE_NO_PASS2) != 0) return 0;
    OcrJob *job = currentJob();
    const int32_t t = job->threshold;
    const int32_t n = listCount(&job->glyphs);
    int32_t k = 0;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *p) {
        ++k;
        // 1. Only unknown or weak glyphs of some size.
        if (!isWeakGlyph(p)) return;
        // 2. The most similar confident glyph (best weight 96 or more, 100 without candidates);
        //    the first found wins ties.
        const Glyph *closest = nullptr;
        int32_t d = 0;
        forEachElement<Glyph>(&job->glyphs, [&](Glyph *e) {
            if (e == p || e->code == UNKNOWN_CODE || bestWeight(e, 100) < 96) return;
            // Only a difference below 10, and below the closest one so far, can change the result.
            const int32_t de =
                glyphDifference(image, p, image, e, t, closest == nullptr ? 10 : std::min(d, 10));
            if (closest == nullptr || de < d) {
                closest = e;
                d = de;
            }
        });
        // 3. Close enough: its code, with its weight (97 without candidates) less the difference.
        if (closest != nullptr && d < 10)
            addCandidate(p, closest->code, std::max(1, bestWeight(closest, 97) - d));
        // 4. Progress.
        reportPass(report, k, n);
    });
    return 0;
}

int32_t recognitionPass3(GrayImage *image, int32_t modeFlags)
{
    if ((modeFlags & MODE_NO_PASS3) != 0) return 0;
    OcrJob *job = currentJob();
    const int32_t t = job->threshold;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *p) {
        if (p->code != UNKNOWN_CODE || p->right - p->left <= 5 || p->bottom - p->top <= 4) return;
        splitGlyph(job, image, p, t);
    });
    return 0;
}

int32_t glyphDifference(GrayImage *imageA, Glyph *a, GrayImage *imageB, Glyph *b, int32_t threshold,
                        int32_t below)
{
    // 1. Sizes within a sixteenth (plus 1) of each other.
    const int32_t wA = a->right - a->left + 1;
    const int32_t wB = b->right - b->left + 1;
    const int32_t hA = a->bottom - a->top + 1;
    const int32_t hB = b->bottom - b->top + 1;
    const int32_t w = std::max(wA, wB);
    const int32_t h = std::max(hA, hB);
    if (std::abs(wA - wB) > w / 16 + 1 || std::abs(hA - hB) > h / 16 + 1) return 100;
    // 2. A reaches into the descender zone and B does not; A stays below the ascender zone and
    //    B reaches into it. The sums are kept in 64 bits: on a large box 16 x (k - 1) per pixel
    //    passes 32 bits, and diff x 100 passes it much sooner.
    int64_t diff = 0;
    int64_t same = 0;
    if (2 * a->bottom > a->descenderY + a->baselineY && 2 * b->bottom < b->descenderY + b->baselineY)
        diff += 128;
    if (2 * a->top > a->xHeightY + a->ascenderY && 2 * b->top < b->xHeightY + b->ascenderY) diff += 128;
    // 3. Pixel by pixel, aligned at the top-left corners; a differing pixel counts by how many
    //    of its eight neighbours (w/32 + 1 and h/32 + 1 away) differ as well.
    const int32_t dx = w / 32 + 1;
    const int32_t dy = h / 32 + 1;
    auto darkA = [&](int32_t j, int32_t i) { return isDark(imageA, a->left + j, a->top + i, threshold); };
    auto darkB = [&](int32_t j, int32_t i) { return isDark(imageB, b->left + j, b->top + i, threshold); };
    for (int32_t i = 0; i < h; ++i) {
        for (int32_t j = 0; j < w; ++j) {
            if (darkA(j, i) == darkB(j, i)) {
                same += 16;
                continue;
            }
            int32_t k = 0;
            for (int32_t oy = -dy; oy <= dy; oy += dy)
                for (int32_t ox = -dx; ox <= dx; ox += dx)
                    if ((ox != 0 || oy != 0) && darkA(j + ox, i + oy) != darkB(j + ox, i + oy)) ++k;
            if (k >= 2) diff += 16 * (k - 1);
        }
        // The share can only fall while the remaining rows add agreeing pixels; once even all of
        // them agreeing would leave it at `below` or more, the exact figure is of no use.
        const int64_t rest = 16 * static_cast<int64_t>(h - 1 - i) * w;
        if (diff > 0 && diff * 100 / (diff + same + rest) >= below)
            return static_cast<int32_t>(diff * 100 / (diff + same + rest));
    }
    // 4. The share of differences in percent.
    if (diff + same == 0) return 99;
    return static_cast<int32_t>(diff * 100 / (diff + same));
}
