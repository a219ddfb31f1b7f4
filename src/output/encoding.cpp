// Character output encodings. Each format is a short rule list over a few data tables: ranges of
// codes with a fixed text (sorted, searched by binary search), the TeX accent letters and the
// HTML Latin-1 entity names indexed by code, and printf formats for everything else. Every call
// takes one ring buffer; results that depend on the code are formatted into it with a bound.
//
// Map: findFixedText (table search) -> encodeIso, encodeTex, encodeHtml, encodeSgml, encodeUtf8,
// encodeAscii (one per format) -> encodeChar (dispatch on the format number).
#include "output/encoding.h"

#include "core/job.h"
#include "core/records.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <span>

namespace {

// A fixed text for the codes first..last (inclusive).
struct FixedText {
    uint16_t first;
    uint16_t last;
    const char *text;
};

constexpr bool isSortedAndDisjoint(std::span<const FixedText> table)
{
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].first > table[i].last) return false;
        if (i > 0 && table[i - 1].last >= table[i].first) return false;
    }
    return true;
}

// The fixed text of `code` in `table`, or nullptr.
const char *findFixedText(std::span<const FixedText> table, uint16_t code)
{
    auto it = std::lower_bound(table.begin(), table.end(), code,
                               [](const FixedText &entry, uint16_t c) { return entry.last < c; });
    if (it == table.end() || it->first > code) return nullptr;
    return it->text;
}

// Formats into the ring buffer taken for this call, bounded by the buffer size.
[[gnu::format(printf, 2, 3)]] const char *writeText(char *buffer, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, ENCODER_BUFFER_SIZE, format, args);
    va_end(args);
    return buffer;
}

// The unknown and picture marks of the plain-text formats (ISO8859_1, TeX, UTF8, ASCII).
const char *plainPrivateText(uint16_t code)
{
    if (code == UNKNOWN_CODE) return "#&*!@";
    if (code == PICTURE_CODE) return "(PIC)";
    return nullptr;
}

// ---- ISO8859_1 ----

// U+2018 is one grave accent character, U+201C two.
constexpr FixedText ISO_TEXTS[] = {
    {0x2010, 0x2010, "-"},  {0x2012, 0x2013, "--"},  {0x2014, 0x2014, "---"}, {0x2018, 0x2018, "`"},
    {0x2019, 0x2019, "'"},  {0x201A, 0x201A, ","},   {0x201B, 0x201B, "~"},   {0x201C, 0x201C, "``"},
    {0x201D, 0x201D, "''"}, {0x201E, 0x201E, ",,"},  {0x201F, 0x201F, "~"},   {0x2020, 0x2020, "+"},
    {0x2021, 0x2023, "*"},  {0x2026, 0x2026, "..."}, {0x2027, 0x2027, "-"},   {0x2030, 0x2030, "%%"},
    {0x2039, 0x2039, "<"},  {0x203A, 0x203A, ">"},   {0x20AC, 0x20AC, "EUR"}, {0xFB00, 0xFB00, "ff"},
    {0xFB01, 0xFB01, "fi"}, {0xFB02, 0xFB02, "fl"},  {0xFB03, 0xFB03, "ffi"}, {0xFB04, 0xFB04, "ffl"},
    {0xFB05, 0xFB06, "st"},
};
static_assert(isSortedAndDisjoint(ISO_TEXTS));

const char *encodeIso(uint16_t code, char *buffer)
{
    // 1. Latin-1 is written as the byte itself; code 0 is nothing.
    if (code == 0) return "";
    if (code <= 0xFF) return writeText(buffer, "%c", code);
    // 2. The unknown and picture marks, then the fixed transliterations.
    if (const char *text = plainPrivateText(code)) return text;
    if (const char *text = findFixedText(ISO_TEXTS, code)) return text;
    // 3. Anything else as a visible code escape.
    return writeText(buffer, "\\code(%04x)", code);
}

// ---- TeX ----

// Accent and base letter of the Latin-1 letters 0xC0..0xFF that TeX writes as an accent command
// (a backslash followed by these two characters); nullptr where another rule applies.
constexpr const char *TEX_ACCENT_LETTERS[64] = {
    "`A",    "'A", "^A", "~A",  "\"A", nullptr, nullptr, nullptr, // C0..C7
    "`E",    "'E", "^E", "\"E", "`I",  "'I",    "^I",    "\"I",   // C8..CF
    nullptr, "~N", "`O", "'O",  "^O",  "~O",    "\"O",   nullptr, // D0..D7
    nullptr, "`U", "'U", "^U",  "\"U", "'Y",    nullptr, nullptr, // D8..DF
    "`a",    "'a", "^a", "~a",  "\"a", nullptr, nullptr, nullptr, // E0..E7
    "`e",    "'e", "^e", "\"e", "`i",  "'i",    "^i",    "\"i",   // E8..EF
    nullptr, "~n", "`o", "'o",  "^o",  "~o",    "\"o",   nullptr, // F0..F7
    nullptr, "`u", "'u", "^u",  "\"u", "'y",    nullptr, "\"y",   // F8..FF
};

// TeX commands and transliterations; "~" stands for a sign TeX has no plain command for.
// U+2018 is one grave accent character, U+201C two.
constexpr FixedText TEX_TEXTS[] = {
    {0x0023, 0x0023, "\\#"},
    {0x0024, 0x0024, "\\$"},
    {0x0025, 0x0025, "\\%"},
    {0x0026, 0x0026, "\\&"},
    {0x005C, 0x005C, "$\\backslash$"},
    {0x005E, 0x005E, "\\^{}"},
    {0x005F, 0x005F, "\\_"},
    {0x007B, 0x007B, "\\{"},
    {0x007D, 0x007D, "\\}"},
    {0x007E, 0x007E, "\\~{}"},
    {0x00A0, 0x00A0, "~"},
    {0x00A1, 0x00A1, "!'"},
    {0x00A2, 0x00A2, "~"},
    {0x00A3, 0x00A3, "\\pounds"},
    {0x00A4, 0x00A6, "~"},
    {0x00A7, 0x00A7, "\\S"},
    {0x00A8, 0x00A8, "\""},
    {0x00A9, 0x00A9, "\\copyright"},
    {0x00AA, 0x00AA, "$^{\\underbar{a}}$"},
    {0x00AB, 0x00AB, "\\flqq{}"},
    {0x00AC, 0x00AC, "$\\lnot$"},
    {0x00AD, 0x00AD, "\\-"},
    {0x00AE, 0x00AF, "~"},
    {0x00B0, 0x00B0, "$^{o}$"},
    {0x00B1, 0x00B1, "$\\pm$"},
    {0x00B2, 0x00B2, "$^{2}$"},
    {0x00B3, 0x00B3, "$^{3}$"},
    {0x00B4, 0x00B4, "\\( \\prime \\)"},
    {0x00B5, 0x00B5, "$\\mu$"},
    {0x00B6, 0x00B6, "\\P"},
    {0x00B7, 0x00B7, "$\\cdot$"},
    {0x00B8, 0x00B8, "\\,"},
    {0x00B9, 0x00B9, "$^{1}$"},
    {0x00BA, 0x00BA, "$^{\\underbar{o}}$"},
    {0x00BB, 0x00BB, "\\frqq{}"},
    {0x00BC, 0x00BC, "\\( 1\\over 4 \\)"},
    {0x00BD, 0x00BD, "\\( 1\\over 2 \\)"},
    {0x00BE, 0x00BE, "\\( 3\\over 4 \\)"},
    {0x00BF, 0x00BF, "?'"},
    {0x00C5, 0x00C5, "\\AA"},
    {0x00C6, 0x00C6, "\\AE"},
    {0x00C7, 0x00C7, "\\C"},
    {0x00D0, 0x00D0, "~"},
    {0x00D7, 0x00D7, "$\\times$"},
    {0x00D8, 0x00D8, "\\O"},
    {0x00DE, 0x00DE, "~"},
    {0x00DF, 0x00DF, "\\ss"},
    {0x00E5, 0x00E5, "\\aa"},
    {0x00E6, 0x00E6, "\\ae"},
    {0x00E7, 0x00E7, "\\c"},
    {0x00F0, 0x00F0, "~"},
    {0x00F7, 0x00F7, "$\\div$"},
    {0x00F8, 0x00F8, "\\o"},
    {0x00FE, 0x00FE, "~"},
    {0x010C, 0x010C, "\\v{C}"},
    {0x010D, 0x010D, "\\v{c}"},
    {0x011A, 0x011A, "\\v{E}"},
    {0x011B, 0x011B, "\\v{e}"},
    {0x0160, 0x0160, "\\v{S}"},
    {0x0161, 0x0161, "\\v{s}"},
    {0x017D, 0x017D, "\\v{Z}"},
    {0x017E, 0x017E, "\\v{z}"},
    {0x0391, 0x0391, "A"},
    {0x0392, 0x0392, "B"},
    {0x0393, 0x0393, "\\( \\Gamma \\)"},
    {0x0394, 0x0394, "\\( \\Delta \\)"},
    {0x0395, 0x0395, "E"},
    {0x0396, 0x0396, "Z"},
    {0x0397, 0x0397, "H"},
    {0x0398, 0x0398, "\\( \\Theta \\)"},
    {0x0399, 0x0399, "I"},
    {0x039A, 0x039A, "K"},
    {0x039B, 0x039B, "\\( \\Lambda \\)"},
    {0x039C, 0x039C, "M"},
    {0x039D, 0x039D, "N"},
    {0x039E, 0x039E, "\\( \\Xi \\)"},
    {0x039F, 0x039F, "O"},
    {0x03A0, 0x03A0, "\\( \\Pi \\)"},
    {0x03A1, 0x03A1, "P"},
    {0x03A3, 0x03A3, "\\( \\Sigma \\)"},
    {0x03A4, 0x03A4, "T"},
    {0x03A5, 0x03A5, "\\( \\Upsilon \\)"},
    {0x03A6, 0x03A6, "\\( \\Phi \\)"},
    {0x03A7, 0x03A7, "~"},
    {0x03A8, 0x03A8, "\\( \\Psi \\)"},
    {0x03A9, 0x03A9, "\\( \\Omega \\)"},
    {0x03AA, 0x03B0, "~"},
    {0x03B1, 0x03B1, "\\( \\alpha \\)"},
    {0x03B2, 0x03B2, "\\( \\beta \\)"},
    {0x03B3, 0x03B3, "\\( \\gamma \\)"},
    {0x03B4, 0x03B4, "\\( \\delta \\)"},
    {0x03B5, 0x03B5, "\\( \\epsilon \\)"},
    {0x03B6, 0x03B6, "\\( \\zeta \\)"},
    {0x03B7, 0x03B7, "\\( \\eta \\)"},
    {0x03B8, 0x03B8, "\\( \\theta \\)"},
    {0x03B9, 0x03B9, "\\( \\iota \\)"},
    {0x03BA, 0x03BA, "\\( \\kappa \\)"},
    {0x03BB, 0x03BB, "\\( \\lambda \\)"},
    {0x03BC, 0x03BC, "\\( \\mu \\)"},
    {0x03BD, 0x03BD, "\\( \\nu \\)"},
    {0x03BE, 0x03BE, "\\( \\xi \\)"},
    {0x03BF, 0x03BF, "\\( \\omicron \\)"},
    {0x03C0, 0x03C0, "\\( \\pi \\)"},
    {0x03C1, 0x03C1, "\\( \\rho \\)"},
    {0x03C2, 0x03C2, "\\( \\varsigma \\)"},
    {0x03C3, 0x03C3, "\\( \\sigma \\)"},
    {0x03C4, 0x03C4, "\\( \\tau \\)"},
    {0x03C5, 0x03C5, "\\( \\upsilon \\)"},
    {0x03C6, 0x03C6, "\\( \\varphi \\)"},
    {0x03C7, 0x03C7, "\\( \\chi \\)"},
    {0x03C8, 0x03C8, "\\( \\psi \\)"},
    {0x03C9, 0x03C9, "\\( \\omega \\)"},
    {0x03CA, 0x03CE, "~"},
    {0x03D0, 0x03D0, "~"},
    {0x03D1, 0x03D1, "\\( \\vartheta \\)"},
    {0x03D2, 0x03D4, "~"},
    {0x03D5, 0x03D5, "\\( \\phi \\)"},
    {0x03D6, 0x03D6, "\\( \\varpi \\)"},
    {0x2010, 0x2010, "-"},
    {0x2011, 0x2011, "~"},
    {0x2012, 0x2013, "--"},
    {0x2014, 0x2014, "---"},
    {0x2015, 0x2015, "~"},
    {0x2018, 0x2018, "`"},
    {0x2019, 0x2019, "'"},
    {0x201A, 0x201A, "\\glq{}"},
    {0x201B, 0x201B, "~"},
    {0x201C, 0x201C, "``"},
    {0x201D, 0x201D, "''"},
    {0x201E, 0x201E, "\\glqq{}"},
    {0x201F, 0x201F, "~"},
    {0x2020, 0x2020, "\\dag"},
    {0x2021, 0x2021, "\\ddag"},
    {0x2022, 0x2022, "$\\bullet$"},
    {0x2023, 0x2023, "$\\blacktriangleright$"},
    {0x2026, 0x2026, "\\ldots"},
    {0x2027, 0x2027, "\\-"},
    {0x2030, 0x2030, "~"},
    {0x2039, 0x2039, "\\flq{}"},
    {0x203A, 0x203A, "\\frq{}"},
    {0x20AC, 0x20AC, "\\euro"},
    {0xFB00, 0xFB00, "ff"},
    {0xFB01, 0xFB01, "fi"},
    {0xFB02, 0xFB02, "fl"},
    {0xFB03, 0xFB03, "ffi"},
    {0xFB04, 0xFB04, "ffl"},
    {0xFB05, 0xFB06, "st"},
};
static_assert(isSortedAndDisjoint(TEX_TEXTS));

// The printable ASCII characters that mean nothing special to TeX.
bool isTexPlain(uint16_t code)
{
    return (code >= 0x20 && code <= 0x22) || (code >= 0x27 && code <= 0x5B) || code == 0x5D
           || (code >= 0x60 && code <= 0x7A) || code == 0x7C;
}

const char *encodeTex(uint16_t code, char *buffer)
{
    if (const char *text = plainPrivateText(code)) return text;
    // 1. Plain characters as themselves.
    if (isTexPlain(code)) return writeText(buffer, "%c", code);
    // 2. Code 0 is nothing.
    if (code == 0) return "";
    // 3. Accented Latin-1 letters as accent commands.
    if (code >= 0xC0 && code <= 0xFF && TEX_ACCENT_LETTERS[code - 0xC0] != nullptr)
        return writeText(buffer, "\\%s", TEX_ACCENT_LETTERS[code - 0xC0]);
    // 4. Commands and transliterations.
    if (const char *text = findFixedText(TEX_TEXTS, code)) return text;
    // 5. Anything else, control characters included, by its decimal number.
    return writeText(buffer, "\\symbol{%u}", static_cast<unsigned>(code));
}

// ---- HTML and XML ----

// The HTML 4 Latin-1 entities of 0xA1..0xFF, except that 0xAA is written "&ordfem;" and 0xD7
// "&times" without the closing semicolon.
constexpr const char *HTML_LATIN1_ENTITIES[0xFF - 0xA1 + 1] = {
    "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",   // A1..A7
    "&uml;",    "&copy;",   "&ordfem;", "&laquo;",  "&not;",    "&shy;",    "&reg;",    // A8..AE
    "&macr;",   "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  // AF..B5
    "&para;",   "&middot;", "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", // B6..BC
    "&frac12;", "&frac34;", "&iquest;", "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", // BD..C3
    "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;", "&Egrave;", "&Eacute;", "&Ecirc;",  // C4..CA
    "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",   "&ETH;",    "&Ntilde;", // CB..D1
    "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times",   "&Oslash;", // D2..D8
    "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",  // D9..DF
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  // E0..E6
    "&ccedil;", "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", // E7..ED
    "&icirc;",  "&iuml;",   "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  // EE..F4
    "&otilde;", "&ouml;",   "&divide;", "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  // F5..FB
    "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",                                       // FC..FF
};

// Named entities beyond Latin-1.
constexpr FixedText HTML_TEXTS[] = {
    {0x0102, 0x0102, "&Abreve;"}, {0x0103, 0x0103, "&abreve;"}, {0x010C, 0x010C, "&Ccaron;"},
    {0x010D, 0x010D, "&ccaron;"}, {0x011A, 0x011A, "&Ecaron;"}, {0x011B, 0x011B, "&ecaron;"},
    {0x0160, 0x0160, "&Scaron;"}, {0x0161, 0x0161, "&scaron;"}, {0x017D, 0x017D, "&Zcaron;"},
    {0x017E, 0x017E, "&zcaron;"}, {0x01CE, 0x01CE, "&acaron;"}, {0x20AC, 0x20AC, "&euro;"},
};
static_assert(isSortedAndDisjoint(HTML_TEXTS));

// The printable ASCII characters that need no escape in markup.
bool isHtmlPlain(uint16_t code)
{
    return (code >= 0x20 && code <= 0x25) || (code >= 0x27 && code <= 0x3B) || code == 0x3D
           || (code >= 0x3F && code <= 0x7E);
}

const char *encodeHtml(uint16_t code, char *buffer)
{
    if (code == UNKNOWN_CODE) return "_";
    if (code == PICTURE_CODE) return "<!--PICTURE-->";
    // 1. Plain characters as themselves.
    if (isHtmlPlain(code)) return writeText(buffer, "%c", code);
    // 2. Nothing, line breaks, the markup characters and the non-breaking space.
    if (code == 0) return "";
    if (code == 0x0A || code == 0x0C || code == 0x0D) return "<br />";
    if (code == '&') return "&amp;";
    if (code == '<') return "&lt;";
    if (code == '>') return "&gt;";
    if (code == 0xA0) return "<nobr />";
    // 3. Latin-1 entities.
    if (code >= 0xA1 && code <= 0xFF) return HTML_LATIN1_ENTITIES[code - 0xA1];
    // 4. Further named entities.
    if (const char *text = findFixedText(HTML_TEXTS, code)) return text;
    // 5. Anything else, control characters and 0x7F included, as a numeric reference.
    return writeText(buffer, "&#%u;", static_cast<unsigned>(code));
}

// ---- SGML ----

const char *encodeSgml(uint16_t code, char *buffer)
{
    // Every code, private and zero included, as a numeric reference.
    return writeText(buffer, "&#%u;", static_cast<unsigned>(code));
}

// ---- UTF8 ----

const char *encodeUtf8(uint16_t code, char *buffer)
{
    if (const char *text = plainPrivateText(code)) return text;
    // 1. ASCII as the byte itself; code 0 is nothing.
    if (code == 0) return "";
    if (code < 0x80) return writeText(buffer, "%c", code);
    // 2. Two bytes up to 0x7FF.
    if (code <= 0x7FF) return writeText(buffer, "%c%c", 0xC0 + (code >> 6), 0x80 + (code & 0x3F));
    // 3. Three bytes for the rest of the basic plane.
    return writeText(buffer, "%c%c%c", 0xE0 + (code >> 12), 0x80 + ((code >> 6) & 0x3F),
                     0x80 + (code & 0x3F));
}

// ---- ASCII ----

const char *encodeAscii(uint16_t code, char *buffer)
{
    if (const char *text = plainPrivateText(code)) return text;
    // 1. Line feed and 0x20..0x7F as the byte itself.
    if (code == 0x0A || (code >= 0x20 && code <= 0x7F)) return writeText(buffer, "%c", code);
    // 2. Everything else as its hexadecimal code, two digits up to 0xFF and four above.
    if (code <= 0xFF) return writeText(buffer, "(0x%02x)", static_cast<unsigned>(code));
    return writeText(buffer, "(0x%04x)", static_cast<unsigned>(code));
}

} // namespace

const char *encodeChar(uint16_t code, int32_t outputFormat)
{
    char *buffer = nextEncoderBuffer();
    switch (outputFormat) {
    case FORMAT_ISO8859_1:
        return encodeIso(code, buffer);
    case FORMAT_TEX:
        return encodeTex(code, buffer);
    case FORMAT_HTML:
    case FORMAT_XML:
        return encodeHtml(code, buffer);
    case FORMAT_SGML:
        return encodeSgml(code, buffer);
    case FORMAT_ASCII:
        return encodeAscii(code, buffer);
    default: // FORMAT_UTF8 and any unknown number
        return encodeUtf8(code, buffer);
    }
}
