/*
 * Checks the tutorial section of a hotel level file first as data, where a broken section must be
 * refused with the path of the faulty field, and then as the objects built from it. The bad cases
 * are rows of a table, each an edit to the section and the message expected. The builder tests
 * call Build first, which marks the tutorial as finished, builds the hotel and keeps the tutorial
 * manager in a fixture member. Two of them follow the manager's handles to check placement and
 * links, and the third searches the world for the utility hints.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/CurrentFloorTrigger.h"
#include "game/floors/Floor.h"
#include "game/floors/UtilityFloor.h"
#include "game/guests/LuggageLoader.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/staff/SourceStation.h"
#include "game/tutorial/AddFloorFTUE.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UtilityFTUE.h"
#include "game/unlocks/Unlockable.h"
#include "level/PorterBuilder.h"
#include "level/hotel/CarryBuilder.h"
#include "level/hotel/GuestBuilder.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/RoomBuilder.h"
#include "level/hotel/StaffBuilder.h"
#include "level/hotel/TutorialBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;
using namespace LevelFileTesting;
using Engine::GameObject;
using Tutorial::FTUEManager;

class TutorialLevelFileBad : public BadLevelFileTest {};

TEST_P(TutorialLevelFileBad, ReportsTheFieldWithItsPath) {
    ExpectRefused("tutorial");
}

// Returns a reference into the document, so what a row assigns or erases through it changes the
// section itself.
json& Arrow(json& t) {
    return t["arrows"]["goDown"];
}

// Each row gives the test's name, one edit to the section and the full message expected, path
// first. Where a limit has two sides the rows can try both, as overlayOpacity does with 0 and 1.5.
const BadLevelCase kBadTutorial[] = {
    {"ArrowAboveTheStoreysInPlay", [](json& t) { Arrow(t)["storey"] = 2; },
     "tutorial.arrows.goDown.storey: must be 0 or 1 (the tutorial plays on the lobby and the storey above)"},
    {"MisspeltArrow", [](json& t) { t["arrows"]["goUp"] = Arrow(t); }, "tutorial.arrows.goUp: unknown field"},
    {"MissingArrow", [](json& t) { t["arrows"].erase("managerRooms"); },
     "tutorial.arrows.managerRooms: missing"},
    {"TiplessArrow", [](json& t) { Arrow(t).erase("tip"); }, "tutorial.arrows.goDown.tip: missing"},
    {"EmptyLabel", [](json& t) { t["labels"]["secondFloorText"]["text"] = ""; },
     "tutorial.labels.secondFloorText.text: must not be empty"},
    {"OverlayWithoutBoxes", [](json& t) { t["overlays"]["buildFloor"]["boxes"] = json::array(); },
     "tutorial.overlays.buildFloor.boxes: expected at least 1 entry, got 0"},
    {"FlatOverlayBox",
     [](json& t) {
         // One zero edge beside two valid ones is enough for the box to be refused.
         t["overlays"]["firstFloor"]["boxes"][0]["size"] = {2, 0, 2};
     },
     "tutorial.overlays.firstFloor.boxes[0].size: every edge must be greater than 0"},
    {"InvisibleOverlays", [](json& t) { t["overlayOpacity"] = 0; },
     "tutorial.overlayOpacity: must be more than 0 and at most 1"},
    {"OverlaysPastOpaque", [](json& t) { t["overlayOpacity"] = 1.5; },
     "tutorial.overlayOpacity: must be more than 0 and at most 1"},
    {"CartUpstairs", [](json& t) { t["cart"]["storey"] = 1; },
     "tutorial.cart.storey: must be 0: the cart stands at the reception"},
    {"ObstacleWithoutPieces", [](json& t) { t["obstacle"]["pieces"] = json::array(); },
     "tutorial.obstacle.pieces: expected at least 1 entry, got 0"},
    {"CameraLookingAtItself",
     [](json& t) { t["cameras"]["managerCam"]["lookAt"] = t["cameras"]["managerCam"]["position"]; },
     "tutorial.cameras.managerCam.lookAt: must differ from position"},
    {"SlowBlend", [](json& t) { t["cameraBlend"] = 3; }, "tutorial.cameraBlend: must be between 0 and 2"},
    {"NarrowSite", [](json& t) { t["buildSite"]["width"] = 0; },
     "tutorial.buildSite.width: must be greater than 0"},
    {"RoomNotInTheLayout", [](json& t) { t["rooms"]["next"] = "07"; },
     "tutorial.rooms.next: \"07\" is not a slot of roomLayout"},
    {"RoomNamedTwice",
     [](json& t) {
         // The list itself has no repeat: 01 clashes with a room named in another field of rooms,
         // and the path points at this mention, index 1.
         t["rooms"]["later"] = {"03", "01"};
     },
     "tutorial.rooms.later[1]: \"01\" is named twice"},
};
INSTANTIATE_TEST_SUITE_P(Table, TutorialLevelFileBad, ::testing::ValuesIn(kBadTutorial), CaseName);

// A hotel without rooms has nowhere to lead the first guests: the tutorial is checked, then left out.
TEST(TutorialLevelFile, IsLeftOutOfAHotelWithoutRooms) {
    json doc = HotelDocument();
    doc.erase("roomLayout");
    auto level = LevelFileLoader::FromJson(doc);
    // Stops here on a failed load, since the next line needs a level to read; the loader's error
    // is printed.
    ASSERT_TRUE(level) << level.error();
    EXPECT_FALSE(level.value().tutorial.present);
    // The section is validated even though it would be left out: storey 3 is outside 0 to 1, so
    // the whole file is refused.
    doc["tutorial"]["arrows"]["goDown"]["storey"] = 3;
    EXPECT_FALSE(LevelFileLoader::FromJson(doc));
}

TEST(TutorialLevelFile, AbsentSectionMeansNoTutorial) {
    json doc = HotelDocument();
    doc.erase("tutorial");
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_FALSE(level.value().tutorial.present);
}

// The shipped hotel with everything the tutorial listens to: the counter's loader, the storeys'
// volumes, storey 1's rooms with their zones and drop zones, and the utility candidates.
class TutorialBuilderTest : public Testing::HotelFixture {
protected:
    // Opens the hotel with the builders in dependency order: the structure yields the frame the
    // others are given, the services go into the rooms, the porter into the carry parts and those
    // into the guests. The tutorial comes last because it links to objects the earlier builders
    // made.
    void Build() {
        // A finished tutorial leaves every object as built: the sequence would show some at once.
        Zember::Ostrin::PlayerPrefKeys::SetIsFTUECompleted(true);
        Open([this] {
            GameObject* ui = GameObject::Create("UISystems");
            const HotelFrame hotel = BuildHotelStructure(world, level);
            BuildUnlockZones(world, level, hotel);
            const RoomServices services = BuildRoomServices(world, level);
            BuildRooms(world, level, hotel, services);
            BuildStaff(world, level, hotel);
            GameObject& porter = *BuildPorter(level.lobby.playerSpawn.position);
            const CarryParts carry = BuildCarry(world, level, hotel.lobby, porter);
            BuildGuests(world, level, hotel.lobby, carry);
            BuildTutorial(world, level, hotel, *ui);
        });
        manager = &Ref(world.FindFirstObjectByType<FTUEManager>(true));
    }
    // Turns a pointer into a reference and throws when it is null. GoogleTest reports the
    // exception as a failure of this one test, where following a null pointer could end the whole
    // run. The overload for handles fetches the pointer and passes it on here, so calls can be
    // nested along a chain of links.
    template <class T>
    static T& Ref(T* target) {
        if (!target) throw std::logic_error("a part of the tutorial is missing");
        return *target;
    }
    template <class T>
    static T& Ref(const Engine::Handle<T>& target) {
        return Ref(target.get());
    }
    // Searches downwards, as the room sits below its unlock zone; StoreyOf goes the other way, up
    // to the enclosing floor.
    static std::string RoomOf(GameObject& zone) {
        return Ref(zone.GetComponentInChildren<GamePlay::RoomSystem::Room>(true)).roomNo;
    }
    static int StoreyOf(const GameObject& go) {
        return Ref(go.GetComponentInParent<GamePlay::FloorSystem::Floor>(true)).floorId;
    }
    FTUEManager* manager = nullptr;
};

TEST_F(TutorialBuilderTest, EveryGuidanceObjectIsPlacedHiddenOnItsStorey) {
    Build();
    const FTUEManager& m = Ref(manager);
    const int lobby = GamePlay::FloorSystem::StoreyLayers::LayerOf(0);
    const int above = GamePlay::FloorSystem::StoreyLayers::LayerOf(1);
    const struct {
        const char* name;
        const Engine::Handle<GameObject>& object;
        int layer;  // 0: shared
    } guides[] = {
        {"collectSuitcasesArrow", m.collectSuitcasesArrow, lobby},
        {"managerRoomsArrow", m.managerRoomsArrow, lobby},
        {"useElevatorsToShortcutsArrow", m.useElevatorsToShortcutsArrow, lobby},
        {"dropSuitcaseLeftRoomArrow", m.dropSuitcaseLeftRoomArrow, above},
        {"UnlockRoomArrow", m.UnlockRoomArrow, above},
        {"goDownArrow", m.goDownArrow, above},
        {"firstFloorText", m.firstFloorText, above},
        {"secondFloorText", m.secondFloorText, lobby},
        {"buildFloorObject", m.buildFloorObject, lobby},
        {"buildFloorCam", m.buildFloorCam, 0},
        {"managerCam", m.managerCam, 0},
        {"elevatorCam", m.elevatorCam, 0},
        {"allGrayShaders", m.allGrayShaders, 0},
    };
    for (const auto& g : guides) {
        SCOPED_TRACE(g.name);
        const GameObject& go = Ref(g.object);
        // Looks at the object's own flag, so a guide hidden merely by an inactive parent would not
        // pass.
        EXPECT_FALSE(go.activeSelf());
        EXPECT_EQ(go.layer(), g.layer);
    }
    // Under the hidden group the overlays are on: showing it shows them all.
    for (const auto* overlay :
         {&m.firstFloorGrayShader, &m.buildFloorGrayShader, &m.firstFloorFrontStairGrayShader}) {
        EXPECT_TRUE(Ref(*overlay).activeSelf());
        EXPECT_EQ(Ref(*overlay).layer(), lobby);
    }
    EXPECT_TRUE(Ref(m.secondFloorGrayShader).activeSelf());
    EXPECT_EQ(Ref(m.secondFloorGrayShader).layer(), above);

    // The obstacle stands at the start and stops the porter.
    const GameObject& obstacle = Ref(m.secondFloorObstacle);
    EXPECT_TRUE(obstacle.activeSelf());
    EXPECT_EQ(obstacle.layer(), above);
    const auto& blocker =
        Ref(Ref(obstacle.transform()->Find("Blocker")).gameObject()->GetComponent<Engine::BoxCollider>());
    EXPECT_FALSE(blocker.isTrigger());

    for (const auto* cam : {&m.buildFloorCam, &m.managerCam, &m.elevatorCam})
        EXPECT_GT(Ref(Ref(*cam).GetComponent<Engine::VirtualCamera>()).priority, 20) << "over the elevator's";
    const GameObject& cart = Ref(Ref(m.luggageCart).gameObject());
    // Unlike the guides, the cart must be there from the start, so its parents have to be active
    // too.
    EXPECT_TRUE(cart.activeInHierarchy());
    EXPECT_EQ(cart.layer(), lobby);
}

TEST_F(TutorialBuilderTest, ListensToTheLobbyCounterTheTwoStoreysAndStoreyOnesRooms) {
    Build();
    const FTUEManager& m = Ref(manager);
    EXPECT_EQ(Ref(Ref(m.firstLuggageLoader).gameObject()).name(), "Pickup Zone");
    EXPECT_EQ(Ref(Ref(m.firstFloorTrigger).floor).floorId, 0);
    EXPECT_EQ(Ref(Ref(m.secondFloorTrigger).floor).floorId, 1);

    // Room 01 opens by itself; the rooms bought are the others, 02 first, 03 to 05 held back.
    std::vector<std::string> bought;
    for (const auto& zone : m.secondFloorUnlockables) bought.push_back(RoomOf(Ref(Ref(zone).gameObject())));
    EXPECT_EQ(bought, (std::vector<std::string>{"02", "03", "04", "05"}));
    // Room 02 and the list below together make up the four bought above, in the same order.
    EXPECT_EQ(RoomOf(Ref(m.firstFloorUnlockableObject)), "02");
    std::vector<std::string> later;
    for (const auto& zone : m.firstFloorOtherRooms) later.push_back(RoomOf(Ref(zone)));
    EXPECT_EQ(later, (std::vector<std::string>{"03", "04", "05"}));
    // Must hold before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(m.luggageDropZones.size(), 1u);
    const GameObject& drop = Ref(Ref(m.luggageDropZones.front()).gameObject());
    // The one drop zone is in room 01, which needs no purchase, so there is a target before any
    // room is bought.
    EXPECT_EQ(Ref(drop.GetComponentInParent<GamePlay::RoomSystem::Room>(true)).roomNo, "01");
    EXPECT_EQ(StoreyOf(drop), 1);

    // The build site's trigger pays through its panel, closed until the porter steps on it.
    const auto& site = Ref(Ref(m.buildFloorObject).GetComponentInChildren<Tutorial::AddFloorFTUE>(true));
    EXPECT_FALSE(Ref(site.FTUEBuildUIPanelHolder).activeSelf());
    EXPECT_TRUE(site.addFloorObject);
    EXPECT_TRUE(site.wholeBuildUI);
}

TEST_F(TutorialBuilderTest, EveryUtilityCandidateHasItsHintsOverItsStations) {
    Build();
    const auto hints = world.FindObjectsByType<Tutorial::UtilityFTUE>(true);
    // Without this, an empty search would pass the checks in the loop by never running them.
    ASSERT_FALSE(hints.empty());
    // Counts hints by the number of their floor's type, 0 to 4. Slot 0 is left out of the final
    // check, where kinds 1 to 4 must each have at least one hint.
    std::vector<int> kinds(5, 0);
    for (const Tutorial::UtilityFTUE* h : hints) {
        const auto& floor = Ref(h->utilityFloor);
        const auto& source = Ref(h->sourceStation);
        EXPECT_TRUE(h->processStation);
        EXPECT_FALSE(Ref(h->collectFTUE).activeSelf());
        EXPECT_FALSE(Ref(h->dropFTUE).activeSelf());
        // Each hint hangs over its own storey's source.
        EXPECT_EQ(StoreyOf(Ref(source.gameObject())), floor.floorId);
        // Strictly higher: a hint left at the height of its source would fail. The sideways offset
        // is not checked.
        EXPECT_GT(Ref(h->collectFTUE).transform()->position().y, source.transform()->position().y);
        ++kinds[static_cast<std::size_t>(floor.floorType)];
    }
    for (std::size_t kind = 1; kind <= 4; ++kind) EXPECT_GT(kinds[kind], 0) << kind;
}

}  // namespace
}  // namespace Halcyra::Level
