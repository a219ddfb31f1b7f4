// Pattern matching: every pattern of the job is compared with the glyph by patternDistance
// (sampling the pattern, scaling each sample into the glyph's box), the closest one wins, and
// the first exact match ends the search. A glyph that matches nothing can be learned.
//
// matchPatternWithAnswers -> patternDistance (isDark, differingNeighbours, aspectPenalty),
//                            learnGlyph (learning.h)
#include "patterns/pattern_match.h"

#include "core/job.h"
#include "core/list.h"
#include "patterns/learning.h"
#include "pixels/pixels.h"
#include "shapes/candidates.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int32_t MODE_LEARN = 0x80;

// A distance above every possible one, so that the first pattern always becomes the best.
constexpr int32_t NO_MATCH_YET = 1000;

// v * to / from, truncating; in 64 bits because v * to passes 32 bits for very large boxes.
int32_t scaled(int32_t v, int32_t to, int32_t from)
{
    return static_cast<int32_t>(static_cast<int64_t>(v) * to / from);
}

// A point of a compared pair and the neighbour spacing around it, in one image.
struct SamplePoint {
    const GrayImage *image;
    int32_t x, y;   // the point
    int32_t dx, dy; // distance of its eight neighbours
};

// How many of the eight neighbours differ in colour between the two points.
int32_t differingNeighbours(const SamplePoint &a, const SamplePoint &b, int32_t threshold)
{
    int32_t k = 0;
    for (int32_t oy = -1; oy <= 1; ++oy) {
        for (int32_t ox = -1; ox <= 1; ++ox) {
            if (ox == 0 && oy == 0) continue;
            const bool darkA = isDark(a.image, a.x + ox * a.dx, a.y + oy * a.dy, threshold);
            const bool darkB = isDark(b.image, b.x + ox * b.dx, b.y + oy * b.dy, threshold);
            if (darkA != darkB) ++k;
        }
    }
    return k;
}

// 10 x the difference of the two aspect ratios: 10 |rG lP - rP lG| / (rG rP). The products are
// formed in 64 bits: both factors are box sizes, which may be page-sized.
int32_t aspectPenalty(int32_t lP, int32_t rP, int32_t lG, int32_t rG)
{
    const int64_t cross = static_cast<int64_t>(rG) * lP - static_cast<int64_t>(rP) * lG;
    const int64_t penalty = 10 * std::llabs(cross) / (static_cast<int64_t>(rG) * rP);
    return static_cast<int32_t>(std::min<int64_t>(penalty, 100));
}

} // namespace

int32_t patternDistance(const GrayImage *patternImage, const Glyph *pattern, const GrayImage *glyphImage,
                        const Glyph *glyph, int32_t threshold)
{
    const Glyph &P = *pattern;
    const Glyph &G = *glyph;
    // 1. Columns and rows of both boxes; sizes differing by more than a sixteenth (plus 1) count
    //    as one difference. An empty box is as different as can be.
    const int32_t lP = P.right - P.left + 1;
    const int32_t rP = P.bottom - P.top + 1;
    const int32_t lG = G.right - G.left + 1;
    const int32_t rG = G.bottom - G.top + 1;
    if (lP <= 0 || rP <= 0 || lG <= 0 || rG <= 0) return 100;
    int32_t diff = (std::abs(lP - lG) > lP / 16 + 1 || std::abs(rP - rG) > rP / 16 + 1) ? 1 : 0;
    // 2. With reference rows on both sides: a descender on the pattern only, and an ascender on
    //    the glyph only, each count heavily.
    if (P.descenderY > 0 && G.descenderY > 0) {
        if (2 * P.bottom > P.baselineY + P.descenderY && 2 * G.bottom < G.baselineY + G.descenderY)
            diff += 128;
        if (2 * P.top > P.xHeightY + P.ascenderY && 2 * G.top < G.xHeightY + G.ascenderY) diff += 128;
    }
    // 3. The sampling grid over the pattern: about 16 columns and 32 rows.
    const int32_t sx = std::max(lP / 16, 1);
    const int32_t sy = std::max(rP / 32, 1);
    // 4. Equal samples count 16 as same; a differing one counts 4, plus 16 for each differing
    //    neighbour beyond the first (a lone differing pixel is noise, a differing area is not).
    int32_t same = 0;
    for (int32_t y = 0; y < rP; y += sy) {
        for (int32_t x = 0; x < lP; x += sx) {
            const SamplePoint p{patternImage, P.left + x, P.top + y, lP / 32 + 1, rP / 32 + 1};
            const SamplePoint g{glyphImage, G.left + scaled(x, lG, lP), G.top + scaled(y, rG, rP),
                                lG / 32 + 1, rG / 32 + 1};
            if (isDark(p.image, p.x, p.y, threshold) == isDark(g.image, g.x, g.y, threshold)) {
                same += 16;
                continue;
            }
            const int32_t k = differingNeighbours(p, g, threshold);
            diff += 4;
            if (k >= 2) diff += 16 * (k - 1);
        }
    }
    // 5. The share of differences in percent, plus the aspect-ratio difference, at most 100.
    int32_t d = (diff == 0 && same == 0) ? 99 : diff * 100 / (diff + same);
    d += aspectPenalty(lP, rP, lG, rG);
    return std::min(d, 100);
}

uint16_t matchPatternWithAnswers(Glyph *glyph, std::FILE *answers)
{
    OcrJob *job = currentJob();
    uint16_t result = UNKNOWN_CODE;
    // 1. Without patterns there is only learning.
    if (listCount(&job->patterns) > 0) {
        // 2. The closest pattern in list order; an exact match ends the search. The glyph is
        //    read on its own image, which is the page.
        const GrayImage *page = glyph->image != nullptr ? glyph->image : &job->image;
        int32_t best = NO_MATCH_YET;
        const Glyph *bestPattern = nullptr;
        forEachElement<Glyph>(&job->patterns, [&](Glyph *pattern) {
            const int32_t d = patternDistance(pattern->image, pattern, page, glyph, job->threshold);
            if (d < best) {
                best = d;
                bestPattern = pattern;
            }
            return d != 0;
        });
        // 3. A close match gives its code and text; a distant one only a weak candidate.
        const uint16_t code = bestPattern->code;
        if (best < MATCH_DISTANCE_LIMIT) {
            if (code != 0 && code != UNKNOWN_CODE) addCandidate(glyph, code, 100 - best);
            if (bestPattern->attachedText) glyph->attachedText = *bestPattern->attachedText;
            result = code;
        } else {
            addCandidate(glyph, code, 100 - best);
        }
    }
    // 4. Learning, for a glyph that matched nothing.
    if ((job->modeFlags & MODE_LEARN) != 0 && result == UNKNOWN_CODE) result = learnGlyph(glyph, answers);
    return result;
}

uint16_t matchPattern(Glyph *glyph) { return matchPatternWithAnswers(glyph, stdin); }
