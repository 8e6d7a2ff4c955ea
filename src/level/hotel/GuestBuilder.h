#pragma once

#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Builds the guests from the level file's `guests` section (nothing without it):
///  - one group template per `groupSizes` entry: the leader in front, the others behind,
///    each a capsule body and sphere head on a soft blob shadow, with its navigation agent,
///    the guest machine and its states (idle at the start), and a hidden suitcase in hand;
///    GuestGroupLook dresses each arriving group, GuestPose walks and seats each guest;
///  - the "GuestManager" and the "WaitingRoomManager" with `lobby.seats` as its seats, each
///    drawn as an armchair facing the seat's yaw;
///  - on the reception counter's "Pickup Zone" the LuggageLoader (it replaces the stand-in
///    that kept the counter filled) and on "Storey 0/Lobby" the GuestSpawner, which sends
///    leaders to the first two walk points; the entrance door frame around "Guest Spawn".
/// Call after BuildCarry: the counter and the suitcase template come from it.
void BuildGuests(Engine::World& world, const LevelFile& level);

}  // namespace Halcyra::Level
