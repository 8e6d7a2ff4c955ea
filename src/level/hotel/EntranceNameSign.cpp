#include "level/hotel/EntranceNameSign.h"

#include "engine/render/WorldText.h"
#include "game/management/HotelNameWorld.h"

namespace Halcyra::Level {
namespace {

std::string CurrentName() {
    using GamePlay::HotelManagement::HotelNameWorld;
    if (const HotelNameWorld* sign = HotelNameWorld::Instance()) return sign->ShownName();
    return HotelNameWorld::HotelName();
}

}  // namespace

void EntranceNameSign::Start() {
    Show(CurrentName());
}

void EntranceNameSign::LateUpdate() {
    const Engine::WorldText* label = text.get();
    if (!label) return;
    // A string compare a frame: the rename panel changes the curved sign as the player types.
    const std::string name = CurrentName();
    if (name != label->text) Show(name);
}

void EntranceNameSign::Show(const std::string& name) {
    Engine::WorldText* label = text.get();
    if (!label) return;
    label->text = name;
    label->size = letterSize;
    const float width = label->Layout().width;
    if (width > fitWidth) label->size = letterSize * fitWidth / width;
}

}  // namespace Halcyra::Level
