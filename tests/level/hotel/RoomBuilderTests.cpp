/*
 * Covers the rooms of the hotel, as built objects and as the level file describes them. The
 * fixture builds structure, unlock zones, room services and rooms in that order, and its helpers
 * find the rooms of a storey and the zone around a room. On that world the tests check the links
 * of each room, prices, suites, wall heights and whether every place in a room can be reached on
 * the navigation surface. The loader tests change the roomLayout section, or put walls and pieces
 * into the rooms' space, and compare the error text in full.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/Floor.h"
#include "game/persistence/SaveManager.h"
#include "game/rooms/Door.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/Room.h"
#include "game/rooms/RoomManager.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/Unlockable.h"
#include "level/hotel/CandidateBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileLoader.h"
#include "level/hotel/RoomBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"
#include "level/script/PorterWalk.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using GamePlay::RoomSystem::Room;
using GamePlay::RoomSystem::RoomManager;
using GamePlay::UnlockSystem::Unlockable;
using nlohmann::json;

// The shipped hotel's structure, zones and rooms.
class RoomLayoutTest : public Testing::HotelFixture {
protected:
    // The base SetUp goes first, since the callback below reads the level.
    void SetUp() override {
        HotelFixture::SetUp();
        Open(
            [this] {
                // Each step feeds the next: the frame tells zones and rooms where to stand, and
                // the services are handed to the rooms. A room ends up below its zone in the
                // scene, which ZoneOf relies on.
                const HotelFrame hotel = BuildHotelStructure(world, level);
                BuildUnlockZones(world, level, hotel);
                const RoomServices services = BuildRoomServices(world, level);
                BuildRooms(world, level, hotel, services);
            },
            2);
    }

    // Every storey's rooms candidate holds its rooms too, closed: only `storey`'s count.
    std::vector<Room*> Rooms(int storey = 1) {
        // Both searches pass true to include inactive objects, because a locked room is inactive
        // and would be missed otherwise. A room without a floor above it is left out.
        std::vector<Room*> rooms;
        for (Room* room : world.FindObjectsByType<Room>(true))
            if (const auto* floor =
                    room->gameObject()->GetComponentInParent<GamePlay::FloorSystem::Floor>(true);
                floor && floor->floorId == storey)
                rooms.push_back(room);
        // The search promises no order the tests could use. Room numbers have two digits, so
        // sorting them as text is the same as sorting by number, and index i is then room i + 1.
        std::sort(rooms.begin(), rooms.end(), [](Room* a, Room* b) { return a->roomNo < b->roomNo; });
        return rooms;
    }
    // Climbs from the room to the money zone around it. For a suite the answer is null, since its
    // zone is a RewardedUnlockable.
    static Unlockable* ZoneOf(Room& room) {
        return room.gameObject()->GetComponentInParent<Unlockable>(true);
    }
};

TEST_F(RoomLayoutTest, StoreyOneHasFiveRoomsEachWithZoneDropZonePlateAndPile) {
    const std::vector<Room*> rooms = Rooms();
    ASSERT_EQ(rooms.size(), 5u);
    RoomManager* manager = RoomManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Room 01 is free, so its zone opens at the start; the others wait to be bought.
    ASSERT_EQ(manager->allRooms.size(), 1u);
    // Closed rooms are not registered, so the manager knows room 01 only.
    EXPECT_EQ(manager->allRooms.front().get(), rooms[0]);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Room& room = *rooms[i];
        SCOPED_TRACE(room.roomNo);
        // Index 2, for example, is room "03" with the event id "1_Room_03".
        EXPECT_EQ(room.roomNo, "0" + std::to_string(i + 1));
        EXPECT_EQ(room.EventId(), "1_Room_" + room.roomNo);
        EXPECT_EQ(room.gameObject()->layer(), GamePlay::FloorSystem::StoreyLayers::LayerOf(1));
        Unlockable* zone = ZoneOf(room);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->unlockable(), &room) << "the zone opens this room";
        // Storey 1 has a price list of its own, indexed from zero. The other storeys are priced by
        // RoomPrice, as the candidate test shows.
        EXPECT_EQ(zone->RequiredMoney(), RemoteSet::ConfigurableUnlockableData::CustomRoomPrices[i]);
        EXPECT_EQ(zone->IsUnlocked, i == 0);
        // A locked room is switched off itself, while its zone around it stays to be bought.
        EXPECT_EQ(room.gameObject()->activeSelf(), i == 0);
        const GamePlay::UnlockSystem::ColorSwitcher* colours = zone->colorSwitcher.get();
        ASSERT_NE(colours, nullptr);
        // The renderers must be connected already at build time, or the shell would have nothing
        // to recolour.
        EXPECT_FALSE(colours->renderers.empty()) << "the shell greys while locked";
        EXPECT_NE(room.door.get(), nullptr);
        EXPECT_NE(room.roomNoBackground.get(), nullptr);
        EXPECT_NE(room.dayFillBar.get(), nullptr);
        EXPECT_NE(room.luggagePlacePoint.get(), nullptr);
        // Later tests pair the room's rest places with the file's by index, which needs equal
        // counts.
        EXPECT_EQ(room.restPlaces.size(), level.roomLayout.room.restPlaces.size());
        const GamePlay::MoneyDropZone* pile = room.moneyDropZone.get();
        ASSERT_NE(pile, nullptr);
        EXPECT_NE(pile->productStack.get(), nullptr);
        EXPECT_NE(room.gameObject()->GetComponentInChildren<GamePlay::RoomSystem::LuggageDropZone>(true),
                  nullptr);
    }
    // Bought, every room joins the pools with its number on the plate.
    for (Room* room : rooms) {
        Unlockable* zone = ZoneOf(*room);
        // Pays the full price in one go. Room 01 is open already and simply passes through the
        // same loop.
        zone->Spend(Unlockable::RequirementType::Money, zone->RequiredMoney());
    }
    // The opened rooms get two steps to start up before the manager's lists are read.
    world.Step();
    world.Step();
    EXPECT_EQ(manager->allRooms.size(), 5u);
    // No guests are built in this world, so every room that is open is also empty.
    EXPECT_EQ(manager->emptyRooms.size(), 5u);
    for (Room* room : rooms) {
        ASSERT_NE(room->roomNoText.get(), nullptr);
        // The plate puts the storey in front of the room number: room "03" on storey 1 reads
        // "103".
        EXPECT_EQ(room->roomNoText->text(), "1" + room->roomNo);
        EXPECT_NE(room->LuggageDropZone(), nullptr);
    }
}

// Walls, door frames and furniture leave a way from the stair's top to every drop zone,
// money pile, luggage place and rest place (on the floor under it) of every room.
TEST_F(RoomLayoutTest, EveryDropZonePileAndRestPlaceCanBeWalkedTo) {
    // A failed build would make every path below fail too, so its own error is reported first and
    // ends the test.
    auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->lastBuildStatus()) << surface->lastBuildStatus().error();
    const float floorY = level.Elevation(1);
    const Vector3 from = world.Find("Storey 1/Path Points/Path Point 0")->transform()->position();
    for (Room* room : Rooms()) {
        std::vector<std::pair<std::string, Vector3>> targets;
        // Most of these rooms are still locked, and a room that has not opened may not know its
        // drop zone yet. The child object named "Drop Zone" gives the position in that case.
        targets.emplace_back("drop zone", room->LuggageDropZone()
                                              ? room->LuggageDropZone()->transform()->position()
                                              : room->transform()->Find("Drop Zone")->position());
        ASSERT_NE(room->moneyDropZone.get(), nullptr);
        ASSERT_NE(room->luggagePlacePoint.get(), nullptr);
        targets.emplace_back("money pile", room->moneyDropZone.get()->transform()->position());
        targets.emplace_back("luggage place", room->luggagePlacePoint.get()->position());
        // A rest place without a position is skipped. The name comes from the file's entry at the
        // same index and serves only the failure message.
        for (std::size_t i = 0; i < room->restPlaces.size(); ++i)
            if (const Engine::Transform* place = room->restPlaces[i].restPosition.get())
                targets.emplace_back(level.roomLayout.room.restPlaces[i].name, place->position());
        // Each pair is copied, so its height can be changed here without touching the list.
        for (auto [name, at] : targets) {
            at.y = floorY;
            auto path = Script::PorterWalk::NavigationPath(from, at);
            // gtest evaluates the streamed message only when the check fails, so error() is not
            // called on a path that was found.
            EXPECT_TRUE(path) << "room " << room->roomNo << " " << name << ": " << path.error();
        }
    }
}

// A rooms candidate chosen by the floor building opens with the five rooms of the room
// description, priced for its storey (room 01 free and open at once), and every room can be
// walked to from the stair once the surface has been rebuilt with the storey.
TEST_F(RoomLayoutTest, ARoomsCandidateOpensWithItsStoreysRoomsWalkableFromTheStair) {
    using RemoteSet::ConfigurableUnlockableData;
    // A low storey, a middle one and 25, the highest.
    const int storeys[] = {2, 13, 25};
    auto* surface = world.FindFirstObjectByType<Engine::NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    for (int n : storeys) {
        EXPECT_EQ(Rooms(n).size(), level.roomLayout.slots.size()) << "built closed with the candidate";
        // Looks at activeInHierarchy, because a room's own flag says nothing about the closed
        // candidate above it.
        for (Room* room : Rooms(n)) EXPECT_FALSE(room->gameObject()->activeInHierarchy());
    }
    // Remembered before anything opens, so a rebuild can be told from the build made with the
    // world.
    const int builds = surface->buildCount();
    for (int n : storeys) {
        const std::string storey = "Storey " + std::to_string(n);
        // Each candidate carries a Floor of its own under the storey, and opening that one is what
        // brings its rooms into play.
        world.Find(storey + "/" + CandidateName(GamePlay::FloorSystem::FloorType::ROOMS))
            ->GetComponent<GamePlay::FloorSystem::Floor>()
            ->OpenFloor();
    }
    // The game swaps a rebuild in a fixed number of steps after its launch; so does this run.
    Engine::NavigationSystem::fixedSwapFrames = 3;
    // Ten steps leave enough time for the rebuild to be launched and for the three fixed steps
    // after that.
    for (int i = 0; i < 10; ++i) world.Step();
    // Without a newer build the paths below would be searched on the old surface, made before
    // these storeys opened.
    ASSERT_GT(surface->buildCount(), builds);
    ASSERT_TRUE(surface->lastBuildStatus()) << surface->lastBuildStatus().error();

    for (int n : storeys) {
        SCOPED_TRACE("storey " + std::to_string(n));
        const std::vector<Room*> rooms = Rooms(n);
        ASSERT_EQ(rooms.size(), 5u);
        const Vector3 from =
            world.Find("Storey " + std::to_string(n) + "/Path Points/Path Point 0")->transform()->position();
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            Room& room = *rooms[i];
            SCOPED_TRACE(room.roomNo);
            // The storey number leads the id, so room 02 of storey 13 is "13_Room_02" and cannot
            // clash with the same room on another storey.
            EXPECT_EQ(room.EventId(), std::to_string(n) + "_Room_" + room.roomNo);
            EXPECT_EQ(room.gameObject()->layer(), GamePlay::FloorSystem::StoreyLayers::LayerOf(n));
            // A suite's zone wants a video, not money (see SuitesStandBehindAdGatedZones…).
            if (Unlockable* zone = ZoneOf(room); room.roomType == GamePlay::RoomSystem::RoomType::Room) {
                ASSERT_NE(zone, nullptr);
                const int room1To5 = static_cast<int>(i) + 1;
                // RoomPrice counts rooms from one, hence the shift: index 2 on storey 13 asks for
                // RoomPrice(13, 3). Room 01 is expected to cost 0 whatever the storey.
                EXPECT_EQ(zone->RequiredMoney(),
                          i == 0 ? 0 : ConfigurableUnlockableData::RoomPrice(n, room1To5));
                EXPECT_EQ(zone->IsUnlocked, i == 0);
            }
            // The target is lowered to the storey's floor, since the place may sit above the
            // surface that is walked on.
            Vector3 at = room.luggagePlacePoint.get()->position();
            at.y = level.Elevation(n);
            auto path = Script::PorterWalk::NavigationPath(from, at);
            EXPECT_TRUE(path) << "luggage place: " << path.error();
            // Found by its name, which works for open and locked rooms alike.
            at = room.transform()->Find("Drop Zone")->position();
            at.y = level.Elevation(n);
            path = Script::PorterWalk::NavigationPath(from, at);
            EXPECT_TRUE(path) << "drop zone: " << path.error();
        }
    }
    // The count is four because only the free room of each open storey registers: one from the
    // fixture's storey 1 and three from the candidates opened here.
    EXPECT_EQ(RoomManager::Instance()->allRooms.size(), 4u) << "room 01 of storeys 1, 2, 13 and 25";
}

// The room's walls close a room of the storey's plan; cut walls stay low for the camera.
// Suites: on storey 1 every room is a standard room bought with money; from storey 2 on, slot
// 05 is a king suite and from storey 10 slot 04 a honeymoon suite, each behind an ad-gated zone
// under its own event id and dressed to read as what it is.
TEST_F(RoomLayoutTest, SuitesStandBehindAdGatedZonesFromTheirStoreyOn) {
    using GamePlay::RoomSystem::RoomType;
    using GamePlay::UnlockSystem::RewardedUnlockable;
    // The slot counts from zero, so slot 4 stands for room 05. The value is what Room::Value must
    // return for that type.
    struct Case {
        int storey;
        std::size_t slot;
        RoomType type;
        int value;
    };
    // The rows sit on both sides of each change. Slot 4 is a standard room on storey 1 and a king
    // suite on storey 2; slot 3 is standard on storey 9 and a honeymoon suite on storey 10. Storey
    // 25 shows that the king suite lasts to the top.
    for (const Case& c : {Case{1, 4, RoomType::Room, 5}, Case{2, 3, RoomType::Room, 5},
                          Case{2, 4, RoomType::KingSuite, 20}, Case{9, 3, RoomType::Room, 5},
                          Case{10, 3, RoomType::HoneyMoonSuite, 40}, Case{25, 4, RoomType::KingSuite, 20}}) {
        SCOPED_TRACE("storey " + std::to_string(c.storey) + " slot " + std::to_string(c.slot + 1));
        // Nothing is opened in this test. The rooms of closed candidates are found because Rooms
        // includes inactive objects.
        const std::vector<Room*> rooms = Rooms(c.storey);
        ASSERT_EQ(rooms.size(), 5u);
        Room& room = *rooms[c.slot];
        EXPECT_EQ(room.roomType, c.type);
        EXPECT_EQ(room.Value(), c.value);
        // The two kinds of zone exclude each other: a suite must have the video zone and no money
        // zone, a standard room the reverse.
        auto* video = room.gameObject()->GetComponentInParent<RewardedUnlockable>(true);
        Unlockable* money = ZoneOf(room);
        const bool suite = c.type != RoomType::Room;
        ASSERT_EQ(video != nullptr, suite);
        EXPECT_EQ(money != nullptr, !suite) << "a suite is not sold for money";
        // The two pointers have different types, so one is cast to their common base to let the
        // conditional choose between them. The checks above make sure that the chosen one is not
        // null.
        const Engine::Transform* zone = (suite ? static_cast<Engine::Component*>(video) : money)->transform();
        EXPECT_EQ(zone->Find("Shell/Suite") != nullptr, suite) << "the suite's dressing";
        if (!suite) continue;
        EXPECT_EQ(room.transform()->parent(), video->transform()) << "the zone opens this room";
        // Slot 4 on storey 25 gives "25_Room_05": a suite keeps the id its slot would have as a
        // standard room.
        EXPECT_EQ(room.EventId(), std::to_string(c.storey) + "_Room_0" + std::to_string(c.slot + 1));
        EXPECT_NE(video->spinnerButton.get(), nullptr) << "a spinner while no video is loaded";
        EXPECT_NE(video->colorSwitcher.get(), nullptr);
        // Unlike room 01, a suite does not start open; it stays locked from the start.
        EXPECT_FALSE(video->IsUnlocked);
    }
}

TEST_F(RoomLayoutTest, WallsOnTheDoorSideAndFacingTheCameraAreLow) {
    const float low = level.roomLayout.room.lowWallHeight;
    for (Room* room : Rooms()) {
        // The walls belong to the zone around the room, not to the room, so they can be found
        // while the room itself is switched off.
        GameObject* walls = room->transform()->parent()->Find("Shell/Walls")->gameObject();
        // The sign of z tells the two rows of rooms apart.
        const bool frontRow = room->transform()->position().z < 0;
        for (const auto& wall : walls->children()) {
            const float height = wall->transform()->Find("Model")->localScale().y;
            const std::string& name = wall->name();
            // True for every name that begins with "Front", because rfind with position 0 can only
            // match at the very start. All the wall parts on the door side are caught this way.
            const bool front = name.rfind("Front", 0) == 0;
            // In the front row the back wall is low as well. The side walls keep their full height
            // of 2.6 in both rows.
            const bool cut = front || (frontRow && name == "Back Wall");
            EXPECT_FLOAT_EQ(height, cut ? low : 2.6f) << room->roomNo << " " << name;
        }
    }
}

// Reads the shipped level file afresh on each call, so a test can change its copy freely. If the
// file cannot be read the text is empty, and json::parse throws, which fails the test.
json HotelDocument() {
    std::ifstream in(HotelLevel::DefaultPath());
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The section is optional, and present() is how the level tells that it was left out.
TEST(RoomLayoutLevelFile, AbsentSectionMeansNoRooms) {
    json doc = HotelDocument();
    doc.erase("roomLayout");
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_FALSE(level.value().roomLayout.present());
}

// Every room storey, chosen or still to choose, takes the one room description: a wall of
// its plan or a piece of the rooms candidate standing in a room is refused; one touching a
// room's side is not.
TEST(RoomLayoutLevelFile, WallsAndCandidatePiecesStayOutOfTheRooms) {
    // Spans x from -4.1 to -3.9 and z from 3.5 to 7.5, which puts it inside the room of slots[3].
    const json wall = {{"name", "Partition"}, {"center", {-4, 1.25, 5.5}}, {"size", {0.2, 2.5, 4}}};
    // Covers x from -6.7 to -5.3 and z from -5.9 to -5.1, inside the room of slots[2].
    const json piece = {{"name", "Cart"},
                        {"shape", "box"},
                        {"center", {-6.0, 0.5, -5.5}},
                        {"size", {1.4, 1.0, 0.8}},
                        {"color", "#e8c07a"}};
    // As long as the partition but only 0.1 thick, from x 1.75 to 1.85, where it meets a room's
    // side without standing in the room.
    const json touching = {{"name", "Post"}, {"center", {1.8, 1.25, 5.5}}, {"size", {0.1, 2.5, 4}}};
    // The index in each expected error is the place the added entry gets at the end of its list:
    // inner[1] because the plan has one inner wall already, pieces[2] because the candidate has
    // two pieces. Adding walls or pieces to the shipped file shifts these numbers.
    const struct {
        const char* name;
        std::function<void(json&)> change;
        const char* error;  // empty: loads
    } cases[] = {
        {"wall of storey 1", [&](json& d) { d["storeys"][1]["walls"]["inner"].push_back(wall); },
         "storeys[1].walls.inner[1]: stands in the room of roomLayout.slots[3]"},
        {"wall of a storey still to build",
         [&](json& d) { d["storeys"][7]["walls"]["inner"].push_back(wall); },
         "storeys[7].walls.inner[1]: stands in the room of roomLayout.slots[3]"},
        {"candidate piece",
         [&](json& d) { d["floorBuilding"]["candidates"]["ROOMS"]["pieces"].push_back(piece); },
         "floorBuilding.candidates.ROOMS.pieces[2]: stands in the room of roomLayout.slots[2]"},
        {"utility storey's wall",
         [&](json& d) {
             // With only a spa and a gym to choose from, storey 7 can get no rooms, so the wall
             // refused in the second case is accepted here.
             d["storeys"][7]["candidates"] = {"SPA", "GYM"};
             d["storeys"][7]["walls"]["inner"].push_back(wall);
         },
         ""},
        {"wall touching a room", [&](json& d) { d["storeys"][7]["walls"]["inner"].push_back(touching); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps the changes from adding up.
        json doc = HotelDocument();
        c.change(doc);
        auto level = LevelFileLoader::FromJson(doc);
        // Looks at the first character: an empty text means that the document must load.
        if (*c.error) {
            ASSERT_FALSE(level);
            EXPECT_EQ(level.error(), c.error);
        } else {
            EXPECT_TRUE(level) << level.error();
        }
    }
}

// One fault in the room layout: a name for the output, the change, and the exact error it must
// cause.
struct BadRooms {
    const char* name;
    std::function<void(json&)> change;
    const char* error;
};

// gtest finds this function by the type of its argument, so it has to stay in the same namespace
// as BadRooms. It makes a failing case show its name.
void PrintTo(const BadRooms& b, std::ostream* os) {
    *os << b.name;
}

class RoomLayoutLevelFileBad : public ::testing::TestWithParam<BadRooms> {};

TEST_P(RoomLayoutLevelFileBad, ReportsTheFieldWithItsPath) {
    json doc = HotelDocument();
    // The change gets a reference to the section inside the document, so it edits the document
    // itself. The errors still give the path from the top.
    GetParam().change(doc["roomLayout"]);
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_FALSE(level);
    // Compares the whole text. A reworded loader message therefore has to be changed here as well.
    EXPECT_EQ(level.error(), GetParam().error);
}

// No name function is passed, so gtest numbers these tests and PrintTo supplies the readable name.
// Inserting a row in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomLayoutLevelFileBad,
    ::testing::Values(
        BadRooms{"NoSlots", [](json& r) { r["slots"] = json::array(); },
                 "roomLayout.slots: expected 1 to 5 entries, got 0"},
        BadRooms{"UnknownRoomType", [](json& r) { r["slots"][0]["roomType"] = "Penthouse"; },
                 "roomLayout.slots[0].roomType: expected \"Room\", \"KingSuite\" or \"HoneyMoonSuite\", got "
                 "\"Penthouse\""},
        BadRooms{"SuiteFromTheRoof", [](json& r) { r["slots"][4]["fromStorey"] = 26; },
                 "roomLayout.slots[4].fromStorey: must be between 1 and 25"},
        BadRooms{"SuiteWithoutDwell", [](json& r) { r["suites"]["KingSuite"]["requiredTime"] = 0; },
                 "roomLayout.suites.KingSuite.requiredTime: must be greater than 0 and at most 600"},
        BadRooms{"UnknownSuite", [](json& r) { r["suites"]["Penthouse"] = json::object(); },
                 "roomLayout.suites.Penthouse: unknown field"},
        BadRooms{"SixSlots", [](json& r) { r["slots"].push_back(r["slots"][0]); },
                 "roomLayout.slots: expected 1 to 5 entries, got 6"},
        BadRooms{"NumberWithoutPrice", [](json& r) { r["slots"][1]["roomNo"] = "06"; },
                 "roomLayout.slots[1].roomNo: expected \"01\" to \"05\", got \"06\""},
        BadRooms{"OneDigit", [](json& r) { r["slots"][1]["roomNo"] = "2"; },
                 "roomLayout.slots[1].roomNo: expected \"01\" to \"05\", got \"2\""},
        BadRooms{"NumberTwice", [](json& r) { r["slots"][2]["roomNo"] = "01"; },
                 "roomLayout.slots[2].roomNo: \"01\" is used twice"},
        BadRooms{"Overlap",
                 [](json& r) {
                     // Moves the second room into the first. The error names the later slot and
                     // mentions the one it runs into.
                     r["slots"][1]["position"] = {2.0, 0, 4.75};
                 },
                 "roomLayout.slots[1].position: the room overlaps the room of slots[0]"},
        BadRooms{"OutsideTheFootprint",
                 [](json& r) {
                     // The centre alone is moved; the check concerns the whole room around it,
                     // which must stay within the footprint.
                     r["slots"][0]["position"] = {10.0, 0, 4.75};
                 },
                 "roomLayout.slots[0].position: the room reaches outside the footprint"},
        BadRooms{"UnknownSide", [](json& r) { r["room"]["walls"][0]["side"] = "top"; },
                 "roomLayout.room.walls[0].side: unknown side \"top\" (expected front, back, left or right)"},
        BadRooms{"UnknownPose", [](json& r) { r["room"]["restPlaces"][0]["pose"] = "Dance"; },
                 "roomLayout.room.restPlaces[0].pose: unknown pose \"Dance\" (expected Idle, Lay, Sit, "
                 "Sleeping or Working)"},
        BadRooms{"RestPlaceOutside",
                 [](json& r) {
                     // Positions under "room" are measured from the room's centre, so -3.0 lies
                     // beyond the edge at minus half the depth.
                     r["room"]["restPlaces"][2]["position"] = {0, 0, -3.0};
                 },
                 "roomLayout.room.restPlaces[2].position: must lie inside the room (|x| < width/2, |z| < "
                 "depth/2)"},
        BadRooms{"NoRestPlace", [](json& r) { r["room"]["restPlaces"] = json::array(); },
                 "roomLayout.room.restPlaces: expected at least 1 entry, got 0"},
        BadRooms{"LuggageOutside",
                 [](json& r) {
                     // The same rule on the other axis: 3.0 is not less than half the width.
                     r["room"]["luggagePlace"]["position"] = {3.0, 0, 0};
                 },
                 "roomLayout.room.luggagePlace.position: must lie inside the room (|x| < width/2, |z| < "
                 "depth/2)"},
        BadRooms{"PatchInsideTheRoom",
                 [](json& r) {
                     // The front of a room is its negative z side, and the patch's inner edge may
                     // at most touch it. A patch 1 deep at -2.5 would have that edge at -2.0,
                     // which is allowed only if half the room's depth is 2.0 or less.
                     r["room"]["unlockZone"]["position"] = {0, 0, -2.5};
                 },
                 "roomLayout.room.unlockZone.position: the patch must lie in front of the room (z + depth/2 "
                 "<= -depth/2 of the room)"},
        BadRooms{"ZeroDoor", [](json& r) { r["room"]["door"]["width"] = 0; },
                 "roomLayout.room.door.width: must be greater than 0"},
        BadRooms{"TooManyColumns", [](json& r) { r["room"]["moneyPile"]["columns"] = 21; },
                 "roomLayout.room.moneyPile.columns: must be between 1 and 20"},
        BadRooms{"UnknownField", [](json& r) { r["room"]["bathroom"] = true; },
                 "roomLayout.room.bathroom: unknown field"}));

}  // namespace
}  // namespace Halcyra::Level
