/*
 * Checks how text with size tags becomes positioned segments, in the order the data takes. Parsing
 * splits the string into runs that each carry a size rule, the rule resolves against a base font
 * size, and layout turns the runs into segments with a position, width and baseline. The layout
 * tests use the monospace measurer, so expected numbers follow from character counts and font size
 * alone, with no font loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLayout.h"
#include "engine/ui/TextMeasurer.h"

namespace Engine {
namespace {

using Kind = RichTextSize::Kind;

// The defaults describe text outside any tag, so a case names a kind only where a tag is in force.
RichTextRun MakeRun(std::string text, Kind kind = Kind::Base, float value = 0) {
    return {std::move(text), {kind, value}};
}

TEST(RichTextTest, SizeTagsSplitTheTextIntoRuns) {
    struct Case {
        const char* input;
        std::vector<RichTextRun> runs;
    };
    // A closing tag returns to the enclosing size, so c in the nested case is back at 10 and d at
    // the base. Offsets don't add up: the second one is expected as -4, not as 0.
    const Case cases[] = {
        {"<size=9>FLOOR 1", {MakeRun("FLOOR 1", Kind::Absolute, 9)}},  // the storey wall text: never closed
        {"a<size=50%>b</size>c", {MakeRun("a"), MakeRun("b", Kind::Percent, 50), MakeRun("c")}},
        {"<SIZE=12px>x</Size>y", {MakeRun("x", Kind::Absolute, 12), MakeRun("y")}},
        {"<size=+4>up<size=-4>down", {MakeRun("up", Kind::Offset, 4), MakeRun("down", Kind::Offset, -4)}},
        {"<size=1.5em>e", {MakeRun("e", Kind::Percent, 150)}},
        {"<size=\"7\">q", {MakeRun("q", Kind::Absolute, 7)}},
        {"<size=10>a<size=20>b</size>c</size>d",
         {MakeRun("a", Kind::Absolute, 10), MakeRun("b", Kind::Absolute, 20),
          MakeRun("c", Kind::Absolute, 10), MakeRun("d")}},
        // Not size tags: kept as they are.
        {"<size=abc>z", {MakeRun("<size=abc>z")}},
        {"<size=>z", {MakeRun("<size=>z")}},
        {"</size>q", {MakeRun("</size>q")}},
        {"<b>bold</b>", {MakeRun("<b>bold</b>")}},
        {"<size=5 open", {MakeRun("<size=5 open")}},
        {"1 < 2 > 0", {MakeRun("1 < 2 > 0")}},
        {"", {}},
        // Same size on both sides of a tag pair: one run.
        {"<size=9>A</size><size=9>B", {MakeRun("AB", Kind::Absolute, 9)}},
    };
    for (const Case& c : cases) {
        const std::vector<RichTextRun> runs = ParseRichText(c.input);
        // Must stop the test on a mismatch, because the loop below indexes the expected runs by
        // the parsed count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.input << " run " << i;
        }
    }
    EXPECT_EQ(StripRichText("<size=9>FLOOR </size>12"), "FLOOR 12");
}

TEST(RichTextTest, SizesResolveAgainstTheBaseSize) {
    EXPECT_EQ((RichTextSize{Kind::Base, 0}).Resolve(36), 36);
    EXPECT_EQ((RichTextSize{Kind::Absolute, 9}).Resolve(36), 9);
    EXPECT_EQ((RichTextSize{Kind::Percent, 50}).Resolve(36), 18);
    EXPECT_EQ((RichTextSize{Kind::Offset, 4}).Resolve(36), 40);
    // 36 - 50 would be -14, which is clamped to 0.
    EXPECT_EQ((RichTextSize{Kind::Offset, -50}).Resolve(36), 0) << "never negative";
}

// The monospace estimate makes widths easy to derive: 0.55 × size per character, lines 1.2 × size.
TEST(RichTextLayoutTest, SizeTagSetsTheSegmentSizeAndLineHeight) {
    TextLayoutParams p;
    p.fontSize = 36;
    p.alignment = TextAnchor::UpperLeft;
    p.rectSize = {400, 100};
    const MonospaceTextMeasurer& m = MonospaceTextMeasurer::Default();
    const TextLayoutResult wall = LayoutRichText(ParseRichText("<size=9>FLOOR 1"), p, m);
    ASSERT_EQ(wall.segments.size(), 1u);
    EXPECT_EQ(wall.segments[0].fontSize, 9);
    EXPECT_NEAR(wall.segments[0].width, 7 * 0.55f * 9, 1e-4f);
    EXPECT_NEAR(wall.extent.y, 1.2f * 9, 1e-4f);
    // Y grows upwards from the bottom of the rect, so the first baseline lies 0.95 × 9 = 8.55
    // below the top edge at 100, at 91.45.
    EXPECT_NEAR(wall.segments[0].baseline, 100 - 0.95f * 9, 1e-4f);

    // Mixed sizes on one line: the tallest sets the line; pieces follow each other.
    const TextLayoutResult mixed = LayoutRichText(ParseRichText("ab<size=72>C"), p, m);
    ASSERT_EQ(mixed.segments.size(), 2u);
    // The two characters before the tag keep the base size, so C starts at 2 × 19.8 = 39.6.
    EXPECT_NEAR(mixed.segments[1].x, 2 * 0.55f * 36, 1e-4f);
    EXPECT_EQ(mixed.segments[0].baseline, mixed.segments[1].baseline);
    EXPECT_NEAR(mixed.extent.y, 1.2f * 72, 1e-4f);
}

// The parameters carry over from step to step, so wrapping has to be switched off again before the
// single-line fitting at the end.
TEST(RichTextLayoutTest, AlignmentWrappingAndAutoSize) {
    const MonospaceTextMeasurer& m = MonospaceTextMeasurer::Default();
    TextLayoutParams p;
    p.fontSize = 20;  // 11 per character, lines of 24
    p.rectSize = {110, 100};
    p.alignment = TextAnchor::LowerRight;
    const TextLayoutResult right = LayoutRichText(ParseRichText("abc"), p, m);
    EXPECT_NEAR(right.segments[0].x, 110 - 33, 1e-4f);
    // The line's box spans 0 to 24 at the bottom of the rect, and the baseline sits 0.95 × 20 = 19
    // below its top.
    EXPECT_NEAR(right.segments[0].baseline, 24 - 19, 1e-4f);

    p.alignment = TextAnchor::UpperLeft;
    p.wordWrap = true;  // "aaaa bbbb " is 10 characters = 110 without its trailing space
    const TextLayoutResult wrapped = LayoutRichText(ParseRichText("aaaa bbbb cccccccccccc dd"), p, m);
    EXPECT_EQ(wrapped.lineCount, 3);  // "aaaa bbbb" / "cccccccccccc" (too long, alone) / "dd"
    // The segment keeps its trailing space, but the extent leaves it out: 12 × 11 = 132, not 143.
    EXPECT_EQ(wrapped.segments[1].text, "cccccccccccc ");
    EXPECT_NEAR(wrapped.extent.x, 132, 1e-4f);

    // "HELLO" in 110 × 100: width 5 × 0.55 s ≤ 110 gives s ≤ 40 (height allows 83).
    p.wordWrap = false;
    const TextLayoutResult fitted = LayoutRichTextAutoSized(ParseRichText("HELLO"), p, 10, 72, m);
    EXPECT_NEAR(fitted.fontSize, 40, 0.06f);
    // The fitted size may fall slightly short of 40 but must not pass it, or the word would
    // overflow the width.
    EXPECT_LE(fitted.fontSize, 40.0001f);
    EXPECT_EQ(LayoutRichTextAutoSized(ParseRichText("HELLO"), p, 10, 30, m).fontSize, 30) << "max fits";
    // 17 characters at size 20 need 187 units, more than the 110 available, so the minimum is
    // returned although the text overflows.
    EXPECT_EQ(LayoutRichTextAutoSized(ParseRichText("HELLO HELLO HELLO"), p, 20, 72, m).fontSize, 20)
        << "min at worst";
}

TEST(RichTextLayoutTest, MonospaceEstimateHandlesWideAndZeroWidthCharacters) {
    const MonospaceTextMeasurer& m = MonospaceTextMeasurer::Default();
    // Five bytes but two characters: the advance counts code points, not bytes.
    EXPECT_NEAR(m.Advance("ü€", 10), 2 * 5.5f, 1e-4f);
    EXPECT_NEAR(m.Advance("😀", 10), 11, 1e-4f);
    EXPECT_NEAR(m.Advance("e\xCC\x81", 10), 5.5f, 1e-4f);  // e + combining acute
}

}  // namespace
}  // namespace Engine
