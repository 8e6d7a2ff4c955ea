#pragma once

#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay::Guests {

class GuestGroup;
class LuggageLoader;

/// Keeps one reception counter supplied: while the counter has room for more luggage and
/// the hotel has an empty room, a new group appears at the entrance, gets a random empty
/// room and its leader takes the luggage to the counter and sits down.
class GuestSpawner : public Engine::Component {
public:
    static constexpr float kLuggageSendingDelay = 1.0f;  ///< Leader at the counter to luggage on it (s).
    static constexpr float kGuestSpawnDelay = 0.25f;     ///< Least time between two groups (s).
    /// The other members wait on a ring around the leader's walk point (units, radians apart).
    static constexpr float kWaitRingRadius = 1.1f;
    static constexpr float kWaitRingStep = 1.3f;

    std::vector<Engine::Handle<Engine::GameObject>> guestGroupList;  ///< Group templates.
    Engine::Handle<LuggageLoader> luggageLoader;                     ///< The counter served.
    /// Where leaders leave luggage; the first two are used, in turn.
    std::vector<Engine::Handle<Engine::Transform>> guestWalkPoints;
    Engine::Handle<Engine::Transform> spawnPoint;  ///< New groups appear here, as its children.

    void Start() override;

    /// (Re)starts the spawn loop.
    void StartSpawnCor();
    /// A random template made at the spawn point; counts towards the counter. Null without templates.
    GuestGroup* SpawnGroup();
    /// Reserves a random empty room for the group; nothing when none is empty.
    void MatchGuestWithRoom(GuestGroup& group);
    /// The counter has room for one more group's luggage.
    bool HasEmptySpot() const;
    /// No room is empty.
    static bool AllReserved();

    Engine::Routine SpawnCor();
    Engine::Routine LuggageDropSequence(Engine::Handle<GuestGroup> group);

private:
    Engine::RoutineHandle spawnCor_;
};

}  // namespace Halcyra::GamePlay::Guests
