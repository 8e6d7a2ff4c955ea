/*
 * Reads the description of the hotel's rooms into `level.roomLayout` and checks that the rooms can
 * stand where they are put. The room template is read first, since its width and depth decide
 * whether rest places, zones and slots fit; the suites and the slots follow. The slots are also
 * measured against the storey's footprint, which must have been read by then. `CheckRoomsFit` is a
 * separate step for when the storeys and the floor building are known as well. Most checks run
 * only while nothing has failed, so a follow-up error doesn't hide its cause.
 */
#include "level/hotel/RoomsSection.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/math/Angles.h"
#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

LevelRoomSide ReadSide(const LevelValue& v) {
    const std::string s = v.String();
    const std::pair<const char*, LevelRoomSide> sides[] = {{"front", LevelRoomSide::Front},
                                                           {"back", LevelRoomSide::Back},
                                                           {"left", LevelRoomSide::Left},
                                                           {"right", LevelRoomSide::Right}};
    for (const auto& [name, side] : sides)
        if (s == name) return side;
    // If reading the string has already failed, that error stands and this one is not added. The
    // side returned below is then only a filler.
    if (!v.errors().failed())
        v.errors().Fail(v.path(), "unknown side \"" + s + "\" (expected front, back, left or right)");
    return LevelRoomSide::Back;
}

GamePlay::Agents::AnimationType ReadPose(const LevelValue& v) {
    using GamePlay::Agents::AnimationType;
    const std::string s = v.String();
    // The file must spell a pose as `ToString` prints it. Only the five listed here are taken, so
    // a new animation isn't accepted as a resting pose until it is added to the list and the
    // message.
    for (AnimationType t : {AnimationType::Idle, AnimationType::Lay, AnimationType::Sit,
                            AnimationType::Sleeping, AnimationType::Working})
        if (s == GamePlay::Agents::ToString(t)) return t;
    if (!v.errors().failed())
        v.errors().Fail(v.path(),
                        "unknown pose \"" + s + "\" (expected Idle, Lay, Sit, Sleeping or Working)");
    return AnimationType::Sit;
}

// Rest places and the luggage's landing must be inside the walls, the porter's spots in
// front of the door: a guest sent through a wall would never arrive.
bool InsideRoom(const LevelRoomTemplate& r, Engine::Vector3 p) {
    // The comparison is strict: in a room 4 wide x = 1.9 passes and x = 2 doesn't. Height is not
    // looked at. Width and depth must have been read before this is called.
    return std::abs(p.x) < r.width / 2 && std::abs(p.z) < r.depth / 2;
}

// Used for the template's furniture and for the suites' dressing. The order of the file is kept,
// because the room builder pairs pieces with materials by index.
std::vector<LevelRoomPiece> ReadRoomPieces(const LevelValue& pieces) {
    std::vector<LevelRoomPiece> out;
    for (const LevelValue& piece : pieces.Elements()) {
        LevelObject po(piece);
        LevelRoomPiece p;
        p.piece = ReadPieceFields(po);
        if (auto solid = po.Optional("solid")) p.solid = solid->Boolean();
        po.Finish();
        out.push_back(p);
    }
    return out;
}

GamePlay::RoomSystem::RoomType ReadRoomType(const LevelValue& v) {
    using GamePlay::RoomSystem::RoomType;
    const std::string s = v.String();
    for (RoomType t : {RoomType::Room, RoomType::KingSuite, RoomType::HoneyMoonSuite})
        if (s == GamePlay::RoomSystem::ToString(t)) return t;
    if (!v.errors().failed())
        v.errors().Fail(v.path(),
                        "expected \"Room\", \"KingSuite\" or \"HoneyMoonSuite\", got \"" + s + "\"");
    return RoomType::Room;
}

void ReadSuite(const LevelValue& v, LevelSuite& suite) {
    LevelObject o(v);
    LevelErrors& e = o.errors();
    suite.requiredTime = o.Number("requiredTime", suite.requiredTime);
    // Written as the negation of the valid range, so that a value that is not a number, for which
    // both comparisons are false, is refused too. 600 itself is allowed.
    if (!e.failed() && !(suite.requiredTime > 0 && suite.requiredTime <= 600))
        e.Fail(JoinPath(o.path(), "requiredTime"), "must be greater than 0 and at most 600");
    if (auto pieces = o.Optional("pieces")) suite.pieces = ReadRoomPieces(*pieces);
    if (auto c = o.Optional("plateColor")) suite.plateColor = c->Colour();
    o.Finish();
}

LevelRoomTemplate ReadRoomTemplate(const LevelValue& v) {
    LevelRoomTemplate r;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    // Width and depth come first, because the checks further down compare positions with them.
    PositiveField(o, "width", r.width);
    PositiveField(o, "depth", r.depth);
    PositiveField(o, "lowWallHeight", r.lowWallHeight);
    for (const LevelValue& w : o.Field("walls").Elements()) {
        LevelObject wall(w);
        LevelRoomWall out;
        out.side = ReadSide(wall.Field("side"));
        if (auto name = wall.Optional("name")) out.box.name = name->String();
        out.box.center = wall.Vec3("center");
        out.box.size = wall.Vec3("size");
        PositiveEdges(e, JoinPath(wall.path(), "size"), out.box.size);
        out.box.color = wall.Field("color").Colour();
        wall.Finish();
        r.walls.push_back(out);
    }
    {
        LevelObject door(o.Field("door"));
        r.door.hinge = door.Vec3("hinge");
        PositiveField(door, "width", r.door.width);
        PositiveField(door, "height", r.door.height);
        PositiveField(door, "thickness", r.door.thickness);
        if (auto c = door.Optional("color")) r.door.color = c->Colour();
        if (auto c = door.Optional("frameColor")) r.door.frameColor = c->Colour();
        door.Finish();
    }
    const LevelValue pieces = o.Field("pieces");
    r.pieces = ReadRoomPieces(pieces);
    if (!e.failed() && r.pieces.empty()) e.Fail(pieces.path(), "expected at least 1 entry, got 0");
    const LevelValue places = o.Field("restPlaces");
    const auto placeEntries = places.Elements();
    for (const LevelValue& place : placeEntries) {
        LevelObject po(place);
        LevelRestPlace out;
        out.name = po.Field("name").String();
        if (!e.failed() && out.name.empty()) e.Fail(JoinPath(po.path(), "name"), "must not be empty");
        out.point.position = po.Vec3("position");
        out.point.yaw = po.Number("yaw", 0.0f);
        // Both ends are allowed, so a full turn either way passes.
        if (!e.failed() && std::abs(out.point.yaw) > 360.0f)
            e.Fail(JoinPath(po.path(), "yaw"), "must be between -360 and 360");
        out.pose = ReadPose(po.Field("pose"));
        if (!e.failed() && !InsideRoom(r, out.point.position))
            e.Fail(JoinPath(po.path(), "position"),
                   "must lie inside the room (|x| < width/2, |z| < depth/2)");
        po.Finish();
        r.restPlaces.push_back(out);
    }
    if (!e.failed() && r.restPlaces.empty()) e.Fail(places.path(), "expected at least 1 entry, got 0");
    const LevelValue luggage = o.Field("luggagePlace");
    r.luggagePlace = ReadPoint(luggage);
    if (!e.failed() && !InsideRoom(r, r.luggagePlace.position))
        e.Fail(JoinPath(luggage.path(), "position"),
               "must lie inside the room (|x| < width/2, |z| < depth/2)");
    r.plate = o.Vec3("plate");
    {
        LevelObject zone(o.Field("unlockZone"));
        r.zonePosition = zone.Vec3("position");
        PositiveField(zone, "width", r.zoneWidth);
        PositiveField(zone, "depth", r.zoneDepth);
        r.zoneExit = ReadPoint(zone.Field("exitPoint"));
        // The room's front is at −depth/2 and the patch may touch it but not reach in. For a room
        // 6 deep and a patch 2 deep, z = −4 puts the near edge at −3 and passes, while z = −3.5
        // fails.
        if (!e.failed() && r.zonePosition.z + r.zoneDepth / 2 > -r.depth / 2)
            e.Fail(JoinPath(zone.path(), "position"),
                   "the patch must lie in front of the room (z + depth/2 <= -depth/2 of the room)");
        zone.Finish();
    }
    const LevelValue drop = o.Field("dropZone");
    r.dropZone = ReadBox(drop);
    // Looks at the edge farthest from the room. In a room 6 deep it may reach z = −6: a zone 2
    // deep centred at −5 just passes, one centred at −5.5 does not.
    if (!e.failed() && r.dropZone.center.z - r.dropZone.size.z / 2 < -r.depth / 2 - 3.0f)
        e.Fail(JoinPath(drop.path(), "center"),
               "must stand at the door (within 3 units in front of the room)");
    {
        LevelObject pile(o.Field("moneyPile"));
        r.moneyPile = pile.Vec3("position");
        r.moneyPileYaw = pile.Number("yaw", 0.0f);
        if (!e.failed() && std::abs(r.moneyPileYaw) > 360.0f)
            e.Fail(JoinPath(pile.path(), "yaw"), "must be between -360 and 360");
        // At least one column and one row, since the builder centres the pile by columns − 1 and
        // that must not go below 0.
        IntegerIn(pile, "columns", r.moneyColumns, 1, 20);
        IntegerIn(pile, "rows", r.moneyRows, 1, 20);
        if (auto size = pile.Optional("zoneSize")) {
            r.moneyZoneSize = size->Vec3();
            PositiveEdges(e, size->path(), r.moneyZoneSize);
        }
        pile.Finish();
    }
    o.Finish();
    return r;
}

// A slot's floor plan: the room's rectangle turned by its yaw (bounding box).
std::pair<Engine::Vector3, Engine::Vector3> SlotBounds(const LevelRoomTemplate& r,
                                                       const LevelRoomSlot& slot) {
    // Absolute values keep the extents positive for any yaw. A room 4 by 6 has half extents 2 and
    // 3 at yaw 0, and 3 and 2 at yaw 90. At 45 degrees both become about 3.54, so the box is
    // larger than the turned room and the checks built on it are stricter than the room's true
    // outline.
    const float a = Engine::Radians(slot.point.yaw);
    const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const float hx = (r.width * c + r.depth * s) / 2, hz = (r.width * s + r.depth * c) / 2;
    const Engine::Vector3 at = slot.point.position;
    return {{at.x - hx, 0, at.z - hz}, {at.x + hx, 0, at.z + hz}};
}

}  // namespace

// Needs `level.footprintWidth` and `level.footprintDepth` to be set. Slots are added one at a
// time, so that a new one is compared with those already accepted.
void ReadRoomsSection(const LevelValue& v, LevelFile& level) {
    LevelRoomLayout& layout = level.roomLayout;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    layout.room = ReadRoomTemplate(o.Field("room"));
    if (auto suites = o.Optional("suites")) {
        LevelObject so(*suites);
        if (auto king = so.Optional("KingSuite")) ReadSuite(*king, layout.kingSuite);
        if (auto honeymoon = so.Optional("HoneyMoonSuite")) ReadSuite(*honeymoon, layout.honeyMoonSuite);
        so.Finish();
    }
    const LevelValue slots = o.Field("slots");
    const auto entries = slots.Elements();
    constexpr std::size_t kMaxRooms = 5;  // the economy prices rooms 1 to 5 of a storey
    if (!e.failed() && (entries.empty() || entries.size() > kMaxRooms))
        e.Fail(slots.path(), "expected 1 to 5 entries, got " + std::to_string(entries.size()));
    std::set<std::string> numbers;
    for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
        LevelObject so(entries[i]);
        LevelRoomSlot slot;
        slot.roomNo = so.Field("roomNo").String();
        // The length is tested first, so the two characters are only looked at when they exist.
        // "01" to "05" pass; "1", "00" and "06" don't.
        const bool twoDigits = slot.roomNo.size() == 2 && slot.roomNo[0] == '0' && slot.roomNo[1] >= '1' &&
                               slot.roomNo[1] <= '5';
        if (!e.failed() && !twoDigits)
            e.Fail(JoinPath(so.path(), "roomNo"), "expected \"01\" to \"05\", got \"" + slot.roomNo + "\"");
        if (!e.failed() && !numbers.insert(slot.roomNo).second)
            e.Fail(JoinPath(so.path(), "roomNo"), "\"" + slot.roomNo + "\" is used twice");
        slot.point.position = so.Vec3("position");
        slot.point.yaw = so.Number("yaw", 0.0f);
        if (!e.failed() && std::abs(slot.point.yaw) > 360.0f)
            e.Fail(JoinPath(so.path(), "yaw"), "must be between -360 and 360");
        if (auto type = so.Optional("roomType")) slot.roomType = ReadRoomType(*type);
        IntegerIn(so, "fromStorey", slot.fromStorey, 1, 25);
        so.Finish();
        // Stops before the geometry checks, which would otherwise judge a slot that was only
        // partly read.
        if (e.failed()) break;
        const auto [lo, hi] = SlotBounds(layout.room, slot);
        // The 0.01 lets a room stand flush with the edge in spite of rounding in the sine and
        // cosine: on a footprint 20 wide the limit is 10.01.
        if (std::abs(lo.x) > level.footprintWidth / 2 + 0.01f ||
            std::abs(hi.x) > level.footprintWidth / 2 + 0.01f ||
            std::abs(lo.z) > level.footprintDepth / 2 + 0.01f ||
            std::abs(hi.z) > level.footprintDepth / 2 + 0.01f)
            e.Fail(JoinPath(IndexPath(slots.path(), i), "position"),
                   "the room reaches outside the footprint");
        // Two boxes overlap only if they do so along both x and z. The comparisons are strict, so
        // rooms that share an edge are allowed. Comparing with earlier slots alone covers each
        // pair once.
        for (std::size_t j = 0; j < layout.slots.size() && !e.failed(); ++j) {
            const auto [olo, ohi] = SlotBounds(layout.room, layout.slots[j]);
            if (lo.x < ohi.x && hi.x > olo.x && lo.z < ohi.z && hi.z > olo.z)
                e.Fail(JoinPath(IndexPath(slots.path(), i), "position"),
                       "the room overlaps the room of slots[" + std::to_string(j) + "]");
        }
        layout.slots.push_back(slot);
    }
    o.Finish();
}

// A wall of the storey's plan or a piece of its rooms candidate standing in a room would cut
// it (the rooms are built from one description on every room storey); touching is fine.
void CheckRoomsFit(const LevelFile& level, LevelErrors& e) {
    using GamePlay::FloorSystem::FloorType;
    const LevelRoomLayout& layout = level.roomLayout;
    if (!layout.present()) return;
    // Reports `b` if it reaches into a room, under the path it is given. The room is shrunk by
    // 0.01 on its sides first, so a wall from x = 2 to 2.2 beside a room that ends at 2 passes.
    // Height plays no part.
    const auto cuts = [&](const LevelBox& b, const std::string& path) {
        constexpr float kTouch = 0.01f;
        for (std::size_t i = 0; i < layout.slots.size() && !e.failed(); ++i) {
            const auto [lo, hi] = SlotBounds(layout.room, layout.slots[i]);
            if (b.center.x - b.size.x / 2 < hi.x - kTouch && b.center.x + b.size.x / 2 > lo.x + kTouch &&
                b.center.z - b.size.z / 2 < hi.z - kTouch && b.center.z + b.size.z / 2 > lo.z + kTouch)
                e.Fail(path, "stands in the room of roomLayout.slots[" + std::to_string(i) + "]");
        }
    };
    bool candidates = false;
    for (std::size_t n = 1; n < level.storeys.size() && !e.failed(); ++n) {
        const LevelStorey& storey = level.storeys[n];
        // Candidates count from storey 2 on; storey 1 is checked only when it is of the rooms kind
        // itself.
        const bool candidate = n >= 2 && std::find(storey.candidates.begin(), storey.candidates.end(),
                                                   FloorType::ROOMS) != storey.candidates.end();
        if (storey.type != FloorType::ROOMS && !candidate) continue;
        // Remembers whether at least one storey offers rooms as a candidate, for the check after
        // the loop.
        candidates = candidates || candidate;
        for (std::size_t k = 0; k < storey.innerWalls.size(); ++k)
            cuts(storey.innerWalls[k],
                 "storeys[" + std::to_string(n) + "].walls.inner[" + std::to_string(k) + "]");
    }
    // The candidate's pieces are described once for the floor building and not per storey, so one
    // pass is enough. If no storey offers rooms they are left unchecked, since they would not
    // stand beside a room.
    if (const LevelCandidate* c = level.floorBuilding.CandidateOf(FloorType::ROOMS); c && candidates)
        for (std::size_t k = 0; k < c->pieces.size() && !e.failed(); ++k)
            cuts(c->pieces[k].box, "floorBuilding.candidates.ROOMS.pieces[" + std::to_string(k) + "]");
}

}  // namespace Halcyra::Level
