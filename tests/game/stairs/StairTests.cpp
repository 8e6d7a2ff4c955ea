#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/core/StoreyLayers.h"
#include "game/stairs/LayerChecker.h"
#include "game/stairs/StairFader.h"

namespace Halcyra::GamePlay::StairSystem {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A flight of five steps with carpet, rail and both landing pieces, shown at the start.
class StairFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Stair", [this](Engine::Scene&) {
            GameObject* go = GameObject::Create("Flight");
            fader = go->AddComponent<StairFader>();
            for (int i = 0; i < 5; ++i) {
                steps.push_back(Piece(go, "Step " + std::to_string(i)));
                fader->stairs.emplace_back(steps.back());
            }
            carpet = Piece(go, "Carpet", {0, 0.5f, 1});
            rail = Piece(go, "Rail", {1, 1.4f, 1});
            fader->carpet = carpet;
            fader->rail = rail;
            fader->middleCarpet = Piece(go, "Landing Carpet");
            fader->middleFloor = Piece(go, "Landing");
            fader->isOpen = true;
        });
        world.LoadScene("Stair");
        world.Step();
    }
    static Engine::Transform* Piece(GameObject* parent, const std::string& name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->setLocalPosition(at);
        return go->transform();
    }
    std::vector<Engine::Transform*> Pieces() const {
        std::vector<Engine::Transform*> all;
        for (const auto& s : fader->stairs) all.push_back(s.get());
        for (auto* t :
             {fader->carpet.get(), fader->rail.get(), fader->middleCarpet.get(), fader->middleFloor.get()})
            all.push_back(t);
        return all;
    }
    bool AllAt(Vector3 scale) const {
        for (Engine::Transform* t : Pieces())
            if (Vector3::Distance(t->localScale(), scale) > 1e-4f) return false;
        return true;
    }
    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.01)};
    StairFader* fader = nullptr;
    std::vector<Engine::Transform*> steps;
    Engine::Transform* carpet = nullptr;
    Engine::Transform* rail = nullptr;
};

TEST_F(StairFaderTest, ShowsStepByStepFromTheBottomAndDropsTheCarpetIntoPlace) {
    fader->InstantFadeOut();
    ASSERT_TRUE(AllAt(StairFader::Zero));
    fader->FadeIn();
    fader->FadeIn();  // a second call starts nothing
    world.RunFor(0.05);
    EXPECT_GT(steps[0]->localScale().x, 0.5f);
    EXPECT_EQ(steps[4]->localScale(), StairFader::Zero) << "the top step waits its turn";
    // Five steps of 0.04 s, then carpet and rail over 0.08 s and their drop after 0.08 s.
    world.RunFor(0.2 + 0.12 + 0.05);
    EXPECT_TRUE(AllAt(StairFader::One));
    EXPECT_EQ(carpet->localPosition(), (Vector3{0, 0.5f, 1}));
    EXPECT_EQ(rail->localPosition(), (Vector3{1, 1.4f, 1}));
}

// Hiding while the flight is still appearing stops the appearing and takes it down from the
// top; the carpet caught mid-drop ends at its resting place, not a unit above it.
TEST_F(StairFaderTest, HidingDuringTheShowStopsItAndLeavesNothingBehind) {
    fader->InstantFadeOut();
    fader->FadeIn();
    world.RunFor(0.23);  // the carpet has just been lifted for its drop
    fader->FadeOut();
    EXPECT_FALSE(fader->isOpen);
    world.RunFor(0.5);
    EXPECT_TRUE(AllAt(StairFader::Zero));
    EXPECT_EQ(carpet->localPosition(), (Vector3{0, 0.5f, 1}));
    fader->InstantFadeIn();
    EXPECT_TRUE(AllAt(StairFader::One));
    fader->InstantFadeIn();  // already shown: nothing
    EXPECT_TRUE(fader->isOpen);
}

// The volumes switch the view by their own layer: upward shows the storey above and drops
// the one two below (never a shared layer); downward the reverse.
TEST(LayerCheckerTest, SwitchesTheStoreysTheCameraShows) {
    struct Case {
        int layer;
        bool hide;
        unsigned before, after;
    };
    using GamePlay::FloorSystem::StoreyLayers;
    const Case cases[] = {
        {6, false, StoreyLayers::CameraMask(0), StoreyLayers::CameraMask(1)},  // layer 5 stays
        {10, false, StoreyLayers::CameraMask(4), StoreyLayers::CameraMask(5)},
        {10, true, StoreyLayers::CameraMask(5), StoreyLayers::CameraMask(4)},
        {6, true, StoreyLayers::CameraMask(1), StoreyLayers::CameraMask(0)},
        {30, false, StoreyLayers::CameraMask(24), StoreyLayers::CameraMask(25)},  // up to the top
    };
    for (const Case& c : cases) {
        Engine::World world{std::make_unique<Engine::FixedStepClock>(0.02)};
        LayerChecker* checker = nullptr;
        Engine::Camera* camera = nullptr;
        world.RegisterScene("S", [&](Engine::Scene&) {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->setTag(Engine::Camera::kMainCameraTag);
            camera = cam->AddComponent<Engine::Camera>();
            GameObject* go = GameObject::Create("Checker");
            go->setLayer(c.layer);
            checker = go->AddComponent<LayerChecker>();
            checker->hide = c.hide;
        });
        world.LoadScene("S");
        world.Step();
        camera->settings.cullingMask = c.before;
        checker->OnInteractEnter();
        EXPECT_EQ(camera->settings.cullingMask, c.after) << "layer " << c.layer << " hide " << c.hide;
        EXPECT_EQ(checker->upperLayer, c.layer + 1);
        EXPECT_EQ(checker->lowerLayer, c.layer - 1);
    }
}

}  // namespace
}  // namespace Halcyra::GamePlay::StairSystem
