/*
 * Checks the 2D canvas through what it leaves behind after each call: vertices, indices, draw
 * commands, clip state and statistics. The tests draw into a canvas that has already begun a 400
 * by 300 frame, then read those arrays back, so no GPU is involved. They cover merging draws into
 * commands, clipping by trimming, culling or scissor, gradients, rounded shapes, free triangles
 * and text placement. A test that needs several frames calls Begin again, which empties the
 * recorded geometry. The text tests skip themselves when the default font is not available.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"

namespace Engine {
namespace {

class Canvas2DTest : public ::testing::Test {
protected:
    void SetUp() override { canvas.Begin(400, 300); }

    /// Bounds of the vertices a command's indices use.
    Rect CommandBounds(const CanvasDrawCommand& c) const {
        // Starts from an inverted box so that the first vertex sets all four edges. A command
        // without indices would therefore yield a negative width and height, not an empty
        // rectangle at the origin.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            // Indices address the canvas-wide vertex array directly; there is no per-command base
            // vertex to add.
            const CanvasVertex& v = canvas.vertices()[canvas.indices()[i]];
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    Canvas2D canvas;
    // 2 x 2 texels of 4 bytes each make the 16 bytes, all opaque white.
    std::shared_ptr<Texture> icon =
        Texture::Create(2, 2, TextureFormat::Rgba8, std::vector<std::uint8_t>(16, 255));
};

TEST_F(Canvas2DTest, ConsecutiveDrawsShareCommandsUntilTheTextureChanges) {
    canvas.DrawRect({0, 0, 10, 10}, Color::White());
    canvas.DrawRoundedRect({20, 0, 40, 20}, 6, Color::Grey());
    canvas.DrawRectGradient({0, 30, 10, 10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1});
    ASSERT_EQ(canvas.commands().size(), 1u);
    canvas.DrawImage(icon, {50, 50, 16, 16});
    canvas.DrawImage(icon, {70, 50, 16, 16});
    canvas.DrawRect({0, 100, 10, 10}, Color::White());  // solid after an icon: a new command
    ASSERT_EQ(canvas.commands().size(), 3u);
    EXPECT_EQ(canvas.commands()[1].texture, icon);
    // Two images at 6 indices per quad, merged because they share the texture.
    EXPECT_EQ(canvas.commands()[1].indexCount, 12u);
    EXPECT_EQ(canvas.commands()[2].texture, nullptr);
    // Commands must cover the index array in order, without gaps or overlaps: each one starts
    // where the previous one ended and the last ends at the array's end.
    std::uint32_t total = 0;
    for (const CanvasDrawCommand& c : canvas.commands()) {
        EXPECT_EQ(c.firstIndex, total);
        total += c.indexCount;
    }
    EXPECT_EQ(total, canvas.indices().size());
    for (std::uint32_t i : canvas.indices()) EXPECT_LT(i, canvas.vertices().size());
}

TEST_F(Canvas2DTest, PanelsAndTheirLabelsShareTheFontsCommand) {
    const auto font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans missing (fonts-dejavu-core)";
    canvas.DrawRoundedRect({10, 10, 200, 60}, 12, {0.2f, 0.2f, 0.2f, 1});
    canvas.DrawText(*font, "Rooms", {20, 20}, TextStyle{});
    canvas.DrawRect({10, 80, 200, 4}, Color::White());
    canvas.DrawText(*font, "Staff", {20, 90}, TextStyle{});
    // The first panel is drawn before any text, so its command starts without a texture and has to
    // take on the atlas when the label arrives. Otherwise panel and label would need separate
    // commands.
    ASSERT_EQ(canvas.commands().size(), 1u);
    EXPECT_EQ(canvas.commands()[0].texture, font->atlas());
    // The solid shapes were moved onto the atlas's white texel.
    const CanvasVertex& panel = canvas.vertices()[0];
    EXPECT_FLOAT_EQ(panel.u, font->whiteU());
    EXPECT_FLOAT_EQ(panel.v, font->whiteV());
    // Turns the normalised coordinates into a row-major texel index, row * width + column. The
    // casts drop the fraction, so a position of 3.5 falls in row or column 3. The index is used
    // unscaled because the atlas holds one byte per texel.
    const std::size_t w = static_cast<std::size_t>(font->atlas()->width());
    const std::size_t texel =
        static_cast<std::size_t>(panel.v * static_cast<float>(font->atlas()->height())) * w +
        static_cast<std::size_t>(panel.u * static_cast<float>(w));
    EXPECT_EQ(font->atlas()->pixels()[texel], 255);
}

TEST_F(Canvas2DTest, ClipTrimsQuadsOnTheCpuAndScissorsOnlyOtherShapes) {
    canvas.PushClip({100, 100, 100, 100});
    canvas.DrawRect({120, 120, 20, 20}, Color::White());            // inside: as is
    canvas.DrawRect({0, 0, 50, 50}, Color::White());                // outside: culled
    canvas.DrawImage(icon, {150, 150, 100, 100}, {0, 0, 1, 1});     // crosses: trimmed
    canvas.DrawRoundedRect({180, 100, 40, 40}, 8, Color::White());  // crosses: scissor
    canvas.DrawRoundedRect({300, 250, 40, 40}, 8, Color::White());  // outside: culled
    canvas.PopClip();
    const CanvasStats& s = canvas.stats();
    // Culled shapes still count as primitives: five draws, of which two leave no geometry.
    EXPECT_EQ(s.primitives, 5);
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.cpuClipped, 1);
    ASSERT_EQ(canvas.commands().size(), 3u);
    EXPECT_FALSE(canvas.commands()[0].scissor);
    EXPECT_FALSE(canvas.commands()[1].scissor);
    // The image spans 150 to 250 on both axes and the clip ends at 200, which leaves 50 by 50.
    EXPECT_EQ(CommandBounds(canvas.commands()[1]), (Rect{150, 150, 50, 50}));
    // Texture coordinates moved with the trimmed edges: half the image shows.
    const CanvasVertex& farCorner = canvas.vertices()[canvas.indices()[canvas.commands()[1].firstIndex + 2]];
    // The third index of a quad is the corner opposite the first. Its edge moved from 250 to 200,
    // so the coordinate is (200 - 150) / 100 = 0.5.
    EXPECT_FLOAT_EQ(farCorner.u, 0.5f);
    EXPECT_FLOAT_EQ(farCorner.v, 0.5f);
    ASSERT_TRUE(canvas.commands()[2].scissor);
    EXPECT_EQ(canvas.commands()[2].clip, (Rect{100, 100, 100, 100}));
}

TEST_F(Canvas2DTest, TrimmedGradientKeepsItsColoursAlongTheEdges) {
    canvas.PushClip({0, 0, 50, 100});
    canvas.DrawRectGradient({0, 0, 100, 100}, {0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 1, 1, 1});
    canvas.PopClip();
    ASSERT_EQ(canvas.vertices().size(), 4u);
    EXPECT_EQ(canvas.vertices()[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(canvas.vertices()[1].x, 50.0f);
    // The top edge runs from black at x = 0 to white at x = 100. Cut at 50 it gives 0.5 * 255 =
    // 127.5, and the tolerance accepts rounding either way.
    EXPECT_NEAR(canvas.vertices()[1].color.r, 128, 1);
}

TEST_F(Canvas2DTest, NestedClipsIntersectAndPopRestores) {
    canvas.PushClip({0, 0, 200, 200});
    canvas.PushClip({100, 150, 200, 200});
    // x overlaps from 100 to 200 and y from 150 to 200, hence 100 by 50.
    EXPECT_EQ(canvas.currentClip(), (Rect{100, 150, 100, 50}));
    canvas.PushClip({500, 500, 10, 10});  // disjoint: nothing can draw
    EXPECT_TRUE(canvas.currentClip().empty());
    canvas.DrawRect({0, 0, 400, 300}, Color::White());
    EXPECT_EQ(canvas.stats().culled, 1);
    canvas.PopClip();
    canvas.PopClip();
    EXPECT_EQ(canvas.currentClip(), (Rect{0, 0, 200, 200}));
    canvas.PopClip();
    // With no clip pushed, the current clip is the whole canvas as given to Begin.
    EXPECT_EQ(canvas.currentClip(), (Rect{0, 0, 400, 300}));

    // Has to exist before the unbalanced calls below, whose messages it collects.
    LogCapture log;
    canvas.PopClip();
    EXPECT_TRUE(log.Contains("Canvas2D: PopClip without PushClip"));
    canvas.PushClip({0, 0, 10, 10});
    // Begin reports the clip left on the stack and drops it, so an unbalanced frame cannot affect
    // the next one.
    canvas.Begin(400, 300);
    EXPECT_TRUE(log.Contains("Canvas2D: PushClip without PopClip in the last frame"));
    EXPECT_EQ(canvas.clipDepth(), 0u);
    EXPECT_TRUE(canvas.IsEmpty());
}

TEST_F(Canvas2DTest, RoundedShapesStayInsideTheirRectangle) {
    const Rect r{10, 20, 120, 40};
    // Covers square corners, an ordinary radius, exactly half the height of 40, and one far larger
    // than the rectangle, which must be limited to fit.
    for (float radius : {0.0f, 5.0f, 20.0f, 500.0f}) {
        canvas.Begin(400, 300);
        canvas.DrawRoundedRect(r, radius, Color::White());
        canvas.DrawRoundedRectOutline(r, radius, 3, Color::White());
        for (const CanvasVertex& v : canvas.vertices()) {
            EXPECT_GE(v.x, r.x - 1e-3f);
            EXPECT_LE(v.x, r.xMax() + 1e-3f);
            EXPECT_GE(v.y, r.y - 1e-3f);
            EXPECT_LE(v.y, r.yMax() + 1e-3f);
        }
        // Guards against passing the checks above with a shape that is too small: the geometry
        // must also span the full width.
        EXPECT_GE(CommandBounds(canvas.commands()[0]).width, r.width - 1e-3f) << radius;
    }
}

TEST_F(Canvas2DTest, FreeTrianglesWithBadIndicesAreDropped) {
    const CanvasVertex v[3] = {{10, 10, 0, 0, {}}, {20, 10, 0, 0, {}}, {10, 20, 0, 0, {}}};
    // The second triangle names vertex 7 of only 3, so it is dropped whole while the valid first
    // one is kept.
    const std::uint32_t indices[6] = {0, 1, 2, 0, 1, 7};
    canvas.DrawTriangles(v, indices);
    EXPECT_EQ(canvas.indices().size(), 3u);
    EXPECT_EQ(canvas.commands()[0].indexCount, 3u);
}

TEST_F(Canvas2DTest, TextIsPlacedByItsAlignmentsAndClippedPerGlyph) {
    const auto font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans missing (fonts-dejavu-core)";
    TextStyle style;
    style.size = 40;
    style.alignment = HorizontalAlignment::Center;
    style.verticalAlignment = VerticalAlignment::Middle;
    const Rect block = canvas.DrawText(*font, "Lobby", {200, 150}, style);
    // Snapping the block to whole pixels can move its centre by up to half a pixel; the extra 0.01
    // absorbs float error.
    EXPECT_NEAR(block.x + block.width / 2, 200, 0.51f);
    EXPECT_NEAR(block.y + block.height / 2, 150, 0.51f);
    EXPECT_FLOAT_EQ(block.x, std::round(block.x));  // whole pixels keep glyphs crisp
    EXPECT_EQ(canvas.indices().size(), 5u * 6u);

    canvas.Begin(400, 300);
    canvas.PushClip({0, 0, block.x + block.width / 2, 300});  // left half only
    canvas.DrawText(*font, "Lobby", {200, 150}, style);
    canvas.PopClip();
    // Glyphs wholly right of the cut emit no indices, and the loop below shows that those crossing
    // it are trimmed to the edge.
    EXPECT_LT(canvas.indices().size(), 5u * 6u);
    EXPECT_GT(canvas.indices().size(), 0u);
    for (const CanvasVertex& v : canvas.vertices()) EXPECT_LE(v.x, block.x + block.width / 2 + 1e-3f);

    const Rect boxed = canvas.DrawTextInRect(
        *font, "Right", {0, 0, 300, 100},
        TextStyle{20, Color::White(), HorizontalAlignment::Right, VerticalAlignment::Bottom});
    // Right and bottom alignment put the block's far edges on those of the 300 by 100 box, within
    // the same pixel snapping.
    EXPECT_NEAR(boxed.xMax(), 300, 0.51f);
    EXPECT_NEAR(boxed.yMax(), 100, 0.51f);
}

}  // namespace
}  // namespace Engine
