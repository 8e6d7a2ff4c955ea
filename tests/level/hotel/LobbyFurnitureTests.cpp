#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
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
    auto level = LevelFileLoader::FromJson(HotelDocument());
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level.value().unlockZones.empty());
    EXPECT_TRUE(level.value().adZones.empty());
    EXPECT_TRUE(level.value().moneyPiles.piles.empty());
    std::vector<std::string> names;
    for (const LevelFurniture& f : level.value().lobby.furniture) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Lounge", "Palm Bench", "Fountain"}));
}

using BadFurniture = BadLevelCase;
class LobbyFurnitureBad : public BadLevelFileTest {};

TEST_P(LobbyFurnitureBad, ReportsTheFieldWithItsPath) {
    ExpectRefused();
}

json Vase() {
    return {{"name", "Vase"},
            {"position", {0, 0, 0}},
            {"pieces", json::array({{{"center", {0, 0.5, 0}}, {"size", {1, 1, 1}}, {"color", "#FFFFFF"}}})}};
}

json With(const char* key, json value) {
    json vase = Vase();
    vase[key] = std::move(value);
    return json::array({vase});
}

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
         d["lobby"]["furniture"] = json::array({Vase(), Vase()});
     },
     "lobby.furniture[1].name: \"Vase\" is used twice"},
    {"Priced", [](json& d) { d["lobby"]["furniture"] = With("price", 200); },
     "lobby.furniture[0].price: unknown field"},
};
INSTANTIATE_TEST_SUITE_P(Table, LobbyFurnitureBad, ::testing::ValuesIn(kBadFurniture), CaseName);

using LobbyFurnitureBuild = Testing::HotelFixture;

TEST_F(LobbyFurnitureBuild, IsBuiltUnderTheLobbyOnItsLayer) {
    Open([this] { BuildLobbyFurniture(world, level, BuildHotelStructure(world, level)); });
    Engine::GameObject* fountain = world.Find("Storey 0/Furniture/Fountain");
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->transform()->position(), level.lobby.furniture[2].point.position);
    EXPECT_EQ(fountain->transform()->childCount(), static_cast<int>(level.lobby.furniture[2].pieces.size()));
    EXPECT_EQ(fountain->layer(), GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
    EXPECT_EQ(fountain->transform()->GetChild(0)->gameObject()->layer(),
              GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
}

}  // namespace
}  // namespace Halcyra::Level
