/*
 * Reads the lobby section and, in a separate pass, checks that its decoration leaves the floor
 * usable. Reading fills the level's lobby in place and tests each field by itself. The later pass
 * needs the carry, unlock, ad, office, elevator and guest data, which are read after the lobby. It
 * reduces standing pieces and trigger zones to rectangles on the floor, then looks for overlaps
 * and for pieces that block the guests' straight walks. Both report through the same LevelErrors,
 * where the first failure wins.
 */
#include "level/hotel/LobbySection.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelErrors.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

LevelFurniture ReadFurniture(const LevelValue& v) {
    LevelFurniture f;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    f.name = o.Field("name").String();
    if (!e.failed() && f.name.empty()) e.Fail(JoinPath(o.path(), "name"), "must not be empty");
    f.point.position = o.Vec3("position");
    f.point.yaw = o.Number("yaw", 0.0f);
    Range(e, JoinPath(o.path(), "yaw"), f.point.yaw, -360, 360);
    const LevelValue pieces = o.Field("pieces");
    for (const LevelValue& piece : pieces.Elements()) f.pieces.push_back(ReadPiece(piece));
    // The guard matters because a failed read also leaves the list empty, and that is not a
    // missing entry.
    if (!e.failed() && f.pieces.empty()) e.Fail(pieces.path(), "expected at least 1 entry, got 0");
    o.Finish();
    return f;
}

LevelNameSign ReadNameSign(const LevelValue& v) {
    LevelNameSign n;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    n.point.position = o.Vec3("position");
    n.point.yaw = o.Number("yaw", 0.0f);
    Range(e, JoinPath(o.path(), "yaw"), n.point.yaw, -360, 360);
    // The struct's own default is the fallback, so an absent tilt keeps it and still passes
    // through the range test.
    n.tilt = o.Number("tilt", n.tilt);
    Range(e, JoinPath(o.path(), "tilt"), n.tilt, 0, 80);
    PositiveField(o, "width", n.width);
    PositiveField(o, "height", n.height);
    PositiveField(o, "letterSize", n.letterSize);
    if (!e.failed() && n.letterSize > n.height)
        e.Fail(JoinPath(o.path(), "letterSize"),
               "must be at most the board's height (" + FormatNumber(n.height) + ")");
    if (auto board = o.Optional("board")) n.board = board->Colour();
    if (auto ink = o.Optional("ink")) n.ink = ink->Colour();
    o.Finish();
    return n;
}

std::string Index(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// A zone's patch on the floor, `width` by `depth` about `centre` in `frame`.
LevelFootprint Patch(std::string path, const LevelPoint& frame, Engine::Vector3 centre, float width,
                     float depth) {
    LevelBox box;
    box.center = centre;
    // The height of 1 is a filler: the checks compare only x and z.
    box.size = {width, 1, depth};
    return FootprintOf(std::move(path), frame, box);
}

// Whether the walk from `a` to `b` on the floor passes within `margin` of `f` (the segment
// clipped against the widened rectangle, one axis at a time).
bool Crosses(Engine::Vector3 a, Engine::Vector3 b, const LevelFootprint& f, float margin) {
    // The walk is a + t * (b - a), and [enter, leave] is the part of t still inside the rectangle.
    // For a walk from (0, 0) to (0, 10) past a piece at x -1 to 1 and z 4 to 6 with margin 0.5, x
    // leaves the range at 0 to 1 and z narrows it to 0.35 to 0.65, so the walk crosses.
    float enter = 0, leave = 1;
    const float from[2] = {a.x, a.z}, to[2] = {b.x, b.z};
    const float lo[2] = {f.minX - margin, f.minZ - margin}, hi[2] = {f.maxX + margin, f.maxZ + margin};
    for (int i = 0; i < 2; ++i) {
        const float d = to[i] - from[i];
        // No movement along this axis, so dividing by d is ruled out: the walk is either outside
        // the band for its whole length or not limited by it. Running exactly along the edge
        // counts as outside.
        if (std::abs(d) < 1e-6f) {
            if (from[i] <= lo[i] || from[i] >= hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - from[i]) / d, t1 = (hi[i] - from[i]) / d;
        // Walking towards smaller coordinates meets the high edge first, so the two times are put
        // in order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0), leave = std::min(leave, t1);
        if (enter >= leave) return false;
    }
    return true;
}

}  // namespace

// Expects a level whose sections have all been read. Optional sections that are absent contribute
// their defaults or empty lists.
void CheckLobbyDressing(const LevelFile& level, LevelErrors& e) {
    const LevelLobby& l = level.lobby;
    // Anything up to this high is a rug: walked over, stood on.
    constexpr float kRugHeight = 0.05f;
    std::vector<LevelFootprint> standing;
    for (std::size_t i = 0; i < l.furniture.size(); ++i)
        for (std::size_t k = 0; k < l.furniture[i].pieces.size(); ++k) {
            const LevelBox& box = l.furniture[i].pieces[k].box;
            // The top is measured from the storey's floor: an item at height 0 with a piece
            // centred at 0.02 and 0.04 high ends at 0.04 and counts as a rug. Only the top
            // matters, so a piece hung high up is still checked as if it stood on the floor.
            if (l.furniture[i].point.position.y + box.center.y + box.size.y / 2 > kRugHeight)
                standing.push_back(FootprintOf(Index("lobby.furniture", i) + "." + Index("pieces", k),
                                               l.furniture[i].point, box));
        }

    // The pickup zone is laid out relative to the reception counter, so it moves and turns with
    // it.
    std::vector<LevelFootprint> zones{
        FootprintOf("carry.pickupZone", l.receptionCounter, level.carry.pickupZone)};
    const auto patches = [&](const auto& list, const char* key) {
        // Zones on other storeys are skipped, since the furniture stands on storey 0 only. Their
        // positions are in the storey's frame already, hence the default point as frame.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].storey == 0)
                zones.push_back(Patch(Index(key, i), {}, list[i].position, list[i].width, list[i].depth));
    };
    patches(level.unlockZones, "unlockZones");
    patches(level.adZones, "adZones");
    for (std::size_t i = 0; i < level.offices.offices.size(); ++i) {
        const LevelUnlockZone& z = level.offices.offices[i].zone;
        if (z.storey == 0) zones.push_back(Patch(Index("offices.list", i), {}, z.position, z.width, z.depth));
    }
    if (!level.storeys.empty()) {
        const LevelElevator& lift = level.storeys[0].elevator;
        // Both the door trigger and the stop's zone are given relative to the elevator, so its
        // position and yaw serve as their frame.
        const LevelPoint stop{lift.position, lift.yaw};
        zones.push_back(FootprintOf("storeys[0].elevator.doorTrigger", stop, lift.doorTrigger));
        if (!level.elevators.stops.empty()) {
            const LevelElevatorZone& z = level.elevators.stops[0].zone;
            zones.push_back(Patch("elevators.stops[0].zone", stop, z.position, z.width, z.depth));
        }
    }

    // Widening each piece by the agent's radius lets the walk be tested as a thin line instead of
    // a moving disc.
    const float r = level.guests.agentRadius;
    for (const LevelFootprint& piece : standing) {
        for (const LevelFootprint& zone : zones) {
            if (e.failed()) return;
            // The comparisons are strict, so touching is allowed: a piece ending at x = 2 beside a
            // zone starting at x = 2 passes.
            if (piece.maxX > zone.minX && piece.minX < zone.maxX && piece.maxZ > zone.minZ &&
                piece.minZ < zone.maxZ)
                e.Fail(piece.path, "stands in " + zone.path);
        }
        // Guests walk in straight from the door to their place in the queue.
        for (std::size_t i = 0; i < l.walkPoints.size() && !e.failed(); ++i)
            if (Crosses(l.guestSpawn.position, l.walkPoints[i].position, piece, r))
                e.Fail(piece.path,
                       "stands in the way from lobby.guestSpawn to " + Index("lobby.walkPoints", i));
    }
    // The sign's position is the board's lower edge, so this keeps the board above the guests'
    // heads; a height equal to theirs passes. The sign itself is not tested against the zones or
    // walks.
    if (l.nameSign && !e.failed() && l.nameSign->point.position.y < level.guests.agentHeight)
        e.Fail("lobby.nameSign.position",
               "hangs lower than a guest's height (" + FormatNumber(level.guests.agentHeight) + ")");
}

void ReadLobbySection(const LevelValue& v, LevelFile& level) {
    LevelObject lobby(v);
    level.lobby.receptionCounter = ReadPoint(lobby.Field("receptionCounter"));
    level.lobby.guestSpawn = ReadPoint(lobby.Field("guestSpawn"));
    // At least one walk point and one seat are required, while standing spots may be an empty
    // list.
    level.lobby.walkPoints = ReadPoints(lobby.Field("walkPoints"), 1);
    level.lobby.seats = ReadPoints(lobby.Field("seats"), 1);
    level.lobby.playerSpawn = ReadPoint(lobby.Field("playerSpawn"));
    if (auto spots = lobby.Optional("standingSpots")) level.lobby.standingSpots = ReadPoints(*spots, 0);
    if (auto furniture = lobby.Optional("furniture")) {
        // Names must be unique because each becomes the name of a scene object under the same
        // parent. The failure is placed on the second item that uses the name.
        std::set<std::string> names;
        for (const LevelValue& item : furniture->Elements()) {
            level.lobby.furniture.push_back(ReadFurniture(item));
            const std::string& name = level.lobby.furniture.back().name;
            if (!item.errors().failed() && !names.insert(name).second)
                item.errors().Fail(JoinPath(item.path(), "name"), "\"" + name + "\" is used twice");
        }
    }
    if (auto sign = lobby.Optional("nameSign")) level.lobby.nameSign = ReadNameSign(*sign);
    lobby.Finish();
}

}  // namespace Halcyra::Level
