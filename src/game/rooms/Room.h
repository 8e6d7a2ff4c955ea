#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/core/IUnlockable.h"
#include "game/core/RoomType.h"
#include "game/core/StackUser.h"
#include "game/rooms/RestPlace.h"

namespace Engine {
class Text;
class Transform;
class UIImage;
}  // namespace Engine

namespace Halcyra::GamePlay {
class MoneyDropZone;
namespace FloorSystem {
class Floor;
}
namespace Guests {
class GuestGroup;
}
}  // namespace Halcyra::GamePlay

namespace Halcyra::GamePlay::RoomSystem {

class Door;
class LuggageDropZone;

/// A guest room on a room storey. Bought once through an unlock zone, then it cycles
/// empty → reserved → serviced → occupied → empty; while occupied it pays its value into
/// its money pile once per day of the stay. Its plate's colour and text show the condition.
class Room : public Engine::Component,
             public UnlockSystem::IUnlockable,
             public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr int kPlateTweenId = 15;            ///< Every plate colour tween.
    static constexpr float kPlateTweenDuration = 0.2f;  ///< (s)
    static constexpr float kUnlockGrowDuration = 0.2f;  ///< (s)
    static constexpr float kGuestsVanishDelay = 0.15f;  ///< After the puff (s).
    static constexpr const char* kFullText = "FULL";

    std::string roomNo = "01";  ///< Number within the storey, two digits.
    Engine::Handle<Engine::Text> roomNoText;
    Engine::Handle<Engine::UIImage> roomNoBackground;
    RoomType roomType = RoomType::Room;
    Engine::Handle<Engine::UIImage> dayFillBar;  ///< Fill shows the current day.
    /// Raised when a group has been settled; sets IsOccupied.
    Engine::Event<> OnRoomOccupied;
    Engine::Handle<Engine::Transform> luggagePlacePoint;  ///< Where delivered luggage lands.
    Engine::Handle<MoneyDropZone> moneyDropZone;
    /// Where guests rest; at least as many as the largest group has guests.
    std::vector<RestPlace> restPlaces;
    /// Places not yet taken by the current group.
    std::vector<RestPlace> availableRestPlaces;
    bool IsOccupied = false;
    Engine::Handle<Door> door;
    Engine::Handle<Guests::GuestGroup> guests;  ///< The staying group; empty when none.

    Engine::Color reservedColorForPlayer = {0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color reservedColorForHelper = {1.0f, 0.0f, 1.0f, 1.0f};
    Engine::Color fullColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color settlingColor = {1.0f, 0.92f, 0.016f, 1.0f};
    Engine::Color availableColor = Engine::Color::Grey();

    /// The storey containing the room, found among the ancestors on first use.
    FloorSystem::Floor* Floor();
    /// The storey's number, 0 without a storey.
    int FloorNumber();
    /// The drop zone among the children.
    RoomSystem::LuggageDropZone* LuggageDropZone() const { return luggageDropZone_.get(); }
    /// Storey number in decimal followed by roomNo ("101"); luggage carries it as roomId.
    std::string RoomNo();
    /// Money per day, read from the economy table at the moment of payment.
    int Value() const;

    // ---- life cycle
    void GenerateTweenIds() override {}
    void Awake() override;
    /// The first active frame: joins the pools and writes the plate.
    void Start() override;

    // ---- IUnlockable
    void CoolUnlock() override;
    void InstantUnlock() override;
    int Price() const override;
    std::string EventId() const override;

    // ---- door
    void OpenDoor();
    /// Raises OnRoomOccupied, waits `closeWaitDuration` seconds, closes the door.
    Engine::Routine CloseDoor(float closeWaitDuration);

    // ---- stay
    void OccupyRoom(Guests::GuestGroup* group);
    /// Sends the guests away (puff, gone 0.15 s later), frees the rest places, rejoins the
    /// empty pool.
    void EmptyRoom();
    /// A random free rest place, taken off the free list; an empty place when none is left.
    RestPlace GetAvailableRestPlace();

    // ---- plate
    void SetReservedVisuals(StackUser user);
    void SetSettling();
    void SetAvailable();
    void SetFull();

private:
    void TweenPlateColour(Engine::Color colour);
    void SetPlateText(const std::string& text);
    /// The storey number without caching a missing storey.
    int StoreyNumber() const;

    Engine::Handle<FloorSystem::Floor> floor_;
    Engine::Handle<RoomSystem::LuggageDropZone> luggageDropZone_;
};

}  // namespace Halcyra::GamePlay::RoomSystem
