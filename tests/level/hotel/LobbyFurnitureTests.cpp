/*
 * Checks the lobby's furniture and its name sign twice over: as data read by LevelFileLoader and
 * as objects built into a world. The loader tests take the hotel document, swap in one small piece
 * of furniture or spoil one field, and compare the outcome with the expected error text. The build
 * tests open a world through the fixture, where the hotel structure has to exist before the
 * furniture is hung under it. They then look objects up by their scene path and compare them with
 * the level data they came from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/StoreyLayers.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/LobbyFurnitureBuilder.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;
using namespace LevelFileTesting;

// The shipped lobby pays only through its rooms: no corner to buy, no fountain behind a video,
// no jar that pays for nothing. Its furniture is there to be looked at.
TEST(LobbyFurniture, TheShippedLobbyHasNothingToBuyOrCollectBesideTheRooms) {
    // The loader hands back either a level or an error text, so the ASSERT has to come before the
    // first value() call.
    auto level = LevelFileLoader::FromJson(HotelDocument());
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level.value().unlockZones.empty());
    EXPECT_TRUE(level.value().adZones.empty());
    EXPECT_TRUE(level.value().moneyPiles.piles.empty());
    std::vector<std::string> names;
    // The names are compared in file order, not as a set. The build test further down takes
    // furniture[2] to be the fountain, so moving an entry in the file affects both tests.
    for (const LevelFurniture& f : level.value().lobby.furniture) names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Lounge", "Palm Bench", "Fountain", "Desk Bell", "Entrance Rug",
                                        "Waiting Rug", "Entrance Lamp Left", "Entrance Lamp Right",
                                        "Waiting Lamp", "Corner Plant", "Stair Plant"}));
    EXPECT_TRUE(level.value().lobby.nameSign.has_value());
}

using BadFurniture = BadLevelCase;
// Adds nothing to its base. Its own name gives this table a suite of its own, which TEST_P and
// INSTANTIATE_TEST_SUITE_P tie together.
class LobbyFurnitureBad : public BadLevelFileTest {};

TEST_P(LobbyFurnitureBad, ReportsTheFieldWithItsPath) {
    // Without a section argument the change works on the whole document, which is why the lambdas
    // of this table begin at d["lobby"].
    ExpectRefused();
}

// A piece of furniture with nothing wrong in itself, so that a refused case can only be due to the
// one thing changed. The box is 1 high with its centre at 0.5, so it stands on the floor and
// reaches from 0 to 1.
json Vase() {
    return {{"name", "Vase"},
            {"position", {0, 0, 0}},
            {"pieces", json::array({{{"center", {0, 0.5, 0}}, {"size", {1, 1, 1}}, {"color", "#FFFFFF"}}})}};
}

// Overwrites a field of the vase, or adds one it does not have, such as "yaw" or "price". The
// result is a list of one, which is why the errors expected from it speak of furniture[0].
json With(const char* key, json value) {
    json vase = Vase();
    vase[key] = std::move(value);
    return json::array({vase});
}

// The vase where the lobby keeps its ways and zones free.
json VaseAt(float x, float z) {
    // The height stays 0. The vase's box reaches half a unit to each side, so at (-4, 3.7) it
    // covers x from -4.5 to -3.5 and z from 3.2 to 4.2.
    return With("position", {x, 0, z});
}

// Differs from the vase in its flatness: 0.02 thick around a centre at 0.01, so it lies between 0
// and 0.02 above the floor.
json Rug() {
    return {
        {"name", "Rug"},
        {"position", {0, 0, 0}},
        {"pieces", json::array({{{"center", {0, 0.01, 0}}, {"size", {2, 0.02, 2}}, {"color", "#FFFFFF"}}})}};
}

// Each row holds a test name, one change to the document and the error it must lead to. Indexes in
// the paths count from zero. The rows that spoil the sign edit the one the shipped file has;
// without it, operator[] would create a sign holding just that field and another error could come
// first.
const BadFurniture kBadFurniture[] = {
    {"NotAnArray", [](json& d) { d["lobby"]["furniture"] = json::object(); },
     "lobby.furniture: expected an array"},
    {"EmptyName", [](json& d) { d["lobby"]["furniture"] = With("name", ""); },
     "lobby.furniture[0].name: must not be empty"},
    {"NoPieces", [](json& d) { d["lobby"]["furniture"] = With("pieces", json::array()); },
     "lobby.furniture[0].pieces: expected at least 1 entry, got 0"},
    {"YawOutOfRange", [](json& d) { d["lobby"]["furniture"] = With("yaw", 400); },
     "lobby.furniture[0].yaw: must be between -360 and 360"},
    {"SharedName",
     [](json& d) {
         // Both entries are fine alone. The error belongs to the second one, index 1, because the
         // name is still free when the first is read.
         d["lobby"]["furniture"] = json::array({Vase(), Vase()});
     },
     "lobby.furniture[1].name: \"Vase\" is used twice"},
    {"Priced", [](json& d) { d["lobby"]["furniture"] = With("price", 200); },
     "lobby.furniture[0].price: unknown field"},
    // Behind the desk, where the porter takes the luggage (the counter turned to face the hall).
    {"InThePickupZone", [](json& d) { d["lobby"]["furniture"] = VaseAt(-4, 3.7f); },
     "lobby.furniture[0].pieces[0]: stands in carry.pickupZone"},
    {"InFrontOfTheElevator", [](json& d) { d["lobby"]["furniture"] = VaseAt(-10, 3.6f); },
     "lobby.furniture[0].pieces[0]: stands in storeys[0].elevator.doorTrigger"},
    {"InAnOfficeZone", [](json& d) { d["lobby"]["furniture"] = VaseAt(-3.2f, 5); },
     "lobby.furniture[0].pieces[0]: stands in offices.list[1]"},
    // Halfway from the door to the back of the queue: guests would walk through it.
    {"OnTheWayIn", [](json& d) { d["lobby"]["furniture"] = VaseAt(-2, -5.25f); },
     "lobby.furniture[0].pieces[0]: stands in the way from lobby.guestSpawn to lobby.walkPoints[0]"},
    {"SignTooLow",
     [](json& d) {
         // Only the height matters here: 1.2 is below the 1.8 a guest needs.
         d["lobby"]["nameSign"]["position"] = {0, 1.2, -8};
     },
     "lobby.nameSign.position: hangs lower than a guest's height (1.8)"},
    {"LettersTallerThanTheBoard", [](json& d) { d["lobby"]["nameSign"]["letterSize"] = 2; },
     "lobby.nameSign.letterSize: must be at most the board's height (0.95)"},
    {"SignTiltedFlat", [](json& d) { d["lobby"]["nameSign"]["tilt"] = 85; },
     "lobby.nameSign.tilt: must be between 0 and 80"},
    {"SignWithoutWidth", [](json& d) { d["lobby"]["nameSign"]["width"] = 0; },
     "lobby.nameSign.width: must be greater than 0"},
    {"SignMisspelt", [](json& d) { d["lobby"]["nameSign"]["colour"] = "#FFFFFF"; },
     "lobby.nameSign.colour: unknown field"},
};
// CaseName supplies the test names, and gtest requires these to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Table, LobbyFurnitureBad, ::testing::ValuesIn(kBadFurniture), CaseName);

// A rug is walked over: it may lie in a zone and across the guests' way in.
TEST(LobbyFurniture, ARugMayLieInAZoneAndOnTheWayIn) {
    // The same two spots at which the vase is refused in InThePickupZone and OnTheWayIn, so the
    // only difference left is the shape of the piece.
    for (const auto& [x, z] : {std::pair{-4.0f, 3.7f}, std::pair{-2.0f, -5.25f}}) {
        json d = HotelDocument();
        json rug = Rug();
        rug["position"] = {x, 0, z};
        d["lobby"]["furniture"] = json::array({rug});
        auto level = LevelFileLoader::FromJson(d);
        EXPECT_TRUE(level) << x << " " << z << ": " << (level ? "" : level.error());
    }
}

using LobbyFurnitureBuild = Testing::HotelFixture;

// The board over the entrance shows the stored name (the default without one); a name too
// wide for the board is drawn smaller, never past its edges.
TEST_F(LobbyFurnitureBuild, TheNameSignShowsTheHotelsNameAndFitsItOnTheBoard) {
    ASSERT_TRUE(level.lobby.nameSign);
    const LevelNameSign sign = *level.lobby.nameSign;
    // The inner call runs first and returns the frame of the built hotel, which the furniture
    // builder needs as its argument.
    Open([this] { BuildLobbyFurniture(world, level, BuildHotelStructure(world, level)); });
    Engine::GameObject* name = world.Find("Storey 0/Furniture/Name Sign/Name");
    ASSERT_NE(name, nullptr);
    auto* text = name->GetComponent<Engine::WorldText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "HALCYRA");
    EXPECT_FLOAT_EQ(text->size, sign.letterSize);
    EXPECT_EQ(name->layer(), GamePlay::FloorSystem::StoreyLayers::LayerOf(0));

    // Tells whether the name is too wide at the full letter size and must therefore be drawn
    // smaller.
    struct Case {
        const char* name;
        bool shrinks;
    };
    for (const Case& c : {Case{"INN", false}, Case{"THE GRAND PALACE", true}}) {
        // The name is stored after the sign was built, so this also shows that a rename reaches a
        // sign already hanging. The frame run next gives the text its chance to pick up the
        // change.
        Engine::PlayerPrefs::SetString(Zember::Ostrin::PlayerPrefKeys::Key::HotelName, c.name);
        world.RunFrames(1);
        EXPECT_EQ(text->text, c.name);
        // The width alone would also pass for a sign that shrinks every name, so the size is
        // checked too: "INN" must keep the full letter size.
        EXPECT_LE(text->Layout().width, sign.width) << c.name;
        if (c.shrinks)
            EXPECT_LT(text->size, sign.letterSize) << c.name;
        else
            EXPECT_FLOAT_EQ(text->size, sign.letterSize) << c.name;
    }
}

TEST_F(LobbyFurnitureBuild, IsBuiltUnderTheLobbyOnItsLayer) {
    Open([this] { BuildLobbyFurniture(world, level, BuildHotelStructure(world, level)); });
    Engine::GameObject* fountain = world.Find("Storey 0/Furniture/Fountain");
    ASSERT_NE(fountain, nullptr);
    // Index 2 is the fountain's place in the shipped list, as the first test pins it.
    EXPECT_EQ(fountain->transform()->position(), level.lobby.furniture[2].point.position);
    // One child is expected for each piece in the file.
    EXPECT_EQ(fountain->transform()->childCount(), static_cast<int>(level.lobby.furniture[2].pieces.size()));
    EXPECT_EQ(fountain->layer(), GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
    // The first piece is checked besides its parent, since each object has a layer of its own.
    EXPECT_EQ(fountain->transform()->GetChild(0)->gameObject()->layer(),
              GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
}

}  // namespace
}  // namespace Halcyra::Level
