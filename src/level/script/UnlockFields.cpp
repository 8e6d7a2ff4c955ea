/*
 * Registers the script's view of unlock zones, both those paid with money and those opened by an
 * ad. Zone fields come straight from the zone, while the money figures share one helper that picks
 * the zone's first requirement. The two trigger types add whether paying or dwelling is going on
 * right now.
 */
#include "engine/inspect/Inspector.h"
#include "game/unlocks/RewardedUnlockable.h"
#include "game/unlocks/RwUnlockableTrigger.h"
#include "game/unlocks/Unlockable.h"
#include "game/unlocks/UnlockableTrigger.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterUnlockFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    // Unlock zones: the money requirement (the first) and the open state.
    using GamePlay::UnlockSystem::Unlockable;
    // Hands back a copy of the first requirement, or a default-constructed one for a zone without
    // any, so the four money fields never touch the front of an empty list. Further requirements
    // of the same zone aren't visible through these fields.
    auto money = [](const Unlockable& u) {
        return u.requirements.empty() ? GamePlay::UnlockSystem::Requirements{} : u.requirements.front();
    };
    Inspector::Register<Unlockable>("IsUnlocked",
                                    [](const Unlockable& u) { return InspectValue(u.IsUnlocked); });
    // The helper is captured by value because the reader is called long after this function's
    // locals are gone.
    Inspector::Register<Unlockable>(
        "price", [money](const Unlockable& u) { return InspectValue(money(u).requiredAmount); });
    Inspector::Register<Unlockable>("spent",
                                    [money](const Unlockable& u) { return InspectValue(money(u).Spent); });
    Inspector::Register<Unlockable>(
        "remaining", [money](const Unlockable& u) { return InspectValue(money(u).Remaining()); });
    Inspector::Register<Unlockable>(
        "spendAmount", [money](const Unlockable& u) { return InspectValue(money(u).SpendAmount); });
    using GamePlay::UnlockSystem::UnlockableTrigger;
    Inspector::Register<UnlockableTrigger>(
        "IsPaying", [](const UnlockableTrigger& t) { return InspectValue(t.IsPaying()); });

    // Ad-gated zones: open state, the dwell still to stand, and whether it may be dwelt on.
    using GamePlay::UnlockSystem::RewardedUnlockable;
    Inspector::Register<RewardedUnlockable>(
        "IsUnlocked", [](const RewardedUnlockable& z) { return InspectValue(z.IsUnlocked); });
    // Published next to requiredTime, so a script can compare the two to see how far a dwell has
    // come.
    Inspector::Register<RewardedUnlockable>(
        "currentRequired", [](const RewardedUnlockable& z) { return InspectValue(z.currentRequired); });
    Inspector::Register<RewardedUnlockable>(
        "requiredTime", [](const RewardedUnlockable& z) { return InspectValue(z.requiredTime); });
    Inspector::Register<RewardedUnlockable>(
        "interactable", [](const RewardedUnlockable& z) { return InspectValue(z.interactable); });
    using GamePlay::UnlockSystem::RwUnlockableTrigger;
    Inspector::Register<RwUnlockableTrigger>(
        "IsDwelling", [](const RwUnlockableTrigger& t) { return InspectValue(t.IsDwelling()); });
}

}  // namespace Halcyra::Level::Script
