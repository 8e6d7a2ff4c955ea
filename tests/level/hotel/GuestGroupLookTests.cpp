#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/hotel/GuestGroupLook.h"

namespace Halcyra::Level {
namespace {

// Groups arrive one after the other in the lobby: two in a row in the same clothes would read
// as one group. With few colours a plain draw repeats often; the look never does, for any seed.
TEST(GuestGroupLook, ConsecutiveGroupsNeverShareTheirClothing) {
    for (const std::uint64_t seed : {1ull, 7ull, 12345ull}) {
        Engine::World world;
        Engine::Random::Seed(seed);
        GuestGroupLook::ResetProcessState();
        Engine::Color last{-1, -1, -1, -1};
        for (int i = 0; i < 40; ++i) {
            Engine::GameObject* group = Engine::GameObject::Create("Group");
            group->SetActive(false);
            auto* look = group->AddComponent<GuestGroupLook>();
            look->clothingColors = {{1, 0, 0}, {0, 1, 0}};
            group->SetActive(true);
            EXPECT_NE(look->clothing(), last) << "seed " << seed << ", group " << i;
            last = look->clothing();
        }
    }
}

}  // namespace
}  // namespace Halcyra::Level
