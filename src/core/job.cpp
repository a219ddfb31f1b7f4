// Creation and release of the job record.
#include "core/job.h"

#include <string>

OcrJob::OcrJob()
{
    listInit(&patterns);
    listInit(&glyphs);
    listInit(&resultLines);
}

OcrJob::~OcrJob()
{
    // Loaded pattern entries (lineIndex -1) belong to the pattern list; learned ones are page
    // glyphs that the glyph list still holds, so they are only unlinked here.
    forEachElement<Glyph>(&patterns, [](Glyph *entry) {
        if (entry->lineIndex == -1) releaseGlyph(entry);
    });
    listFreeNodes(&patterns);
    listFreeAll(&glyphs, [](void *g) { releaseGlyph(static_cast<Glyph *>(g)); });
    listFreeAll(&resultLines,
                [](void *text) { std::unique_ptr<std::string> owned(static_cast<std::string *>(text)); });
}
