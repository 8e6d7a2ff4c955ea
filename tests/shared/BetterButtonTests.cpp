/*
 * Builds a button with two overlay images in a world on a fixed-step clock and checks when it can
 * be used and how its scale animates. Two inputs decide usability, the requested state and a
 * hold-back flag, and the overlays must show exactly while the button is unusable. The world is a
 * fixture member, so it exists before SetUp creates objects, and animations advance only when a
 * test calls RunFor.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "shared/BetterButton.h"

namespace Brantwick {
namespace {

using Engine::GameObject;

class BetterButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Button");
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<Engine::UIImage>();
        button = go->AddComponent<Engine::Button>();
        better = go->AddComponent<BetterButton>();
        // Two overlays are needed to notice a change that reaches only one of them.
        for (int i = 0; i < 2; ++i) {
            GameObject* overlay = GameObject::Create("Overlay", go->transform());
            overlay->AddComponent<Engine::RectTransform>();
            better->interactableOverlayImage.emplace_back(overlay->AddComponent<Engine::UIImage>());
        }
    }
    // Returns true when all overlays are active. A missing image counts as hidden, and a mixed
    // state fails the test but still returns false, so the caller goes on.
    bool OverlaysShown() const {
        bool all = true, none = true;
        for (const auto& o : better->interactableOverlayImage) {
            const Engine::UIImage* image = o.get();
            const bool shown = image && image->gameObject() && image->gameObject()->activeSelf();
            all = all && shown;
            none = none && !shown;
        }
        EXPECT_TRUE(all || none) << "overlays go together";
        return all;
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(0.01)};
    Engine::Button* button = nullptr;
    BetterButton* better = nullptr;
};

TEST_F(BetterButtonTest, InteractableOnlyWhenAskedAndNotHeldBack) {
    struct Case {
        bool heldBack, asked, usable;
    };
    // The same button serves all four cases, so each starts from the state the last one left.
    for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                          Case{true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.heldBack) + std::to_string(c.asked));
        better->SetImmediatlyNonInterectable(c.heldBack);
        // The hold-back must reach the overlays at once, before setInteractable is called.
        EXPECT_EQ(OverlaysShown(), c.heldBack);
        better->setInteractable(c.asked);
        EXPECT_EQ(better->interactable(), c.usable);
        EXPECT_EQ(button->interactable(), c.usable);
        EXPECT_EQ(OverlaysShown(), !c.usable) << "overlays exactly while unusable";
    }
}

TEST_F(BetterButtonTest, PulsesReturnToScaleOne) {
    int clicks = 0;
    // The fixture's address is the key for removing the listener, which must happen before the
    // local counter goes out of scope.
    better->AddListener(this, [&] { ++clicks; });
    button->Click();
    better->RemoveListener(this);
    button->Click();
    EXPECT_EQ(clicks, 1);

    better->PressAnimation();  // one pulse: 0.5 s out, 0.5 s back
    world.RunFor(0.5);
    EXPECT_NEAR(better->transform()->localScale().x, 1.1f, 1e-3f);
    // The extra 0.05 s carries the run past the pulse's end at 1.0 s.
    world.RunFor(0.55);
    EXPECT_NEAR(better->transform()->localScale().x, 1.0f, 1e-4f);

    better->StartAnimation();  // endless
    // A single pulse would be back at scale 1 long before 3.5 s, so a larger scale shows that it
    // repeats.
    world.RunFor(3.5);
    EXPECT_GT(better->transform()->localScale().x, 1.0f);
    better->StopAnimation();
    // No time passes after StopAnimation, so it has to reset the scale itself.
    EXPECT_FLOAT_EQ(better->transform()->localScale().x, 1.0f);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(better->transform()->localScale().x, 1.0f) << "stopped for good";
}

}  // namespace
}  // namespace Brantwick
