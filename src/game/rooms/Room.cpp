/*
 * Takes a room from its purchase through repeated stays. Start registers it with RoomManager,
 * OccupyRoom and EmptyRoom report each stay's beginning and end to that manager, and the plate is
 * recoloured and relabelled along the way. The free rest places are a working copy of restPlaces,
 * drawn down during a stay and refilled when it ends. Occupancy is flagged by the event that
 * CloseDoor raises, not by OccupyRoom, so a stay needs both calls. Price and event name are both
 * derived from the storey number and the typed roomNo.
 */
#include "game/rooms/Room.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/Helper.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/core/UnlockType.h"
#include "game/floors/Floor.h"
#include "game/guests/Guest.h"
#include "game/guests/GuestGroup.h"
#include "game/rooms/Door.h"
#include "game/rooms/LuggageDropZone.h"
#include "game/rooms/RoomManager.h"

namespace Halcyra::GamePlay::RoomSystem {
namespace {

using RemoteSet::ConfigurableProductData;
using RemoteSet::ConfigurableUnlockableData;

// The whole text as a decimal integer, as the plate number is typed in the level.
std::optional<int> ParseRoomNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // rejects trailing text: "02" gives 2, while "2b" and a number too large for int give nothing.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

FloorSystem::Floor* Room::Floor() {
    // A storey that is not found leaves the handle empty, so the next call searches the ancestors
    // again.
    if (!floor_ && gameObject()) floor_ = gameObject()->GetComponentInParent<FloorSystem::Floor>(true);
    return floor_.get();
}

int Room::FloorNumber() {
    FloorSystem::Floor* storey = Floor();
    return storey ? storey->floorId : 0;
}

// Const counterpart of FloorNumber for Price and EventId: it uses the cached storey when there is
// one and otherwise walks up the tree without storing the result.
int Room::StoreyNumber() const {
    if (floor_) return floor_->floorId;
    const FloorSystem::Floor* storey =
        gameObject() ? gameObject()->GetComponentInParent<FloorSystem::Floor>(true) : nullptr;
    return storey ? storey->floorId : 0;
}

std::string Room::RoomNo() {
    // roomNo is appended as text to keep its leading zero: storey 1 with "01" gives "101", where a
    // sum of integers would not.
    return std::to_string(FloorNumber()) + roomNo;
}

int Room::Value() const {
    switch (roomType) {
        case RoomType::Room:
            return ConfigurableProductData::BaseRoomValue;
        case RoomType::KingSuite:
            return ConfigurableProductData::KingSuiteValue;
        case RoomType::HoneyMoonSuite:
            return ConfigurableProductData::HoneyMoonSuiteValue;
    }
    // Reached only when roomType holds a value outside the three cases; such a room pays like a
    // plain one.
    return ConfigurableProductData::BaseRoomValue;
}

void Room::Awake() {
    if (!door) door = gameObject()->GetComponentInChildren<Door>(true);
    luggageDropZone_ = gameObject()->GetComponentInChildren<RoomSystem::LuggageDropZone>(true);
    // A copy, because GetAvailableRestPlace erases from it while restPlaces must keep the full set
    // for the next stay.
    availableRestPlaces = restPlaces;
    OnRoomOccupied.Add(this, [this] { IsOccupied = true; });
}

void Room::Start() {
    if (RoomManager* manager = RoomManager::Instance())
        manager->AppendRoom(this);
    else
        Engine::Log::Error("RoomManager missing !", this);
    luggageDropZone_ = gameObject()->GetComponentInChildren<RoomSystem::LuggageDropZone>(true);
    SetPlateText(RoomNo());
}

// ---- IUnlockable

void Room::CoolUnlock() {
    // A roomNo that is not a number skips only the analytics call; the room is still shown and
    // grown below.
    if (const std::optional<int> number = ParseRoomNumber(roomNo)) {
        const UnlockSystem::UnlockType unlockType =
            roomType == RoomType::Room ? UnlockSystem::UnlockType::Currency : UnlockSystem::UnlockType::Ads;
        Analytics::ParametricAnalyticsManager::LogRoomUnlock(FloorNumber(), *number, roomType, unlockType);
    }
    gameObject()->SetActive(true);
    Engine::Transform* self = transform();
    // A scale tween still running on this transform would go on writing over the zero scale set
    // next.
    Engine::Tweens::KillTarget(self);
    self->setLocalScale(Engine::Vector3{0.0f, 0.0f, 0.0f});
    Engine::Tweens::Scale(self, 1.0f, kUnlockGrowDuration).SetEase(Engine::Ease::OutBack);
}

void Room::InstantUnlock() {
    Engine::Transform* self = transform();
    // Stops a growth begun by CoolUnlock, which would otherwise keep changing the scale after it
    // is set to full size here.
    Engine::Tweens::KillTarget(self);
    self->setLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    gameObject()->SetActive(true);
}

// Storey 1 reads a table whose first entry belongs to room 1, so "03" reads index 2. On other
// storeys room 1 is free and the rest are priced from storey and number. A roomNo that does not
// parse costs 0.
int Room::Price() const {
    const std::optional<int> number = ParseRoomNumber(roomNo);
    if (!number) return 0;
    const int n = *number;
    const int storey = StoreyNumber();
    if (storey == 1) {
        // The table has a fixed length; a number outside it has no price to read.
        if (n < 1 || n > ConfigurableUnlockableData::kRoomsPerFloor) {
            Engine::Log::Error("Room number " + roomNo + " has no entry in CustomRoomPrices", this);
            return 0;
        }
        return ConfigurableUnlockableData::CustomRoomPrices[static_cast<std::size_t>(n - 1)];
    }
    if (n == 1) return 0;
    return ConfigurableUnlockableData::RoomPrice(storey, n);
}

std::string Room::EventId() const {
    // Built from the raw roomNo, zero included: storey 2 with "05" gives "2_Room_05".
    return std::to_string(StoreyNumber()) + "_Room_" + roomNo;
}

// ---- door

void Room::OpenDoor() {
    if (Door* d = door.get()) d->OpenDoor();
}

Engine::Routine Room::CloseDoor(float closeWaitDuration) {
    // The room can be destroyed during the wait, so the code after it goes through a handle
    // instead of this.
    Engine::Handle<Room> self(this);
    // Raised before the wait, so IsOccupied is already true while the door is still open.
    OnRoomOccupied.Invoke();
    co_await Engine::WaitForSeconds{closeWaitDuration};
    if (self && self->door) self->door->CloseDoor();
}

// ---- stay

void Room::OccupyRoom(Guests::GuestGroup* group) {
    guests = group;
    if (RoomManager* manager = RoomManager::Instance()) manager->OccupyRoom(this);
    SetFull();
}

void Room::EmptyRoom() {
    if (Guests::GuestGroup* group = guests.get()) {
        for (const auto& guest : group->guests)
            if (guest && guest->pufParticle) guest->pufParticle->Play();
        // The delayed action holds its own handle to the group's object: guests is reset below
        // before the delay ends, and the object may be gone by then.
        Engine::Handle<Engine::GameObject> groupObject(group->gameObject());
        StartRoutine(Zember::Ostrin::Helper::InvokeAction(
            [groupObject] {
                if (Engine::GameObject* object = groupObject.get()) Engine::World::Current().Destroy(object);
            },
            kGuestsVanishDelay));
    }
    // Taken places are not recorded anywhere, so the particles of all places are stopped, used or
    // not.
    for (const RestPlace& place : restPlaces)
        if (Engine::ParticleSystem* particle = place.restParticle.get()) particle->Stop();
    // The flag, the group and the free list are reset before the manager is told, so a room back
    // in the empty pool is ready for its next group.
    IsOccupied = false;
    guests.reset();
    availableRestPlaces = restPlaces;
    if (RoomManager* manager = RoomManager::Instance()) manager->EmptyRoom(this);
    SetAvailable();
}

RestPlace Room::GetAvailableRestPlace() {
    if (availableRestPlaces.empty()) {
        Engine::Log::Error("No available rest place in room " + RoomNo(), this);
        return {};
    }
    // The index must stay below the size for the erase to be valid, so this relies on Range
    // leaving out its upper bound: three places allow 0, 1 or 2.
    const auto index =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(availableRestPlaces.size())));
    // Copied out first, since the erase moves the later places down into this slot.
    RestPlace place = availableRestPlaces[index];
    availableRestPlaces.erase(availableRestPlaces.begin() + static_cast<std::ptrdiff_t>(index));
    return place;
}

// ---- plate

void Room::TweenPlateColour(Engine::Color colour) {
    Engine::UIImage* background = roomNoBackground.get();
    if (!background) return;
    // The tween outlives this call, so its callbacks check a handle and do nothing once the image
    // is gone.
    Engine::Handle<Engine::UIImage> image(background);
    Engine::Tweens::To([image] { return image ? image->color : Engine::Color{}; },
                       [image](Engine::Color c) {
                           if (image) image->color = c;
                       },
                       colour, kPlateTweenDuration)
        .SetId(kPlateTweenId)
        .SetTarget(background);
}

void Room::SetPlateText(const std::string& text) {
    if (Engine::Text* label = roomNoText.get()) label->setText(text);
}

void Room::SetReservedVisuals(StackUser user) {
    // Finds the running plate tween through the target set in TweenPlateColour, so that an older
    // fade does not compete with the reserved colour.
    if (Engine::UIImage* background = roomNoBackground.get()) Engine::Tweens::KillTarget(background);
    TweenPlateColour(user == StackUser::Player ? reservedColorForPlayer : reservedColorForHelper);
    SetPlateText(RoomNo());
}

// Changes the colour only; the plate keeps the text it had, which SetReservedVisuals set to the
// room number.
void Room::SetSettling() {
    TweenPlateColour(settlingColor);
}

void Room::SetFull() {
    TweenPlateColour(fullColor);
    SetPlateText(kFullText);
}

void Room::SetAvailable() {
    TweenPlateColour(availableColor);
    SetPlateText(RoomNo());
}

}  // namespace Halcyra::GamePlay::RoomSystem
