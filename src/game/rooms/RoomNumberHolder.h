#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class Text;
}

namespace Halcyra::GamePlay::RoomSystem {

class Room;

/// One entry of the room-number strip: the number of a room the porter is taking guests to,
/// shown from the collection until the room is occupied.
class RoomNumberHolder : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kTweenDuration = 0.5f;         ///< Grow and shrink (s).
    static constexpr const char* kUnusedText = "999999";  ///< Left in a closed entry.

    /// The room's RoomNo read as a decimal integer (storey 3, room 02 gives 302).
    int CurrentNumber = 0;
    Engine::Event<> OnNumberHolderOpened;
    Engine::Event<> OnNumberHolderClosed;
    Engine::Handle<Engine::Text> numberText;  ///< On the same object, found at creation when unset.
    Engine::Handle<Room> currentRoom;         ///< Empty while unused.

    int TweenId() const { return tweenId_; }

    void GenerateTweenIds() override;
    void Awake() override;
    void OnDestroy() override;

    /// Shows the entry for `room` (grows in) and listens for the room being occupied.
    void AssignRoomScroll(Room* room);
    void CoolOpen();
    /// The room was occupied: unlisten, forget the room, shrink away.
    void EmptyRoomScroll();
    void CoolClose();

private:
    int tweenId_ = 0;
    Engine::Vector3 shownScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace Halcyra::GamePlay::RoomSystem
