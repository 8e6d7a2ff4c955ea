#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductStack.h"
#include "game/core/StoreyLayers.h"
#include "game/floors/Floor.h"
#include "game/floors/FloorManager.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/LevelFileLoader.h"
#include "level/hotel/MoneyPileBuilder.h"
#include "level/hotel/TipJar.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using nlohmann::json;
using namespace LevelFileTesting;

TEST(MoneyPileLevelFile, TheTestLobbyHasATipJarSeededAtAFreshStart) {
    auto level = LevelFileLoader::FromJson(StandInDocument());
    ASSERT_TRUE(level) << level.error();
    const LevelMoneyPiles& money = level.value().moneyPiles;
    // The count is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(money.piles.size(), 1u);
    const LevelMoneyPile& jar = money.piles.front();
    EXPECT_EQ(jar.name, "Tip Jar");
    EXPECT_EQ(jar.storey, 0);
    // Only the product is fixed here. The build test below finds it as 20 bundles worth 10 each.
    EXPECT_EQ(jar.seedBundles * jar.seedValue, 200);
    EXPECT_GT(jar.tipValue, 0);
    EXPECT_LE(jar.seedBundles, jar.tipUpTo) << "seeded full, it does not tip before it is collected";
}

TEST(MoneyPileLevelFile, AbsentSectionMeansNoPilesAndTheDefaultBundle) {
    json doc = StandInDocument();
    doc.erase("moneyPiles");
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level.value().moneyPiles.piles.empty());
    // With the section gone, the bundle size must equal that of a default-constructed
    // LevelMoneyPiles, so the expected number is not written out a second time.
    EXPECT_FLOAT_EQ(level.value().moneyPiles.bundleSize.y, LevelMoneyPiles{}.bundleSize.y);
}

using BadPile = BadLevelCase;

// An empty subclass, so that the table below runs as its own suite.
class MoneyPileLevelFileBad : public BadLevelFileTest {};

TEST_P(MoneyPileLevelFileBad, ReportsTheFieldWithItsPath) {
    // Naming the section hands each change only moneyPiles, so the lambdas start at m["piles"].
    // The expected paths still begin at the top of the document.
    ExpectRefused("moneyPiles", /*standIn=*/true);
}

const BadPile kBadPiles[] = {
    {"NotAnObject", [](json& m) { m = json::array(); }, "moneyPiles: expected an object"},
    {"PilesNotAnArray", [](json& m) { m["piles"] = 3; }, "moneyPiles.piles: expected an array"},
    {"FlatBundle",
     [](json& m) {
         // Only the height is zero. One flat edge is enough to refuse the whole size.
         m["bundleSize"] = {0.5, 0, 0.3};
     },
     "moneyPiles.bundleSize: every edge must be greater than 0"},
    {"EmptyName", [](json& m) { m["piles"][0]["name"] = ""; }, "moneyPiles.piles[0].name: must not be empty"},
    {"MissingPosition", [](json& m) { m["piles"][0].erase("position"); },
     "moneyPiles.piles[0].position: missing"},
    {"StoreyOutOfRange", [](json& m) { m["piles"][0]["storey"] = 26; },
     "moneyPiles.piles[0].storey: must be between 0 and 25"},
    {"NoColumns", [](json& m) { m["piles"][0]["limitX"] = 0; },
     "moneyPiles.piles[0].limitX: must be between 1 and 10"},
    {"FlatArea",
     [](json& m) {
         // Here it is the depth that is zero, so between them the two flat cases cover different
         // edges.
         m["piles"][0]["area"] = {2, 2, 0};
     },
     "moneyPiles.piles[0].area: every edge must be greater than 0"},
    {"SeedBeyondThePile", [](json& m) { m["piles"][0]["seedBundles"] = 61; },
     "moneyPiles.piles[0].seedBundles: must be between 0 and 60"},
    {"NegativeTip", [](json& m) { m["piles"][0]["tipValue"] = -10; },
     "moneyPiles.piles[0].tipValue: must be between 0 and 1000000"},
    {"TipsWithoutPause", [](json& m) { m["piles"][0]["tipInterval"] = 0; },
     "moneyPiles.piles[0].tipInterval: must be greater than 0 and at most 3600"},
    {"TipUpToNothing", [](json& m) { m["piles"][0]["tipUpTo"] = 0; },
     "moneyPiles.piles[0].tipUpTo: must be between 1 and 60"},
    {"UnknownField", [](json& m) { m["piles"][0]["worth"] = 5; }, "moneyPiles.piles[0].worth: unknown field"},
    {"SharedName", [](json& m) { m["piles"].push_back(m["piles"][0]); },
     "moneyPiles.piles[1].name: \"Tip Jar\" is used twice"},
};

INSTANTIATE_TEST_SUITE_P(Table, MoneyPileLevelFileBad, ::testing::ValuesIn(kBadPiles), CaseName);

// The stand-in hotel's structure and money piles, on a fresh start unless a test says not.
class MoneyPileBuild : public Testing::HotelFixture {
protected:
    // Takes the place of the base class's SetUp and picks the document only. Opening the world is
    // left to Load, so a test can still change stored values in between.
    void SetUp() override { UseDocument(StandInDocument()); }
    void Load() {
        Open([this] {
            // The structure comes first because the piles are placed in its frame. The money
            // manager is built while the arguments of BuildMoneyPiles are worked out, so it exists
            // before the first pile does.
            const HotelFrame hotel = BuildHotelStructure(world, level);
            BuildMoneyPiles(world, level, hotel, *BuildMoneyManager(world, level));
        });
        // The ASSERT macros need a function that returns void, so Load passes the jar on through a
        // member instead of returning it.
        GameObject* jarObject = world.Find("Storey 0/Money Piles/Tip Jar");
        ASSERT_NE(jarObject, nullptr);
        jar = jarObject->GetComponent<GamePlay::MoneyDropZone>();
        ASSERT_NE(jar, nullptr);
        ASSERT_NE(jar->productStack.get(), nullptr);
    }
    // Turns seconds into world steps at 60 a second. Adding 0.5 rounds to the nearest whole step,
    // so a product that lands just under a whole number loses none: 0.1 seconds gives 6.5, cut to
    // 6 steps.
    void Wait(double seconds) {
        for (int n = static_cast<int>(seconds * 60 + 0.5); n > 0; --n) world.Step();
    }
    // Answers -1 when there is no stack, so a missing stack cannot pass for an empty jar.
    int Count() const {
        const GamePlay::ProductStack* stack = jar->productStack.get();
        return stack ? stack->CurrentObjCount() : -1;
    }
    // Uses the floor manager without a null check, so it is meant for the time after Load.
    GamePlay::FloorSystem::Floor* Lobby() const {
        return GamePlay::FloorSystem::FloorManager::Instance()->GetFloor(0);
    }

    // Set by Load and null before that. The object belongs to the world, not to this fixture.
    GamePlay::MoneyDropZone* jar = nullptr;
};

TEST_F(MoneyPileBuild, AFreshStartSeedsTheJarOnItsStoreyBookedOnTheLobby) {
    Load();
    // Thirty steps, after which the whole seed must be lying in the jar: 200 in bundles of 10
    // makes 20.
    Wait(0.5);
    ASSERT_EQ(Count(), 20);
    // The money counts on the floor and in the hotel's total while it still lies in the jar,
    // before anyone has collected it.
    EXPECT_EQ(Lobby()->TotalAccumulatedMoneyOnFloor(), 200);
    EXPECT_EQ(GamePlay::FloorSystem::FloorManager::Instance()->TotalMoneyOnHotel, 200);
    const int layer = GamePlay::FloorSystem::StoreyLayers::LayerOf(0);
    const Engine::Vector3 centre = jar->transform()->position();
    const LevelMoneyPile& file = level.moneyPiles.piles.front();
    const GamePlay::ProductStack* stack = jar->productStack.get();
    ASSERT_NE(stack, nullptr);
    for (const auto& h : stack->Items()) {
        // The stack holds products of a general type. The cast gives null for anything that is not
        // money, and the ASSERT then ends the test.
        const auto* money = dynamic_cast<const GamePlay::Money*>(h.get());
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->Value, 10);
        EXPECT_EQ(money->gameObject()->layer(), layer);
        EXPECT_EQ(money->Floor.get(), Lobby());
        // Every bundle lies inside the area the porter stands in to collect it.
        const Engine::Vector3 at = money->transform()->position();
        // Half the area on either side of the centre: an area 2 wide lets a bundle lie less than 1
        // away. Height is left out.
        EXPECT_LT(std::abs(at.x - centre.x), file.area.x / 2);
        EXPECT_LT(std::abs(at.z - centre.z), file.area.z / 2);
    }
    const auto* volume = jar->dropZone.get();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_EQ(jar->gameObject()->layer(), layer);
    ASSERT_NE(GamePlay::MoneyManager::Instance(), nullptr);
    EXPECT_NE(GamePlay::MoneyManager::Instance()->moneyTemplate.get(), nullptr);
}

TEST_F(MoneyPileBuild, ALaterStartDoesNotSeedAgainAndTipsFillTheJarUpToItsLimit) {
    // Must come before Load, because the choice whether to seed is made from this flag as the
    // piles start up.
    Zember::Ostrin::PlayerPrefKeys::SetIsGameStarted(true);
    Load();
    const LevelMoneyPile& file = level.moneyPiles.piles.front();
    // These six steps also push the later checks slightly past the moment a tip is due, so none of
    // them depends on the exact step in which it falls.
    Wait(0.1);
    EXPECT_EQ(Count(), 0) << "money on piles is not saved, so a restart must not pay again";
    Wait(file.tipInterval);
    EXPECT_EQ(Count(), 1);
    // One tip has already fallen, so one interval fewer than the limit fills the jar.
    Wait(file.tipInterval * (file.tipUpTo - 1));
    EXPECT_EQ(Count(), file.tipUpTo);
    Wait(file.tipInterval * 3);
    EXPECT_EQ(Count(), file.tipUpTo) << "no tips while the jar is full";
    // Nothing was seeded, so the tips alone must account for the whole sum on the floor.
    EXPECT_EQ(Lobby()->TotalAccumulatedMoneyOnFloor(), file.tipUpTo * file.tipValue);
}

}  // namespace
}  // namespace Halcyra::Level
