/*
 * Moves money from the porter's balance into a zone in small timed steps. Entering the volume
 * starts StepLoop, which calls HandleMoney while the porter stands still; leaving or disabling
 * ends it. The step that completes the price opens the zone inside Spend, whose OnUnlock event
 * comes back here and switches this object off.
 */
#include "game/unlocks/UnlockableTrigger.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/haptics/HapticManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/unlocks/Unlockable.h"

namespace Halcyra::GamePlay::UnlockSystem {

void UnlockableTrigger::OnEnable() {
    if (Unlockable* zone = unlockable.get()) zone->OnUnlock.Add<&UnlockableTrigger::OnZoneUnlocked>(this);
}

void UnlockableTrigger::OnDisable() {
    if (Unlockable* zone = unlockable.get()) zone->OnUnlock.Remove<&UnlockableTrigger::OnZoneUnlocked>(this);
    loop_.reset();
}

void UnlockableTrigger::OnZoneUnlocked() {
    gameObject()->SetActive(false);
}

void UnlockableTrigger::OnInteractEnter() {
    // A second enter without an exit would otherwise leave two loops running and double the rate
    // of payment.
    StopLoop();
    if (!isActiveAndEnabled()) return;
    loop_ = StartRoutine(StepLoop());
}

void UnlockableTrigger::OnInteractExit() {
    StopLoop();
}

void UnlockableTrigger::StopLoop() {
    if (loop_.IsRunning()) StopRoutine(loop_);
    loop_.reset();
}

Engine::Routine UnlockableTrigger::StepLoop() {
    float elapsed = 0.0f;
    while (unlockable && !unlockable->IsUnlocked) {
        Player* porter = Player::Instance();
        PlayerMovement* movement = porter ? porter->PlayerMovement() : nullptr;
        // Walking holds the timer without resetting it. A porter without a movement component
        // counts as standing still.
        if (!movement || !movement->IsMoving()) {
            elapsed += Engine::Time::deltaTime();
            // The comparison is strict and the excess is dropped. With an interval of 0.02 s and
            // frames of 0.0167 s, a step falls on every second frame.
            if (elapsed > unlockInterval) {
                elapsed = 0.0f;
                HandleMoney();
                // The opened thing may stand where the zone was: put the porter outside it.
                if (unlockable && unlockable->IsUnlocked && movement)
                    movement->SetPosition(unlockable->ClosestExitPoint());
            }
        }
        co_await Engine::NextFrame{};
    }
}

bool UnlockableTrigger::Eligible(Requirements::RequirementType requirementType) {
    Unlockable* zone = unlockable.get();
    if (!zone) return false;
    // This check has a side effect that HandleMoney relies on: the requirement found becomes the
    // zone's current one.
    zone->SetCurrentRequirement(requirementType);
    const Requirements* req = zone->CurrentRequirement();
    return req && !req->Met;
}

void UnlockableTrigger::HandleMoney() {
    Player* porter = Player::Instance();
    Zember::Ostrin::Economy::PlayerMoney* money = porter ? porter->PlayerMoney() : nullptr;
    if (!money || !money->HasMoney() || !Eligible(Requirements::RequirementType::Money)) return;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::SoftImpact);

    Unlockable& zone = *unlockable;
    // Not null here, because Eligible has just selected it and returned true.
    const Requirements& req = *zone.CurrentRequirement();
    // The least of three amounts: with a step of 10, a balance of 7 and 5 still missing, first 7
    // and then 5 is taken.
    int amount = money->HasEnoughMoney(req.SpendAmount) ? req.SpendAmount : money->Money();
    if (req.Remaining() < amount) amount = req.Remaining();
    money->SpendMoney(amount);
    // Spend sets IsUnlocked itself when it opens the zone, and its result agrees with that flag,
    // so the assignment keeps the two in step. The save follows, once balance and zone have both
    // changed.
    zone.IsUnlocked = zone.Spend(Requirements::RequirementType::Money, amount);
    // A reset game (saving suspended) must not get the old state back this way either.
    SaveLoadSystem::SaveLoadCore::SaveManager::SaveWithPayment(zone);
    if (amount > 0) OnPaid.Invoke(amount);
}

}  // namespace Halcyra::GamePlay::UnlockSystem
