/*
 * Keeps no copy of the queue position or the take count: both go straight to the preference store,
 * so a read sees the last value written. The price follows from the take count, and opening the
 * card turns it into the label and the state of the money button.
 */
#include "game/floors/FloorPrompt.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/config/ConfigurableFloorPriceData.h"

namespace Halcyra::GamePlay::FloorSystem {

using Zember::Ostrin::PlayerPrefKeys;

int FloorPrompt::IndexCount() const {
    return Engine::PlayerPrefs::GetInt(PlayerPrefKeys::Key::IndexCount(ToString(floorType)), -1);
}

void FloorPrompt::SetIndexCount(int value) {
    Engine::PlayerPrefs::SetInt(PlayerPrefKeys::Key::IndexCount(ToString(floorType)), value);
}

int FloorPrompt::SelectedCount() const {
    return Engine::PlayerPrefs::GetInt(PlayerPrefKeys::Key::SelectedCount(ToString(floorType)), 0);
}

void FloorPrompt::SetSelectedCount(int value) {
    Engine::PlayerPrefs::SetInt(PlayerPrefKeys::Key::SelectedCount(ToString(floorType)), value);
}

int FloorPrompt::Price() const {
    // Depends on the stored count, so the price can change after SetSelectedCount.
    return RemoteSet::ConfigurableFloorPriceData::Price(floorType, SelectedCount());
}

void FloorPrompt::OpenPrompt() {
    if (Engine::GameObject* panel = promptPanel.get()) panel->SetActive(true);
    if (Engine::GameObject* spinner = spinnerButton.get()) spinner->SetActive(true);
    // Read once, so that label and button go by the same price. The button reflects the balance at
    // opening; FloorSelector checks the balance again when the press arrives.
    const int price = Price();
    if (Engine::Button* button = moneyButton.get())
        button->setInteractable(Zember::Ostrin::Economy::GameEconomy::HasPlayerEnoughMoney(price));
    if (Engine::Text* text = priceText.get())
        text->setText(Zember::Ostrin::ExtensionFunctions::FormatMoney(price));
}

void FloorPrompt::ClosePrompt() {
    if (Engine::GameObject* panel = promptPanel.get()) panel->SetActive(false);
}

}  // namespace Halcyra::GamePlay::FloorSystem
