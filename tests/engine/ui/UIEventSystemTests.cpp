/*
 * Drives the event system with injected touches and checks who receives them: hit testing across
 * canvases, clicks on buttons and triggers, presses by path, and scrolling. An injected touch
 * takes effect at the next world step, where the interface can claim it and so keep it from the
 * joystick. The fixtures lay out known rectangles at one unit per pixel, so positions in the tests
 * read as screen pixels. Raycast and Press are called directly and need no step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/input/Joystick.h"
#include "engine/log/Log.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/ScrollColumn.h"

namespace Engine::UITest {
namespace {

// Three canvases over a 540 × 1170 screen, one unit per pixel:
//   Under (sorting −1): a button over the left half.
//   Main  (sorting 0):  Back 400 × 400 at the centre, Front 200 × 200 on it (a later sibling),
//                       then a non-raycast decoration and an inactive button over both.
//   Popup (sorting 5):  a button in the top-right corner, overlapping Back.
class HitTestTest : public UIFixture {
protected:
    void SetUp() override {
        // The base SetUp fixes the screen at 540 × 1170, so it runs before any canvas is built.
        UIFixture::SetUp();
        under = MakeCanvas("Under", -1);
        MakeButton(under, "UnderButton", {135, 585}, {270, 1170});
        main = MakeCanvas("Main", 0);
        back = MakeButton(main, "Back", {270, 585}, {400, 400});
        front = MakeButton(main, "Front", {270, 585}, {200, 200});
        UIImage* deco =
            MakeRect(main, "Deco", {270, 585}, {540, 1170})->gameObject()->AddComponent<UIImage>();
        // Deco covers the whole screen and comes after Front, so as a raycast target it would take
        // the touches meant for both buttons.
        deco->raycastTarget = false;
        MakeButton(main, "Hidden", {270, 585}, {540, 1170})->gameObject()->SetActive(false);
        popup = MakeCanvas("Popup", 5);
        MakeButton(popup, "PopupButton", {420, 735}, {100, 100});
    }

    Canvas *under = nullptr, *main = nullptr, *popup = nullptr;
    Button *back = nullptr, *front = nullptr;
};

TEST_F(HitTestTest, TopmostRaycastTargetWins) {
    struct Case {
        Vector2 at;
        const char* expected;
        const char* why;
    };
    // Back covers x 70 … 470, y 385 … 785, and Front x 170 … 370, y 485 … 685. So (70, 385) is
    // exactly Back's bottom-left corner, while (90, 300) lies below Back and falls through to
    // UnderButton, which covers x 0 … 270.
    const Case cases[] = {
        {{270, 585}, "Front", "later sibling on top; decoration and inactive button do not block"},
        {{100, 585}, "Back", "outside Front, inside Back"},
        {{420, 735}, "PopupButton", "higher sorting order over Back"},
        {{90, 300}, "UnderButton", "only the lowest canvas covers it"},
        {{70, 385}, "Back", "edges count as inside"},
        {{500, 100}, "(game)", "nothing there"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameOf(ui.Raycast(c.at)), c.expected) << c.why;
}

TEST_F(HitTestTest, SiblingAndSortingOrderDecide) {
    // As first sibling, Front lies beneath Back, which then covers it completely.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(NameOf(ui.Raycast({270, 585})), "Back");
    // 10 outranks both Main (0) and Popup (5). The point x 270 is UnderButton's right edge, which
    // still counts as inside. The change applies to the next raycast without a step.
    under->sortingOrder = 10;
    EXPECT_EQ(NameOf(ui.Raycast({270, 585})), "UnderButton");
    under->gameObject()->SetActive(false);
    EXPECT_EQ(NameOf(ui.Raycast({270, 585})), "Back");
}

TEST_F(HitTestTest, DisabledGraphicsAndBareInteractiveElements) {
    // A button whose only graphic is switched off has no look and takes no touches.
    front->GetComponent<UIImage>()->setEnabled(false);
    EXPECT_EQ(NameOf(ui.Raycast({270, 585})), "Back");
    // An interactive element without any graphic uses its rectangle.
    RectTransform* bare = MakeRect(main, "Bare", {50, 50}, {100, 100});
    bare->gameObject()->AddComponent<PointerEventTrigger>();
    // UnderButton covers this point too, but Main sorts above it.
    EXPECT_EQ(NameOf(ui.Raycast({50, 50})), "Bare");
    // A graphic that blocks without being interactive still keeps the touch from the game.
    UIImage* blocker = MakeRect(main, "Blocker", {500, 100}, {80, 80})->gameObject()->AddComponent<UIImage>();
    // No button reaches (500, 100), so the blocker alone accounts for the change from "(game)" and
    // back.
    EXPECT_EQ(NameOf(ui.Raycast({500, 100})), "Blocker");
    blocker->raycastTarget = false;
    EXPECT_EQ(NameOf(ui.Raycast({500, 100})), "(game)");
}

TEST_F(HitTestTest, ATouchGoesToTheNearestInteractiveAncestor) {
    // Touching the label inside a button clicks the button.
    RectTransform* label = MakeRect(front, "Label", {100, 100}, {150, 50});
    label->gameObject()->AddComponent<UIImage>();
    int clicks = 0;
    front->onClick.AddListener(this, [&] { ++clicks; });
    Tap({270, 585});
    EXPECT_EQ(clicks, 1);
}

// A button at x 170 … 370, y 850 … 950 and a floating joystick resting at (270, 300) with radius
// 100. They lie far apart, so a touch belongs clearly to one or the other.
class ClickTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas("HUD");
        button = MakeButton(canvas, "Button", {270, 900}, {200, 100});
        button->onClick.AddListener(this, [this] { ++clicks; });
        stick = GameObject::Create("Stick")->AddComponent<Joystick>();
        stick->settings.restPosition = {270, 300};
        stick->settings.baseRadius = 100;
        stick->settings.mode = JoystickMode::Floating;
    }
    Button* button = nullptr;
    Joystick* stick = nullptr;
    int clicks = 0;
};

TEST_F(ClickTest, ATouchOnAButtonNeverMovesTheJoystickATouchElsewhereDoes) {
    inject.TouchDown(0, {270, 900});
    world.Step();
    // The claim marks the finger as taken by the interface, and the joystick leaves claimed
    // touches alone.
    EXPECT_TRUE(Input::For(world).IsClaimed(0));
    EXPECT_TRUE(button->isPressed());
    // Dragging off the button down into the joystick's area still does not steer.
    inject.TouchMove(0, {270, 250});
    world.Step();
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    inject.TouchUp(0, {270, 250});
    world.Step();
    EXPECT_EQ(clicks, 0) << "lifted away from the button";
    EXPECT_FALSE(Input::For(world).IsClaimed(0));

    // Down and move arrive in the same step. The finger travels 100 px, the full base radius,
    // which gives a deflection of 1.
    inject.TouchDown(1, {270, 300});
    inject.TouchMove(1, {370, 300});
    world.Step();
    EXPECT_FALSE(Input::For(world).IsClaimed(1));
    EXPECT_TRUE(stick->isPressed());
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
    // A second finger on the button while steering clicks it and leaves the stick alone.
    Tap({270, 900}, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-4f);
}

TEST_F(ClickTest, AClickIsADownAndAnUpOnTheSameElement) {
    struct Case {
        Vector2 down, up;
        bool interactable;
        int clicks;
        const char* why;
    };
    // (300, 920) is still inside the button, while y 500 is well below its lower edge at 850.
    const Case cases[] = {
        {{270, 900}, {300, 920}, true, 1, "down and up on the button"},
        {{270, 900}, {270, 500}, true, 0, "up elsewhere"},
        {{270, 500}, {270, 900}, true, 0, "down elsewhere"},
        {{270, 900}, {270, 900}, false, 0, "not interactable"},
    };
    for (const Case& c : cases) {
        // The counter restarts for each case. The last case leaves the button not interactable,
        // and the check after the loop relies on that.
        clicks = 0;
        button->setInteractable(c.interactable);
        inject.TouchDown(0, c.down);
        world.Step();
        inject.TouchUp(0, c.up);
        world.Step();
        EXPECT_EQ(clicks, c.clicks) << c.why;
    }
    // A greyed-out button still keeps its touch from the joystick.
    inject.TouchDown(0, {270, 900});
    world.Step();
    EXPECT_TRUE(Input::For(world).IsClaimed(0));
    EXPECT_FALSE(stick->isPressed());
    EXPECT_FALSE(button->isPressed()) << "no pressed tint while not interactable";
}

TEST_F(ClickTest, PointerTriggerReportsDownUpAndClick) {
    RectTransform* overlay = MakeRect(button->gameObject()->parent()->GetComponent<Canvas>(), "TapToStart",
                                      {270, 585}, {540, 1170});
    overlay->transform()->SetAsFirstSibling();  // below the button
    // A clear colour is not drawn but still takes touches, which makes an invisible full-screen
    // tap area possible.
    overlay->gameObject()->AddComponent<UIImage>()->color = Color::Clear();
    auto* trigger = overlay->gameObject()->AddComponent<PointerEventTrigger>();
    std::vector<std::string> seen;
    trigger->onPointerDown.AddListener(
        this, [&](const PointerEvent& e) { seen.push_back("down " + std::to_string(e.frame)); });
    trigger->onPointerUp.AddListener(this, [&](const PointerEvent&) { seen.push_back("up"); });
    trigger->onPointerClick.AddListener(this, [&](const PointerEvent&) { seen.push_back("click"); });

    inject.TouchDown(0, {100, 100});
    world.Step();
    ASSERT_EQ(seen.size(), 1u);
    // The event carries the number of the frame that handled the touch, which is the current count
    // after the step.
    EXPECT_EQ(seen[0], "down " + std::to_string(world.frameCount()));
    EXPECT_FALSE(stick->isPressed()) << "the full-screen overlay takes the first touch";
    // Moving 10 px before lifting still counts as a click, since both points are on the overlay.
    // "up" is reported before "click".
    inject.TouchUp(0, {110, 100});
    world.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{seen[0], "up", "click"}));
    Tap({270, 900});
    EXPECT_EQ(seen.size(), 3u) << "the button above the overlay took that touch";
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, ButtonListenersAddRemoveAndRemoveAll) {
    struct Listener {
        int calls = 0;
        void OnClick() { ++calls; }
    };
    Listener a, b;
    // Drops the counting lambda from SetUp, so only the listeners added here are called.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener<&Listener::OnClick>(&a);
    button->onClick.AddListener<&Listener::OnClick>(&b);
    button->onClick.AddListener<&Listener::OnClick>(&b);  // twice: called twice
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    button->onClick.RemoveListener<&Listener::OnClick>(&b);  // one of the two
    button->onClick.RemoveListener<&Listener::OnClick>(&a);
    button->onClick.RemoveListener<&Listener::OnClick>(&a);  // nothing left: no effect
    // b was registered twice and loses one registration, so this click adds one call: 2 + 1 = 3.
    button->Click();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 3);
    // A listener that removes everything during a click does not cut that click short.
    button->onClick.AddListener(this, [this] { button->onClick.RemoveAllListeners(); });
    button->onClick.AddListener<&Listener::OnClick>(&a);
    button->Click();
    EXPECT_EQ(b.calls, 4);
    EXPECT_EQ(a.calls, 2);
    button->Click();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    // A copy (an instantiated template) starts without listeners.
    button->onClick.AddListener<&Listener::OnClick>(&a);
    GameObject* copy = world.Instantiate(*button->gameObject(), button->transform()->parent());
    // The original has one listener at this point, so a second set of calls on a would show that
    // the copy had taken it over.
    copy->GetComponent<Button>()->Click();
    EXPECT_EQ(a.calls, 2);
}

TEST_F(ClickTest, PressByPathWorksHeadless) {
    GameObject* systems = GameObject::Create("UISystems");
    systems->AddComponent<RectTransform>();
    systems->AddComponent<Canvas>();
    RectTransform* panel = MakeRect(systems->GetComponent<Canvas>(), "SettingsPanel", {270, 585}, {400, 400});
    Button* close = MakeButton(panel, "CloseButton", {380, 380}, {40, 40});
    MakeRect(close, "Icon", {20, 20}, {20, 20})->gameObject()->AddComponent<UIImage>();
    int closed = 0;
    close->onClick.AddListener(this, [&] { ++closed; });

    // Press finds an object by its path of names from the root and presses it without touches or
    // steps. The result tells whether something was pressed.
    EXPECT_TRUE(ui.Press("UISystems/SettingsPanel/CloseButton"));
    EXPECT_TRUE(ui.Press("UISystems/SettingsPanel/CloseButton/Icon")) << "a child presses its button";
    EXPECT_EQ(closed, 2);

    // Capturing starts after the successful presses and before the refused ones, whose messages
    // are checked at the end.
    LogCapture log;
    close->setInteractable(false);
    EXPECT_FALSE(ui.Press("UISystems/SettingsPanel/CloseButton"));
    // An inactive parent hides the button from the path search as well, so an object in a closed
    // panel cannot be pressed.
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(ui.Press("UISystems/SettingsPanel/CloseButton"));
    EXPECT_FALSE(ui.Press("UISystems/Nowhere"));
    EXPECT_FALSE(ui.Press("UISystems"));
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(log.Contains("UI press: \"CloseButton\" is not interactable"));
    EXPECT_TRUE(log.Contains("UI press: no active object at \"UISystems/Nowhere\""));
    EXPECT_TRUE(log.Contains("UI press: \"UISystems\" has nothing to press"));
}

// 26 rows of 100 in a 500-high viewport: offsets run from 0 to 2600 − 500 = 2100.
class ScrollTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas("Panel");
        RectTransform* viewport = MakeRect(canvas, "Viewport", {270, 500}, {300, 500});  // y 250 … 750
        viewport->gameObject()->AddComponent<UIImage>();
        column = viewport->gameObject()->AddComponent<ScrollColumn>();
        content = MakeRect(viewport, "Content", {0, 0}, {0, 0});
        // The content hangs from the viewport's top edge, so offset 0 shows Row0 at the top and a
        // larger offset moves the rows up.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        column->content = content;
        for (int i = 0; i < 26; ++i) {
            // Every row is given y 0; the column stacks them, so their order as children sets
            // their places.
            Button* row = MakeButton(content, "Row" + std::to_string(i), {150, 0}, {300, 100});
            // The index is captured by value, so a row reports its own number after the loop has
            // ended.
            row->onClick.AddListener(this, [this, i] { clicked.push_back(i); });
        }
    }
    ScrollColumn* column = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, RowsStackFromTheTopAndTapsReachThem) {
    // At offset 0, row n covers 750 − 100(n + 1) … 750 − 100n. Row0 is therefore y 650 … 750 and
    // Row4 y 250 … 350, the last one in view.
    EXPECT_EQ(NameOf(ui.Raycast({270, 700})), "Row0");
    EXPECT_EQ(NameOf(ui.Raycast({270, 260})), "Row4");
    EXPECT_NEAR(column->maxScrollOffset(), 2100, 1e-3f);
    // Row 5 lies below the viewport: clipped away, the touch stays on the viewport.
    EXPECT_EQ(NameOf(ui.Raycast({270, 200})), "(game)");
    Tap({270, 700});
    EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST_F(ScrollTest, DraggingScrollsClampedAndCancelsTheRowsClick) {
    inject.TouchDown(0, {270, 700});
    world.Step();
    inject.TouchMove(0, {270, 720});   // past the 10 px threshold: the column takes over
    inject.TouchMove(0, {270, 1020});  // +300: three rows up
    world.Step();
    // The offset counts from where the column took over, 1020 − 720 = 300, and not from the
    // touch-down point, which would give 320.
    EXPECT_NEAR(column->scrollOffset(), 300, 1e-3f);
    // y 700 is 50 below the viewport's top; with the offset that is 350 into the content, inside
    // Row3.
    EXPECT_EQ(NameOf(ui.Raycast({270, 700})), "Row3");
    inject.TouchUp(0, {270, 1020});
    world.Step();
    // The row lost its press when the drag began, so lifting the finger clicks nothing.
    EXPECT_TRUE(clicked.empty());

    column->SetScrollOffset(5000);
    EXPECT_NEAR(column->scrollOffset(), 2100, 1e-3f);
    // y 260 is 490 below the top, and 2100 + 490 = 2590 falls in the last row, 2500 … 2600.
    EXPECT_EQ(NameOf(ui.Raycast({270, 260})), "Row25");
    column->ScrollBy(-99999);
    EXPECT_NEAR(column->scrollOffset(), 0, 1e-3f);
    // A short list stays at the top.
    for (int i = 3; i < 26; ++i)
        content->gameObject()->children()[static_cast<std::size_t>(i)]->SetActive(false);
    UIDrawList list;
    ui.BuildDrawList(list);
    // Three rows of 100 remain, less than the 500-high viewport, so there is no range to scroll
    // and 200 is clamped to 0.
    column->ScrollBy(200);
    EXPECT_NEAR(column->scrollOffset(), 0, 1e-3f);
}

TEST_F(ScrollTest, SmallMovesStillClick) {
    inject.TouchDown(0, {270, 700});
    // 5 px each way is about 7.1 px, under the 10 px threshold, so the row keeps the touch. Down,
    // move and up are handled in order within one step.
    inject.TouchMove(0, {275, 705});
    inject.TouchUp(0, {275, 705});
    world.Step();
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_NEAR(column->scrollOffset(), 0, 1e-3f);
}

}  // namespace
}  // namespace Engine::UITest
