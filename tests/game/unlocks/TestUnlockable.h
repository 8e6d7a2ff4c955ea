#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/IUnlockable.h"

namespace Halcyra::GamePlay::UnlockSystem::Testing {

/// A buyable thing that only counts how it was opened.
struct TestUnlockable : Engine::Component, IUnlockable {
    int price = 100;
    std::string eventId = "TestThing";
    int coolUnlocks = 0;
    int instantUnlocks = 0;

    void CoolUnlock() override { ++coolUnlocks; }
    void InstantUnlock() override { ++instantUnlocks; }
    int Price() const override { return price; }
    std::string EventId() const override { return eventId; }
};

}  // namespace Halcyra::GamePlay::UnlockSystem::Testing
