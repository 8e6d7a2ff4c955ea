/*
 * Checks how a helper's record hires and upgrades its agent, and how an agent's event id, price
 * and kind follow from where it stands in the scene. The first group of tests works through the
 * record, which reaches the bellboy by a pointer, and reads the result on the agent, its stack and
 * a recording haptic device. The second group builds a small storey for each table row and queries
 * the agent directly, without a record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticDevice.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "framework/haptics/HapticManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/floors/UtilityFloor.h"
#include "game/staff/HelperAgent.h"
#include "game/staff/HelperData.h"
#include "game/staff/SourceStation.h"

namespace Halcyra::GamePlay::Staff {
namespace {

using Engine::GameObject;
using FloorSystem::FloorType;

// An inactive bellboy with a navigation agent at the HR office's default speed and a
// carry stack of the default capacity, and the office's record of him.
class HelperDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zember::Ostrin::HapticManager::ResetState();
        auto owned = std::make_unique<Engine::RecordingHapticDevice>();
        // The haptics layer takes ownership of the device in the next line, so this raw pointer
        // must not be used once TearDown has replaced the device.
        device = owned.get();
        Engine::Haptics::SetDevice(std::move(owned));
        GameObject* go = GameObject::Create("Bellboy");
        go->SetActive(false);
        go->AddComponent<Engine::NavMeshAgent>()->setSpeed(3.5f);
        bellboy = go->AddComponent<HelperAgent>();
        GameObject* stackObject = GameObject::Create("Stack", go->transform());
        stackObject->AddComponent<MultiTypeStack>();
        stack = stackObject->AddComponent<LimitedMultiTypeStack>();
        stack->stackLimit = 3;
        record = GameObject::Create("Record")->AddComponent<HelperData>();
        record->helperAgent = bellboy;
        world.Step();
    }
    void TearDown() override {
        Engine::Haptics::SetDevice(nullptr);
        Zember::Ostrin::HapticManager::ResetState();
    }

    Engine::World world;
    Engine::RecordingHapticDevice* device = nullptr;
    HelperAgent* bellboy = nullptr;
    LimitedMultiTypeStack* stack = nullptr;
    HelperData* record = nullptr;
};

TEST_F(HelperDataTest, HireActivatesAndMarksHiredWithAVibrationOnlyWhenAsked) {
    // Both passes share one fixture, so hired flag, activity, haptic state and recorded vibrations
    // are put back first; otherwise the second pass would find him already hired.
    for (const bool haptic : {false, true}) {
        SCOPED_TRACE(haptic);
        bellboy->gameObject()->SetActive(false);
        bellboy->IsHired = false;
        Zember::Ostrin::HapticManager::ResetState();
        device->Clear();
        record->Hire(haptic);
        EXPECT_TRUE(bellboy->gameObject()->activeSelf());
        EXPECT_TRUE(bellboy->IsHired);
        EXPECT_EQ(device->vibrationCount(), haptic ? 1 : 0);
    }
}

TEST_F(HelperDataTest, UpgradesRaiseSpeedByFractionsAndCapacityByWholeItems) {
    // Upgrades add up on the current speed: 3.5 + 0.5 + 0.5 = 4.5. Scaling by the fraction would
    // give 7.875 instead.
    record->SetAgentSpeedData({1, 1000, 0.5f});
    record->SetAgentSpeedData({2, 3000, 0.5f});
    EXPECT_FLOAT_EQ(bellboy->NavigationAgent()->speed(), 4.5f);

    // Starting from the fixture's limit of 3, the first upgrade gives 4; the second adds the whole
    // part of 1.9, giving 5 where rounding would give 6.
    record->SetAgentCapacityData({1, 1250, 1.0f});
    EXPECT_EQ(stack->stackLimit, 4);
    record->SetAgentCapacityData({2, 3500, 1.9f});  // truncated, not rounded
    EXPECT_EQ(stack->stackLimit, 5);
}

TEST_F(HelperDataTest, ARecordWithoutItsBellboyDoesNothing) {
    // The bellboy and his stack still exist and are merely unlinked, so their unchanged values
    // show that the calls reached nobody.
    record->helperAgent = nullptr;
    record->Hire(true);
    record->SetAgentSpeedData({1, 1000, 0.5f});
    record->SetAgentCapacityData({1, 1250, 1.0f});
    EXPECT_FALSE(bellboy->IsHired);
    EXPECT_EQ(stack->stackLimit, 3);
}

struct EventIdCase {
    const char* name;
    bool underSource;
    FloorType type;
    int storey;
    int helperId;
    const char* id;
};

class HelperEventIdTest : public ::testing::TestWithParam<EventIdCase> {};

// The ids prefix the saved keys of the helpers' zones, so their form binds saved progress.
TEST_P(HelperEventIdTest, IdFollowsTheHelpersPlace) {
    const EventIdCase& c = GetParam();
    Engine::World world;
    GameObject* storey = GameObject::Create("Storey");
    auto* floor = storey->AddComponent<FloorSystem::UtilityFloor>();
    floor->floorType = c.type;
    floor->floorId = c.storey;
    GameObject* parent = storey;
    // With a source the helper becomes a grandchild of the storey, without one a direct child;
    // this difference alone decides whether he counts as a utility helper.
    if (c.underSource) {
        parent = GameObject::Create("Source", storey->transform());
        parent->AddComponent<SourceStation>();
    }
    GameObject* go = GameObject::Create("Helper", parent->transform());
    go->SetActive(false);
    auto* helper = go->AddComponent<HelperAgent>();
    helper->helperId = c.helperId;
    EXPECT_EQ(helper->EventId(), c.id);
    EXPECT_EQ(helper->Price(), 81818);
    EXPECT_EQ(helper->IsUtilityHelper(), c.underSource);
}

// A utility helper's id joins floor type, storey and helper number, as in SPA_3_UtilityHelper_2,
// while the bellboy's leaves out type and storey. The row names become test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Places, HelperEventIdTest,
    ::testing::Values(EventIdCase{"Bellboy", false, FloorType::ROOMS, 0, 2, "BellboyHelper_2"},
                      EventIdCase{"Spa", true, FloorType::SPA, 3, 2, "SPA_3_UtilityHelper_2"},
                      EventIdCase{"Gym", true, FloorType::GYM, 12, 0, "GYM_12_UtilityHelper_0"}),
    [](const ::testing::TestParamInfo<EventIdCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Halcyra::GamePlay::Staff
