/*
 * Draws one upgrade row from the data handed to it and passes presses to callbacks set from
 * outside. A next level gives a price and a money button enabled by what the player can pay;
 * without one the row changes to its finished state. Handles are resolved and checked at each use,
 * so parts a row lacks are skipped.
 */
#include "game/management/UpgradeButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"
#include "framework/economy/PlayerMoney.h"
#include "game/player/Player.h"
#include "game/unlocks/SpinnerBtn.h"

namespace Halcyra::GamePlay::HotelManagement {
namespace {

// Without a player, or a wallet on the player, the shared economy answers instead.
bool PlayerCanPay(int price) {
    Player* porter = Player::Instance();
    if (Zember::Ostrin::Economy::PlayerMoney* money = porter ? porter->PlayerMoney() : nullptr)
        return money->HasEnoughMoney(price);
    return Zember::Ostrin::Economy::GameEconomy::HasPlayerEnoughMoney(price);
}

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* go = object.get()) go->SetActive(value);
}

}  // namespace

// The row itself is the listener's owner, which is how RemoveListeners finds it again.
void UpgradeButton::SetMoneyFunction(std::function<void()> action) {
    if (Engine::Button* button = moneyButton.get()) button->onClick.AddListener(this, std::move(action));
}

void UpgradeButton::SetRewardedFunction(std::function<void()> action) {
    if (Engine::Button* button = rewardedButton.get()) button->onClick.AddListener(this, std::move(action));
}

void UpgradeButton::RemoveListeners() {
    if (Engine::Button* button = moneyButton.get()) button->onClick.RemoveListenersOf(this);
    if (Engine::Button* button = rewardedButton.get()) button->onClick.RemoveListenersOf(this);
}

void UpgradeButton::SetUpgradeData(const std::optional<UpgradeData>& next) {
    if (!next) {
        SetMax();
        CloseButtons();
        return;
    }
    SpinnerButtonSetActive(true);
    SetPriceText(Zember::Ostrin::ExtensionFunctions::FormatMoney(next->price));
    // Affordability is judged at this moment only, so the row must be given its data again after
    // the balance changes.
    if (Engine::Button* button = moneyButton.get()) button->setInteractable(PlayerCanPay(next->price));
}

void UpgradeButton::SetLevelBar(int level) {
    // Pip i lights when i is below the level: level 2 lights pips 0 and 1 and turns the rest off.
    for (std::size_t i = 0; i < levelBarObjects.size(); ++i)
        SetActive(levelBarObjects[i], static_cast<int>(i) < level);
}

void UpgradeButton::OpenButton() {
    Engine::GameObject* root = panelHolder.get();
    if (!root) return;
    Engine::Transform* t = root->transform();
    // Every row shares the id, so a kill by id would stop the rows already popping in.
    Engine::Tweens::KillTarget(t);
    // Set before the delayed tween, so the row waits at half size for 0.07 s and reaches full size
    // about 0.27 s after the call.
    t->setLocalScale(Engine::Vector3{kPopInFrom, kPopInFrom, kPopInFrom});
    Engine::Tweens::Scale(t, 1.0f, kPopInDuration)
        .SetEase(Engine::Ease::OutQuart)
        .SetDelay(kPopInDelay)
        .SetId(kPopInTweenId);
}

// Passing false only hides the overlay; the money button stays as it was until SetUpgradeData
// decides again.
void UpgradeButton::DisableCompletely(bool value) {
    SetActive(disabledColor, value);
    if (value)
        if (Engine::Button* button = moneyButton.get()) button->setInteractable(false);
}

void UpgradeButton::SetMax() {
    CloseObjectsOnMax();
    MaxTextSetActive(true);
    SetPriceText(kMaxText);
}

void UpgradeButton::CloseButtons() {
    if (Engine::Button* button = moneyButton.get()) button->gameObject()->SetActive(false);
    if (Engine::Button* button = rewardedButton.get()) button->gameObject()->SetActive(false);
    SpinnerButtonSetActive(true);
}

void UpgradeButton::SpinnerButtonSetActive(bool value) {
    if (UnlockSystem::SpinnerBtn* spinner = spinnerButton.get()) spinner->gameObject()->SetActive(value);
}

void UpgradeButton::MaxTextSetActive(bool value) {
    SetActive(maxText, value);
}

void UpgradeButton::SetPriceText(const std::string& text) {
    if (Engine::Text* price = priceText.get()) price->setText(text);
}

void UpgradeButton::CloseObjectsOnMax() {
    for (const auto& object : closeOnMax) SetActive(object, false);
}

}  // namespace Halcyra::GamePlay::HotelManagement
