/*
 * Drives a Joystick with injected touches inside a World of its own and checks the direction,
 * handle position and base position it reports. The usual order is to set the settings, inject
 * touches through the InputInjector, run world.Step() and then read the stick; a reset, a mode
 * change or disabling is read back without a step. Most cases share the fixture's stick, with a
 * rest centre and radius that make offsets easy to convert. The last two tests build their own
 * world, because one needs a derived joystick and the other copies the stick's object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// With this centre and a radius of 50, an offset of {0, 25} in screen units is half deflection and
// reads {0, 0.5}.
constexpr Vector2 kRest{100, 100};
constexpr float kRadius = 50;

class JoystickTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the world and the injector exist before the stick
    // is created.
    void SetUp() override {
        stick = GameObject::Create("stick")->AddComponent<Joystick>();
        stick->settings.restPosition = kRest;
        stick->settings.baseRadius = kRadius;
    }
    /// Presses at the rest centre and drags to centre + offset (in base radii).
    void DragTo(Vector2 offsetInRadii, int id = 0) {
        // Pressing is skipped while the stick is held, so repeated calls in a loop continue one
        // touch instead of starting new ones.
        if (!stick->isPressed()) inject.TouchDown(id, kRest);
        // An offset of {0.5, 0} moves the finger to {100 + 0.5 * 50, 100} = {125, 100}.
        inject.TouchMove(id, kRest + offsetInRadii * kRadius);
        world.Step();
    }
    // The finger goes up at the rest centre wherever it was dragged to, and the step delivers the
    // release before the caller reads the stick.
    void Lift(int id = 0) {
        inject.TouchUp(id, kRest);
        world.Step();
    }

    // Declared before the injector, which is initialised from Input::For(world); members are
    // constructed in declaration order, so swapping the two would use the world too early.
    World world{std::make_unique<FixedStepClock>()};
    InputInjector inject{Input::For(world)};
    Joystick* stick = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The cases follow (length − deadZone) / (1 − deadZone), with the length clamped to 1 first. For a
// zone of 0.5 and an offset of −0.75 that is 0.25 / 0.5 = 0.5, with the sign kept.
TEST_F(JoystickTest, DeadZoneIsRescaledSoThatFullTravelStillReadsOne) {
    struct Case {
        float deadZone;
        Vector2 offset;  // base radii
        Vector2 expected;
    };
    // Scaling both components by this keeps the length: {0.6d, 0.6d} is 0.6 long, so it must
    // rescale to 0.5 just as the straight push does.
    const float d = std::sqrt(0.5f);  // unit diagonal component
    // In the last case the divisor 1 − deadZone would be zero. The clamped length of 1 does not
    // exceed the zone, so the expected reading is zero and not a division result.
    const Case cases[] = {
        {0.0f, {0.5f, 0.0f}, {0.5f, 0.0f}},
        {0.2f, {0.1f, 0.0f}, {0.0f, 0.0f}},
        {0.2f, {0.0f, -0.2f}, {0.0f, 0.0f}},  // at the edge: still 0
        {0.2f, {0.6f, 0.0f}, {0.5f, 0.0f}},   // (0.6 − 0.2) / 0.8
        {0.2f, {0.0f, 1.0f}, {0.0f, 1.0f}},
        {0.2f, {3.0f, 0.0f}, {1.0f, 0.0f}},                  // beyond the radius: clamped first
        {0.2f, {0.6f * d, 0.6f * d}, {0.5f * d, 0.5f * d}},  // rescales the length, keeps the angle
        {0.5f, {-0.75f, 0.0f}, {-0.5f, 0.0f}},
        {1.0f, {5.0f, 0.0f}, {0.0f, 0.0f}},  // a dead zone of full travel reads nothing
    };
    for (const Case& c : cases) {
        // The finger stays down between cases, so a changed dead zone has to take effect in the
        // middle of a touch.
        stick->settings.deadZone = c.deadZone;
        DragTo(c.offset);
        ExpectNear(stick->Direction(), c.expected,
                   "deadZone " + std::to_string(c.deadZone) + " offset " + std::to_string(c.offset.x) + "," +
                       std::to_string(c.offset.y));
    }
}

// Clamping {0.9, 5} first would shrink it by its length of about 5.08 and leave x near 0.18.
// Dropping y first leaves a length of 0.9, which needs no clamping. The dead zone stays at its
// default, and reading 0.9 unchanged requires that default to be zero.
TEST_F(JoystickTest, AxisOptionsDropTheOtherAxisBeforeClampingAndDeadZone) {
    struct Case {
        AxisOptions axes;
        Vector2 offset;
        Vector2 expected;
    };
    const Case cases[] = {
        {AxisOptions::Both, {0.6f, 0.8f}, {0.6f, 0.8f}},
        {AxisOptions::Horizontal, {0.6f, 0.8f}, {0.6f, 0.0f}},
        {AxisOptions::Vertical, {0.6f, 0.8f}, {0.0f, 0.8f}},
        {AxisOptions::Horizontal, {0.9f, 5.0f}, {0.9f, 0.0f}},  // the vertical overshoot does not shorten x
        {AxisOptions::Vertical, {0.0f, -2.0f}, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        stick->settings.axisOptions = c.axes;
        DragTo(c.offset);
        ExpectNear(stick->Direction(), c.expected, "axes " + std::to_string(static_cast<int>(c.axes)));
    }
}

// The expected values fit eight sectors of 45 degrees centred on the axes and diagonals, so 10
// degrees reads up and 30 reads diagonal. Diagonals give {1, 1}, which is longer than 1. With one
// axis, 10 degrees leaves x = sin 10° ≈ 0.17, which is past the 0.1 dead zone and becomes 1.
TEST_F(JoystickTest, SnappingUsesEightSectorsWithBothAxesAndTheSignWithOne) {
    stick->settings.snapX = stick->settings.snapY = true;
    stick->settings.deadZone = 0.1f;
    struct Case {
        AxisOptions axes;
        float degreesFromUp;
        float length;
        Vector2 expected;
    };
    const Case cases[] = {
        {AxisOptions::Both, 10, 1.0f, {0, 1}},       {AxisOptions::Both, 30, 1.0f, {1, 1}},
        {AxisOptions::Both, 80, 0.3f, {1, 0}},  // short push beyond the dead zone snaps to full
        {AxisOptions::Both, 100, 1.0f, {1, 0}},      {AxisOptions::Both, 150, 1.0f, {1, -1}},
        {AxisOptions::Both, 175, 1.0f, {0, -1}},     {AxisOptions::Both, -60, 1.0f, {-1, 1}},
        {AxisOptions::Both, 45, 0.05f, {0, 0}},  // inside the dead zone
        {AxisOptions::Horizontal, 10, 1.0f, {1, 0}}, {AxisOptions::Vertical, 100, 1.0f, {0, -1}},
    };
    for (const Case& c : cases) {
        stick->settings.axisOptions = c.axes;
        const float rad = c.degreesFromUp * 3.14159265f / 180.0f;
        // Sine goes to x and cosine to y because the angle is measured from up towards the right:
        // 90 degrees gives {1, 0} and −60 gives about {−0.87, 0.5}.
        DragTo(Vector2{std::sin(rad), std::cos(rad)} * c.length);
        // Exact comparison works here because snapped components are whole numbers.
        EXPECT_EQ(stick->Direction(), c.expected) << c.degreesFromUp << "° length " << c.length;
    }
}

// The handle range scales the drawn travel but not the reading: {0.3, 0.4} still reads as such,
// while the handle moves by 25 units per unit of deflection, to {107.5, 110}.
TEST_F(JoystickTest, InputIsNormalisedAtTheBaseRadiusAndTheHandleFollowsItsRange) {
    stick->settings.handleRange = 0.5f;
    DragTo({0.3f, 0.4f});
    ExpectNear(stick->Direction(), {0.3f, 0.4f}, "inside the base");
    ExpectNear(stick->handlePosition(), kRest + Vector2{0.3f, 0.4f} * (kRadius * 0.5f), "handle inside");
    // This offset is 5 radii long, so clamping divides it by 5, giving {−0.6, 0.8} and a handle at
    // {85, 120}.
    DragTo({-3.0f, 4.0f});
    EXPECT_NEAR(stick->Direction().Magnitude(), 1.0f, 1e-5f);
    ExpectNear(stick->Direction(), {-0.6f, 0.8f}, "clamped keeps the direction");
    ExpectNear(stick->handlePosition(), kRest + Vector2{-0.6f, 0.8f} * 25.0f, "handle at its range");
}

// One stick passes through the three modes, with a lift between them so that each mode starts from
// a fresh press.
TEST_F(JoystickTest, ModesPlaceTheBase) {
    const Vector2 touch = kRest + Vector2{100, 0};  // two radii right of the rest centre

    inject.TouchDown(0, touch);
    world.Step();
    EXPECT_EQ(stick->baseCenter(), kRest) << "Fixed";
    ExpectNear(stick->Direction(), {1, 0}, "Fixed reads the offset from the rest centre");
    Lift();

    stick->SetMode(JoystickMode::Floating);
    inject.TouchDown(0, touch);
    world.Step();
    EXPECT_EQ(stick->baseCenter(), touch) << "Floating jumps to the touch";
    ExpectNear(stick->Direction(), {0, 0}, "Floating starts at rest");
    inject.TouchMove(0, touch + Vector2{0, 25});
    world.Step();
    ExpectNear(stick->Direction(), {0, 0.5f}, "Floating reads from the moved base");
    // Three radii from the base, far enough that a following base would have moved.
    inject.TouchMove(0, touch + Vector2{0, 150});
    world.Step();
    EXPECT_EQ(stick->baseCenter(), touch) << "Floating never follows";
    Lift();

    stick->SetMode(JoystickMode::Dynamic);
    // With a threshold of one radius, the drag of 25 units (half a radius) leaves the base alone.
    // The drag of 100 (two radii) exceeds it by one radius and pulls the base along by 50.
    stick->settings.moveThreshold = -1.0f;  // read as its absolute value
    inject.TouchDown(0, touch);
    inject.TouchMove(0, touch + Vector2{25, 0});
    world.Step();
    EXPECT_EQ(stick->baseCenter(), touch) << "within the threshold the base stays";
    inject.TouchMove(0, touch + Vector2{100, 0});
    world.Step();
    ExpectNear(stick->baseCenter(), touch + Vector2{50, 0}, "pulled to one radius behind the finger");
    ExpectNear(stick->Direction(), {1, 0}, "Dynamic at full deflection");
    stick->settings.moveThreshold = 0.5f;
    // Depends on the base left at touch + {50, 0} by the previous move. The excess of 1.5 radii
    // moves it up by 75, leaving 25 units to the finger, which reads 0.5.
    inject.TouchMove(0, touch + Vector2{50, 100});  // 2 radii straight up from the base
    world.Step();
    ExpectNear(stick->baseCenter(), touch + Vector2{50, 75}, "base follows by (2 − 0.5) radii");
    ExpectNear(stick->Direction(), {0, 0.5f}, "reads the threshold's deflection");
    Lift();

    // No step follows, so the base has to return within SetMode itself.
    stick->SetMode(JoystickMode::Fixed);
    EXPECT_EQ(stick->baseCenter(), kRest) << "Fixed returns to the rest position";
}

TEST_F(JoystickTest, ResetAndLiftReturnTheHandleToTheCentre) {
    DragTo({0.5f, 0.5f});
    stick->ResetInput();
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    EXPECT_EQ(stick->handlePosition(), kRest);
    EXPECT_TRUE(stick->isPressed()) << "the finger still holds the joystick";
    // The stick is still pressed, so DragTo sends a move without a new press, and the reading
    // comes from the same touch.
    DragTo({0.0f, 0.5f});
    ExpectNear(stick->Direction(), {0, 0.5f}, "the next drag reads again");
    Lift();
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
}

TEST_F(JoystickTest, TakesOneTouchInsideItsAreaAndIgnoresOthersUntilItLifts) {
    stick->settings.touchArea = ScreenRect{0, 0, 200, 200};
    // This finger is left down, so the next one is taken while another is already on the screen.
    inject.TouchDown(0, {300, 100});  // outside
    inject.TouchMove(0, {350, 100});
    world.Step();
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(stick->Direction(), Vector2::Zero());

    inject.TouchDown(1, kRest);
    // Both fingers land on the same point, so the order of the presses alone decides that touch 1
    // steers.
    inject.TouchDown(2, kRest);
    inject.TouchMove(1, kRest + Vector2{0, 25});
    inject.TouchMove(2, kRest + Vector2{-50, 0});
    world.Step();
    ExpectNear(stick->Direction(), {0, 0.5f}, "the second finger does not steer");
    inject.TouchUp(2, kRest);
    world.Step();
    EXPECT_TRUE(stick->isPressed()) << "the other finger's lift does not release it";
    inject.TouchMove(1, kRest + Vector2{300, 0});  // dragging out of the area keeps it
    world.Step();
    ExpectNear(stick->Direction(), {1, 0}, "dragged outside the area");
    inject.TouchUp(1, kRest);
    world.Step();
    EXPECT_FALSE(stick->isPressed());
}

TEST_F(JoystickTest, DisablingReleasesTheTouchAndStopsListening) {
    DragTo({1, 0});
    // The direction is read before any step, so disabling has to clear it at once.
    stick->setEnabled(false);
    EXPECT_EQ(stick->Direction(), Vector2::Zero()) << "no stale deflection";
    DragTo({0, 1});
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    // Ends the touch made while disabled, so the stick starts from a new press once it is enabled
    // again.
    Lift();
    stick->setEnabled(true);
    DragTo({0, 1});
    ExpectNear(stick->Direction(), {0, 1}, "re-enabled");
}

// A game joystick extends the hooks; here one that can be closed and counts touches.
class ClosableJoystick : public Joystick {
public:
    bool closed = false;
    std::vector<std::string> calls;
    void OnPointerDown(const PointerEvent& e) override {
        // Recorded before the closed check, so a refused press still appears in the list.
        calls.push_back("down");
        if (closed) return;
        Joystick::OnPointerDown(e);
    }
    void OnDrag(const PointerEvent& e) override {
        calls.push_back("drag");
        Joystick::OnDrag(e);
    }
    void OnPointerUp(const PointerEvent& e) override {
        calls.push_back("up");
        Joystick::OnPointerUp(e);
    }
};

TEST(JoystickHooks, DerivedJoysticksSeeEveryHookInOrder) {
    World world{std::make_unique<FixedStepClock>()};
    InputInjector inject{Input::For(world)};
    auto* stick = GameObject::Create("stick")->AddComponent<ClosableJoystick>();
    stick->settings.restPosition = kRest;
    stick->settings.baseRadius = kRadius;
    stick->closed = true;
    // A full radius to the right: an open joystick would read {1, 0} here.
    inject.TouchDown(0, kRest + Vector2{50, 0});
    world.Step();
    EXPECT_EQ(stick->Direction(), Vector2::Zero()) << "a closed joystick skipped the standard down";
    // The drag and the release are injected before one step, so the recorded list also shows that
    // they arrive in order within it.
    inject.TouchMove(0, kRest + Vector2{0, 50});
    inject.TouchUp(0, kRest);
    world.Step();
    EXPECT_EQ(stick->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
}

TEST(JoystickCopy, ACopyTakesTheSettingsButNoTouch) {
    World world{std::make_unique<FixedStepClock>()};
    InputInjector inject{Input::For(world)};
    GameObject* go = GameObject::Create("stick");
    auto* stick = go->AddComponent<Joystick>();
    stick->settings.restPosition = kRest;
    stick->settings.baseRadius = kRadius;
    stick->settings.deadZone = 0.25f;
    // Holds the original at full deflection while it is copied, so a copy that took over the touch
    // would show a non-zero direction.
    inject.TouchDown(0, kRest + Vector2{50, 0});
    world.Step();
    GameObject* copyObject = world.Instantiate(*go);
    auto* copy = copyObject->GetComponent<Joystick>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->settings.deadZone, 0.25f);
    EXPECT_FALSE(copy->isPressed());
    EXPECT_EQ(copy->Direction(), Vector2::Zero());
    // Moves the same finger to straight up: the original reads (1 − 0.25) / 0.75 = 1, and the copy
    // must stay at zero.
    inject.TouchMove(0, kRest + Vector2{0, 50});
    world.Step();
    EXPECT_EQ(copy->Direction(), Vector2::Zero()) << "the original's finger stays with the original";
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
