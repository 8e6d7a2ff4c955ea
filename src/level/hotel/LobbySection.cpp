#include "level/hotel/LobbySection.h"

#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

void ReadLobbySection(const LevelValue& v, LevelFile& level) {
    LevelObject lobby(v);
    level.lobby.receptionCounter = ReadPoint(lobby.Field("receptionCounter"));
    level.lobby.guestSpawn = ReadPoint(lobby.Field("guestSpawn"));
    level.lobby.walkPoints = ReadPoints(lobby.Field("walkPoints"), 1);
    level.lobby.seats = ReadPoints(lobby.Field("seats"), 1);
    level.lobby.playerSpawn = ReadPoint(lobby.Field("playerSpawn"));
    lobby.Finish();
}

}  // namespace Halcyra::Level
