// The recognition pipeline. The order of the stages is the engine's behaviour: each stage
// works on what the earlier ones left in the job (binarised page, glyph list, line table,
// statistics). Progress values between the stages are fixed percentages.
#include "engine/pipeline.h"

#include "barcode/barcode_reader.h"
#include "engine/progress.h"
#include "layout/filters.h"
#include "layout/spacing.h"
#include "layout/split_merge.h"
#include "layout/text_lines.h"
#include "output/context_correction.h"
#include "output/text_assembly.h"
#include "patterns/pattern_database.h"
#include "pixels/extraction.h"
#include "pixels/threshold.h"
#include "recognition/passes.h"

int compareReadingOrder(void *a, void *b)
{
    const Glyph *ga = static_cast<const Glyph *>(a);
    const Glyph *gb = static_cast<const Glyph *>(b);
    if (gb->lineIndex < ga->lineIndex) return 1;
    if (gb->lineIndex == ga->lineIndex && gb->left < ga->left) return 1;
    return -1;
}

namespace {

// Automatic threshold (unless -l gave one), contrast stretch, then the fixed threshold 160.
void binarizePage(OcrJob *job)
{
    GrayImage &page = job->image;
    if (job->threshold == 0)
        job->threshold = otsuThreshold(page.data, page.width, 0, 0, page.width, page.height);
    binarize(page.data, page.width, 0, 0, page.width, page.height, job->threshold);
    job->threshold = 160;
}

void reportPass(int32_t stage, int32_t pass) { reportProgress(stage, pass); }

// Mode bits that switch stages.
constexpr int32_t MODE_PATTERN_DATABASE = 0x02;
constexpr int32_t MODE_NO_CONTEXT_CORRECTION = 0x20;

} // namespace

int32_t runPipeline(OcrJob *job)
{
    GrayImage *page = &job->image;
    reportProgress(0, 0);
    binarizePage(job);
    reportProgress(5, 0);
    if (job->modeFlags & MODE_PATTERN_DATABASE) loadPatternDatabase();
    reportProgress(8, 0);
    extractGlyphs(page);
    if (job->objectCount == 0) return 1;
    reportProgress(10, 0);
    removeDust(job);
    reportProgress(12, 0);
    readBarcodes(job);
    markLargePictures();
    cleanPictures();
    estimateSkew(job);
    findTextLines(page, job->modeFlags);
    reportProgress(20, 0);
    assignLines();
    splitLineSpanning();
    cutSerifJoins(page);
    listSort(&job->glyphs, compareReadingOrder);
    mergeFragments(page);
    removeStrays();
    measureSpacing();
    reportProgress(30, 0);
    recognitionPass1(page, job->modeFlags, reportPass);
    reportProgress(60, 0);
    recognitionPass2(page, job->modeFlags, reportPass);
    reportProgress(70, 0);
    recognitionPass3(page, job->modeFlags);
    reportProgress(80, 0);
    if (job->spaceWidth == 0) job->spaceWidth = fixedPitch() ? pitchSpaceEstimate() : gapSpaceEstimate();
    insertSpaces(page, job->spaceWidth);
    if (!(job->modeFlags & MODE_NO_CONTEXT_CORRECTION)) correctByContext(page);
    assembleText(job->modeFlags);
    reportProgress(90, 0);
    reportProgress(100, 0);
    return 0;
}
