#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class WorldText;
}

namespace Halcyra::GamePlay::HotelManagement {

/// The star sign: one star per `starCountAdjustRate` money ever earned, at least one.
class HotelInformationController : public Engine::Component {
public:
    Engine::Handle<Engine::WorldText> hotelStarCountTMP;
    float starCountAdjustRate = 500.0f;  ///< Money per star. [> 0]

    /// Stars for `cumulativeMoney` at `rate`, as the sign writes them: one decimal, ties to
    /// the even tenth, no trailing zeros ("1", "4.7").
    static std::string StarText(int cumulativeMoney, float rate);

    HotelInformationController() = default;
    HotelInformationController(const HotelInformationController&) = default;
    /// A process-wide notification must never keep a freed listener.
    ~HotelInformationController() override;

    void Awake() override;
    void OnDestroy() override;
    void ChangeHotelStarCount();
};

}  // namespace Halcyra::GamePlay::HotelManagement
