/*
 * Takes a bundle from pile to balance: CollectMoney strikes it off its storey and starts the
 * flight, and KillThisMoney credits it and has it destroyed shortly after. One flag guards each
 * step, so repeated calls have no further effect.
 */
#include "game/carrying/Money.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/CurrencyUI.h"
#include "framework/ui/UIManager.h"
#include "game/floors/Floor.h"
#include "game/player/Player.h"

namespace Halcyra::GamePlay {

void Money::Awake() {
    GenerateTweenIds();
}

void Money::GenerateTweenIds() {
    // Has to be set before CollectMoney, which kills and starts tweens by this id.
    moneyTweenID = GetInstanceID();
}

void Money::CollectMoney(float delay) {
    if (collecting_) return;
    collecting_ = true;
    if (delay < 0) delay = 0;
    Engine::Tweens::Kill(moneyTweenID);
    Engine::Transform* t = transform();
    // Off the books when it leaves the pile, so that a collect-all meanwhile cannot pay it twice.
    if (FloorSystem::Floor* floor = Floor.get()) floor->RemoveMoney(this);

    Player* porter = Player::Instance();
    if (!porter) {
        KillThisMoney();
        return;
    }
    // Under the porter the jump runs in his local space, so the flight follows him as he walks.
    t->SetParent(porter->transform(), true);
    // The delay stretches the flight rather than postponing it. With 0.12 s the flight lasts 0.37
    // s, while the shrink starts at 0.185 s and would end at 0.43 s; the landing cuts it short.
    Engine::Tweens::Scale(t, 0.0f, delay + kShrinkTail)
        .SetDelay(delay * 0.5f + kShrinkLead)
        .SetId(moneyTweenID);
    Engine::Handle<Money> self(this);
    Engine::Tweens::LocalJump(t, kFlightEnd, kJumpPower, 1, delay + kFlightTail)
        .SetId(moneyTweenID)
        .OnComplete([self] {
            if (Money* m = self.get()) m->KillThisMoney();
        });
}

void Money::KillThisMoney() {
    if (credited_) return;
    // Set before the listeners run, so a call back into this method cannot pay again.
    credited_ = true;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);
    if (auto* counter = Zember::Ostrin::UI::UIManager::Counter()) counter->AddMoney(Value);
    Engine::Tweens::Kill(moneyTweenID);
    OnMoneyCredited.Invoke(Value);
    Engine::Handle<Engine::GameObject> go(gameObject());
    // A tween, not a routine: it runs whatever the bundle's activity, and dies with it.
    Engine::Tweens::DelayedCall(kDestroyDelay, [go] {
        if (Engine::GameObject* g = go.get()) Engine::World::Current().Destroy(g);
    }).SetTarget(transform());
}

}  // namespace Halcyra::GamePlay
