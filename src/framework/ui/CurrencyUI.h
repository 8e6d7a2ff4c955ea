#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Zember::Ostrin::UI::Currency {

/// The HUD money counter and the path through which every in-play change of the balance
/// is applied. Each add or spend changes the balance in `GameEconomy` at once, bounces the
/// money icon and rewrites the text one frame later; calls are independent, so several in
/// one frame each apply their change and each refresh the text.
class CurrencyUI : public Singleton<CurrencyUI> {
public:
    static constexpr int kAddBounceTweenId = 834;    ///< Tween id of the bounce after an add.
    static constexpr int kSpendBounceTweenId = 836;  ///< Tween id of the bounce after a spend.
    static constexpr float kBounceScale = 1.2f;      ///< Peak scale of the icon bounce.
    static constexpr float kBounceShare = 0.45f;     ///< Share of moneyAnimationDuration per half bounce.
    static constexpr const char* kMoneyIconPoolKey = "MoneyIcon";
    static constexpr int kMoneyIconPoolSize = 50;
    static constexpr int kSiblingPosition = 100;  ///< Drawn above its siblings.

    /// The counter's text; empty: the text inside the child named "PlayerMoney".
    Engine::Handle<Engine::Text> moneyText;
    /// The money icon that bounces on every change (set in the editor); may be empty.
    Engine::Handle<Engine::Transform> target;
    float moneyAnimationDuration = 0.06f;  ///< (s) [> 0]
    /// Template of the flying money icons pooled under kMoneyIconPoolKey; may be empty.
    Engine::Handle<Engine::GameObject> moneyIconTemplate;

    /// Adds a signed `amount` (money units); the balance never goes below 0.
    void AddMoney(int amount);
    /// The same for a non-zero amount; `from` (world position) and `multiple` do not change
    /// anything; an amount of 0 does nothing.
    void AddMoney(int amount, Engine::Vector3 from, bool multiple = false);
    /// Subtracts `amount` (money units); `isAnimated` does not change anything.
    void SpendMoney(int amount, bool isAnimated = true);

    /// Writes the counter text for `balance` at once (the game controller's first start).
    void SetMoneyText(int balance);
    /// The counter text, e.g. "$1.5K" or "$500 ".
    const std::string& MoneyText() const { return moneyText_; }

    /// A process-wide notification must never keep a freed listener, even when the
    /// counter is freed without being disabled first (a world torn down at once).
    ~CurrencyUI() override;

    /// Shows the stored balance, registers the icon pool and moves above its siblings.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerMoneyUpdate(int balance, bool increased);
    Engine::Routine AddMoneyRoutine(int amount);
    Engine::Routine SpendMoneyRoutine(int amount);
    void Bounce(int tweenId);
    Engine::Text* TextComponent();
    bool CanRunRoutines() const;

    std::string moneyText_;
    Engine::Vector3 iconRestScale_{1, 1, 1};
};

}  // namespace Zember::Ostrin::UI::Currency
