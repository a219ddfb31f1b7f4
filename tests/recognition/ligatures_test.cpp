// The recogniser of the ff ligature and æ Æ ø Ø ¢ € ç Ç # • | % Ω on small drawn glyphs (accept
// paths and the rejections that matter) and on signs rendered from real fonts
// (tests/recognition/make_fixtures writes those pictures).
#include "recognition/ligatures.h"
#include "recognition/sign_cases.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class LigaturesTest : public ::testing::Test {
  protected:
    ScopedTestJob job;
};

std::vector<std::string> solid(int32_t W, int32_t H)
{
    return std::vector<std::string>(H, std::string(W, '#'));
}

TEST_F(LigaturesTest, BulletAndVerticalBar)
{
    std::vector<std::string> roundedBlob = solid(6, 5);
    roundedBlob[0][0] = '.';
    runCases(recognizeLigatures,
             {
                 {"solid blob above mid descender: bullet 96", solid(6, 5), Zone::XHeight, NONE, "U+2022:96"},
                 {"solid blob reaching into the descender zone: bullet 76", solid(6, 5), Zone::Descender,
                  NONE, "U+2022:76"},
                 {"blob with a light corner: no bullet", roundedBlob, Zone::XHeight, NONE, ""},
                 {"blob twice as high as wide: no bullet", solid(5, 10), Zone::XHeight, NONE, ""},
                 {"solid bar 2 x 12, tall: '|' 90", solid(2, 12), Zone::Ascender, NONE, "|:90"},
                 {"the same bar not tall: nothing", solid(2, 12), Zone::XHeight, NONE, ""},
                 {"bar 3 x 12 (four times as high as wide): nothing", solid(3, 12), Zone::Ascender, NONE, ""},
             });
}

TEST_F(LigaturesTest, RenderedSigns)
{
    runRenderedCases(recognizeLigatures,
                     {
                         {"dejavu-sans-12-300-ae", NONE, "U+00E6:98"},
                         {"dejavu-sans-12-300-capAE", NONE, "U+00C6:98"},
                         {"dejavu-sans-12-300-oslash", NONE, "U+00F8:99"},
                         {"dejavu-sans-12-300-capOslash", NONE, "U+00D8:99"},
                         {"dejavu-sans-12-300-euro", NONE, "U+20AC:98"},
                         {"dejavu-sans-12-300-capCcedil", NONE, "U+00C7:98"},
                         {"dejavu-sans-12-300-hash", NONE, "#:99"},
                         {"dejavu-sans-12-300-bar", NONE, "|:90"},
                         // The main diagonal meets five strokes: certain, returned at once.
                         {"dejavu-sans-12-300-percent", '%', "%:100"},
                         // A round dot leaves light corners in its box: no bullet.
                         {"dejavu-sans-12-300-bullet", NONE, ""},
                         // The ligature's top quarter is not inked in every column from W/2 to
                         // R - W/4 (the first f's hook ends before the second stem).
                         {"dejavu-sans-12-300-ff", NONE, ""},
                         // The cent stroke is upright, so the middle column meets one stroke, not three.
                         {"dejavu-sans-12-300-cent", NONE, ""},
                         // Low down, in the cedilla, the right margin is outside W/4 to 3W/4.
                         {"dejavu-sans-12-300-ccedil", NONE, ""},
                         // The legs stand further apart than W/4 on each side of the middle at
                         // row H - H/4.
                         {"dejavu-sans-12-300-omega", NONE, ""},
                     });
}

} // namespace
