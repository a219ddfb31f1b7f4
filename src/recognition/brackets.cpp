// Recogniser of / \ < > ( ) [ ] { }. Five groups of tests run in turn: thin strokes (angle
// brackets, parentheses, slashes), narrow square brackets, wide square brackets, the opening
// brace and the closing brace. A sign found among the first three groups skips the rest of
// them; the two brace tests always run. The signs are told apart by the margins left and right
// of the stroke, so most tests read lm(y) and rm(y), the light runs from the two edges of the
// cut-out.
//
// Map: thinStroke     -> isThinStroke, apexRow, narrowAngle, wideAngle, parenthesis, slash
//      narrowSquare, wideSquare, openingBrace, closingBrace (with doubleCrossedEdgeColumns)
//      recognizeBrackets: the entry point of the recogniser chain.
#include "recognition/brackets.h"

#include "core/job.h"
#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Light run from the left edge of the cut-out on row y (the left margin), limit W.
int32_t lm(const LetterView &v, int32_t y) { return v.C.lr(0, y, v.W); }

// Light run from the right edge of the cut-out on row y (the right margin), limit W.
int32_t rm(const LetterView &v, int32_t y) { return v.C.ll(v.W - 1, y, v.W); }

// Adds the sign with weight w and reports that a sign was added.
bool added(const LetterView &v, uint16_t code, int32_t w)
{
    addCandidate(v.glyph, code, w);
    return true;
}

// Dark runs across row y of the cut-out.
int32_t X(const LetterView &v, int32_t y) { return v.C.crossRow(0, v.W - 1, y); }

// ---- thin strokes: < > ( ) / \ ----

// Every row keeps some margin and (nearly) every row meets one stroke.
bool isThinStroke(const LetterView &v)
{
    int32_t otherRows = 0;
    for (int32_t y = 0; y < v.H; ++y) {
        if (lm(v, y) + rm(v, y) < (3 * v.W) / 8) return false;
        if (X(v, y) != 1) otherRows += 1;
    }
    return !(otherRows > 2 || (otherRows >= 1 && v.H < 16));
}

// The middle row of the rows, around mid-height, where the stroke comes closest to an edge:
// the smallest lm or rm (starting from W), from its first to its last occurrence.
int32_t apexRow(const LetterView &v)
{
    int32_t smallest = v.W;
    int32_t a = -1;
    int32_t b = -1;
    for (int32_t y = v.H / 2 - v.H / 8; y <= v.H / 2 + v.H / 8; ++y)
        for (const int32_t margin : {lm(v, y), rm(v, y)}) {
            if (margin < smallest) {
                smallest = margin;
                a = b = y;
            } else if (margin == smallest) {
                if (a < 0) a = y;
                b = y;
            }
        }
    return (a + b) / 2;
}

// The margins at the top, at the apex and at the bottom of the stroke.
struct Margins {
    int32_t t, l, o; // lm at H/16, at the apex, at H - 1 - H/16
    int32_t h, r, g; // rm at the same rows
    int32_t ym;      // the apex row
};

// Flat angle brackets (wider than high): the apex touches one edge, the two ends the other.
bool narrowAngle(const LetterView &v, const Margins &m)
{
    const int32_t W = v.W;
    const int32_t e8 = W / 8;
    if (!(v.H < W)) return false;
    if (m.r == 0 && W < 3 * m.l && m.t <= e8 && m.o <= e8) return added(v, '>', 98);
    if (m.l == 0 && W < 3 * m.r && m.h <= e8 && m.g <= e8) return added(v, '<', 98);
    return false;
}

// Angle brackets at least half as wide as high; a bulge of the arms towards the apex side
// lowers the weight.
bool wideAngle(const LetterView &v, const Margins &m)
{
    const int32_t W = v.W, H = v.H;
    const int32_t e8 = W / 8;
    if (!(W > 4 && 2 * W >= H)) return false;
    int32_t w = W >= 8 ? 98 : 97;
    if (W < 6) w = weighted(w, 96);
    if (currentJob()->averageWidth < 2 * W && H < 4 * W) w = 98;
    const int32_t f = m.ym / 2;
    const int32_t e = W / 16 + 1;
    if (m.l == 0 && m.h <= e8 + 1 && m.g <= e8 + 1 && m.h + m.g <= e8 + 1 && m.r >= W / 2
        && m.t >= (3 * W) / 4 && m.o >= (3 * W) / 4) {
        if (e + 2 * lm(v, f) < m.t) w = weighted(w, 95);
        if (e + 2 * lm(v, H - 1 - f) < m.o) w = weighted(w, 95);
        return added(v, '<', w);
    }
    if (m.r == 0 && m.t <= e8 && m.o <= e8 && m.l >= W / 2 && m.h >= (3 * W) / 4 && m.g >= (3 * W) / 4) {
        if (e + 2 * rm(v, f) < m.h) w = weighted(w, 95);
        if (e + 2 * rm(v, H - 1 - f) < m.g) w = weighted(w, 95);
        return added(v, '>', w);
    }
    return false;
}

// The edge margins that the parentheses and slashes compare.
struct EdgeMargins {
    int32_t F, X2, Y; // rm at H/16, H/2, H - 1
    int32_t Z, A, B;  // lm at 0, H/2, H - 1
};

enum class Outcome { Added, NotAdded, NotTried };

// Parentheses: the middle margin on one side is smaller than the ends' mean, on the other side
// larger. A glyph at least half as wide as high, or lower than the line's x-height to mid
// descender, is neither.
Outcome parenthesis(const LetterView &v, const EdgeMargins &e)
{
    const int32_t H = v.H;
    const bool isShort = H < (v.desc + v.base) / 2 - v.xh;
    const bool squat = 2 * v.W >= H;
    if (2 * e.X2 < e.F + e.Y && e.Z + e.B < 2 * e.A && !squat && !isShort) {
        v.accept(')', 98);
        return Outcome::Added;
    }
    if (e.F + e.Y < 2 * e.X2 && 2 * e.A < e.Z + e.B && !squat && !isShort) {
        // The left margin must come in below the top quarter's widest margin.
        int32_t widest = 0;
        for (int32_t y = 0; y < H / 4; ++y)
            widest = std::max(widest, lm(v, y));
        for (int32_t y = H / 8; y < H / 8 + H / 4; ++y)
            if (lm(v, y) < widest) {
                v.accept('(', 98);
                return Outcome::Added;
            }
        return Outcome::NotAdded;
    }
    return Outcome::NotTried;
}

// A straight diagonal stroke: both margins change smoothly from row to row, and the stroke
// runs from one corner to the opposite one. Each slash may be added with 96 and then with 99.
bool slash(const LetterView &v, const EdgeMargins &e)
{
    const int32_t W = v.W;
    const int32_t e8 = W / 8;
    const int32_t step = W / 6 + 1;
    int32_t previousLeft = e.Z;
    int32_t previousRight = e.F;
    for (int32_t y = 0; y < v.H; ++y) {
        const int32_t left = lm(v, y);
        const int32_t right = rm(v, y);
        if (std::abs(left - previousLeft) > step || std::abs(right - previousRight) > step) return false;
        previousLeft = left;
        previousRight = right;
    }
    const bool leftJoined = e.Z + e.Y - W <= W / 4;
    const bool rightJoined = e.B + e.F - W <= W / 4;
    bool added = false;
    if (e.F <= e8 && e.X2 >= W / 4 && e.A >= W / 4 && e.B <= e8 && !leftJoined) {
        v.accept('/', 96);
        added = true;
    }
    if (e.Z <= e8 && e.X2 >= W / 4 && e.A >= W / 4 && e.Y <= e8 && !rightJoined) {
        v.accept('\\', 96);
        added = true;
    }
    if (e.F <= W / 10 && e.X2 > W / 4 && e.A > W / 4 && e.B <= W / 10 && !leftJoined) {
        v.accept('/', 99);
        return true;
    }
    if (e.Z <= W / 10 && e.X2 > W / 4 && e.A > W / 4 && e.Y <= W / 10 && !rightJoined) {
        v.accept('\\', 99);
        return true;
    }
    return added;
}

// The thin-stroke signs; true when one of them was added.
bool thinStroke(const LetterView &v)
{
    const int32_t W = v.W, H = v.H;
    if (!(W > 2 && H > 4 && v.holeCount <= 1)) return false;
    // 1. Every row keeps a margin and meets one stroke.
    if (!isThinStroke(v)) return false;
    // 2. The apex row and 3. the margins at the ends and at the apex.
    const int32_t ym = apexRow(v);
    const Margins m{lm(v, H / 16),         lm(v, ym), lm(v, H - 1 - H / 16), rm(v, H / 16), rm(v, ym),
                    rm(v, H - 1 - H / 16), ym};
    // 4. Flat angle brackets, 5. wide ones.
    if (narrowAngle(v, m) || wideAngle(v, m)) return true;
    // 6. The margins at the top, the middle and the bottom row.
    const EdgeMargins e{rm(v, H / 16), rm(v, H / 2), rm(v, H - 1), lm(v, 0), lm(v, H / 2), lm(v, H - 1)};
    // 7., 8. Parentheses.
    const Outcome paren = parenthesis(v, e);
    if (paren != Outcome::NotTried) return paren == Outcome::Added;
    // 9. Slashes.
    return slash(v, e);
}

// ---- square brackets ----

// A narrow bracket: a single stroke on every row, closed top and bottom, a solid stem at one
// side and nothing in the middle half of the other side.
bool narrowSquare(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 3 && H > 4 && 2 * W < H && v.holeCount <= 1)) return false;
    const int32_t w = v.tall ? 98 : 95;
    // 1. One stroke across every row.
    for (int32_t y = 0; y < H; ++y)
        if (X(v, y) != 1) return false;
    // 2. A bar across the top or the bottom (one of the two outer rows is fully dark).
    if (P.lightRow(L, R, T) && P.lightRow(L, R, T + 1)) return false;
    if (P.lightRow(L, R, B) && P.lightRow(L, R, B - 1)) return false;
    // 3. A solid stem at the left and an empty right half in the middle: '['.
    if ((!P.lightColumn(L, T, B) || !P.lightColumn(L + 1, T, B))
        && !P.dark(L + W / 2, R, T + H / 4, B - H / 4))
        return added(v, '[', w);
    // 4. A solid stem at the right and an empty left half in the middle: ']'.
    if ((!P.lightColumn(R, T, B) || !P.lightColumn(R - 1, T, B))
        && !P.dark(L, R - W / 2, T + H / 4, B - H / 4))
        return added(v, ']', w);
    return false;
}

// A wide bracket: one stroke across the top and the bottom row, two across the middle rows;
// ink in the middle of the right half makes '[', otherwise ink in the left half ']'.
void wideSquare(const LetterView &v)
{
    const ImageProbe &P = v.P;
    const int32_t L = v.L, R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 5 && H > 7 && 3 * W < 2 * H && v.holeCount <= 2)) return;
    const int32_t w = v.tall ? 98 : 95;
    // 1. One stroke across the top and the bottom row, and some margin at mid-height.
    if (!(X(v, 0) == 1 && X(v, H - 1) == 1 && lm(v, H / 2) + rm(v, H / 2) > W / 4)) return;
    // 2. Two strokes across each middle row (the segment runs one column past the box).
    for (int32_t y = H / 8; y < H - H / 8; ++y)
        if (v.C.crossSegment(0, y, W, y) != 2) return;
    // 3. The side that holds ink in the middle rows.
    if (P.dark((L + R + 1) / 2, R, T + H / 8, B - H / 8))
        v.accept('[', w);
    else if (P.dark(L, (L + R) / 2, T + H / 8, B - H / 8))
        v.accept(']', w);
}

// ---- braces ----

// Consecutive columns, from the right edge (fromRight) or the left edge, met by exactly two
// strokes from top to bottom, up to W/2 columns. Measured by the brace tests; no test uses it.
int32_t doubleCrossedEdgeColumns(const LetterView &v, bool fromRight)
{
    int32_t count = 0;
    while (count < v.W / 2) {
        const int32_t x = fromRight ? v.W - 1 - count : count;
        if (v.C.crossColumn(x, 0, v.H - 1) != 2) break;
        count += 1;
    }
    return count;
}

// '{': one stroke on every row, the point at the left edge over the middle half, the column
// next to the right edge light there, and the hooks' ends near the right edge at top and bottom.
void openingBrace(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t L = v.L, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 5 && 2 * H > 3 * W && v.holeCount <= 1)) return;
    int32_t w = v.tall ? 99 : 96;
    // 1. One stroke across every row.
    for (int32_t y = 0; y < H; ++y)
        if (X(v, y) != 1) return;
    [[maybe_unused]] const int32_t doubleColumns = doubleCrossedEdgeColumns(v, true);
    // 2. Over the middle half the column next to the right edge is light, the left edge crossed once.
    if (!(C.crossColumn(W - 2, H / 4, H - 1 - H / 4) == 0 && C.crossColumn(0, H / 4, H - 1 - H / 4) == 1))
        return;
    // 3. Wide margins at the ends, short light runs in column 1: less certain.
    if (lm(v, H - 1) > (3 * W) / 4) w = weighted(w, 99);
    if (lm(v, 0) > (3 * W) / 4) w = weighted(w, 99);
    if (C.ld(1, 0, H) < H / 2 - 1) w = weighted(w, 98);
    if (C.lu(1, H - 1, H) < H / 2 - 2) w = weighted(w, 98);
    // 4. The lower hook reaches the bottom near the right edge; the page's left column is
    //    empty in the top and the bottom quarter.
    if (!(C.lu(W - 2, H - 1, H) <= H / 4)) return;
    if (v.P.darkColumn(L, T, T + H / 4) || v.P.darkColumn(L, B - H / 4, B)) return;
    // 5.
    v.accept('{', w);
}

// '}': the mirror image of '{', with any number of holes.
void closingBrace(const LetterView &v)
{
    const ImageProbe &C = v.C;
    const int32_t R = v.R, T = v.T, B = v.B, W = v.W, H = v.H;
    if (!(W > 4 && H > 5 && 2 * H > 3 * W)) return;
    int32_t w = v.tall ? 99 : 96;
    // 1. One stroke across every row.
    for (int32_t y = 0; y < H; ++y)
        if (X(v, y) != 1) return;
    [[maybe_unused]] const int32_t doubleColumns = doubleCrossedEdgeColumns(v, false);
    // 2. Over the middle half column 1 is light, the right edge crossed once.
    if (!(C.crossColumn(1, H / 4, H - 1 - H / 4) == 0 && C.crossColumn(W - 1, H / 4, H - 1 - H / 4) == 1))
        return;
    // 3. Wide margins at the ends, short light runs in column W - 2: less certain.
    if (rm(v, H - 1) > (3 * W) / 4) w = weighted(w, 99);
    if (rm(v, 0) > (3 * W) / 4) w = weighted(w, 99);
    if (C.ld(W - 2, 0, H) < H / 2 - 1) w = weighted(w, 98);
    if (C.lu(W - 2, H - 1, H) < H / 2 - 2) w = weighted(w, 98);
    // 4. The lower hook reaches the bottom near the left edge; the page's right column is
    //    empty in the top and the bottom quarter.
    if (!(C.lu(1, H - 1, H) <= H / 4)) return;
    if (v.P.darkColumn(R, T, T + H / 4) || v.P.darkColumn(R, B - H / 4, B)) return;
    // 5.
    v.accept('}', w);
}

} // namespace

uint16_t recognizeBrackets(RecognitionContext *context)
{
    const LetterView v = letterView(context);
    if (!thinStroke(v) && !narrowSquare(v)) wideSquare(v);
    openingBrace(v);
    closingBrace(v);
    return v.glyph->code;
}
