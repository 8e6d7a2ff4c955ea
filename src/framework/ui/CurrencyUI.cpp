#include "framework/ui/CurrencyUI.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/core/ObjectPooler.h"
#include "framework/economy/ExtensionFunctions.h"
#include "framework/economy/GameEconomy.h"

namespace Zember::Ostrin::UI::Currency {

using Economy::GameEconomy;

namespace {

// Minus `amount` for a spend. Negating INT_MIN would overflow; the most a spend can take
// is the whole balance, which INT_MAX covers.
int SpendChange(int amount) {
    return amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
}

}  // namespace

CurrencyUI::~CurrencyUI() {
    GameEconomy::OnPlayerMoneyUpdate.RemoveAllOf(this);
}

void CurrencyUI::Awake() {
    SetMoneyText(GameEconomy::PlayerMoney());
    if (Engine::Transform* icon = target.get()) iconRestScale_ = icon->localScale();
    if (const Engine::GameObject* icon = moneyIconTemplate.get()) {
        if (ObjectPooler* pooler = ObjectPooler::Instance()) {
            if (!pooler->HasPool(kMoneyIconPoolKey))
                pooler->AddToPool(kMoneyIconPoolKey, *icon, kMoneyIconPoolSize);
        } else {
            Engine::Log::Warning("ObjectPooler missing !", this);
        }
    }
    transform()->SetSiblingIndex(kSiblingPosition);
}

void CurrencyUI::OnEnable() {
    GameEconomy::OnPlayerMoneyUpdate.Add<&CurrencyUI::OnPlayerMoneyUpdate>(this);
}

void CurrencyUI::OnDisable() {
    GameEconomy::OnPlayerMoneyUpdate.Remove<&CurrencyUI::OnPlayerMoneyUpdate>(this);
}

// The counter refreshes its text from its own add and spend routines, so the
// notification carries nothing it needs; it stays subscribed like every other listener.
void CurrencyUI::OnPlayerMoneyUpdate(int /*balance*/, bool /*increased*/) {}

bool CurrencyUI::CanRunRoutines() const {
    return gameObject() && gameObject()->activeInHierarchy() && gameObject()->isLive();
}

void CurrencyUI::AddMoney(int amount) {
    if (CanRunRoutines()) {
        StartRoutine(AddMoneyRoutine(amount));
        return;
    }
    // A counter that cannot run routines must still apply the change: a payment must
    // never be reported as made while the balance stays untouched.
    GameEconomy::AdjustPlayerMoney(amount);
    SetMoneyText(GameEconomy::PlayerMoney());
}

void CurrencyUI::AddMoney(int amount, Engine::Vector3 /*from*/, bool /*multiple*/) {
    if (amount == 0) return;
    AddMoney(amount);
}

void CurrencyUI::SpendMoney(int amount, bool /*isAnimated*/) {
    if (CanRunRoutines()) {
        StartRoutine(SpendMoneyRoutine(amount));
        return;
    }
    GameEconomy::AdjustPlayerMoney(SpendChange(amount));
    SetMoneyText(GameEconomy::PlayerMoney());
}

// The display value is the balance after the change rather than old balance + amount:
// the two agree except when an overdraft is cut at 0, where the sum would show a
// negative balance that the store never held.
Engine::Routine CurrencyUI::AddMoneyRoutine(int amount) {
    GameEconomy::AdjustPlayerMoney(amount);
    const int shown = GameEconomy::PlayerMoney();
    Bounce(kAddBounceTweenId);
    co_await Engine::NextFrame{};
    SetMoneyText(shown);
}

Engine::Routine CurrencyUI::SpendMoneyRoutine(int amount) {
    GameEconomy::AdjustPlayerMoney(SpendChange(amount));
    Bounce(kSpendBounceTweenId);
    co_await Engine::NextFrame{};
    SetMoneyText(GameEconomy::PlayerMoney());
}

// Each bounce starts from the icon's rest size: a bounce cut short by the next one (money
// bundles land every few frames) would otherwise leave the icon stuck part-way enlarged.
void CurrencyUI::Bounce(int tweenId) {
    Engine::Transform* icon = target.get();
    if (!icon) return;
    Engine::Tweens::Kill(tweenId);
    icon->setLocalScale(iconRestScale_);
    Engine::Tweens::Scale(icon, iconRestScale_ * kBounceScale, moneyAnimationDuration * kBounceShare)
        .SetEase(Engine::Ease::InOutBounce)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetId(tweenId);
}

Engine::Text* CurrencyUI::TextComponent() {
    if (!moneyText && gameObject())
        if (Engine::Transform* child = transform()->Find("PlayerMoney"))
            moneyText = child->gameObject()->GetComponentInChildren<Engine::Text>(true);
    return moneyText.get();
}

void CurrencyUI::SetMoneyText(int balance) {
    moneyText_ = ExtensionFunctions::FormatMoney(balance);
    if (Engine::Text* text = TextComponent()) text->setText(moneyText_);
}

}  // namespace Zember::Ostrin::UI::Currency
