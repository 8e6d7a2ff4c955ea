/*
 * Feeds documents to the level file loader and checks what becomes of the unlockZones section. A
 * good document must yield the zone's values and defaults, a document without the section must
 * yield no zones, and a broken one must be refused. The broken ones come from a table: a row edits
 * the section and gives the error expected, which starts with the path of the offending field.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/hotel/HotelLevel.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/LevelFileLoader.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;
using namespace LevelFileTesting;

TEST(UnlockZoneLevelFile, TheTestLobbyHasBuyableFixtures) {
    auto level = LevelFileLoader::FromJson(StandInDocument());
    ASSERT_TRUE(level) << level.error();
    // front() on an empty vector is undefined, so the test has to stop here if no zone was read.
    ASSERT_GE(level.value().unlockZones.size(), 1u);
    const LevelUnlockZone& lounge = level.value().unlockZones.front();
    EXPECT_EQ(lounge.name, "Lounge Corner");
    EXPECT_EQ(lounge.eventId, "Lobby_LoungeCorner");
    EXPECT_EQ(lounge.storey, 0);
    EXPECT_GT(lounge.price, 0);
    EXPECT_FLOAT_EQ(lounge.unlockInterval, 0.02f) << "the default when the file leaves it out";
    EXPECT_FALSE(lounge.exitPoints.empty());
    // Index 7 needs at least eight pieces in this zone; the order of pieces in the test document
    // matters here.
    EXPECT_EQ(lounge.pieces[7].shape, Engine::PrimitiveShape::Cylinder);
}

TEST(UnlockZoneLevelFile, AbsentSectionMeansNoZones) {
    json doc = StandInDocument();
    // Leaving the section out is allowed, while giving it the wrong type is not: the table's
    // NotAnArray row expects an error.
    doc.erase("unlockZones");
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_TRUE(level.value().unlockZones.empty());
}

using BadZone = BadLevelCase;

class UnlockZoneLevelFileBad : public BadLevelFileTest {};

TEST_P(UnlockZoneLevelFileBad, ReportsTheFieldWithItsPath) {
    ExpectRefused("unlockZones", /*standIn=*/true);
}

// Rows edit z, the zones' array, in place, so the document needs at least two zones, and the index
// in the message is that of the edited one. A value used twice is reported at the second zone, not
// the first. The name with a NUL gives its length, 6 + 1 + 4 = 11, because a string built from the
// bare literal would end at the NUL.
const BadZone kBadZones[] = {
    {"NotAnArray", [](json& z) { z = json::object(); }, "unlockZones: expected an array"},
    {"EmptyName", [](json& z) { z[0]["name"] = ""; }, "unlockZones[0].name: must not be empty"},
    // Scripts address zones by name as object paths; these characters could never be written there.
    {"NameWithDot", [](json& z) { z[0]["name"] = "Office.Zone"; },
     "unlockZones[0].name: must not contain '.', '/' or control characters (scripts address zones by it)"},
    {"NameWithSlash", [](json& z) { z[1]["name"] = "Office/Zone"; },
     "unlockZones[1].name: must not contain '.', '/' or control characters (scripts address zones by it)"},
    {"NameWithNul", [](json& z) { z[0]["name"] = std::string("Office\0Zone", 11); },
     "unlockZones[0].name: must not contain '.', '/' or control characters (scripts address zones by it)"},
    {"NameWithNewline", [](json& z) { z[0]["name"] = "Office\nZone"; },
     "unlockZones[0].name: must not contain '.', '/' or control characters (scripts address zones by it)"},
    {"MissingEventId", [](json& z) { z[1].erase("eventId"); }, "unlockZones[1].eventId: missing"},
    {"NegativePrice", [](json& z) { z[0]["price"] = -1; }, "unlockZones[0].price: must be 0 or more"},
    {"PriceNotInteger", [](json& z) { z[0]["price"] = 19.5; }, "unlockZones[0].price: expected an integer"},
    {"StoreyOutOfRange", [](json& z) { z[0]["storey"] = 26; },
     "unlockZones[0].storey: must be between 0 and 25"},
    {"FlatPatch", [](json& z) { z[0]["width"] = 0; }, "unlockZones[0].width: must be greater than 0"},
    {"NegativeInterval", [](json& z) { z[0]["unlockInterval"] = -0.1; },
     "unlockZones[0].unlockInterval: must be 0 or more"},
    {"NoExitPoint", [](json& z) { z[0]["exitPoints"] = json::array(); },
     "unlockZones[0].exitPoints: expected at least 1 entries, got 0"},
    {"NoPieces", [](json& z) { z[1]["pieces"] = json::array(); },
     "unlockZones[1].pieces: expected at least 1 entry, got 0"},
    {"UnknownShape", [](json& z) { z[0]["pieces"][2]["shape"] = "torus"; },
     "unlockZones[0].pieces[2].shape: unknown shape \"torus\" (expected box, cylinder, capsule or sphere)"},
    {"PieceWithoutColour", [](json& z) { z[0]["pieces"][0].erase("color"); },
     "unlockZones[0].pieces[0].color: missing"},
    {"UnknownField", [](json& z) { z[0]["cost"] = 5; }, "unlockZones[0].cost: unknown field"},
    // Two zones under one key would read and overwrite each other's saved progress.
    {"SharedEventId", [](json& z) { z[1]["eventId"] = z[0]["eventId"]; },
     "unlockZones[1].eventId: \"Lobby_LoungeCorner\" is used twice"},
    {"SharedName", [](json& z) { z[1]["name"] = z[0]["name"]; },
     "unlockZones[1].name: \"Lounge Corner\" is used twice"},
};

// GoogleTest needs the names from CaseName to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, UnlockZoneLevelFileBad, ::testing::ValuesIn(kBadZones), CaseName);

}  // namespace
}  // namespace Halcyra::Level
