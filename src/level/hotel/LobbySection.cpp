#include "level/hotel/LobbySection.h"

#include <set>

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
    if (!e.failed() && f.pieces.empty()) e.Fail(pieces.path(), "expected at least 1 entry, got 0");
    o.Finish();
    return f;
}

}  // namespace

void ReadLobbySection(const LevelValue& v, LevelFile& level) {
    LevelObject lobby(v);
    level.lobby.receptionCounter = ReadPoint(lobby.Field("receptionCounter"));
    level.lobby.guestSpawn = ReadPoint(lobby.Field("guestSpawn"));
    level.lobby.walkPoints = ReadPoints(lobby.Field("walkPoints"), 1);
    level.lobby.seats = ReadPoints(lobby.Field("seats"), 1);
    level.lobby.playerSpawn = ReadPoint(lobby.Field("playerSpawn"));
    if (auto spots = lobby.Optional("standingSpots")) level.lobby.standingSpots = ReadPoints(*spots, 0);
    if (auto furniture = lobby.Optional("furniture")) {
        std::set<std::string> names;
        for (const LevelValue& item : furniture->Elements()) {
            level.lobby.furniture.push_back(ReadFurniture(item));
            const std::string& name = level.lobby.furniture.back().name;
            if (!item.errors().failed() && !names.insert(name).second)
                item.errors().Fail(JoinPath(item.path(), "name"), "\"" + name + "\" is used twice");
        }
    }
    lobby.Finish();
}

}  // namespace Halcyra::Level
