/*
 * Shows one room's number, growing in on assignment and shrinking away once the room is occupied.
 * AssignRoomScroll subscribes EmptyRoomScroll to the room's OnRoomOccupied; that handler
 * unsubscribes, announces the closing and starts the shrink, whose completion deactivates the
 * object. Both tweens share tweenId_, so a reassignment can finish a running close first.
 */
#include "game/rooms/RoomNumberHolder.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/rooms/Room.h"

namespace Halcyra::GamePlay::RoomSystem {

void RoomNumberHolder::GenerateTweenIds() {
    tweenId_ = GetInstanceID();
}

void RoomNumberHolder::Awake() {
    GenerateTweenIds();
    if (!numberText) numberText = gameObject()->GetComponentInChildren<Engine::Text>(true);
    // CoolOpen grows to this scale, so it has to be read before the first tween changes it.
    shownScale_ = transform()->localScale();
}

void RoomNumberHolder::OnDestroy() {
    if (Room* room = currentRoom.get()) room->OnRoomOccupied.Remove<&RoomNumberHolder::EmptyRoomScroll>(this);
}

void RoomNumberHolder::AssignRoomScroll(Room* room) {
    // A close still running would deactivate the entry at its end.
    Engine::Tweens::Complete(tweenId_);
    gameObject()->SetActive(true);
    CoolOpen();
    currentRoom = room;
    const std::string number = room ? room->RoomNo() : std::string{};
    int value = 0;
    // Parsing "302" gives 302; without a room the text is empty, parsing fails and the value stays
    // 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    CurrentNumber = value;
    if (Engine::Text* text = numberText.get()) text->setText(number);
    OnNumberHolderOpened.Invoke();
    if (room) room->OnRoomOccupied.Add<&RoomNumberHolder::EmptyRoomScroll>(this);
}

void RoomNumberHolder::CoolOpen() {
    Engine::Transform* self = transform();
    self->setLocalScale(Engine::Vector3{0.0f, 0.0f, 0.0f});
    Engine::Tweens::Scale(self, shownScale_, kTweenDuration).SetEase(Engine::Ease::OutBack).SetId(tweenId_);
}

void RoomNumberHolder::EmptyRoomScroll() {
    if (Room* room = currentRoom.get()) room->OnRoomOccupied.Remove<&RoomNumberHolder::EmptyRoomScroll>(this);
    currentRoom.reset();
    OnNumberHolderClosed.Invoke();
    // The room is already forgotten, but the object stays active until the shrink ends, which
    // keeps the entry from being reused meanwhile.
    CoolClose();
}

void RoomNumberHolder::CoolClose() {
    // The callback holds a handle instead of `this`, because the entry may be destroyed before the
    // tween completes.
    Engine::Handle<RoomNumberHolder> self(this);
    Engine::Tweens::Scale(transform(), 0.0f, kTweenDuration)
        .SetEase(Engine::Ease::InBack)
        .SetId(tweenId_)
        .OnComplete([self] {
            RoomNumberHolder* holder = self.get();
            if (!holder) return;
            holder->transform()->setLocalScale(holder->shownScale_);
            if (Engine::Text* text = holder->numberText.get()) text->setText(kUnusedText);
            holder->gameObject()->SetActive(false);
        });
}

}  // namespace Halcyra::GamePlay::RoomSystem
