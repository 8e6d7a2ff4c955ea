#pragma once

// Small builders for interface tests: a world with a fixed clock and a known screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"

namespace Engine::UITest {

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 1170); }

    /// A screen-space canvas of one pixel per unit (so positions read as pixels) unless a
    /// scaler is asked for.
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool withScaler = false) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        if (withScaler) go->AddComponent<CanvasScaler>();
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    /// A child element centred at `center` (parent units from the parent's bottom-left) of `size`.
    RectTransform* MakeRect(Component* parent, const std::string& name, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return rt;
    }
    Button* MakeButton(Component* parent, const std::string& name, Vector2 center, Vector2 size) {
        RectTransform* rt = MakeRect(parent, name, center, size);
        rt->gameObject()->AddComponent<UIImage>();
        return rt->gameObject()->AddComponent<Button>();
    }
    void Tap(Vector2 at, int id = 0) {
        inject.TouchDown(id, at);
        world.Step();
        inject.TouchUp(id, at);
        world.Step();
    }

    World world{std::make_unique<FixedStepClock>()};
    InputInjector inject{Input::For(world)};
    UIEventSystem& ui = UIEventSystem::For(world);
};

inline std::string NameOf(const GameObject* go) {
    return go ? go->name() : "(game)";
}

}  // namespace Engine::UITest
