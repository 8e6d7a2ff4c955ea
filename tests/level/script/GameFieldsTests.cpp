#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/inspect/Inspector.h"
#include "engine/scene/World.h"
#include "level/script/GameFields.h"

namespace Halcyra::Level::Script {
namespace {

// Each area registers its own fields: one left out of the area list is unknown to every script.
// The reads name a field nobody has, or an object without the component, so that they fail
// before any reader runs; the reason tells a known object or type from an unknown one.
TEST(GameFields, EveryAreaIsKnownToScripts) {
    RegisterGameFields();
    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    world.RegisterScene("Level", [](Engine::Scene&) { Engine::GameObject::Create("Probe"); });
    world.LoadScene("Level");
    world.Step();
    const struct {
        const char* area;
        const char* path;
        const char* reason;  // part of the error of a known object or component type
    } cases[] = {
        {"economy", "GameEconomy.none", "GameEconomy has no field 'none'"},
        {"floors", "Hotel.none", "Hotel has no field 'none'"},
        {"floor sites", "Probe.FloorSelector.selected", "object 'Probe' has no FloorSelector"},
        {"stairs", "Probe.StairFader.isOpen", "object 'Probe' has no StairFader"},
        {"carrying", "Probe.MoneyDropZone.count", "object 'Probe' has no MoneyDropZone"},
        {"player", "Probe.PlayerMovement.speed", "object 'Probe' has no PlayerMovement"},
        {"ads", "Ads.none", "Ads has no field 'none'"},
        {"journey", "Journey.none", "Journey has no field 'none'"},
        {"unlocks", "Probe.RewardedUnlockable.interactable", "object 'Probe' has no RewardedUnlockable"},
        {"guests", "GuestManager.none", "GuestManager has no field 'none'"},
        {"elevators", "Elevators.none", "Elevators has no field 'none'"},
        {"rooms", "RoomManager.none", "RoomManager has no field 'none'"},
    };
    for (const auto& c : cases) {
        auto read = Engine::Inspector::Read(world, c.path);
        ASSERT_FALSE(read) << c.area;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.area << ": " << read.error();
    }
}

}  // namespace
}  // namespace Halcyra::Level::Script
