/*
 * Leads the player through two hints on a storey, first collecting and then handing in, and
 * records each step in preference flags kept per floor type. Start shows the first hint and
 * subscribes; station events then advance the steps, and a static event hides the hints on other
 * storeys of that type.
 */
#include "game/tutorial/UtilityFTUE.h"

#include "framework/economy/PlayerPrefKeys.h"
#include "game/floors/UtilityFloor.h"
#include "game/staff/ProcessStation.h"
#include "game/staff/SourceStation.h"

namespace Halcyra::Tutorial {

namespace {
using Prefs = Zember::Ostrin::PlayerPrefKeys;

void Show(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.get()) go->SetActive(active);
}
}  // namespace

void UtilityFTUE::Start() {
    if (auto* floor = utilityFloor.get()) floorType = floor->floorType;
    // With only the collected flag set, the hints start again from collecting.
    if (Prefs::GetIsCollected(floorType) && Prefs::GetIsDropped(floorType)) return;
    Show(collectFTUE, true);
    ListenActions();
}

void UtilityFTUE::ListenActions() {
    if (listening_) return;
    listening_ = true;
    if (auto* source = sourceStation.get())
        source->OnProductCollected.Add(this, [this] { CloseCollectFTUE(); });
    if (auto* process = processStation.get())
        process->OnProductDropped.Add(this, [this] { CloseDropFTUE(); });
    OnFTUECompleted.Add(this, [this](GamePlay::FloorSystem::FloorType type) {
        if (type != floorType) return;
        Show(collectFTUE, false);
        Show(dropFTUE, false);
    });
}

// The active collect hint marks the step as pending: once hidden, further pickups return early and
// cannot bring the drop hint back.
void UtilityFTUE::CloseCollectFTUE() {
    Engine::GameObject* hint = collectFTUE.get();
    if (!hint || !hint->activeSelf()) return;
    hint->SetActive(false);
    Show(dropFTUE, true);
    Prefs::SetIsCollected(floorType);
}

void UtilityFTUE::CloseDropFTUE() {
    Show(dropFTUE, false);
    Prefs::SetIsDropped(floorType);
    OnFTUECompleted.Invoke(floorType);
}

// The completion event is static and outlives this object, so its handler must be removed.
void UtilityFTUE::OnDestroy() {
    if (!listening_) return;
    if (auto* source = sourceStation.get()) source->OnProductCollected.Remove(this);
    if (auto* process = processStation.get()) process->OnProductDropped.Remove(this);
    OnFTUECompleted.Remove(this);
}

}  // namespace Halcyra::Tutorial
