/*
 * Runs interface elements through the drawing path: the event system builds a draw list, and
 * SubmitToCanvas2D turns it into vertices on a Canvas2D that has begun a frame of the fixture's
 * screen size. A second test compares the text measurer with the font it wraps, and is skipped
 * when there is no system font.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/ui/UICanvas2D.h"

namespace Engine::UITest {
namespace {

using UICanvas2DTest = UIFixture;

TEST_F(UICanvas2DTest, DrawListReachesTheCanvasFlippedAndClipped) {
    Canvas* canvas = MakeCanvas("HUD");
    UIImage* panel = MakeRect(canvas, "Panel", {270, 100}, {200, 100})
                         ->gameObject()
                         ->AddComponent<UIImage>();  // y 50 … 150
    panel->color = Color{1, 0, 0, 1};
    UIImage* dial = MakeRect(canvas, "Dial", {100, 1000}, {100, 100})->gameObject()->AddComponent<UIImage>();
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->setFillAmount(0.3f);
    UIDrawList list;
    ui.BuildDrawList(list);

    Canvas2D target;
    target.Begin(540, 1170);
    SubmitToCanvas2D(list, target);
    ASSERT_FALSE(target.vertices().empty());
    // The panel's top edge (y 150 up) is y 1020 down.
    float top = 1e9f;
    // Panel is the earlier sibling, so its quad supplies the first four vertices; the smallest y
    // is its top edge once y points down.
    for (std::size_t i = 0; i < 4; ++i) top = std::min(top, target.vertices()[i].y);
    EXPECT_NEAR(top, 1170 - 150, 1e-3f);
    EXPECT_EQ(target.clipDepth(), 0u);
    EXPECT_EQ(target.stats().primitives, 2);
}

TEST_F(UICanvas2DTest, FontMeasurerFollowsTheFont) {
    std::shared_ptr<Font> font = Font::Default();
    if (!font) GTEST_SKIP() << "no system font";
    FontTextMeasurer m(font);
    EXPECT_GT(m.Advance("HALCYRA", 40), m.Advance("HAL", 40));
    // Doubling the size from 40 to 80 must double the width.
    EXPECT_NEAR(m.Advance("HAL", 80), 2 * m.Advance("HAL", 40), 0.5f);
    EXPECT_NEAR(m.LineHeight(40), font->LineHeight(40), 1e-4f);
}

}  // namespace
}  // namespace Engine::UITest
