// The i, j, I and J tests. The dotted letters are found from the rows of the page: the first
// dark row (the dot), the gap below it and the stem, then the stem's crossings in the cut-out;
// the capitals from the stroke widths, the straightness of the stem axis and the margins. Every
// constant and every division is part of the behaviour; the tests are tuned on printed text.
//
// Symbols (cut-out, box-local unless "page"): W, H size; lm(y), rm(y) light runs from the left
// and right edge on row y (limit W); sw(y) the stroke width, the dark run rightwards from lm(y);
// X(y) dark runs crossing row y. Vertical runs on the cut-out are limited to H unless named.
//
// Map: recognizeLettersIJ -> quickDottedI, acceptDottedI, acceptDottedJ (both through
//      dottedStem), acceptCapitalI (stemCentre, bowedLikeParenthesis), acceptCapitalJ
//      (rightEdgeHolds).
#include "recognition/letters_ij.h"

#include "recognition/probes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

struct IJView {
    LetterView v;
    int32_t marks;

    int32_t lm(int32_t y) const { return v.C.lr(0, y, v.W); }

    int32_t rm(int32_t y) const { return v.C.ll(v.W - 1, y, v.W); }

    int32_t sw(int32_t y) const { return v.C.dr(lm(y), y, v.W); }

    int32_t X(int32_t y) const { return v.C.crossRow(0, v.W - 1, y); }

    bool pageRowDark(int32_t y) const { return v.P.darkRow(v.L, v.R, y); }

    // A glyph reaching the upper half of the ascender zone whose top row starts further left than
    // its row W/2 (a serif or a flag at the top left).
    bool topOpensLeft() const { return 2 * v.T <= v.xh + v.asc && lm(0) + 1 < lm(v.W / 2); }
};

// ---- dotted i and j ----

// The quick dotted-i test: a narrow glyph whose centre column reaches down to two rows above the
// baseline or lower, whose stem there starts at the x-height, with ink above the middle of the ascender zone
// and a light page row (or one of the two above it) right above the stem. True when 'i' was added and is
// returned.
bool quickDottedI(const IJView &g, int32_t w)
{
    const LetterView &v = g.v;
    const int32_t W = v.W, H = v.H;
    if (!(3 * W < H && v.xh != 0)) return false;
    const int32_t b = v.C.lu(W / 2, H - 1, H);
    const int32_t D = H - 1 - b; // the lowest dark row of the centre column
    if (!(v.T + D >= v.base - 2)) return false;
    const int32_t s = v.C.du(W / 2, D, H);
    const int32_t yt = v.T + D - s; // the page row just above the stem
    if (!(3 * std::abs(yt - v.xh) <= v.xh - v.asc)) return false;
    if (!v.P.dark(v.L, v.R, v.T, (v.asc + v.xh) / 2)) return false;
    if (g.pageRowDark(yt) && g.pageRowDark(yt - 1) && g.pageRowDark(yt - 2)) return false;
    addCandidate(v.glyph, 'i', w);
    return true;
}

// A run t continued by a second run u that starts on the pixel where t ended, beside it: the
// two together, t + u - 1, when u is not empty; t otherwise.
int32_t joinedRuns(int32_t t, int32_t u) { return u > 0 ? t + u - 1 : t; }

// The dot-and-stem tests shared by i and j. crossedOnceOnly: the middle of the stem must be
// crossed exactly once (i) or fewer than three times (j). Returns false when a test fails;
// D is the first dark page row (the dot's top).
bool dottedStem(const IJView &g, bool crossedOnceOnly, int32_t &D)
{
    const LetterView &v = g.v;
    const int32_t W = v.W, H = v.H, T = v.T, B = v.B;
    // 2. The first dark page row from the ascender (or the top), in the upper half.
    const int32_t y0 = v.xh != 0 && v.asc + v.xh <= 2 * T ? v.asc : T;
    D = y0;
    while (2 * D < y0 + B && !g.pageRowDark(D))
        D += 1;
    if (!(2 * D < y0 + B)) return false;
    if (!(v.xh == 0 || D <= v.xh + 2)) return false;
    // 3. Through the dot and the gap below it; the stem starts in the upper half below D.
    int32_t E = D;
    while (2 * E < B + D && g.pageRowDark(E))
        E += 1;
    while (2 * E < B + D && !g.pageRowDark(E))
        E += 1;
    if (!(2 * E < B + D)) return false;
    // 4. At the stem's top the ink reaches into the right half (right margin at most W/2).
    if (!(g.rm(E - T + (B - D + 1) / 32) <= W / 2)) return false;
    // 5. The lower half below D is inked on every page row.
    for (int32_t y = (B + D) / 2; y <= B; ++y)
        if (!g.pageRowDark(y)) return false;
    // 6. The middle of the stem is one stroke (for j: at most two).
    const int32_t F = (B - E + 1) / 2 + E - T;
    if (crossedOnceOnly ? g.X(F) != 1 : !(g.X(F) < 3)) return false;
    // 7. Below the middle: G where the single stroke ends, K where the two strokes after it
    //    end; K lies in the lowest quarter of the stem.
    int32_t G = F;
    while (G <= H - 1 && g.X(G) == 1)
        G += 1;
    int32_t K = G;
    while (K <= H - 1 && g.X(K) == 2)
        K += 1;
    if (!(K >= (3 * (B - E) + 3) / 4 + E - T)) return false;
    // 8. Above the middle: F' where the single stroke ends, I where the two strokes above it
    //    end; I lies in the top quarter of the stem.
    int32_t Fu = F;
    while (Fu > 0 && g.X(Fu) == 1)
        Fu -= 1;
    int32_t I = Fu;
    while (I > 0 && g.X(I) == 2)
        I -= 1;
    if (!(I <= (B - E + 1) / 4 + E - T)) return false;
    // 9. A zone of two strokes under the stem (rows G to K, a hook or a split foot) ends no lower
    //    than the light gap between its strokes.
    if (G + 2 < K) {
        const int32_t y = G - 1;
        const int32_t a = g.lm(y);
        const int32_t b = g.rm(y);
        if (a - g.lm(G) < b - g.rm(G)) {
            int32_t t = v.C.ld(W - b, y, H);
            if (t > 0) t = joinedRuns(t, v.C.ld(W - b - 1, G - 2 + t, H));
            if (!(K <= G + t)) return false;
        } else if (!(K - 2 <= y + v.C.ld((11 * a) / 16, y, H))) {
            return false;
        }
    }
    // 10. A zone of two strokes above the stem ends no higher than the light gap between its
    //     strokes, measured upwards.
    if (I < Fu - 2) {
        const int32_t x = g.lm(Fu + 1);
        int32_t u = v.C.lu(x - 1, Fu + 1, H);
        u = joinedRuns(u, v.C.lu(x, Fu - u + 2, H));
        if (!(I >= Fu - u)) return false;
    }
    return true;
}

void acceptDottedI(const IJView &g, int32_t w)
{
    const LetterView &v = g.v;
    const int32_t W = v.W, H = v.H;
    int32_t D = 0;
    if (!dottedStem(g, true, D)) return;
    // 11. A wider top on the left, a stem off-centre when deep, a dot starting low.
    if (g.topOpensLeft()) w = weighted(w, 97);
    if (v.deep && !(g.lm(H / 2) - g.rm(H / 2) <= W / 8)) return;
    if (v.asc + 2 * v.xh < 3 * D) w = weighted(w, 80);
    // 12. The stem's lower part stands in the left half, or its foot reaches the right quarter.
    if (!(g.rm((3 * H) / 4) <= W / 2 || g.rm(H - 1) >= W / 4)) return;
    if (W > 5 && v.P.crossSegment(v.L + W / 2, D, v.L + W / 2, v.B) > 2) w = weighted(w, 95);
    addCandidate(v.glyph, 'i', w);
}

void acceptDottedJ(const IJView &g)
{
    const LetterView &v = g.v;
    const int32_t W = v.W, H = v.H;
    int32_t D = 0;
    if (!dottedStem(g, false, D)) return;
    // 1. A wider top on the left.
    int32_t w = 100;
    if (g.topOpensLeft()) w = 97;
    // 2. The foot turns out to the left over the last three rows.
    if (g.lm(H - 1) - g.lm(H - 3) > W / 16 + 1) w = weighted(w, 96);
    // 3. Deep: the stem stands right of centre.
    if (v.deep && !(g.lm(H / 2) - g.rm(H / 2) > W / 8)) return;
    // 4. A dot starting low, no descender, no single mark.
    if (v.asc + 2 * v.xh < 3 * D) w = weighted(w, 80);
    if (!v.deep) w = weighted(w, 96);
    if (g.marks != 1) w = weighted(w, 98);
    addCandidate(v.glyph, 'j', w);
}

// ---- capital I ----

// The stem's centre on row y.
int32_t stemCentre(const IJView &g, int32_t y) { return (2 * g.lm(y) + g.sw(y) - 1) / 2; }

// The capital I test; every "no candidate" returns without adding.
void acceptCapitalI(const IJView &g)
{
    const LetterView &v = g.v;
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H, L = v.L, R = v.R, T = v.T, B = v.B;
    if (!(W < H && 4 * (v.base - v.xh) < 5 * H && g.marks != 1)) return;
    // 1. The foot does not start far right of the middle.
    if (!(g.lm((7 * H) / 8) <= g.lm(H / 2) + W / 8)) return;
    // 2. One stroke on each row, or on the row H/16 below it.
    for (int32_t y = H / 16; y < H - H / 16 - 1; ++y)
        if (!(g.X(y) == 1 || g.X(y + H / 16) == 1)) return;
    // 3. An even stroke width over the middle half.
    const int32_t s = g.sw(H / 2);
    for (int32_t y = H / 4; y < (3 * H) / 4; ++y)
        if (!(std::abs(g.sw(y) - s) <= W / 8 + 1)) return;
    // 4. Top and foot about as wide as each other, the middle no wider than the top.
    int32_t mt = 0;
    for (int32_t y = 0; y <= H / 4 - 1; ++y)
        mt = std::max(mt, g.sw(y));
    int32_t mb = 0;
    for (int32_t y = (3 * H) / 4; y <= H - 1; ++y)
        mb = std::max(mb, g.sw(y));
    if (!(std::abs(mb - mt) <= W / 8 + 1)) return;
    if (!v.tall && !(s <= mt + 1)) return;
    // 5. The stem axis from row H/8 to row H - 1 - H/8 runs through ink.
    int32_t xa = stemCentre(g, H / 8);
    const int32_t yb = H - 1 - H / 8;
    int32_t xb = std::max(stemCentre(g, yb), stemCentre(g, yb - 1));
    if (!(C.strokeShare(xa, H / 8, xb, yb) > 94)) return;
    // 6. At both ends of the axis (moved inwards by an eighth of its lean), the stroke reaches
    //    about equally far to both sides.
    const int32_t n = (xa - xb + 4) / 8;
    xa = xa + n;
    xb = xb - n;
    const int32_t l1 = std::max(C.dl(xa, H / 8, W), C.dl(xa, H / 8 + 1, W));
    const int32_t r1 = std::max(C.dr(xa, H / 8, W), C.dr(xa, H / 8 + 1, W));
    const int32_t l2 = std::max(C.dl(xb, yb, W), C.dl(xb, yb - 1, W));
    const int32_t r2 = std::max(C.dr(xb, yb, W), C.dr(xb, yb - 1, W));
    const int32_t tolerance = W / 8 + 1;
    if (!(std::abs(l1 - r1) <= tolerance && std::abs(l1 - l2) <= tolerance && std::abs(l1 - r2) <= tolerance))
        return;
    // 7. In larger glyphs no flag at the top right.
    if (H > 15 && !(g.rm(H / 4) + 1 + W / 32 >= g.rm(H / 16))) return;
    // 8. At most one row of the middle is crossed other than once.
    int32_t broken = 0;
    for (int32_t y = H / 16; y < (15 * H) / 16; ++y)
        if (g.X(y) != 1) broken += 1;
    if (broken > 1) return;
    // 9. Below the ascender zone: no ink only at the top of column W/4, no top-left flag.
    if (!v.tall) {
        if (C.darkColumn(W / 4, 0, H / 4) && !C.darkColumn(W / 4, H / 2, H - 1)) return;
        if (g.lm(H / 4) > W / 4 && g.rm(H / 4) <= W / 4 && C.ld(1, 0, H) <= H / 4) return;
    }
    // 10. The box is not solid on its right column, top and bottom rows, unless its left column
    //     has ink inside.
    if (!(P.lightColumn(R, T, B) || P.lightRow(L, R, T) || P.lightRow(L, R, B)
          || P.darkColumn(L, T + 1, B - 1)))
        return;
    // 11. Not bowed like a parenthesis (both ends to one side of the middle on both edges).
    if (bowedLikeParenthesis(C, W, H)) return;
    // 12. The foot's right margin and the top's left margin together leave the stem in place.
    if (!(g.rm((7 * H) / 8) + g.lm(H / 8) - W <= W / 4)) return;
    // 13. Paper at the top left and the bottom right corners.
    int32_t w = 100;
    if (g.lm(0) > W / 2 && g.lm(H / 8) > W / 2 && g.rm(H - 1) > W / 2 && g.rm(H - 1 - H / 8) > W / 2) w = 98;
    // 14. A glyph starting low with ink above it on the page (a dot): not I.
    if (v.xh != 0 && 3 * T > v.asc + 2 * v.xh && P.dark(L + W / 8, R - W / 8, v.asc, (v.xh + v.asc) / 2))
        return;
    // 15. A stem wider than its axis offset, a missing serif, not reaching the ascender.
    if (xa + 1 < s && !v.tall) w = weighted(w, 65);
    const int32_t r = g.rm(H / 4);
    const int32_t l = g.lm(H - 1 - H / 4);
    if (r < 2 || l < 2 || !P.darkColumn(R - r / 4, T, T + H / 4) || !P.darkColumn(L + l / 4, B - H / 4, B))
        w = weighted(w, 99);
    if (!v.tall) w = 70;
    // 16. Ink below the glyph, a solid box, a descender, a glyph ending above the middle.
    if (v.desc != 0 && B < v.desc) {
        const bool below = W > 2 ? P.dark(L + 1, R - 1, B + 1, v.desc) : P.dark(L, R, B + 1, v.desc);
        if (below) w = weighted(w, 96);
    }
    if (!P.light(L, R, T, B)) w = weighted(w, 99);
    if (v.deep) w = weighted(w, 96);
    if (v.base != 0 && 2 * B <= v.xh + v.base) w = weighted(w, 96);
    addCandidate(v.glyph, 'I', w);
}

// ---- capital J ----

// Going down from row H/32, the right margin never falls more than 1 below its largest value
// so far (the stem does not move right).
bool rightEdgeHolds(const IJView &g)
{
    bool first = true;
    int32_t largest = 0;
    for (int32_t y = g.v.H / 32; y <= g.v.H - 1; ++y) {
        const int32_t margin = g.rm(y);
        if (!first && margin < largest - 1) return false;
        largest = first ? margin : std::max(largest, margin);
        first = false;
    }
    return true;
}

// The capital J test (a small j when one mark stands above it). True when 'J' was added with
// 100 and is returned.
bool acceptCapitalJ(const IJView &g)
{
    const LetterView &v = g.v;
    const ImageProbe &P = v.P;
    const ImageProbe &C = v.C;
    const int32_t W = v.W, H = v.H, L = v.L, R = v.R, T = v.T, B = v.B;
    if (!(W <= H && W > 2)) return false;
    // 1. The hook: ink in page column L + W/4 in the lowest quarter.
    if (!P.darkColumn(L + W / 4, B - H / 4, B)) return false;
    // 2. The middle column is inked at a quarter or three quarters down, or empty between.
    const int32_t xc = L + W / 2;
    const int32_t y1 = T + H / 4;
    const int32_t y2 = B - H / 4;
    if (!(P.darkAt(xc, y1) || P.darkAt(xc, y2) || !P.darkColumn(xc, y1, y2))) return false;
    // 3. The middle column is inked at the top, or empty below it, or there is no closed bowl.
    if (!(C.darkColumn(W / 2, 0, H / 8) || !C.darkColumn(W / 2, H / 8, H / 2)
          || v.holes(L, R, T + H / 8, B) == 0))
        return false;
    // 4. Placed on the line like a capital or a descending letter.
    if (v.base != 0) {
        if (!(2 * T <= v.xh + v.base || B <= v.base)) return false;
        if (!(v.xh <= T || v.xh + 2 * v.base <= 3 * B)) return false;
        if (!(3 * T < v.xh + 2 * v.asc || 3 * B < v.base + 2 * v.desc)) return false;
    }
    // 5, 6. Paper below the top in the middle means the stem stands off to one side.
    if (C.ld(W / 2, 0, H / 4) >= H / 4 && !(g.lm(H / 4) >= W / 2 - 1 || g.rm(H / 4) >= W / 2 - 1))
        return false;
    if (!(C.ld((5 * W) / 8, 0, H / 4) < H / 4 || g.lm(H / 4) >= (5 * W) / 8 - 1
          || g.rm(H / 4) >= (3 * W) / 8 - 1))
        return false;
    // 7. No hook at the bottom left, or a bottom row reaching the right quarter: the stem must
    //    stand right in the upper half.
    if (C.lu(0, H - 1, H / 4) >= H / 4 || g.rm(H - 1) < W / 4)
        if (!(g.lm((3 * H) / 8) > g.rm((3 * H) / 8) + W / 6 && g.lm(H / 6) > g.rm(H / 6) + W / 6))
            return false;
    // 8. A second stroke at 5H/8 far from the right edge: the stem stands right at mid-height.
    if (C.lr(W / 5, (5 * H) / 8, W) + W / 5 <= g.rm((5 * H) / 8) && !(g.lm(H / 2) + W / 5 > g.rm(H / 2)))
        return false;
    // 9. The right edge does not move right going down.
    if (!rightEdgeHolds(g)) return false;
    // 10. Paper on the upper left, paper at the bottom right corner, ink at the lower left.
    if (P.dark(L, L + W / 4, T + H / 8, T + (5 * H) / 8)) return false;
    if (C.darkAt(W - 1, H - 1)) return false;
    if (!P.dark(L, xc, B - H / 5, B)) return false;
    // 11. A mark above it: a small j.
    if (g.marks == 1) {
        addCandidate(v.glyph, 'j', 99);
        return false;
    }
    // 12. Without a mark, a J not too narrow (or with paper in its last two rows).
    if (g.marks != 0) return false;
    const bool lastRowsOpen = C.lightRow(0, W - 1, H - 1) && C.lightRow(0, W - 1, H - 2)
                              && (!C.dark(0, 0, 0, 1) || g.rm(H - 1) > 1);
    if (!(H <= 3 * W || lastRowsOpen)) return false;
    // 12.1 A foot ending left of the right quarter: the top is no wider on the right.
    if (g.rm(H - 1) > (3 * W) / 4 && !(g.rm(H / 4) >= g.rm(0))) return false;
    // 12.2 One stroke at a half and at a quarter of the height.
    if (!(g.X(H / 2) == 1 && g.X(H / 4) == 1)) return false;
    // 12.3 Weights of the hook's shape (none when it descends).
    int32_t w = 100;
    if (!v.deep) {
        if (!C.darkColumn(0, H / 2, H - 1)) w = 98;
        if (g.lm(H / 2) <= g.rm(H / 2) + 2) w = weighted(w, 99);
        if (g.rm(H - 1) < g.rm(H - 2)) w = weighted(w, 97);
        if (g.rm(H - 2) > W / 2) w = weighted(w, 97);
    }
    // 12.4 Below the ascender zone: much less certain.
    if (!v.tall) w = weighted(w, 90);
    addCandidate(v.glyph, 'J', w);
    return w == 100;
}

} // namespace

uint16_t recognizeLettersIJ(RecognitionContext *context)
{
    const IJView g{letterView(context), context->glyph->markCount};
    if (!(g.v.H > 4 && g.v.holeCount <= 1)) return g.v.glyph->code;
    // Dotted i: certain only when the dot was found as one mark.
    const int32_t w = g.marks == 1 ? 100 : 98;
    if (quickDottedI(g, w)) return 'i';
    acceptDottedI(g, w);
    acceptDottedJ(g);
    acceptCapitalI(g);
    if (acceptCapitalJ(g)) return 'J';
    return g.v.glyph->code;
}
