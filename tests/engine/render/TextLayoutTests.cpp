/*
 * Checks text measuring, line layout, UTF-8 decoding and font loading against a real default font
 * instead of stored pixel values. The fixture loads the font, and its expectations are mostly
 * relations between widths measured through the same code, so they don't depend on exact glyph
 * metrics. Layout tests pass settings and text to LayoutText and read back the line widths, block
 * size and glyph quads. The decoder and loader tests use no fixture, so they run even where the
 * font is missing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A skip raised in SetUp keeps the test body from running, which is why the tests
        // dereference font without checking it.
        if (!font) GTEST_SKIP() << "DejaVu Sans missing (fonts-dejavu-core)";
    }
    // Only the size is set, so widths are measured under the default alignment and wrapping
    // settings.
    float Width(std::string_view text, float size = 32) {
        TextLayoutSettings s;
        s.size = size;
        return MeasureText(*font, text, s).x;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const float a = Width("A"), v = Width("V"), t = Width("T"), o = Width("o");
    EXPECT_LT(Width("AV"), a + v - 1.0f);
    EXPECT_LT(Width("To"), t + o - 1.0f);
    // A pair without kerning is just the sum of advances.
    EXPECT_NEAR(Width("HH"), 2 * Width("H"), 1e-3f);
    const FontGlyph& gA = font->Glyph('A');
    const FontGlyph& gV = font->Glyph('V');
    EXPECT_LT(font->Kerning(gA, gV), 0.0f);
    EXPECT_FLOAT_EQ(font->Kerning(gA, gV), font->Kerning(gA, gV));  // cached, same answer
}

TEST_F(TextLayoutTest, WidthScalesLinearlyWithSize) {
    for (const char* text : {"AVATAR", "Hotel 25", "$1.25K"})
        EXPECT_NEAR(Width(text, 64), 2 * Width(text, 32), 1e-3f);
}

TEST_F(TextLayoutTest, LinesAlignWithinTheBlock) {
    TextLayoutSettings s;
    s.size = 32;
    s.alignment = HorizontalAlignment::Right;
    TextLayout layout;
    LayoutText(*font, "a\nbb\nccc", s, layout);
    ASSERT_EQ(layout.lineWidths.size(), 3u);
    EXPECT_NEAR(layout.width, Width("ccc"), 1e-3f);
    EXPECT_NEAR(layout.height, 3 * font->LineHeight(32), 1e-3f);
    // Line breaks produce no quads: 1 + 2 + 3 letters give six, with 'a' at index 0, "bb" at 1 and
    // 2, and "ccc" at 3 to 5.
    ASSERT_EQ(layout.quads.size(), 6u);
    // Right-aligned: the single 'a' is pushed to the block's right edge.
    const float aRight = layout.quads[0].x1;
    const float cRight = layout.quads[5].x1;
    EXPECT_NEAR(aRight, cRight, 2.0f);
    // Lines go down by one line height.
    EXPECT_NEAR(layout.quads[3].y1 - layout.quads[1].y1, font->LineHeight(32), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsOverlongWordsWhole) {
    TextLayoutSettings s;
    s.size = 32;
    // The extra unit keeps rounding from pushing "two" off the first line, yet is too little to
    // admit "three".
    s.maxWidth = Width("one two") + 1;
    TextLayout layout;
    LayoutText(*font, "one two three", s, layout);
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_NEAR(layout.lineWidths[0], Width("one two"), 1e-3f);
    EXPECT_NEAR(layout.lineWidths[1], Width("three"), 1e-3f);

    s.maxWidth = Width("one") * 0.5f;
    // The same layout object is passed again, and the count of 1 after the earlier 2 shows that
    // old lines are replaced, not appended to.
    LayoutText(*font, "receptionist", s, layout);
    EXPECT_EQ(layout.lineWidths.size(), 1u);
    LayoutText(*font, "a receptionist b", s, layout);
    EXPECT_EQ(layout.lineWidths.size(), 3u);
}

TEST_F(TextLayoutTest, TrailingSpacesDoNotWidenALine) {
    EXPECT_NEAR(Width("Spa   "), Width("Spa"), 1e-3f);
    EXPECT_GT(Width("  Spa"), Width("Spa"));
}

TEST_F(TextLayoutTest, UnknownAndBrokenCharactersDrawAsTheFallback) {
    EXPECT_TRUE(font->HasGlyph(0x20AC));   // euro sign is in the atlas
    EXPECT_TRUE(font->HasGlyph(0x011F));   // g with breve (Turkish names)
    EXPECT_FALSE(font->HasGlyph(0x4E2D));  // CJK is not
    // These bytes are valid UTF-8 for U+4E2D, which has no glyph, while 0xFF below can't occur in
    // UTF-8. Both routes must end at the width of '?'.
    EXPECT_NEAR(Width("\xE4\xB8\xAD"), Width("?"), 1e-3f);
    EXPECT_NEAR(Width("\xFF"), Width("?"), 1e-3f);
}

TEST(Utf8, DecodesValidSequencesAndReplacesBrokenOnesByteByByte) {
    const struct {
        std::string bytes;
        std::uint32_t cp;
        std::size_t advance;
    } cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC3", 0xFFFD, 1},              // truncated at the end
        {"\xE2\x82", 0xFFFD, 1},          // truncated
        {"\xC0\xAF", 0xFFFD, 1},          // overlong '/'
        {"\xED\xA0\x80", 0xFFFD, 1},      // surrogate
        {"\x80", 0xFFFD, 1},              // lone continuation byte
        {"\xF4\x90\x80\x80", 0xFFFD, 1},  // above U+10FFFF
        {"\xC3\x41", 0xFFFD, 1},          // missing continuation
    };
    for (const auto& c : cases) {
        // DecodeUtf8 reads at pos and moves it on. Broken input advances by one byte only, so
        // decoding can pick up again at the next byte.
        std::size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, pos), c.cp) << c.bytes;
        EXPECT_EQ(pos, c.advance) << c.bytes;
    }
}

TEST(FontLoading, RefusesMissingAndMalformedFiles) {
    auto missing = Font::Load("/nonexistent/font.ttf");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("cannot open font"), std::string::npos);
    std::vector<std::vector<std::uint8_t>> inputs = {{1, 2, 3}, std::vector<std::uint8_t>(64, 0)};
    // A real font cut short: its table directory points past the end of the data.
    std::ifstream in(Font::kDefaultPath, std::ios::binary);
    std::vector<std::uint8_t> real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without the default font the stream yields no bytes, and this third case is left out.
    if (real.size() > 4096) inputs.emplace_back(real.begin(), real.begin() + 4096);
    for (const auto& bytes : inputs) {
        auto garbage = Font::FromMemory(bytes);
        ASSERT_FALSE(garbage.ok()) << bytes.size() << " bytes";
        EXPECT_EQ(garbage.error(), "not a TrueType font");
    }
}

}  // namespace
}  // namespace Engine
