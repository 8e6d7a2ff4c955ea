/*
 * Runs one dwell routine per visit to the volume. Entering starts it, and it feeds frame times to
 * the zone until the zone asks for a video, opens or disappears. Leaving refills the dwell time
 * and stops the routine.
 */
#include "game/unlocks/RwUnlockableTrigger.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/unlocks/RewardedUnlockable.h"

namespace Halcyra::GamePlay::UnlockSystem {

namespace {
PlayerMovement* PorterMovement() {
    Player* porter = Player::Instance();
    return porter ? porter->PlayerMovement() : nullptr;
}
}  // namespace

void RwUnlockableTrigger::Awake() {
    if (!rewardedUnlockable) rewardedUnlockable = gameObject()->GetComponentInParent<RewardedUnlockable>();
}

void RwUnlockableTrigger::OnDisable() {
    contactCor_.reset();
}

void RwUnlockableTrigger::OnInteractEnter() {
    // A repeated enter replaces the running loop; two at once would count each frame twice.
    StopLoop();
    if (!isActiveAndEnabled()) return;
    contactCor_ = StartRoutine(ContactLoop());
}

void RwUnlockableTrigger::OnInteractExit() {
    if (RewardedUnlockable* zone = rewardedUnlockable.get()) zone->ResetTime();
    StopLoop();
}

void RwUnlockableTrigger::StopLoop() {
    if (contactCor_.IsRunning()) StopRoutine(contactCor_);
    contactCor_.reset();
}

void RwUnlockableTrigger::OnZoneUnlocked() {
    gameObject()->SetActive(false);
}

Engine::Routine RwUnlockableTrigger::ContactLoop() {
    // Walking in does not count: the dwell starts once he has stopped.
    while (PlayerMovement* movement = PorterMovement()) {
        if (!movement->IsMoving()) break;
        co_await Engine::NextFrame{};
    }
    while (true) {
        // Looked up again each frame, as the zone may open or vanish while the routine waits.
        RewardedUnlockable* zone = rewardedUnlockable.get();
        if (!zone || zone->IsUnlocked) co_return;
        PlayerMovement* movement = PorterMovement();
        // Moving again inside the volume pauses the dwell without refilling it: 0.5 s stood out of
        // 2 s leaves 1.5 s for the next stop. Without a movement component the time still counts.
        if (!(movement && movement->IsMoving()) && zone->SpendTime(Engine::Time::deltaTime())) {
            if (movement) movement->SetPosition(zone->ClosestExitPoint());
            // A declined or failed video thus leaves the full time to stand again.
            zone->ResetTime();
            // Once per zone however many videos it asks for.
            zone->OnUnlock.Remove<&RwUnlockableTrigger::OnZoneUnlocked>(this);
            zone->OnUnlock.Add<&RwUnlockableTrigger::OnZoneUnlocked>(this);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Halcyra::GamePlay::UnlockSystem
