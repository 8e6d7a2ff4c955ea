#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "game/core/IUnlockable.h"
#include "game/core/StoreyLayers.h"
#include "game/persistence/SaveManager.h"
#include "game/unlocks/ColorSwitcher.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/WorldSpinnerButton.h"
#include "level/hotel/AdZoneBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/LevelFileLoader.h"
#include "support/HotelFixture.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;
using namespace LevelFileTesting;

TEST(AdZoneLevelFile, TheTestLobbyHasAnAdGatedFountain) {
    auto level = LevelFileLoader::FromJson(StandInDocument());
    ASSERT_TRUE(level) << level.error();
    // Asserted, not expected: front() on an empty vector is undefined, so the test must stop here
    // if the zone is absent.
    ASSERT_EQ(level.value().adZones.size(), 1u);
    const LevelAdZone& fountain = level.value().adZones.front();
    EXPECT_EQ(fountain.name, "Fountain Corner");
    EXPECT_EQ(fountain.eventId, "Lobby_Fountain");
    EXPECT_EQ(fountain.storey, 0);
    EXPECT_FLOAT_EQ(fountain.requiredTime, 2.0f);
    EXPECT_TRUE(fountain.shouldSave);
    EXPECT_FALSE(fountain.exitPoints.empty());
}

TEST(AdZoneLevelFile, AbsentSectionMeansNoZonesAndDefaultsFillIn) {
    json doc = StandInDocument();
    // Fields are dropped one at a time from a zone that stays, so the loader has to supply 2
    // seconds and saving by itself. Further down the whole section goes, which is valid too and
    // yields an empty list, not an error.
    doc["adZones"][0].erase("requiredTime");
    doc["adZones"][0].erase("shouldSave");
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_FLOAT_EQ(level.value().adZones[0].requiredTime, 2.0f);
    EXPECT_TRUE(level.value().adZones[0].shouldSave);
    doc.erase("adZones");
    level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level.value().adZones.empty());
}

using BadZone = BadLevelCase;

// A suite name of its own ties the table below to these tests alone, while the checking stays in
// the shared base class.
class AdZoneLevelFileBad : public BadLevelFileTest {};

TEST_P(AdZoneLevelFileBad, ReportsTheFieldWithItsPath) {
    ExpectRefused(nullptr, /*standIn=*/true);
}

// Each row holds a case name, an edit to the document and the message expected for it. An edit
// should break a single rule, or another complaint could take the place of the expected one. The
// two dwell rows, -1 and 1e9, fall on either side of the 0 to 600 range.
const BadZone kBadZones[] = {
    {"EmptyEventId", [](json& d) { d["adZones"][0]["eventId"] = ""; },
     "adZones[0].eventId: must not be empty"},
    {"NegativeDwell", [](json& d) { d["adZones"][0]["requiredTime"] = -1; },
     "adZones[0].requiredTime: must be seconds from 0 up to 600"},
    {"DwellInMinutesByMistake", [](json& d) { d["adZones"][0]["requiredTime"] = 1e9; },
     "adZones[0].requiredTime: must be seconds from 0 up to 600"},
    {"SaveNotABoolean", [](json& d) { d["adZones"][0]["shouldSave"] = 1; },
     "adZones[0].shouldSave: expected true or false"},
    {"NoExitPoint", [](json& d) { d["adZones"][0]["exitPoints"] = json::array(); },
     "adZones[0].exitPoints: expected at least 1 entries, got 0"},
    {"NoPieces", [](json& d) { d["adZones"][0]["pieces"] = json::array(); },
     "adZones[0].pieces: expected at least 1 entry, got 0"},
    {"UnknownField", [](json& d) { d["adZones"][0]["price"] = 5; }, "adZones[0].price: unknown field"},
    // The event id is the reward type too: a paid zone's id would open with its neighbour's video.
    {"EventIdOfAPaidZone", [](json& d) { d["adZones"][0]["eventId"] = d["unlockZones"][0]["eventId"]; },
     "adZones[0].eventId: \"Lobby_LoungeCorner\" is used twice"},
    {"NameOfAPaidZone", [](json& d) { d["adZones"][0]["name"] = d["unlockZones"][1]["name"]; },
     "adZones[0].name: \"Palm Corner\" is used twice"},
    {"SharedEventId",
     [](json& d) {
         // A copy, not a reference, since push_back may move the array's elements. The copy gets a
         // new name so that only the event id clashes, and the error names the later zone, index
         // 1.
         json second = d["adZones"][0];
         second["name"] = "Second";
         d["adZones"].push_back(second);
     },
     "adZones[1].eventId: \"Lobby_Fountain\" is used twice"},
};

// CaseName supplies the suffix of each test's name; GoogleTest requires these to be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Table, AdZoneLevelFileBad, ::testing::ValuesIn(kBadZones), CaseName);

// The builder wires the zone's parts together: its trigger, spinner, icon, bar, exit point
// and the thing behind it, under its storey on the storey's layer (on the stand-in lobby, which
// has the fountain).
class AdZoneBuilder : public Testing::HotelFixture {
protected:
    // Chosen before the test body runs, because Open builds from the level set here.
    void SetUp() override { UseDocument(StandInDocument()); }
};

TEST_F(AdZoneBuilder, WiresTheZoneUnderItsStorey) {
    // The structure has to come first: BuildAdZones takes the HotelFrame it returns to place zones
    // under their storeys.
    Open([this] {
        const HotelFrame hotel = BuildHotelStructure(world, level);
        BuildAdZones(world, level, hotel);
    });
    using namespace GamePlay::UnlockSystem;
    // The path is storey, group, then the zone's name from the level file, so renaming any of the
    // three breaks this lookup.
    Engine::GameObject* root = world.Find("Storey 0/Ad Zones/Fountain Corner");
    ASSERT_NE(root, nullptr);
    auto* zone = root->GetComponent<RewardedUnlockable>();
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone->unlockable(), nullptr);
    EXPECT_EQ(zone->unlockable()->EventId(), "Lobby_Fountain");
    EXPECT_FLOAT_EQ(zone->requiredTime, 2.0f);
    RwUnlockableTrigger* trigger = zone->rwUnlockableTrigger.get();
    WorldSpinnerButton* spinner = zone->spinnerButton.get();
    // Stops the test before the pointers are followed below.
    ASSERT_TRUE(trigger && spinner && zone->fillBar);
    // The links run both ways: the zone holds its trigger and spinner, and each of them must refer
    // back to this same zone.
    EXPECT_EQ(trigger->rewardedUnlockable.get(), zone);
    EXPECT_EQ(spinner->rewardedUnlockable.get(), zone);
    EXPECT_EQ(spinner->adsIcon.get(), world.Find("Storey 0/Ad Zones/Fountain Corner/Canvas/Pill/Video"));
    ASSERT_EQ(zone->exitPoints.size(), 1u);
    EXPECT_EQ(zone->exitPoints[0]->position(), (Engine::Vector3{-4.4f, 0, -5.4f}));
    EXPECT_EQ(root->layer(), GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
    ColorSwitcher* colours = zone->colorSwitcher.get();
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->shouldColorChange) << "grey until a video opens it";
}

}  // namespace
}  // namespace Halcyra::Level
