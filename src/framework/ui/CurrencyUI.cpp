#include "framework/ui/CurrencyUI.h"

#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"

namespace Zember::Ostrin::UI::Currency {

using Economy::GameEconomy;

CurrencyUI::~CurrencyUI() {
    GameEconomy::OnPlayerMoneyUpdate.RemoveAllOf(this);
}

void CurrencyUI::Awake() {
    RefreshText();
}

void CurrencyUI::OnEnable() {
    GameEconomy::OnPlayerMoneyUpdate.Add<&CurrencyUI::OnPlayerMoneyUpdate>(this);
}

void CurrencyUI::OnDisable() {
    GameEconomy::OnPlayerMoneyUpdate.Remove<&CurrencyUI::OnPlayerMoneyUpdate>(this);
}

// The counter refreshes its text from its own add and spend calls, so the notification
// carries nothing it needs; it stays subscribed like every other money listener.
void CurrencyUI::OnPlayerMoneyUpdate(int /*balance*/, bool /*increased*/) {}

void CurrencyUI::AddMoney(int amount) {
    GameEconomy::AdjustPlayerMoney(amount);
    RefreshText();
}

void CurrencyUI::AddMoney(int amount, Engine::Vector3 /*from*/, bool /*multiple*/) {
    if (amount == 0) return;
    AddMoney(amount);
}

void CurrencyUI::SpendMoney(int amount, bool /*isAnimated*/) {
    GameEconomy::AdjustPlayerMoney(-amount);
    RefreshText();
}

void CurrencyUI::SetMoneyText(int balance) {
    moneyText_ = ExtensionFunctions::FormatMoney(balance);
}

// The balance after the change rather than old balance + amount: an overdraft ends at 0,
// and the text must not show a negative balance that the store never held.
void CurrencyUI::RefreshText() {
    SetMoneyText(GameEconomy::PlayerMoney());
}

}  // namespace Zember::Ostrin::UI::Currency
