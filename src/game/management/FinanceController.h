#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/IUnlockable.h"

namespace Halcyra::GamePlay::HotelManagement::FinanceOffice {

/// The finance office itself: bought through its zone, it opens the money overview.
class FinanceController : public Engine::Component, public UnlockSystem::IUnlockable {
public:
    static constexpr int kUnlockTweenId = 122;
    static constexpr float kUnlockFrom = 0.3f;      ///< Starting scale of the office (ratio).
    static constexpr float kUnlockDuration = 0.2f;  ///< (s)
    static constexpr const char* kEventId = "FinanceController";

    int Price() const override;
    std::string EventId() const override { return kEventId; }
    void CoolUnlock() override;
    void InstantUnlock() override;
};

}  // namespace Halcyra::GamePlay::HotelManagement::FinanceOffice
