/*
 * Keeps the hotel's name in two places, the player prefs and the text on the sign. Typing changes
 * just the sign; saving copies sign to prefs and cancelling copies prefs to sign, so no third copy
 * has to be kept in step.
 */
#include "game/management/HotelNameWorld.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/management/CurvedText.h"

namespace Halcyra::GamePlay::HotelManagement {

using Key = Zember::Ostrin::PlayerPrefKeys::Key;

std::string HotelNameWorld::HotelName() {
    return Engine::PlayerPrefs::GetString(Key::HotelName, kDefaultName);
}

void HotelNameWorld::SetHotelNameStored(const std::string& value) {
    Engine::Log::Info("-----> HotelName Set : " + value);
    Engine::PlayerPrefs::SetString(Key::HotelName, value);
}

void HotelNameWorld::Awake() {
    SetHotelName(HotelName());
}

CurvedText* HotelNameWorld::Layout() {
    // Looked up on first need and cached; while none is found, the next call searches again.
    if (!curved_)
        if (Engine::WorldText* text = hotelNameText.get()) curved_ = text->GetComponent<CurvedText>();
    return curved_.get();
}

void HotelNameWorld::SetHotelName(const std::string& text) {
    Engine::WorldText* sign = hotelNameText.get();
    if (!sign) return;
    sign->text = text;
    // Must follow the text assignment, so that the layout refreshes with the new name.
    if (CurvedText* layout = Layout()) layout->Refresh();
}

void HotelNameWorld::Save() {
    SetHotelNameStored(ShownName());
}

void HotelNameWorld::Cancel() {
    SetHotelName(HotelName());
}

std::string HotelNameWorld::ShownName() const {
    const Engine::WorldText* sign = hotelNameText.get();
    return sign ? sign->text : std::string();
}

}  // namespace Halcyra::GamePlay::HotelManagement
