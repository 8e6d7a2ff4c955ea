/*
 * Builds small canvases, asks the event system for a draw list and checks the resulting commands:
 * their order, rectangles, colours, text runs and clips. State set on components shows up in the
 * list only after another BuildDrawList, so the tests rebuild after a change. Touches also need a
 * world step before the build, since that is when the button takes its pressed state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/ScrollColumn.h"

namespace Engine::UITest {
namespace {

using UIDrawListTest = UIFixture;

// Compares by channel with a small tolerance, because tints and gradient cuts are computed floats;
// the text says which expectation failed.
void ExpectColor(Color a, Color b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-4f) << what;
}

TEST_F(UIDrawListTest, CommandsFollowCanvasAndSiblingOrder) {
    // Top is created first but has the higher sorting order, so its image must come last: creation
    // order between canvases does not decide.
    Canvas* top = MakeCanvas("Top", 3);
    Canvas* bottom = MakeCanvas("Bottom", 1);
    MakeRect(top, "T", {10, 10}, {10, 10})->gameObject()->AddComponent<UIImage>();
    RectTransform* a = MakeRect(bottom, "A", {10, 10}, {10, 10});
    a->gameObject()->AddComponent<UIImage>();
    MakeRect(a, "A1", {5, 5}, {4, 4})->gameObject()->AddComponent<UIImage>();
    RectTransform* b = MakeRect(bottom, "B", {10, 10}, {10, 10});
    b->gameObject()->AddComponent<UIImage>()->color = Color::Clear();  // invisible: not drawn
    // B1 is still expected although its parent is transparent: a clear colour drops that one
    // image, while an inactive object such as Off adds nothing.
    MakeRect(b, "B1", {5, 5}, {4, 4})->gameObject()->AddComponent<UIImage>();
    GameObject* off = MakeRect(bottom, "Off", {10, 10}, {10, 10})->gameObject();
    off->AddComponent<UIImage>();
    off->SetActive(false);

    UIDrawList list;
    ui.BuildDrawList(list);
    std::vector<int> ids;
    for (const UIDrawCommand& c : list.commands) ids.push_back(c.sourceId);
    const std::vector<int> expected{
        a->gameObject()->GetInstanceID(), a->gameObject()->children()[0]->GetInstanceID(),
        b->gameObject()->children()[0]->GetInstanceID(), top->gameObject()->children()[0]->GetInstanceID()};
    EXPECT_EQ(ids, expected);
    // Rebuilding reuses the list.
    ui.BuildDrawList(list);
    // The count stays 4 rather than growing to 8, so a build replaces the earlier commands instead
    // of appending to them.
    EXPECT_EQ(list.commands.size(), 4u);
}

TEST_F(UIDrawListTest, FilledImagesAreCutAndKeepTheirGradient) {
    Canvas* canvas = MakeCanvas("HUD");
    UIImage* bar = MakeRect(canvas, "FillBar", {200, 100}, {400, 40})
                       ->gameObject()
                       ->AddComponent<UIImage>();  // x 0 … 400
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    bar->cornerColors = ImageCornerColors{red, red, green, green};  // start colour left, end colour right
    bar->type = ImageType::Filled;
    bar->setFillAmount(0.25f);
    bar->sprite = "bar";

    UIDrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const UIDrawCommand& c = list.commands[0];
    EXPECT_EQ(c.type, UIDrawCommandType::Image);
    EXPECT_EQ(c.texture, "bar");
    // A quarter of the 400 width is 100. The uv width is cut by the same 0.25, so the texture is
    // cropped and not squeezed into the shorter bar.
    EXPECT_NEAR(c.rect.width, 100, 1e-4f);
    EXPECT_NEAR(c.uv.width, 0.25f, 1e-6f);
    ExpectColor(c.colors.bottomLeft, red, "left edge keeps the start colour");
    // The right edge of the cut lies a quarter of the way from red to green, which gives (0.75,
    // 0.25, 0). Stretching the full gradient over the short bar would give green here.
    ExpectColor(c.colors.topRight, Color::Lerp(red, green, 0.25f), "the cut shows the colour reached");

    struct Case {
        FillMethod method;
        int origin;
        ScreenRect rect;
    };
    // The whole bar covers x 0 … 400 and y 80 … 120. Filling from the right starts at 400 − 100 =
    // 300; a vertical fill is 40 × 0.25 = 10 high and starts at 80 from the bottom or at 120 − 10
    // = 110 from the top.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Right, {300, 80, 100, 40}},
        {FillMethod::Vertical, FillOrigin::Bottom, {0, 80, 400, 10}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 110, 400, 10}},
    };
    for (const Case& k : cases) {
        bar->fillMethod = k.method;
        bar->fillOrigin = k.origin;
        ui.BuildDrawList(list);
        const ScreenRect& r = list.commands[0].rect;
        EXPECT_NEAR(r.x, k.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, k.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, k.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, k.rect.height, 1e-3f);
    }
    bar->fillMethod = FillMethod::Radial360;
    bar->fillOrigin = FillOrigin::RadialTop;
    ui.BuildDrawList(list);
    // A radial fill keeps the full rectangle and passes the amount and origin along in the
    // command.
    EXPECT_NEAR(list.commands[0].radialFill, 0.25f, 1e-6f);
    EXPECT_EQ(list.commands[0].radialOrigin, FillOrigin::RadialTop);
    EXPECT_NEAR(list.commands[0].rect.width, 400, 1e-3f) << "radial fills are cut by the renderer";

    // The setter clamps to 0 … 1, so −3 reads back as 0 and 7 as 1.
    bar->setFillAmount(-3);
    EXPECT_EQ(bar->fillAmount(), 0);
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty()) << "an empty bar draws nothing";
    bar->setFillAmount(7);
    EXPECT_EQ(bar->fillAmount(), 1);
}

TEST_F(UIDrawListTest, ButtonTintTextRunsAndScrollClip) {
    Canvas* canvas = MakeCanvas("HUD", 0, true);  // 540 × 1170: 0.480296 px per unit
    // Font sizes are set in canvas units but reach the draw list in pixels, so the expected values
    // are multiplied by this factor: 60 units become about 28.8 px.
    const float f = 1170.0f / 2436.0f;
    Button* button = MakeButton(canvas, "Buy", {500, 500}, {300, 120});
    Text* label = MakeRect(button, "Label", {150, 60}, {300, 120})->gameObject()->AddComponent<Text>();
    // The size tag splits the text into two runs and does not appear in either. "$" keeps 60 units
    // and "1.5K" gets half of that, 30.
    label->setText("$<size=50%>1.5K");
    label->fontSize = 60;
    label->color = Color::Black();

    UIDrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    ExpectColor(list.commands[0].colors.topLeft, Color::White(), "normal");
    const UIDrawCommand& text = list.commands[1];
    EXPECT_EQ(text.type, UIDrawCommandType::Text);
    ASSERT_EQ(text.runCount, 2u);
    EXPECT_EQ(list.runs[text.firstRun].text, "$");
    EXPECT_NEAR(list.runs[text.firstRun].fontSize, 60 * f, 1e-3f);
    EXPECT_NEAR(list.runs[text.firstRun + 1].fontSize, 30 * f, 1e-3f);
    EXPECT_EQ(list.runs[text.firstRun + 1].text, "1.5K");

    // Held down: pressed tint on the button's own graphic only.
    const ScreenRect r = button->GetComponent<RectTransform>()->screenRect();
    inject.TouchDown(0, {r.x + 5, r.y + 5});
    world.Step();
    ui.BuildDrawList(list);
    ExpectColor(list.commands[0].colors.topLeft, button->colors.pressed, "pressed");
    ExpectColor(list.runs[list.commands[1].firstRun].color, Color::Black(), "label untouched");
    // Lifting the finger first ends the press, so the next tint comes from the interactable flag
    // alone.
    inject.TouchUp(0, {r.x + 5, r.y + 5});
    world.Step();
    button->setInteractable(false);
    ui.BuildDrawList(list);
    ExpectColor(list.commands[0].colors.topLeft, button->colors.disabled, "disabled");

    // Rows of a scroll column carry the viewport as their clip; rows out of view are skipped.
    RectTransform* viewport = MakeRect(canvas, "Viewport", {500, 1500}, {400, 300});
    auto* column = viewport->gameObject()->AddComponent<ScrollColumn>();
    RectTransform* content = MakeRect(viewport, "Content", {0, 0}, {0, 0});
    // The content spans the viewport's width and hangs from its top edge by a top pivot, so added
    // height extends downwards.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    column->content = content;
    for (int i = 0; i < 10; ++i)
        MakeRect(content, "Row", {200, 0}, {400, 100})->gameObject()->AddComponent<UIImage>();
    ui.BuildDrawList(list);
    // The button and its label are the first two commands. The viewport has no graphic and adds
    // none, so the rows start at index 2.
    ASSERT_EQ(list.commands.size(), 2u + 3u);  // rows 0, 1, 2 meet the 300-high viewport
    const ScreenRect vp = viewport->screenRect();
    for (std::size_t i = 2; i < list.commands.size(); ++i) {
        EXPECT_TRUE(list.commands[i].clipped);
        EXPECT_NEAR(list.commands[i].clip.y, vp.y, 1e-3f);
        EXPECT_NEAR(list.commands[i].clip.height, vp.height, 1e-3f);
    }
}

TEST_F(UIDrawListTest, TruncatedTextClipsToItsRectAndAutoSizeFits) {
    Canvas* canvas = MakeCanvas("HUD");
    // Centre 100 and width 110 put the left edge at 100 − 55 = 45, which is the clip x expected
    // below.
    Text* t = MakeRect(canvas, "Label", {100, 100}, {110, 100})->gameObject()->AddComponent<Text>();
    t->setText("HELLO");
    t->autoSize = true;
    t->fontSizeMin = 10;
    t->fontSizeMax = 72;
    t->overflow = TextOverflow::Truncate;
    UIDrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clipped);
    EXPECT_NEAR(list.commands[0].clip.x, 45, 1e-3f);
    // The fitted size lies between the limits 10 and 72, so the rectangle decides it and neither
    // bound does. It leaves 110 / 5 = 22 px for a letter on average.
    EXPECT_NEAR(list.runs[0].fontSize, 40, 0.06f);
    EXPECT_NEAR(t->Layout().fontSize, list.runs[0].fontSize, 1e-4f) << "headless query agrees";
}

}  // namespace
}  // namespace Engine::UITest
