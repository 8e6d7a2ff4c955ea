/*
 * Passes hiring and the two upgrades on to the helper behind the handle, and does nothing when
 * that handle is empty.
 */
#include "game/staff/HelperData.h"

#include "engine/scene/GameObject.h"
#include "framework/haptics/HapticManager.h"
#include "game/carrying/LimitedMultiTypeStack.h"

namespace Halcyra::GamePlay::Staff {

void HelperData::Hire(bool haptic) {
    HelperAgent* agent = helperAgent.get();
    if (!agent) return;
    agent->gameObject()->SetActive(true);
    if (haptic) Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    // The idle state polls this flag and starts its countdown only once it is true.
    agent->IsHired = true;
}

void HelperData::SetAgentCapacityData(const HotelManagement::UpgradeData& upgrade) {
    if (!helperAgent) return;
    // The cast drops the fraction: 1.9 raises the limit by 1, and 0.5 by nothing.
    if (LimitedMultiTypeStack* stack = helperAgent->HelperStack())
        stack->IncreaseStackSize(static_cast<int>(upgrade.amount));
}

void HelperData::SetAgentSpeedData(const HotelManagement::UpgradeData& upgrade) {
    if (helperAgent) helperAgent->IncreaseSpeed(upgrade.amount);
}

}  // namespace Halcyra::GamePlay::Staff
