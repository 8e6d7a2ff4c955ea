/*
 * Checks the animated hand that shows the player how to drag, and the component that switches the
 * hint groups on and off. The hand visits its waypoints in order, pressing or lifting the finger
 * on arrival, and then jumps back to the start or, when looped, moves back. A test builds the
 * path, steps a fixed clock and compares positions and press times with values worked out from
 * distance and speed. Time is measured on the real clock, because the hand has to keep moving
 * while the game is paused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/tutorial/FtueUI.h"
#include "game/tutorial/PathFtue.h"

namespace Halcyra::Tutorial {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// At the default speed of 600 units per second the hand moves 6 units per frame, so a leg of 300
// units takes 50 frames.
constexpr double kStep = 0.01;

class HandTest : public ::testing::Test {
protected:
    // A fixed screen size keeps the canvas layout, and with it the positions of the hand, the same
    // for every test.
    void SetUp() override { Engine::Screen::SetSize(540, 1170); }

    /// A hint group with the hand and one waypoint element per entry, built in a scene so
    /// that the hand starts like the HUD's.
    void Build(std::vector<std::pair<Vector2, bool>> stops, bool looped = false, float speed = 600.0f) {
        world.RegisterScene("Hint", [=, this](Engine::Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Engine::Canvas>();
            GameObject* group = GameObject::Create("JoystickFtue", canvas->transform());
            group->AddComponent<RectTransform>()->StretchToParent();
            path = group->AddComponent<PathFtue>();
            path->isLooped = looped;
            int i = 0;
            for (const auto& [at, press] : stops) {
                GameObject* point = GameObject::Create("Point" + std::to_string(i++), group->transform());
                point->AddComponent<RectTransform>()->anchoredPosition = at;
                PathFtue::PathPoint p;
                p.target = point->transform();
                p.shouldFingerPress = press;
                p.handSpeed = speed;
                // The order of this list is the order in which the hand visits the points.
                path->points.push_back(p);
            }
            GameObject* hand = GameObject::Create("Hand", group->transform());
            path->handT = hand->AddComponent<RectTransform>();
        });
        world.LoadScene("Hint");
    }
    Vector2 HandAt() const {
        const RectTransform* hand = path ? path->handT.get() : nullptr;
        // A missing hand reports a place far outside any path, so the position checks fail instead
        // of reading through null.
        return hand ? hand->anchoredPosition : Vector2{-1e9f, -1e9f};
    }

    /// Frame times (s since the start) at which the finger went down or up.
    struct Change {
        double at;
        bool pressed;
        Vector2 where;
    };
    // Only changes after the call are listed, with times counted from the call and not from the
    // loading of the scene. The state is sampled after each step, so a change can appear up to one
    // step late.
    std::vector<Change> Record(double seconds) {
        std::vector<Change> out;
        bool last = path->IsFingerPressed();
        const double start = world.realtime();
        // The small margin keeps rounding in the summed frame times from adding one more step at
        // the end.
        while (world.realtime() - start < seconds - 1e-9) {
            world.Step();
            if (path->IsFingerPressed() != last) {
                last = path->IsFingerPressed();
                out.push_back({world.realtime() - start, last, HandAt()});
            }
        }
        return out;
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(kStep)};
    PathFtue* path = nullptr;
};

TEST_F(HandTest, PressesAtBStaysDownAtCLiftsAtDThenJumpsBackToA) {
    // A (lifted) → B (pressed) → C (pressed) → D (lifted), 300 units apart at 600 units/s.
    const Vector2 a{0, 0}, b{300, 0}, c{300, 300}, d{0, 300};
    Build({{a, false}, {b, true}, {c, true}, {d, false}});
    EXPECT_EQ(HandAt(), a);
    // One pass: 0.5 s to B, press (0.3 s wait), 0.5 s to C, 0.5 s to D, lift (0.2 s wait).
    const std::vector<Change> changes = Record(2.0 * 2.0 + 0.1);
    ASSERT_GE(changes.size(), 4u);
    const double pass = 0.5 + 0.3 + 0.5 + 0.5 + 0.2;
    for (int k = 0; k < 2; ++k) {
        // Changes alternate between down and up, so pass k owns the entries 2k and 2k + 1. For k =
        // 1 the press is due at 2.5 s and the lift at 3.8 s.
        const Change& down = changes[2 * k];
        const Change& up = changes[2 * k + 1];
        EXPECT_TRUE(down.pressed);
        EXPECT_NEAR(down.at, k * pass + 0.5, 2.5 * kStep) << "presses on reaching B";
        EXPECT_EQ(down.where, b);
        EXPECT_FALSE(up.pressed) << "stays pressed at C";
        EXPECT_NEAR(up.at, k * pass + 1.8, 2.5 * kStep) << "lifts on reaching D";
        EXPECT_EQ(up.where, d);
    }
    // Not looped: the next pass starts from A, not from D.
    Record(2.0 - 0.1 - 2.0 + 0.05);  // to just after the second pass ends and the third begins
    // A and B share y = 0. A hand sliding back from D at y = 300 would have covered only some 60
    // units by now and still be far above this limit.
    EXPECT_LT(HandAt().y, 10.0f) << "jumped back to A's row";
}

TEST_F(HandTest, AMoveOf300AtSpeed600TakesHalfASecondOnRealTimeAtAnyTimeScale) {
    // Normal speed, paused and sped up: the expected times are the same in all three runs.
    for (float timeScale : {1.0f, 0.0f, 1.75f}) {
        SCOPED_TRACE(timeScale);
        Build({{{0, 0}, false}, {{300, 0}, true}});
        world.setTimeScale(timeScale);
        world.RunFrames(25);
        // The tolerance is two frames of movement, 12 units.
        EXPECT_NEAR(HandAt().x, 150.0f, 600.0f * 2 * kStep) << "half way after 0.25 s";
        const std::vector<Change> changes = Record(0.5);
        ASSERT_FALSE(changes.empty());
        EXPECT_TRUE(changes.front().pressed);
        // The recording began after 25 frames, so the 0.25 s already spent are added back.
        EXPECT_NEAR(0.25 + changes.front().at, 0.5, 1.5 * kStep) << "arrives (and presses) after 0.5 s";
        EXPECT_EQ(changes.front().where, (Vector2{300, 0}));
        // Restored so that the next pass of the loop builds its scene at normal speed.
        world.setTimeScale(1.0f);
    }
}

TEST_F(HandTest, LoopedHandWalksBackInsteadOfJumping) {
    Build({{{0, 0}, false}, {{300, 0}, false}}, /*looped=*/true);
    // One frame past the arrival at 0.5 s. Neither point changes the finger, so there is no wait
    // before the way back begins.
    world.RunFrames(51);
    EXPECT_GT(HandAt().x, 280.0f) << "no jump back to the first point";
    world.RunFrames(24);
    EXPECT_NEAR(HandAt().x, 150.0f, 600.0f * 2 * kStep) << "half way back after 0.25 s";
}

TEST_F(HandTest, DisablingResetsTheHandAndStopsItsTweens) {
    Build({{{0, 0}, false}, {{300, 0}, true}, {{300, 300}, true}});
    // At 0.6 s the hand has reached the second point and is inside the 0.3 s wait of the press.
    world.RunFrames(60);  // pressed at the second point, turning
    ASSERT_TRUE(path->IsFingerPressed());
    ASSERT_TRUE(Engine::Tweens::IsTweening(path->fingerMoveID));
    path->gameObject()->SetActive(false);
    EXPECT_FALSE(Engine::Tweens::IsTweening(path->fingerMoveID));
    // No frame has run since the group was disabled, so the reset must happen during the call
    // itself.
    EXPECT_EQ(HandAt(), (Vector2{0, 0}));
    EXPECT_NEAR(path->handT->transform()->localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_FALSE(path->IsFingerPressed());
    world.RunFrames(10);
    EXPECT_EQ(HandAt(), (Vector2{0, 0})) << "nothing moves it while disabled";
    path->gameObject()->SetActive(true);  // starts over from the first point
    // A fresh start covers about 156 units in 26 frames. The lower limit leaves room for a few
    // frames of delay.
    world.RunFrames(26);
    EXPECT_GT(HandAt().x, 100.0f);
}

TEST_F(HandTest, APathThatNeverMovesDoesNotHangTheFrame) {
    // Both points coincide and neither presses, so a pass has no distance to cover and no wait.
    // Nothing else would hand control back to the frame.
    Build({{{5, 5}, false}, {{5, 5}, false}});
    world.RunFrames(3);  // returns: the loop yields once per pass
    EXPECT_EQ(HandAt(), (Vector2{5, 5}));
}

TEST_F(HandTest, FtueUIFindsItsThreeGroupsByName) {
    world.RegisterScene("Ftue", [](Engine::Scene&) {
        GameObject* root = GameObject::Create("FtueUI");
        root->AddComponent<FtueUI>();
        GameObject::Create(FtueUI::kJoystickFtue, root->transform());
        // Two of the groups sit one level deeper, so a search through direct children alone would
        // miss them.
        GameObject* nested = GameObject::Create("Panels", root->transform());
        GameObject::Create(FtueUI::kPathDragDropFtue, nested->transform())->SetActive(false);
        GameObject::Create(FtueUI::kDragFtue, nested->transform());
    });
    world.LoadScene("Ftue");
    FtueUI* ftue = FtueUI::Instance();
    ASSERT_NE(ftue, nullptr);
    GameObject* joystick = ftue->JoystickGroup();
    GameObject* drag = ftue->DragGroup();
    GameObject* dragDrop = ftue->DragDropGroup();
    ASSERT_TRUE(joystick && drag && dragDrop);
    // Each call asks for the opposite of the group's present state, so a call that did nothing
    // would be noticed.
    ftue->JoystickFtue(false);
    ftue->DragDropFtue(true);
    ftue->DragFtue(false);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_TRUE(dragDrop->activeSelf()) << "found even while it was hidden";
    EXPECT_FALSE(drag->activeSelf());

    world.RegisterScene("Bare", [](Engine::Scene&) { GameObject::Create("FtueUI")->AddComponent<FtueUI>(); });
    // Capturing starts before the scene loads, because the message about the missing group is
    // written during the load.
    Engine::LogCapture log;
    world.LoadScene("Bare");
    EXPECT_TRUE(log.Contains("JoystickFtue missing !"));
    if (FtueUI* bare = FtueUI::Instance()) bare->JoystickFtue(true);  // a group the scene lacks is skipped
}

}  // namespace
}  // namespace Halcyra::Tutorial
