// Word-gap statistics over the glyph list in reading order. Gaps between neighbours that sit
// on about the same bottom row and are narrower than 1.5 mean widths feed a gap estimate that
// weights wide gaps more (sum of squares over sum); the distances between glyph centres give
// a pitch estimate and tell whether the text is fixed-pitch.
#include "layout/spacing.h"

#include "core/job.h"
#include "core/list.h"
#include "core/records.h"

#include <algorithm>
#include <vector>

namespace {

// Centre distances (in doubled columns) outside this range are not a character pitch.
constexpr int32_t MIN_PITCH_SAMPLE = 5;
constexpr int32_t MAX_PITCH_SAMPLE = 149;
// 20th and 70th percentile closer than this share of the 20th: fixed-pitch text.
constexpr double FIXED_PITCH_SPREAD = 0.22;

struct GapSums {
    // Both sums in 64 bits: the sum of squares passes 32 bits on a large page.
    int64_t s1 = 0; // sum of the gaps
    int64_t s2 = 0; // sum of their squares
};

// Steps 3 and 4 from the collected samples; each estimate changes only when it has samples.
void storeEstimates(const GapSums &gaps, std::vector<int32_t> &pitch)
{
    // 3. Gap estimate: (S1/2 + S2 + 1)/S1 + 1, truncating.
    if (gaps.s1 > 0) setGapSpaceEstimate(static_cast<int32_t>((gaps.s1 / 2 + gaps.s2 + 1) / gaps.s1 + 1));
    // 4. Pitch: sorted samples; fixed when the 20th and 70th percentiles differ by < 22 %.
    const int32_t n = static_cast<int32_t>(pitch.size());
    if (n <= 0) return;
    std::sort(pitch.begin(), pitch.end());
    const int32_t a = pitch[n / 5];
    const int32_t b = pitch[7 * n / 10];
    // a >= MIN_PITCH_SAMPLE, so the real division never divides by zero.
    setFixedPitch(static_cast<double>(b - a) / a < FIXED_PITCH_SPREAD ? 1 : 0);
    setPitchSpaceEstimate(pitch[(2 * n) / 5] / 2);
}

} // namespace

void measureSpacing()
{
    OcrJob *job = currentJob();
    const int32_t avgW = job->averageWidth;
    const int32_t avgH = job->averageHeight;
    std::vector<int32_t> pitch; // std::bad_alloc becomes the engine's out-of-memory error
    GapSums gaps;
    const Glyph *prev = nullptr;
    forEachElement<Glyph>(&job->glyphs, [&](Glyph *g) {
        // 1. Pitch sample: the distance of twice the centre columns, when 5..149.
        const int32_t c = g->left + g->right;
        if (prev) {
            const int32_t d = c - (prev->left + prev->right);
            if (d >= MIN_PITCH_SAMPLE && d <= MAX_PITCH_SAMPLE) pitch.push_back(d);
            // 2. Gap to the previous glyph, when narrower than 1.5 mean widths and the bottoms
            // are about level.
            const int32_t f = std::max(0, g->left - prev->right + 1);
            if (2 * f < 3 * avgW && prev->bottom - g->bottom < avgH / 2) {
                gaps.s1 += f;
                gaps.s2 += static_cast<int64_t>(f) * f;
            }
        }
        prev = g;
    });
    storeEstimates(gaps, pitch);
}
