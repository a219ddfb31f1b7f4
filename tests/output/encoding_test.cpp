// The character encoder: a table of {code, format, expected bytes} covering each format's rules
// at their range ends, tables of codes written in all seven formats, and the reuse of the result
// ring.
#include "core/job.h"
#include "core/records.h"
#include "output/encoding.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace {

struct EncodingCase {
    uint16_t code;
    int32_t format;
    const char *expected;
};

constexpr int32_t ISO = FORMAT_ISO8859_1;
constexpr int32_t TEX = FORMAT_TEX;
constexpr int32_t HTML = FORMAT_HTML;
constexpr int32_t XML = FORMAT_XML;
constexpr int32_t SGML = FORMAT_SGML;
constexpr int32_t UTF8 = FORMAT_UTF8;
constexpr int32_t ASCII = FORMAT_ASCII;

const EncodingCase CASES[] = {
    // Greek small alpha.
    {0x3B1, ISO, "\\code(03b1)"},
    {0x3B1, TEX, "\\( \\alpha \\)"},
    {0x3B1, HTML, "&#945;"},
    {0x3B1, UTF8, "\xCE\xB1"},
    // The multiplication sign keeps its entity without a semicolon.
    {0xD7, HTML, "&times"},
    {0xD7, XML, "&times"},
    {0xD7, TEX, "$\\times$"},
    {0xD7, ISO, "\xD7"},
    // Per-mille sign.
    {0x2030, ISO, "%%"},
    {0x2030, TEX, "~"},
    {0x2030, HTML, "&#8240;"},
    // The neighbour of the private codes is an ordinary code.
    {0xE002, ISO, "\\code(e002)"},
    {0xE002, TEX, "\\symbol{57346}"},
    {0xE002, HTML, "&#57346;"},
    {0xE002, UTF8, "\xEE\x80\x82"},
    {0xE002, ASCII, "(0xe002)"},
    // ISO8859_1: Latin-1 bytes, fixed transliterations at their range ends, the escape beyond.
    {0x01, ISO, "\x01"},
    {'A', ISO, "A"},
    {0xFF, ISO, "\xFF"},
    {0x100, ISO, "\\code(0100)"},
    {0x2010, ISO, "-"},
    {0x2011, ISO, "\\code(2011)"},
    {0x2012, ISO, "--"},
    {0x2013, ISO, "--"},
    {0x2014, ISO, "---"},
    {0x2018, ISO, "`"},
    {0x2019, ISO, "'"},
    {0x201A, ISO, ","},
    {0x201B, ISO, "~"},
    {0x201C, ISO, "``"},
    {0x201D, ISO, "''"},
    {0x201E, ISO, ",,"},
    {0x2020, ISO, "+"},
    {0x2021, ISO, "*"},
    {0x2023, ISO, "*"},
    {0x2024, ISO, "\\code(2024)"},
    {0x2026, ISO, "..."},
    {0x2027, ISO, "-"},
    {0x2039, ISO, "<"},
    {0x203A, ISO, ">"},
    {0xFB07, ISO, "\\code(fb07)"},
    {0xFFFF, ISO, "\\code(ffff)"},
    // TeX: plain characters and the specials between them.
    {0x20, TEX, " "},
    {0x22, TEX, "\""},
    {0x23, TEX, "\\#"},
    {0x24, TEX, "\\$"},
    {0x25, TEX, "\\%"},
    {0x26, TEX, "\\&"},
    {0x27, TEX, "'"},
    {0x5B, TEX, "["},
    {0x5C, TEX, "$\\backslash$"},
    {0x5D, TEX, "]"},
    {0x5E, TEX, "\\^{}"},
    {0x5F, TEX, "\\_"},
    {0x60, TEX, "`"},
    {0x7A, TEX, "z"},
    {0x7B, TEX, "\\{"},
    {0x7C, TEX, "|"},
    {0x7D, TEX, "\\}"},
    {0x7E, TEX, "\\~{}"},
    // TeX: control characters and the rest by number.
    {0x01, TEX, "\\symbol{1}"},
    {0x09, TEX, "\\symbol{9}"},
    {0x0A, TEX, "\\symbol{10}"},
    {0x0D, TEX, "\\symbol{13}"},
    {0x1F, TEX, "\\symbol{31}"},
    {0x7F, TEX, "\\symbol{127}"},
    {0x80, TEX, "\\symbol{128}"},
    {0x3A2, TEX, "\\symbol{930}"},
    {0x2016, TEX, "\\symbol{8214}"},
    {0xFFFF, TEX, "\\symbol{65535}"},
    // TeX: accented letters, one per accent and case.
    {0xC0, TEX, "\\`A"},
    {0xC1, TEX, "\\'A"},
    {0xC2, TEX, "\\^A"},
    {0xC3, TEX, "\\~A"},
    {0xC4, TEX, "\\\"A"},
    {0xCB, TEX, "\\\"E"},
    {0xCF, TEX, "\\\"I"},
    {0xD1, TEX, "\\~N"},
    {0xD5, TEX, "\\~O"},
    {0xD9, TEX, "\\`U"},
    {0xDC, TEX, "\\\"U"},
    {0xDD, TEX, "\\'Y"},
    {0xE0, TEX, "\\`a"},
    {0xEA, TEX, "\\^e"},
    {0xEC, TEX, "\\`i"},
    {0xF1, TEX, "\\~n"},
    {0xF2, TEX, "\\`o"},
    {0xF6, TEX, "\\\"o"},
    {0xFB, TEX, "\\^u"},
    {0xFD, TEX, "\\'y"},
    {0xFF, TEX, "\\\"y"},
    // TeX: Latin-1 letters and signs with their own command, between and beside the accents.
    {0xA0, TEX, "~"},
    {0xA1, TEX, "!'"},
    {0xA3, TEX, "\\pounds"},
    {0xA4, TEX, "~"},
    {0xA6, TEX, "~"},
    {0xA8, TEX, "\""},
    {0xAA, TEX, "$^{\\underbar{a}}$"},
    {0xAB, TEX, "\\flqq{}"},
    {0xAD, TEX, "\\-"},
    {0xB4, TEX, "\\( \\prime \\)"},
    {0xB8, TEX, "\\,"},
    {0xBC, TEX, "\\( 1\\over 4 \\)"},
    {0xBF, TEX, "?'"},
    {0xC5, TEX, "\\AA"},
    {0xC6, TEX, "\\AE"},
    {0xC7, TEX, "\\C"},
    {0xD0, TEX, "~"},
    {0xD8, TEX, "\\O"},
    {0xDE, TEX, "~"},
    {0xDF, TEX, "\\ss"},
    {0xE5, TEX, "\\aa"},
    {0xE7, TEX, "\\c"},
    {0xF0, TEX, "~"},
    {0xF7, TEX, "$\\div$"},
    {0xF8, TEX, "\\o"},
    {0xFE, TEX, "~"},
    // TeX: caron letters, Greek and punctuation.
    {0x10C, TEX, "\\v{C}"},
    {0x17E, TEX, "\\v{z}"},
    {0x391, TEX, "A"},
    {0x393, TEX, "\\( \\Gamma \\)"},
    {0x3A7, TEX, "~"},
    {0x3AA, TEX, "~"},
    {0x3B0, TEX, "~"},
    {0x3C2, TEX, "\\( \\varsigma \\)"},
    {0x3CE, TEX, "~"},
    {0x3CF, TEX, "\\symbol{975}"},
    {0x3D0, TEX, "~"},
    {0x3D4, TEX, "~"},
    {0x3D6, TEX, "\\( \\varpi \\)"},
    {0x2011, TEX, "~"},
    {0x2013, TEX, "--"},
    {0x2018, TEX, "`"},
    {0x201C, TEX, "``"},
    {0x201E, TEX, "\\glqq{}"},
    {0x2023, TEX, "$\\blacktriangleright$"},
    {0x2026, TEX, "\\ldots"},
    {0x203A, TEX, "\\frq{}"},
    // HTML: plain characters and the escapes between them.
    {0x20, HTML, " "},
    {0x25, HTML, "%"},
    {0x26, HTML, "&amp;"},
    {0x27, HTML, "'"},
    {0x3B, HTML, ";"},
    {0x3C, HTML, "&lt;"},
    {0x3D, HTML, "="},
    {0x3E, HTML, "&gt;"},
    {0x3F, HTML, "?"},
    {0x7E, HTML, "~"},
    {0x26, XML, "&amp;"},
    {0x3C, XML, "&lt;"},
    // HTML: control characters.
    {0x01, HTML, "&#1;"},
    {0x09, HTML, "&#9;"},
    {0x0A, HTML, "<br />"},
    {0x0B, HTML, "&#11;"},
    {0x0C, HTML, "<br />"},
    {0x0D, HTML, "<br />"},
    {0x1F, HTML, "&#31;"},
    {0x7F, HTML, "&#127;"},
    {0x9F, HTML, "&#159;"},
    {0x0A, XML, "<br />"},
    // HTML: Latin-1 entities at their ends and the two exceptions.
    {0xA0, HTML, "<nobr />"},
    {0xA1, HTML, "&iexcl;"},
    {0xA9, HTML, "&copy;"},
    {0xAA, HTML, "&ordfem;"},
    {0xAB, HTML, "&laquo;"},
    {0xBF, HTML, "&iquest;"},
    {0xC0, HTML, "&Agrave;"},
    {0xC6, HTML, "&AElig;"},
    {0xD0, HTML, "&ETH;"},
    {0xD6, HTML, "&Ouml;"},
    {0xD8, HTML, "&Oslash;"},
    {0xDE, HTML, "&THORN;"},
    {0xDF, HTML, "&szlig;"},
    {0xF7, HTML, "&divide;"},
    {0xFE, HTML, "&thorn;"},
    {0xFF, HTML, "&yuml;"},
    {0xAA, XML, "&ordfem;"},
    // HTML: further named entities and their neighbours.
    {0x101, HTML, "&#257;"},
    {0x102, HTML, "&Abreve;"},
    {0x103, HTML, "&abreve;"},
    {0x10C, HTML, "&Ccaron;"},
    {0x11B, HTML, "&ecaron;"},
    {0x152, HTML, "&#338;"},
    {0x160, HTML, "&Scaron;"},
    {0x17D, HTML, "&Zcaron;"},
    {0x17E, HTML, "&zcaron;"},
    {0x1CE, HTML, "&acaron;"},
    {0x1CD, HTML, "&#461;"},
    {0xFFFF, HTML, "&#65535;"},
    // SGML: letters and digits too.
    {'A', SGML, "&#65;"},
    {'0', SGML, "&#48;"},
    {'&', SGML, "&#38;"},
    {0x0A, SGML, "&#10;"},
    {0xFFFF, SGML, "&#65535;"},
    // UTF8 at the byte-count boundaries.
    {'A', UTF8, "A"},
    {0x0A, UTF8, "\n"},
    {0x7F, UTF8, "\x7F"},
    {0x80, UTF8, "\xC2\x80"},
    {0x7FF, UTF8, "\xDF\xBF"},
    {0x800, UTF8, "\xE0\xA0\x80"},
    {0xFFFF, UTF8, "\xEF\xBF\xBF"},
    // Numbers outside 0..6 are written as UTF8.
    {0xE9, -1, "\xC3\xA9"},
    {0xE9, 7, "\xC3\xA9"},
    {UNKNOWN_CODE, 7, "#&*!@"},
    // ASCII: line feed and 0x20..0x7F as themselves, the rest by hexadecimal code.
    {0x09, ASCII, "(0x09)"},
    {0x0A, ASCII, "\n"},
    {0x0D, ASCII, "(0x0d)"},
    {0x1F, ASCII, "(0x1f)"},
    {0x20, ASCII, " "},
    {'&', ASCII, "&"},
    {0x7E, ASCII, "~"},
    {0x7F, ASCII, "\x7F"},
    {0x80, ASCII, "(0x80)"},
    {0xFF, ASCII, "(0xff)"},
    {0x100, ASCII, "(0x0100)"},
    {0xFFFF, ASCII, "(0xffff)"},
};

std::string printable(const std::string &bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02x>", c);
            out += hex;
        }
    }
    return out;
}

void expectEncoding(uint16_t code, int32_t format, const char *expected)
{
    const std::string actual = encodeChar(code, format);
    EXPECT_EQ(actual, expected) << "code 0x" << std::hex << code << std::dec << " format " << format
                                << ": got \"" << printable(actual) << "\", want \"" << printable(expected)
                                << "\"";
}

// One code in the seven formats, in their order (ISO8859_1, TeX, HTML, XML, SGML, UTF8, ASCII).
struct FormatTexts {
    uint16_t code;
    const char *texts[7];
};

void expectInEveryFormat(std::span<const FormatTexts> table)
{
    for (const FormatTexts &row : table)
        for (int32_t format = FORMAT_ISO8859_1; format <= FORMAT_ASCII; ++format)
            expectEncoding(row.code, format, row.texts[format]);
}

const FormatTexts CODES_IN_EVERY_FORMAT[] = {
    // Small e with acute.
    {0xE9, {"\xE9", "\\'e", "&eacute;", "&eacute;", "&#233;", "\xC3\xA9", "(0xe9)"}},
    // The private codes; SGML numbers them like any code.
    {UNKNOWN_CODE, {"#&*!@", "#&*!@", "_", "_", "&#57344;", "#&*!@", "#&*!@"}},
    {PICTURE_CODE, {"(PIC)", "(PIC)", "<!--PICTURE-->", "<!--PICTURE-->", "&#57345;", "(PIC)", "(PIC)"}},
    // Code 0.
    {0, {"", "", "", "", "&#0;", "", "(0x00)"}},
    // Ligatures.
    {0xFB00, {"ff", "ff", "&#64256;", "&#64256;", "&#64256;", "\xEF\xAC\x80", "(0xfb00)"}},
    {0xFB01, {"fi", "fi", "&#64257;", "&#64257;", "&#64257;", "\xEF\xAC\x81", "(0xfb01)"}},
    {0xFB02, {"fl", "fl", "&#64258;", "&#64258;", "&#64258;", "\xEF\xAC\x82", "(0xfb02)"}},
    {0xFB03, {"ffi", "ffi", "&#64259;", "&#64259;", "&#64259;", "\xEF\xAC\x83", "(0xfb03)"}},
    {0xFB04, {"ffl", "ffl", "&#64260;", "&#64260;", "&#64260;", "\xEF\xAC\x84", "(0xfb04)"}},
    {0xFB05, {"st", "st", "&#64261;", "&#64261;", "&#64261;", "\xEF\xAC\x85", "(0xfb05)"}},
    {0xFB06, {"st", "st", "&#64262;", "&#64262;", "&#64262;", "\xEF\xAC\x86", "(0xfb06)"}},
};

TEST(EncodeChar, WritesEachCodeAsItsFormatSays)
{
    for (const EncodingCase &c : CASES)
        expectEncoding(c.code, c.format, c.expected);
    // The euro sign in every format is a row of the sign table below.
    expectInEveryFormat(CODES_IN_EVERY_FORMAT);
}

// Every sign that the bracket, symbol and ligature recognisers produce.
const FormatTexts SIGN_TEXTS[] = {
    {'/', {"/", "/", "/", "/", "&#47;", "/", "/"}},
    {'\\', {"\\", "$\\backslash$", "\\", "\\", "&#92;", "\\", "\\"}},
    {'<', {"<", "<", "&lt;", "&lt;", "&#60;", "<", "<"}},
    {'>', {">", ">", "&gt;", "&gt;", "&#62;", ">", ">"}},
    {'(', {"(", "(", "(", "(", "&#40;", "(", "("}},
    {')', {")", ")", ")", ")", "&#41;", ")", ")"}},
    {'[', {"[", "[", "[", "[", "&#91;", "[", "["}},
    {']', {"]", "]", "]", "]", "&#93;", "]", "]"}},
    {'{', {"{", "\\{", "{", "{", "&#123;", "{", "{"}},
    {'}', {"}", "\\}", "}", "}", "&#125;", "}", "}"}},
    {0xDF, {"\xDF", "\\ss", "&szlig;", "&szlig;", "&#223;", "\xC3\x9F", "(0xdf)"}},
    {'+', {"+", "+", "+", "+", "&#43;", "+", "+"}},
    {'$', {"$", "\\$", "$", "$", "&#36;", "$", "$"}},
    {'&', {"&", "\\&", "&amp;", "&amp;", "&#38;", "&", "&"}},
    {'?', {"?", "?", "?", "?", "&#63;", "?", "?"}},
    {'!', {"!", "!", "!", "!", "&#33;", "!", "!"}},
    {'*', {"*", "*", "*", "*", "&#42;", "*", "*"}},
    {'@', {"@", "@", "@", "@", "&#64;", "@", "@"}},
    {0xA7, {"\xA7", "\\S", "&sect;", "&sect;", "&#167;", "\xC2\xA7", "(0xa7)"}},
    {0xFB00, {"ff", "ff", "&#64256;", "&#64256;", "&#64256;", "\xEF\xAC\x80", "(0xfb00)"}},
    {0xE6, {"\xE6", "\\ae", "&aelig;", "&aelig;", "&#230;", "\xC3\xA6", "(0xe6)"}},
    {0xC6, {"\xC6", "\\AE", "&AElig;", "&AElig;", "&#198;", "\xC3\x86", "(0xc6)"}},
    {0xF8, {"\xF8", "\\o", "&oslash;", "&oslash;", "&#248;", "\xC3\xB8", "(0xf8)"}},
    {0xD8, {"\xD8", "\\O", "&Oslash;", "&Oslash;", "&#216;", "\xC3\x98", "(0xd8)"}},
    {0xA2, {"\xA2", "~", "&cent;", "&cent;", "&#162;", "\xC2\xA2", "(0xa2)"}},
    {0x20AC, {"EUR", "\\euro", "&euro;", "&euro;", "&#8364;", "\xE2\x82\xAC", "(0x20ac)"}},
    {0xE7, {"\xE7", "\\c", "&ccedil;", "&ccedil;", "&#231;", "\xC3\xA7", "(0xe7)"}},
    {0xC7, {"\xC7", "\\C", "&Ccedil;", "&Ccedil;", "&#199;", "\xC3\x87", "(0xc7)"}},
    {'#', {"#", "\\#", "#", "#", "&#35;", "#", "#"}},
    {0x2022, {"*", "$\\bullet$", "&#8226;", "&#8226;", "&#8226;", "\xE2\x80\xA2", "(0x2022)"}},
    {'|', {"|", "|", "|", "|", "&#124;", "|", "|"}},
    {'%', {"%", "\\%", "%", "%", "&#37;", "%", "%"}},
    {0x3A9, {"\\code(03a9)", "\\( \\Omega \\)", "&#937;", "&#937;", "&#937;", "\xCE\xA9", "(0x03a9)"}},
};

TEST(EncodeChar, WritesEverySignOfTheSignRecognisersInAllFormats) { expectInEveryFormat(SIGN_TEXTS); }

// Built results share a ring of eight buffers: a result survives seven further calls and the
// eighth further call writes over it.
TEST(EncodeChar, NinthBuiltResultOverwritesTheFirst)
{
    const char *first = encodeChar(0x3B1, FORMAT_ISO8859_1);
    ASSERT_STREQ(first, "\\code(03b1)");
    for (uint16_t i = 1; i < ENCODER_RING_SIZE; ++i) {
        const char *later = encodeChar(0x3B1 + i, FORMAT_ISO8859_1);
        EXPECT_NE(later, first);
    }
    EXPECT_STREQ(first, "\\code(03b1)");
    const char *ninth = encodeChar(0x3B9, FORMAT_ISO8859_1);
    EXPECT_EQ(ninth, first);
    EXPECT_STREQ(first, "\\code(03b9)");
}

// No result in any format is cut short by the ring buffer bound (a cut result has 31 bytes).
TEST(EncodeChar, EveryResultIsShort)
{
    for (int32_t format = FORMAT_ISO8859_1; format <= FORMAT_ASCII; ++format)
        for (uint32_t code = 0; code <= 0xFFFF; ++code)
            ASSERT_LT(std::string(encodeChar(static_cast<uint16_t>(code), format)).size(),
                      static_cast<size_t>(ENCODER_BUFFER_SIZE - 1))
                << "code " << code << " format " << format;
}

} // namespace
