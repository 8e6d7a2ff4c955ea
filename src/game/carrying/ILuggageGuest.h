#pragma once

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Halcyra::GamePlay {

class Luggage;
enum class StackUser;

/// What luggage needs from the guest who owns it: the guest's group, its room and its
/// leader. The guest component implements it; luggage reaches it through `Luggage::guest`.
class ILuggageGuest {
public:
    virtual ~ILuggageGuest() = default;
    /// The group leader's transform; null once the leader is gone.
    virtual Engine::Transform* GroupLeader() = 0;
    /// The group's scene object, which follows the luggage's layer once the leader holds it.
    virtual Engine::GameObject* GroupObject() = 0;
    /// The leader takes the luggage in hand in the room.
    virtual void HoldLuggage(Luggage& luggage) = 0;
    /// Marks the group's booked room as being serviced.
    virtual void ServiceRoom() = 0;
    /// The group follows `carrier`; with the porter as `user` the guests are also listed as
    /// collected by him.
    virtual void CollectGuests(Engine::Transform* carrier, StackUser user) = 0;
};

}  // namespace Halcyra::GamePlay
