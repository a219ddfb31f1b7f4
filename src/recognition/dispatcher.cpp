// The dispatcher. It measures the glyph once, builds the context every recogniser receives,
// cuts off a detached lower part, runs the punctuation rules (some end the recognition at
// once), looks for an accent when the glyph shows a gap below its top, and then calls the
// l recogniser, whose code ends the dispatch, and the chain until one recogniser is certain.
// The chain's result is the best candidate when it is confident, else the code of the last
// recogniser called.
//
// dispatchGlyph -> measureGlyph, buildContext, cutDetachedLowerPart, runPunctuationRules,
//                  checkForAccent, runRecognizerChain, resultCode
#include "recognition/dispatcher.h"

#include "core/job.h"
#include "pixels/regions.h"
#include "recognition/chain.h"
#include "recognition/context.h"
#include "recognition/punctuation.h"
#include "shapes/candidates.h"
#include "shapes/shape_tests.h"

#include <cstdint>

namespace {

GlyphFrame measureGlyph(Glyph *g, GrayImage *cutout, int32_t threshold)
{
    GlyphFrame f{};
    f.glyph = g;
    f.page = g->image;
    f.cutout = cutout;
    f.threshold = threshold;
    f.left = g->left;
    f.right = g->right;
    f.top = g->top;
    f.bottom = g->bottom;
    f.width = g->right - g->left + 1;
    f.height = g->bottom - g->top + 1;
    f.asc = g->ascenderY;
    f.xh = g->xHeightY;
    f.base = g->baselineY;
    f.desc = g->descenderY;
    f.isDeep = 2 * f.bottom >= f.base + f.desc ? 1 : 0;
    return f;
}

// Step 1: the context, with the holes of the glyph's box on the page.
RecognitionContext buildContext(const GlyphFrame *f, GrayImage *cutout)
{
    RecognitionContext context{};
    context.glyph = f->glyph;
    context.cutout = cutout;
    context.threshold = f->threshold;
    context.isDeep = f->isDeep;
    // Tall: reaches the upper half of the ascender zone, or would when standing on the baseline.
    const bool reachesUp = 2 * f->top <= f->asc + f->xh;
    const bool hangsTall = f->top < f->xh && f->base < f->bottom && f->isDeep == 0
                           && 2 * (f->base - f->bottom + f->top) <= f->asc + f->xh;
    context.isTall = reachesUp || hangsTall ? 1 : 0;
    HoleSet holes;
    holeSearch(f->left, f->right, f->top, f->bottom, f->page, f->threshold, &holes);
    context.holeCount = holes.count;
    context.holes = holes.holes;
    return context;
}

// Step 2: a glyph reaching from the upper x-height band into the lower descender zone, with a
// light row between and nothing in its centre column below it, loses its lower part.
void cutDetachedLowerPart(GlyphFrame *f)
{
    if (!(2 * f->top < f->xh + f->base && f->desc > f->base && 2 * f->bottom > f->base + f->desc)) return;
    // 1. The first light row from the middle of the x-height band, above mid descender.
    int32_t y = (f->xh + f->base) / 2;
    while (2 * y < f->base + f->desc && rowIsDark(f, y))
        ++y;
    // 2. Cut there when the centre column is empty from it down to desc.
    const int32_t x = (f->left + f->right) / 2;
    if (2 * y < f->base + f->desc && boxColours(x, x, y, f->desc, f->page, f->threshold, 1) == 0
        && y > f->top) {
        f->glyph->bottom = y;
        f->bottom = y;
    }
}

// Steps 3 to 11: the punctuation rules in order; a rule that is certain ends the dispatch.
uint16_t runPunctuationRules(const GlyphFrame *f)
{
    using Rule = uint16_t (*)(const GlyphFrame *);
    static constexpr Rule rules[] = {horizontalBarRule, equalsSignRule, colonRule,
                                     semicolonRule,     fullStopRule,   commaRule,
                                     quoteRule,         tildeRule,      circumflexRule};
    for (Rule rule : rules) {
        const uint16_t code = rule(f);
        if (code != 0) return code;
    }
    return 0;
}

// Step 12: without a mark found yet, a glyph whose ink starts high and is followed by a gap
// above its middle goes to the accent detection.
void checkForAccent(const GlyphFrame *f)
{
    if (f->glyph->markCount != 0) return;
    // 1. y: the first row from asc (above mid) with ink from a quarter in to the right edge.
    const int32_t mid = f->top + f->height / 2;
    int32_t y = f->asc;
    while (y < mid && boxColours(f->left + f->width / 4, f->right, y, y, f->page, f->threshold, 1) == 0)
        ++y;
    // 2. y2: below a start in the top quarter, the end of the dark rows from y.
    int32_t y2 = y;
    if (y < f->top + f->height / 4) {
        if (y >= mid) return;
        while (y2 < mid && rowIsDark(f, y2))
            ++y2;
    }
    // 3. A gap above the middle after a band taller than a fifth of the x-height.
    if (y2 < mid && 5 * (y2 - y + 1) > f->xh - f->asc) {
        uint16_t mark = 32;
        callAccentDetector(f->glyph, f->threshold, 2, &mark);
    }
}

// Step 14: the chain until a recogniser is certain (a code, and a best candidate of 100 or
// more). The result is the code of the last recogniser called.
uint16_t runRecognizerChain(RecognitionContext *context)
{
    Glyph *g = context->glyph;
    uint16_t r = UNKNOWN_CODE;
    for (const RecognizerRow &row : recognizerChain()) {
        r = row.recognize(context);
        if (r != UNKNOWN_CODE && validCandidateCount(g) > 0 && g->candidateWeights[0] >= 100) break;
    }
    return r;
}

// Step 15: a confident best candidate (above 95) becomes the glyph's code and the result; a
// result that stands among the candidates gives way to the best one.
uint16_t resultCode(Glyph *g, uint16_t r)
{
    const int32_t n = validCandidateCount(g);
    if (n == 0) return r;
    if (g->candidateWeights[0] > 95) {
        r = g->candidateCodes[0];
        g->code = r;
    }
    for (int32_t i = 0; i < n; ++i)
        if (g->candidateCodes[i] == r) return g->candidateCodes[0];
    return r;
}

} // namespace

uint16_t dispatchGlyph(Glyph *glyph, GrayImage *cutout, int32_t threshold)
{
    GlyphFrame frame = measureGlyph(glyph, cutout, threshold);
    RecognitionContext context = buildContext(&frame, cutout);
    cutDetachedLowerPart(&frame);
    if (const uint16_t code = runPunctuationRules(&frame); code != 0) return code;
    checkForAccent(&frame);
    // Step 13: numbers-only mode asks the digit recogniser alone.
    if (currentJob()->numbersOnly != 0)
        return numbersOnlyRecognizer != nullptr ? numbersOnlyRecognizer(&context) : UNKNOWN_CODE;
    // Step 14: the l recogniser comes first; a code it returns is the result as it is.
    if (letterLRecognizer != nullptr) {
        if (const uint16_t l = letterLRecognizer(glyph, cutout, threshold); l != UNKNOWN_CODE) return l;
    }
    return resultCode(glyph, runRecognizerChain(&context));
}
