#pragma once

#include "level/hotel/CarryBuilder.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Builds the guests from the level file's `guests` section:
///  - one group template per `groupSizes` entry: the leader in front, the others behind,
///    each a capsule body and sphere head on a soft blob shadow, with its navigation agent,
///    the guest machine and its states (idle at the start), and a hidden suitcase (`carry`'s)
///    in hand; GuestGroupLook dresses each arriving group, GuestPose walks and seats each guest;
///  - the "GuestManager" and the "WaitingRoomManager" with the lobby's seats, each drawn as an
///    armchair facing the seat's yaw;
///  - on the counter's pickup zone the LuggageLoader, which fills the counter with the guests'
///    luggage, and on the lobby the GuestSpawner, which sends leaders to the first two walk
///    points; the entrance door frame around the guest spawn.
/// Without the section no guest comes, and the counter keeps its stand-in (KeepCounterFilled).
void BuildGuests(Engine::World& world, const LevelFile& level, const HotelFrame::Lobby& lobby,
                 const CarryParts& carry);

}  // namespace Halcyra::Level
