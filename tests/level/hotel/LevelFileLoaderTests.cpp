/*
 * Checks that the loader accepts the shipped hotel level and refuses altered copies of it with an
 * error that names the fault. The copies start from HotelDocument, which reads the shipped file
 * afresh on each call, so a change made in one test does not reach another. Changed documents go
 * in through FromJson, while faults that a json object cannot hold, such as a repeated key or
 * broken syntax, go in as text through Parse. LoadFile is used for the shipped file and for faults
 * of the file itself, such as its kind or its size. Many expected texts carry numbers from the
 * shipped level, so a change to that file can call for a change here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level/hotel/HotelLevel.h"
#include "level/hotel/LevelFileCases.h"
#include "level/hotel/LevelFileLoader.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;
using namespace LevelFileTesting;

TEST(LevelFileLoader, TheShippedHotelLoads) {
    auto level = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    // The streamed text is evaluated only when the assertion fails, so error() is read only when
    // the load has failed. ASSERT rather than EXPECT ends the test there, before value() is asked
    // of a failed result.
    ASSERT_TRUE(level) << level.error();
    const LevelFile& l = level.value();
    // ASSERT, because the lines below index storeys 0 and 2 and ask for the elevation of storey
    // 25.
    ASSERT_EQ(l.storeys.size(), 26u);
    EXPECT_FLOAT_EQ(l.storeyHeight, 5.5f);
    // Elevation counts storeys from 0 at ground height: 25 x 5.5 = 137.5.
    EXPECT_FLOAT_EQ(l.Elevation(25), 137.5f);
    // The storeys rise as the facade does: 120.5 over the 22 storeys from 3 to 25.
    EXPECT_NEAR(l.storeyHeight, 120.5f / 22.0f, 0.05f);
    using GamePlay::FloorSystem::FloorType;
    EXPECT_EQ(l.storeys[0].type, FloorType::ROOMS);
    EXPECT_EQ(l.storeys[2].type, FloorType::NONE);
    // An undecided storey has no type of its own yet but carries the list of types it can become.
    EXPECT_EQ(l.storeys[2].candidates.size(), 5u);
    for (const LevelStorey& s : l.storeys) {
        EXPECT_EQ(s.pathPoints.size(), 9u);
        // The same bound the loader enforces: the StepTooHigh row below is refused at 0.35.
        EXPECT_LE(s.stair.stepHeight, 0.3f);
        // A stair is two flights of equal length, hence the factor 2. Storey 0 has 11 steps, so
        // its step height must be 0.25: 2 x 11 x 0.25 = 5.5. A change to storeyHeight therefore
        // needs new steps or step heights in each storey.
        EXPECT_FLOAT_EQ(2.0f * static_cast<float>(s.stair.steps) * s.stair.stepHeight, l.storeyHeight);
    }
    // Colours come from "#RRGGBB".
    EXPECT_NEAR(l.palette.carpet.r, 0xCC / 255.0f, 1e-6f);
}

// The bound is inclusive: 100 loads here, and 100.5 is refused in the table below. The walls stay
// where they were, so the storeys are still closed inside the larger footprint.
TEST(LevelFileLoader, AFootprintAtItsBoundLoads) {
    json doc = HotelDocument();
    // The sizes are written as JSON integers, so this also shows that a field read as a float
    // takes a whole number.
    doc["footprint"] = {{"width", 100}, {"depth", 100}};
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_TRUE(level) << level.error();
    EXPECT_FLOAT_EQ(level.value().footprintWidth, 100.0f);
}

using BadCase = BadLevelCase;

// Adds nothing to its base; it gives this table a suite name of its own, so that other tables can
// derive from the same base without their cases mixing.
class LevelFileLoaderBad : public BadLevelFileTest {};

TEST_P(LevelFileLoaderBad, ReportsTheFirstBadFieldWithItsPath) {
    // With no arguments the shipped document is used and each row gets it whole, so the paths in
    // the lambdas start at the root of the file.
    ExpectRefused();
}

// A row is a test name, a change and the full error text, compared for equality. The non-const []
// of json adds a missing key as null, so a mistyped key in a row adds a field instead of changing
// one, and the row fails with another error; UnknownField uses this on purpose. Some texts are
// worked out from shipped values: StairDoesNotReachNextStorey sets 6 steps where the step height
// is 0.25, and 2 x 6 x 0.25 gives the 3 in its message.
const BadCase kBadCases[] = {
    {"StepsNotInteger", [](json& d) { d["storeys"][3]["stair"]["steps"] = 7.5; },
     "storeys[3].stair.steps: expected an integer"},
    {"StepsText", [](json& d) { d["storeys"][3]["stair"]["steps"] = "seven"; },
     "storeys[3].stair.steps: expected an integer"},
    {"TooFewStoreys", [](json& d) { d["storeys"].erase(25); }, "storeys: expected 26 entries, got 25"},
    {"TooManyStoreys", [](json& d) { d["storeys"].push_back(d["storeys"][1]); },
     "storeys: expected 26 entries, got 27"},
    {"StoreysNotArray", [](json& d) { d["storeys"] = json::object(); }, "storeys: expected an array"},
    {"ZeroStoreyHeight", [](json& d) { d["storeyHeight"] = 0; }, "storeyHeight: must be greater than 0"},
    {"NegativeStoreyHeight", [](json& d) { d["storeyHeight"] = -3.5; },
     "storeyHeight: must be greater than 0"},
    {"StoreyHeightText", [](json& d) { d["storeyHeight"] = "3.5"; }, "storeyHeight: expected a number"},
    {"HugeNumber", [](json& d) { d["storeyHeight"] = 1e300; }, "storeyHeight: must be a finite number"},
    // The footprint sizes the closed-plan grid: unbounded, 1,000 took seconds, 30,000 all the memory
    // and 1e12 overflowed the cell count.
    {"FootprintTooWide", [](json& d) { d["footprint"]["width"] = 1000; },
     "footprint.width: must be at most 100"},
    {"FootprintHuge", [](json& d) { d["footprint"]["depth"] = 1e12; },
     "footprint.depth: must be at most 100"},
    {"FootprintJustTooWide", [](json& d) { d["footprint"]["width"] = 100.5; },
     "footprint.width: must be at most 100"},
    {"FootprintZero", [](json& d) { d["footprint"]["depth"] = 0; },
     "footprint.depth: must be greater than 0"},
    {"MissingField", [](json& d) { d["storeys"][7]["elevator"].erase("cabinFloor"); },
     "storeys[7].elevator.cabinFloor: missing"},
    {"MissingTopLevel", [](json& d) { d.erase("lobby"); }, "lobby: missing"},
    {"UnknownField", [](json& d) { d["storeys"][0]["stairs"] = 1; }, "storeys[0].stairs: unknown field"},
    {"UnknownTopLevelField", [](json& d) { d["extra"] = true; }, "extra: unknown field"},
    {"StepTooHigh",
     [](json& d) {
         // Two flights of 5 steps at 0.35 rise 3.5 rather than 5.5, so this copy breaks the stair
         // sum as well. The expected text shows that the limit on a single step is checked before
         // the sum.
         d["storeys"][4]["stair"]["stepHeight"] = 0.35;
         d["storeys"][4]["stair"]["steps"] = 5;
     },
     "storeys[4].stair.stepHeight: must be at most 0.3 (the porter's step)"},
    {"StairDoesNotReachNextStorey", [](json& d) { d["storeys"][5]["stair"]["steps"] = 6; },
     "storeys[5].stair: 2 x steps x stepHeight is 3, must equal storeyHeight 5.5"},
    {"StepsOutOfRange", [](json& d) { d["storeys"][5]["stair"]["steps"] = 0; },
     "storeys[5].stair.steps: must be between 1 and 64"},
    {"StepsBeyondInt", [](json& d) { d["storeys"][5]["stair"]["steps"] = 5000000000ull; },
     "storeys[5].stair.steps: out of range"},
    {"BadDirection", [](json& d) { d["storeys"][2]["stair"]["direction"] = "up"; },
     "storeys[2].stair.direction: expected \"+x\", \"-x\", \"+z\" or \"-z\", got \"up\""},
    {"EightPathPoints", [](json& d) { d["storeys"][9]["pathPoints"].erase(0); },
     "storeys[9].pathPoints: expected 9 entries, got 8"},
    {"VectorOfTwo",
     [](json& d) {
         // Both entries are valid numbers, so only the length can be refused, and the path names
         // the vector rather than one of its elements.
         d["storeys"][1]["floorTrigger"]["center"] = json::array({1, 2});
     },
     "storeys[1].floorTrigger.center: expected 3 numbers [x, y, z]"},
    {"VectorElementText", [](json& d) { d["storeys"][1]["floorTrigger"]["center"][2] = "z"; },
     "storeys[1].floorTrigger.center[2]: expected a number"},
    {"FlatBox", [](json& d) { d["storeys"][6]["slab"][0]["size"][1] = 0; },
     "storeys[6].slab[0].size: every edge must be greater than 0"},
    {"EmptySlab", [](json& d) { d["storeys"][6]["slab"] = json::array(); },
     "storeys[6].slab: expected at least 1 entry, got 0"},
    {"WallNotObject", [](json& d) { d["storeys"][8]["walls"]["inner"][1] = 3; },
     "storeys[8].walls.inner[1]: expected an object"},
    {"UnknownFloorType", [](json& d) { d["storeys"][10]["type"] = "CASINO"; },
     "storeys[10].type: unknown floor type \"CASINO\" (expected NULL, ROOMS, SPA, POOL, DINER or GYM)"},
    {"BadColour", [](json& d) { d["palette"]["carpet"] = "#12345G"; },
     "palette.carpet: expected a colour \"#RRGGBB\", got \"#12345G\""},
    {"YawOutOfRange", [](json& d) { d["lobby"]["seats"][2]["yaw"] = 720; },
     "lobby.seats[2].yaw: must be between -360 and 360"},
    {"NoSeats", [](json& d) { d["lobby"]["seats"] = json::array(); },
     "lobby.seats: expected at least 1 entries, got 0"},
    {"FieldOfView", [](json& d) { d["camera"]["fieldOfView"] = 180; },
     "camera.fieldOfView: must be between 0 and 180 (exclusive)"},
    {"ShownNotBoolean", [](json& d) { d["storeys"][1]["stair"]["upperShown"] = "no"; },
     "storeys[1].stair.upperShown: expected true or false"},
    {"WrongFormat", [](json& d) { d["format"] = 2; }, "format: unsupported version 2 (expected 1)"},
    // Elevators: one stop per storey, each zone with somewhere to put the porter.
    {"ElevatorStopMissing", [](json& d) { d["elevators"]["stops"].erase(25); },
     "elevators.stops: expected 26 entries (one per storey), got 25"},
    {"ElevatorZoneNegativeDwell", [](json& d) { d["elevators"]["stops"][3]["zone"]["requiredTime"] = -1; },
     "elevators.stops[3].zone.requiredTime: must be 0 or more"},
    {"ElevatorZoneNoExit", [](json& d) { d["elevators"]["stops"][4]["zone"]["exitPoints"] = json::array(); },
     "elevators.stops[4].zone.exitPoints: expected at least 1 entries, got 0"},
    {"ElevatorFadeTooLong", [](json& d) { d["elevators"]["fadeTime"] = 60; },
     "elevators.fadeTime: must be between 0 and 10"},
    {"ElevatorCameraFieldOfView", [](json& d) { d["elevators"]["camera"]["fieldOfView"] = 0; },
     "elevators.camera.fieldOfView: must be between 0 and 180 (exclusive)"},
    {"ElevatorStopUnknownField", [](json& d) { d["elevators"]["stops"][0]["doors"] = 2; },
     "elevators.stops[0].doors: unknown field"},
    {"DocumentNotObject", [](json& d) { d = json::array(); }, "document: expected an object"},
    {"CarpetWiderThanFlight", [](json& d) { d["storeys"][0]["stair"]["carpetWidth"] = 2.5; },
     "storeys[0].stair.carpetWidth: must be at most the width"},
    // Every storey must be closed by its walls, or the porter walks out and falls.
    {"OpenEntrance", [](json& d) { d["storeys"][0]["walls"].erase("invisible"); },
     "storeys[0].walls: the storey is open to the outside near (1.9, -8.1)"
     ": close it inside the footprint with a wall (outer, inner or invisible)"},
    {"NoBackWall", [](json& d) { d["storeys"][5]["walls"]["outer"].erase(0); },
     "storeys[5].walls: the storey is open to the outside near (-0.1, 8.1)"
     ": close it inside the footprint with a wall (outer, inner or invisible)"},
    {"BackWallFarOutsideThePlan", [](json& d) { d["storeys"][5]["walls"]["outer"][0]["center"][2] = 1.0e9; },
     "storeys[5].walls: the storey is open to the outside near (-0.1, 8.1)"
     ": close it inside the footprint with a wall (outer, inner or invisible)"},
    // Storeys whose walls match a closed one's are not filled again: unless the fill starts elsewhere.
    {"FloorTriggerOutsideTheWalls", [](json& d) { d["storeys"][7]["floorTrigger"]["center"][2] = 8.5; },
     "storeys[7].walls: the storey is open to the outside near (0.1, 8.6)"
     ": close it inside the footprint with a wall (outer, inner or invisible)"},
    {"WallLowEnoughToStepOver",
     [](json& d) {
         // Centre 0.1 and height 0.2 put the top of the wall at 0.2, below the 0.3 the porter can
         // step up. A wall that low does not count as closing the storey.
         d["storeys"][3]["walls"]["outer"][1]["center"][1] = 0.1;
         d["storeys"][3]["walls"]["outer"][1]["size"][1] = 0.2;
     },
     "storeys[3].walls: the storey is open to the outside near (-12.1, -7.5)"
     ": close it inside the footprint with a wall (outer, inner or invisible)"},
    {"WallHighEnoughToWalkUnder",
     [](json& d) {
         // Centre 2.5 and height 1.0 make the wall span 2.0 to 3.0. The gap of 2.0 underneath
         // counts as a way out, so a wall has to block the porter's height and not merely stand in
         // the right place on the plan.
         d["storeys"][3]["walls"]["outer"][2]["center"][1] = 2.5;
         d["storeys"][3]["walls"]["outer"][2]["size"][1] = 1.0;
     },
     "storeys[3].walls: the storey is open to the outside near (12.1, -7.5)"
     ": close it inside the footprint with a wall (outer, inner or invisible)"},
    {"FirstOfTwoErrorsWins",
     [](json& d) {
         // Both values are wrong in the same way, so only the order of reading decides which is
         // named: storeys are read by rising index, and the loader stops at the first error.
         d["storeys"][12]["stair"]["steps"] = "x";
         d["storeys"][13]["stair"]["steps"] = "y";
     },
     "storeys[12].stair.steps: expected an integer"},
    // The carrying section.
    {"CarryUnknownField", [](json& d) { d["carry"]["stackLimt"] = 5; }, "carry.stackLimt: unknown field"},
    {"CarryZeroStackLimit", [](json& d) { d["carry"]["stackLimit"] = 0; },
     "carry.stackLimit: must be between 1 and 100"},
    {"CarryCounterOverfilled", [](json& d) { d["carry"]["counterFill"] = 13; },
     "carry.counterFill: must be at most stackLimitX x stackLimitY (12)"},
    {"CarryNoColours", [](json& d) { d["carry"]["suitcaseColors"] = json::array(); },
     "carry.suitcaseColors: expected at least 1 entry, got 0"},
    {"CarryFlatSuitcase",
     [](json& d) {
         // One zero edge is enough to refuse the box, even though the other two are valid.
         d["carry"]["suitcaseSize"] = {0.8, 0, 0.5};
     },
     "carry.suitcaseSize: every edge must be greater than 0"},
    {"CarryHandOffNever", [](json& d) { d["carry"]["handOffInterval"] = 0; },
     "carry.handOffInterval: must be greater than 0 and at most 10"},
    {"CarryBadZone",
     [](json& d) {
         // A negative edge gets the same answer as a zero one.
         d["carry"]["pickupZone"]["size"] = {1, -1, 1};
     },
     "carry.pickupZone.size: every edge must be greater than 0"},
    // The guests section.
    {"GuestsUnknownField", [](json& d) { d["guests"]["groupSize"] = 2; }, "guests.groupSize: unknown field"},
    {"GuestsNoGroups", [](json& d) { d["guests"]["groupSizes"] = json::array(); },
     "guests.groupSizes: expected at least 1 entry, got 0"},
    {"GuestsGroupTooBig",
     [](json& d) {
         // The first size is valid, so the index in the path must point at the second entry; 7 is
         // one past the upper bound of 6.
         d["guests"]["groupSizes"] = {1, 7};
     },
     "guests.groupSizes[1]: must be between 1 and 6"},
    {"GuestsNoClothes", [](json& d) { d["guests"]["clothingColors"] = json::array(); },
     "guests.clothingColors: expected at least 1 entry, got 0"},
    {"GuestsBadSkin", [](json& d) { d["guests"]["skinColors"] = {"#12"}; },
     "guests.skinColors[0]: expected a colour \"#RRGGBB\", got \"#12\""},
    {"GuestsFatAgent", [](json& d) { d["guests"]["agentRadius"] = 1.5; },
     "guests.agentRadius: must be greater than 0 and at most 1"},
    {"GuestsNoPickUp", [](json& d) { d["guests"]["collectCountForOnce"] = 0; },
     "guests.collectCountForOnce: must be between 1 and 100"},
    {"GuestsOneWalkPoint",
     [](json& d) { d["lobby"]["walkPoints"] = json::array({d["lobby"]["walkPoints"][0]}); },
     "lobby.walkPoints: guests need at least 2 walk points, got 1"},
    {"FewerSeatsThanTheCounterHolds",
     [](json& d) {
         // The shipped limits multiply to 12, and with 4 across the product becomes 16, which
         // makes stackLimitY 4.
         d["carry"]["stackLimitX"] = 4;  // 16 suitcases for the 12 seats
         // A fill of 8 is within the new limit of 16, so the counter rule passes and the
         // comparison with the seats is what fails.
         d["carry"]["counterFill"] = 8;
     },
     "lobby.seats: the counter holds 16 suitcases, so guests need as many seats, got 12"},
    {"SeatInTheFurniture",
     [](json& d) {
         // Replaces the whole furniture list, so the indexes in the message are 0 whatever the
         // shipped lobby holds. The piece is centred on seat 3 and reaches 0.3 to each side of it;
         // its centre at 0.5 with height 1 stands it on the floor.
         d["lobby"]["furniture"] = json::array(
             {{{"name", "Vase"},
               {"position", d["lobby"]["seats"][3]["position"]},
               {"pieces",
                json::array({{{"center", {0, 0.5, 0}}, {"size", {0.6, 1, 0.6}}, {"color", "#FFFFFF"}}})}}});
     },
     "lobby.seats[3]: stands in lobby.furniture[0].pieces[0]"},
    {"StandingSpotOnASeat",
     [](json& d) { d["lobby"]["standingSpots"][0]["position"] = d["lobby"]["seats"][0]["position"]; },
     "lobby.standingSpots[0]: stands within a guest's width (0.7) of lobby.seats[0]"},
    {"GuestsAppearOnThePorter", [](json& d) { d["lobby"]["guestSpawn"] = d["lobby"]["playerSpawn"]; },
     "lobby.playerSpawn: stands within a guest's width (0.7) of lobby.guestSpawn"},
    {"WalkPointAtTheDesk",
     [](json& d) {
         // A fixed point that lies inside the shipped desk. If the desk moves in the level file,
         // this point has to move with it.
         d["lobby"]["walkPoints"][1]["position"] = {-4, 0, 2.1};
     },
     "lobby.walkPoints[1]: stands in carry.desk"},
};

// CaseName turns the row names into test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, LevelFileLoaderBad, ::testing::ValuesIn(kBadCases), CaseName);

// Older and smaller files leave the optional sections out; a required one left out is named.
TEST(LevelFileLoader, OnlyTheRequiredSectionsMayNotBeLeftOut) {
    for (const char* key :
         {"format", "storeyHeight", "footprint", "camera", "facade", "cabinFloor", "lobby", "storeys"}) {
        // A fresh copy for each key, so that exactly one section is absent. With a shared document
        // the second pass would lack two, and the reading order would decide which is named.
        json doc = HotelDocument();
        doc.erase(key);
        auto level = LevelFileLoader::FromJson(doc);
        ASSERT_FALSE(level) << key;
        EXPECT_EQ(level.error(), std::string(key) + ": missing");
    }
    // Rules that compare sections must hold back when one side is absent: without "carry", for
    // example, there is no counter to measure the lobby's seats against.
    for (const char* key : {"palette", "surroundings", "carry", "guests", "roomLayout", "unlockZones",
                            "elevators", "moneyPiles", "adZones", "floorBuilding", "tutorial"}) {
        json doc = HotelDocument();
        doc.erase(key);
        auto level = LevelFileLoader::FromJson(doc);
        // EXPECT rather than ASSERT, so one failing key does not hide the result for those after
        // it.
        EXPECT_TRUE(level) << key << ": " << level.error();
    }
}

// The first bad field is the first one read, whatever the order of the sections in the
// document; the checks across sections come after every section and every unknown field.
TEST(LevelFileLoader, ReportsInReadingOrderNotDocumentOrder) {
    json doc = HotelDocument();
    // json keeps the keys of an object sorted, so "guests" comes before "storeys" here whatever
    // their order in the file. A loader that walked the document in its own order would report
    // this radius first.
    doc["guests"]["agentRadius"] = 0;              // written before the storeys …
    doc["storeys"][3]["stair"]["steps"] = "many";  // … but read after them
    auto level = LevelFileLoader::FromJson(doc);
    ASSERT_FALSE(level);
    EXPECT_EQ(level.error(), "storeys[3].stair.steps: expected an integer");

    // Starts again from the shipped document, since the two faults above would be reported before
    // the ones tested next.
    doc = HotelDocument();
    doc["storeys"][1]["walls"]["outer"] = json::array();  // open to the outside
    doc["zzz"] = 1;
    level = LevelFileLoader::FromJson(doc);
    ASSERT_FALSE(level);
    EXPECT_EQ(level.error(), "zzz: unknown field");
}

TEST(LevelFileLoader, BrokenJsonNamesLineAndColumn) {
    auto level = LevelFileLoader::Parse("{\n  \"format\": 1,\n  \"storeyHeight\": ,\n}");
    ASSERT_FALSE(level);
    // rfind from position 0 can match only at the start of the string, so this tests for a prefix.
    EXPECT_EQ(level.error().rfind("not valid JSON: ", 0), 0u) << level.error();
    EXPECT_NE(level.error().find("line 3"), std::string::npos) << level.error();
}

// A level file is ours: a key given twice is a mistake, not "last one wins".
TEST(LevelFileLoader, DuplicateKeysAreErrorsWithTheirPath) {
    // The indented form puts a space after each colon, which the search texts below rely on; a
    // compact dump would write "format":1 and none would be found. The duplicates are made in text
    // because a json object holds a key only once.
    const std::string hotel = HotelDocument().dump(1);
    struct Case {
        const char* find;     // the first occurrence of this text …
        const char* replace;  // … becomes this
        const char* error;
    };
    // The rows cover a repeated equal value, a repeated different value deep inside an array, and
    // a repeat placed before the real key. In the last one the shipped seats are the second
    // occurrence, and they are still refused.
    const Case cases[] = {
        {"\"format\": 1", "\"format\": 1, \"format\": 1", "format: duplicate key"},
        {"\"steps\": 11", "\"steps\": 11, \"steps\": 8", "storeys[0].stair.steps: duplicate key"},
        {"\"lobby\": {", "\"lobby\": {\"seats\": [], ", "lobby.seats: duplicate key"},
    };
    for (const Case& c : cases) {
        std::string text = hotel;
        const auto at = text.find(c.find);
        // If the shipped file no longer contains the text, the test stops here and names it;
        // replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        auto level = LevelFileLoader::Parse(text);
        ASSERT_FALSE(level) << c.replace;
        EXPECT_EQ(level.error(), c.error);
    }
}

// A parse error says where and what, and never repeats the document's bytes.
TEST(LevelFileLoader, BrokenJsonGivesPositionAndKindWithoutContent) {
    auto level = LevelFileLoader::Parse("{\n  \"format\": 1,\n  \"storeyHeight\": s3cr3t\u001b[2J\n}");
    ASSERT_FALSE(level);
    EXPECT_EQ(
        level.error(),
        "not valid JSON: line 3, column 19 (byte 35): syntax error while parsing value - invalid literal");
}

TEST(LevelFileLoader, FileErrorsNameTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "halcyra-levelfile-test";
    // Succeeds when the directory is already there, so one left behind by a run that stopped at an
    // ASSERT is simply used again.
    std::filesystem::create_directories(dir);
    auto missing = LevelFileLoader::LoadFile(dir / "none.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), (dir / "none.json").string() + ": cannot be opened");

    json doc = HotelDocument();
    doc["storeys"][3]["stair"]["steps"] = true;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // LoadFile opens the file.
    std::ofstream(dir / "bad.json") << doc.dump();
    auto bad = LevelFileLoader::LoadFile(dir / "bad.json");
    ASSERT_FALSE(bad);
    // An error inside the document keeps its own path, with the file's name put in front.
    EXPECT_EQ(bad.error(), (dir / "bad.json").string() + ": storeys[3].stair.steps: expected an integer");

    // Only a regular file of at most the limit is read: not a directory, a device or a
    // file padded past 4 MiB (which would be read whole before anything else is checked).
    auto folder = LevelFileLoader::LoadFile(dir);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), dir.string() + ": not a regular file (a directory)");
    // This device never reports an end, so the kind of file has to be checked before reading
    // starts. The path exists only on Unix-like systems.
    auto device = LevelFileLoader::LoadFile("/dev/zero");
    ASSERT_FALSE(device);
    EXPECT_EQ(device.error(), "/dev/zero: not a regular file (a device)");
    const std::string good = HotelDocument().dump();
    // An eighth of the limit is 512 KiB. This leaves the level room to grow and also keeps the
    // subtraction in the padding below from going under zero.
    ASSERT_LT(good.size(), LevelFileLoader::kMaxFileBytes / 8) << "the limit is well above the shipped file";
    // The padding brings the file to exactly one byte over the limit: 4194304 + 1 = 4194305, the
    // figure in the message. Trailing spaces are valid JSON, so the size is the only thing wrong
    // with it.
    std::ofstream(dir / "big.json") << good
                                    << std::string(LevelFileLoader::kMaxFileBytes - good.size() + 1, ' ');
    auto big = LevelFileLoader::LoadFile(dir / "big.json");
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error(), (dir / "big.json").string() + ": too large (4194305 bytes; the limit is 4 MiB)");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Halcyra::Level
