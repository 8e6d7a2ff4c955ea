/*
 * Buys a room and changes preferences in a hotel without the tutorial's manager, then loads the
 * scene again with the manager in it and checks that the purchase and the preferences are gone.
 * Both loads happen in one world, and the scene's builder reads withTutorial each time it runs, so
 * the flag set between them is what makes the second hotel differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/floors/Floor.h"
#include "game/rooms/Room.h"
#include "game/tutorial/FTUEManager.h"
#include "game/unlocks/Unlockable.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/RoomBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "support/HotelFixture.h"

namespace Halcyra::Tutorial {
namespace {

using GamePlay::UnlockSystem::Unlockable;
using Prefs = Zember::Ostrin::PlayerPrefKeys;

// The shipped hotel's rooms with the tutorial's manager beside the save manager: a restart of
// the tutorial must show the wiped hotel in the same run, not only in the next one.
class TutorialRestartTest : public Testing::HotelFixture {
protected:
    void Build() {
        Open(
            [this] {
                const Level::HotelFrame hotel = Level::BuildHotelStructure(world, level);
                Level::BuildUnlockZones(world, level, hotel);
                const Level::RoomServices services = Level::BuildRoomServices(world, level);
                Level::BuildRooms(world, level, hotel, services);
                if (withTutorial) Engine::GameObject::Create("FTUE")->AddComponent<FTUEManager>();
            },
            2);
    }
    std::vector<Unlockable*> StoreyOneZones() {
        std::vector<Unlockable*> zones;
        // A zone is added once for each storey-one room below it, so one holding two rooms would
        // be counted twice. Rooms without a floor or a zone above them are left out.
        for (GamePlay::RoomSystem::Room* room : world.FindObjectsByType<GamePlay::RoomSystem::Room>(true))
            if (const auto* floor =
                    room->gameObject()->GetComponentInParent<GamePlay::FloorSystem::Floor>(true);
                floor && floor->floorId == 1)
                if (auto* zone = room->gameObject()->GetComponentInParent<Unlockable>(true))
                    zones.push_back(zone);
        return zones;
    }
    bool withTutorial = false;
};

TEST_F(TutorialRestartTest, ABoughtRoomAndTheBalanceAreGoneInTheRunThatRestartsTheTutorial) {
    Build();
    std::vector<Unlockable*> zones = StoreyOneZones();
    ASSERT_GE(zones.size(), 2u);
    const auto bought =
        std::find_if(zones.begin(), zones.end(), [](Unlockable* z) { return !z->IsUnlocked; });
    ASSERT_NE(bought, zones.end());
    (*bought)->Spend(Unlockable::RequirementType::Money, (*bought)->RequiredMoney());
    world.RunFrames(2);
    // Taken after the purchase, so it includes the bought zone: with one zone open at first, this
    // is 2 and the count after the restart must be 1.
    const int opened = static_cast<int>(
        std::count_if(zones.begin(), zones.end(), [](Unlockable* z) { return z->IsUnlocked; }));
    // An odd balance is enough here: the later check wants only a different one, so it does not
    // depend on the starting sum.
    Engine::PlayerPrefs::SetInt(Prefs::Key::PlayerMoney, 4321);
    Prefs::SetIsGuestAccompanied(true);

    withTutorial = true;
    world.LoadScene("Hotel");
    world.RunFrames(2);
    // The earlier pointers belong to the scene that was replaced, so the zones are looked up again
    // before they are read.
    zones = StoreyOneZones();
    const int openNow = static_cast<int>(
        std::count_if(zones.begin(), zones.end(), [](Unlockable* z) { return z->IsUnlocked; }));
    EXPECT_EQ(openNow, opened - 1);
    EXPECT_NE(Zember::Ostrin::Economy::GameEconomy::PlayerMoney(), 4321);
    EXPECT_FALSE(Prefs::IsGuestAccompanied());
}

}  // namespace
}  // namespace Halcyra::Tutorial
