#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/UpgradeData.h"
#include "game/staff/HelperAgent.h"

namespace Halcyra::GamePlay::HotelManagement::HrOffice {
class HrController;
}

namespace Halcyra::GamePlay::Staff {

/// The HR office's record of one bellboy: hiring and the two upgrade lines act through it.
class HelperData : public Engine::Component {
public:
    /// The office that owns the record.
    Engine::Handle<HotelManagement::HrOffice::HrController> hr;
    Engine::Handle<HelperAgent> helperAgent;  ///< The bellboy.

    /// Activates the bellboy and marks him hired; a light vibration when `haptic` (a
    /// purchase; a restored hire is silent).
    void Hire(bool haptic);
    /// Raises the bellboy's stack limit by the amount, truncated to a whole number.
    void SetAgentCapacityData(const HotelManagement::UpgradeData& upgrade);
    /// Raises the bellboy's speed by the amount, fractions included (units/s).
    void SetAgentSpeedData(const HotelManagement::UpgradeData& upgrade);
};

}  // namespace Halcyra::GamePlay::Staff
