#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"
#include "level/hotel/LabelCrowding.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::ScreenRect;
using Engine::Vector2;
using Engine::Vector3;

// A camera at the origin looking down +z on a 540 x 1170 screen, and labels of one pill
// (100 x 40 px: one pixel per canvas unit) each pinned where a screen point projects.
class LabelCrowdingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(540, 1170);
        world.RegisterScene("Labels", [this](Engine::Scene&) {
            GameObject* go = GameObject::Create("Main Camera");
            go->setTag(Engine::Camera::kMainCameraTag);
            camera = go->AddComponent<Engine::Camera>();
            camera->settings.pixelWidth = 540;
            camera->settings.pixelHeight = 1170;
            go->AddComponent<LabelCrowding>();
        });
        world.LoadScene("Labels");
        world.Step();
    }
    Engine::RectTransform* Label(Vector2 at) {
        GameObject* go = GameObject::Create("Label " + std::to_string(pills.size()));
        go->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 60};  // wider than its pill
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::CanvasRenderMode::WorldSpaceFollow;
        go->transform()->setPosition(camera->ScreenToWorldPoint({at.x, at.y, 10}));
        GameObject* pill = GameObject::Create("Pill", go->transform());
        auto* rect = pill->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {100, 40};
        pill->AddComponent<Engine::UIImage>();
        pills.push_back(rect);
        return rect;
    }
    static bool Apart(const ScreenRect& a, const ScreenRect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x;
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    Engine::Camera* camera = nullptr;
    std::vector<Engine::RectTransform*> pills;
};

// Three prices in a row 80 px apart (their pills are 100 wide): each is drawn smaller, just
// enough to part from its neighbours, and the one in the middle no smaller than the others
// need; a label on a row of its own keeps its size.
TEST_F(LabelCrowdingTest, ARowOfLabelsCloserThanTheirWidthShrinksUntilEachReadsWhole) {
    Engine::RectTransform* left = Label({190, 600});
    Engine::RectTransform* middle = Label({270, 600});
    Engine::RectTransform* right = Label({350, 600});
    Engine::RectTransform* alone = Label({270, 900});
    world.Step();
    EXPECT_TRUE(Apart(left->screenRect(), middle->screenRect()));
    EXPECT_TRUE(Apart(middle->screenRect(), right->screenRect()));
    // (80 − 4) / 100: the widest they may be with the 4 px gap kept.
    EXPECT_NEAR(middle->screenRect().width, 76, 0.1f);
    EXPECT_NEAR(left->screenRect().width, 76, 0.1f);
    EXPECT_NEAR(alone->screenRect().width, 100, 0.1f);

    // Moved apart, they are drawn whole again.
    right->gameObject()->parent()->transform()->setPosition(camera->ScreenToWorldPoint({480, 600, 10}));
    left->gameObject()->parent()->transform()->setPosition(camera->ScreenToWorldPoint({60, 600, 10}));
    world.Step();
    for (Engine::RectTransform* p : {left, middle, right}) EXPECT_NEAR(p->screenRect().width, 100, 0.1f);
}

// Labels at one spot, or one over the other, are not parted by shrinking: they keep their size.
TEST_F(LabelCrowdingTest, LabelsAtOneSpotOrOneAboveAnotherKeepTheirSize) {
    Engine::RectTransform* a = Label({270, 600});
    Engine::RectTransform* b = Label({275, 600});
    Engine::RectTransform* above = Label({300, 650});
    world.Step();
    for (Engine::RectTransform* p : {a, b, above}) EXPECT_NEAR(p->screenRect().width, 100, 0.1f);
}

}  // namespace
}  // namespace Halcyra::Level
