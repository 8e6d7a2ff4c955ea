/*
 * Fills level.staff from the staff section of a level file and checks it on the way. Small readers
 * each turn one value or object into a struct, and ReadStaffSection calls them field by field.
 * Failures go to an error object reached through the values, and reading mostly carries on with
 * placeholder results, so the data counts only if no error was recorded. The checks made here stay
 * silent once something has failed. The last check compares the kinds read with the floor
 * building's candidates.
 */
#include "level/hotel/StaffSection.h"

#include <cmath>
#include <set>
#include <string>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

using GamePlay::ProductType;
using GamePlay::FloorSystem::FloorType;

// The name must match exactly, including case. After a failure, Bottle is only a placeholder that
// lets the caller carry on.
ProductType ReadProduct(const LevelValue& v) {
    const std::string s = v.String();
    const std::pair<const char*, ProductType> kinds[] = {{"Bottle", ProductType::Bottle},
                                                         {"Stone", ProductType::Stone},
                                                         {"Food", ProductType::Food},
                                                         {"Towel", ProductType::Towel}};
    for (const auto& [name, kind] : kinds)
        if (s == name) return kind;
    // String() may already have recorded an error for this value, and then the text in s means
    // nothing.
    if (!v.errors().failed())
        v.errors().Fail(v.path(), "unknown product \"" + s + "\" (expected Bottle, Stone, Food or Towel)");
    return ProductType::Bottle;
}

LevelCustomerPose ReadCustomerPose(const LevelValue& v) {
    const std::string s = v.String();
    if (s == "Sit") return LevelCustomerPose::Sit;
    if (s == "Lay") return LevelCustomerPose::Lay;
    if (!v.errors().failed()) v.errors().Fail(v.path(), "unknown pose \"" + s + "\" (expected Sit or Lay)");
    return LevelCustomerPose::Sit;
}

std::vector<LevelPiece> ReadPieces(LevelObject& o, const char* key) {
    std::vector<LevelPiece> pieces;
    const LevelValue list = o.Field(key);
    for (const LevelValue& piece : list.Elements()) pieces.push_back(ReadPiece(piece));
    // A list that could not be read may also come out empty, so emptiness is reported only when
    // nothing failed before.
    if (!o.errors().failed() && pieces.empty()) o.errors().Fail(list.path(), "needs at least one piece");
    return pieces;
}

// The floor type comes from the caller, which found this object under that type's key; the object
// itself does not repeat it.
LevelUtilityKind ReadKind(const LevelValue& v, FloorType type) {
    LevelUtilityKind k;
    k.type = type;
    LevelObject o(v);
    k.product = ReadProduct(o.Field("product"));
    k.item = ReadPiece(o.Field("item"));
    k.sourcePieces = ReadPieces(o, "source");
    k.processPieces = ReadPieces(o, "process");
    k.pose = ReadCustomerPose(o.Field("pose"));
    k.customer = ReadPoint(o.Field("customer"));
    if (auto colour = o.Optional("customerColor")) k.customerColor = colour->Colour();
    o.Finish();
    return k;
}

// Starts from a fresh grid and the caller assigns the whole result, so a grid set in LevelStaff
// beforehand does not carry over.
LevelStationGrid ReadGrid(const LevelValue& v) {
    LevelStationGrid g;
    LevelObject o(v);
    IntegerIn(o, "limitX", g.limitX, 1, 10);
    IntegerIn(o, "limitY", g.limitY, 1, 10);
    g.start = o.Vec3("start");
    o.Finish();
    return g;
}

}  // namespace

void ReadStaffSection(const LevelValue& v, LevelFile& level) {
    LevelStaff& s = level.staff;
    // Set before any field is read: it says the section exists, not that it was read without
    // error.
    s.present = true;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    if (auto colour = o.Optional("staffColor")) s.staffColor = colour->Colour();
    IntegerIn(o, "bellboyCount", s.bellboyCount, 0, 20);
    s.bellboySpot = ReadPoint(o.Field("bellboySpot"));
    PositiveField(o, "bellboySpacing", s.bellboySpacing);
    s.sourceGrid = ReadGrid(o.Field("sourceGrid"));
    s.processGrid = ReadGrid(o.Field("processGrid"));
    s.sourceLoadPoint = o.Vec3("sourceLoadPoint");
    s.processLoadPoint = o.Vec3("processLoadPoint");
    PositiveField(o, "triggerSize", s.triggerSize);
    PositiveField(o, "zoneSize", s.zoneSize);
    s.moneyPile = o.Vec3("moneyPile");
    IntegerIn(o, "moneyColumns", s.moneyColumns, 1, 10);
    IntegerIn(o, "moneyRows", s.moneyRows, 1, 20);
    PositiveField(o, "markerHeight", s.markerHeight);
    IntegerIn(o, "helperCapacity", s.helperCapacity, 1, 20);
    s.helperZone = o.Vec3("helperZone");
    s.helperRequiredTime = o.Number("helperRequiredTime", s.helperRequiredTime);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Both
    // ends, 0 and 600, are accepted.
    if (!e.failed() && !(s.helperRequiredTime >= 0 && s.helperRequiredTime <= 600))
        e.Fail(JoinPath(o.path(), "helperRequiredTime"), "must be between 0 and 600");

    // Kept as a value of its own because the candidate check below needs its path for the error
    // message.
    LevelValue kinds = o.Field("utility");
    LevelObject byType(kinds);
    // Kinds are stored in this fixed order, whatever their order in the file, and at most once
    // each. A type left out is no error at this point; whether it was needed depends on the
    // candidates, checked below.
    for (FloorType type : {FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::GYM}) {
        if (e.failed()) break;
        if (auto kind = byType.Optional(GamePlay::FloorSystem::ToString(type)))
            s.kinds.push_back(ReadKind(*kind, type));
    }
    byType.Finish();
    // Every utility floor the floor building can offer needs its stations.
    for (const LevelCandidate& c : level.floorBuilding.candidates)
        if (!e.failed() && GamePlay::FloorSystem::IsUtilityFloor(c.type) && !s.KindOf(c.type))
            e.Fail(JoinPath(kinds.path(), GamePlay::FloorSystem::ToString(c.type)),
                   "is missing: the floor building offers this floor type");
    o.Finish();
}

}  // namespace Halcyra::Level
