/*
 * Turns the money earned so far into the star figure on the hotel's sign. Awake subscribes to the
 * economy's money event and writes the sign once; each later event recomputes the text from the
 * cumulative total, so no star count is kept here.
 */
#include "game/management/HotelInformationController.h"

#include <cmath>
#include <cstdint>

#include "engine/render/WorldText.h"
#include "framework/economy/GameEconomy.h"

namespace Halcyra::GamePlay::HotelManagement {

using Zember::Ostrin::Economy::GameEconomy;

std::string HotelInformationController::StarText(int cumulativeMoney, float rate) {
    // Written as a negated comparison so that a NaN rate also ends here instead of reaching the
    // division.
    if (!(rate > 0.0f)) return "1";
    // In tenths. A whole rate is divided exactly, so that a tie is a real tie and not a
    // binary fraction just above or below it.
    std::int64_t tenths = 0;
    if (rate == std::floor(rate)) {
        const std::int64_t n = static_cast<std::int64_t>(cumulativeMoney) * 10;
        const auto d = static_cast<std::int64_t>(rate);
        tenths = n / d;
        const std::int64_t twice = 2 * (n % d);
        // Half to even: at rate 500, 2325 money gives 46 tenths with remainder 250, a tie that
        // stays at "4.6", while 2375 gives 47 and its tie moves up to "4.8".
        if (twice > d || (twice == d && tenths % 2 != 0)) ++tenths;
    } else {
        tenths = static_cast<std::int64_t>(std::nearbyint(cumulativeMoney * 10.0 / rate));
    }
    // Zero money gives 0 tenths and is lifted to 10, shown as "1".
    if (tenths < 10) tenths = 10;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

void HotelInformationController::Awake() {
    GameEconomy::OnPlayerMoneyUpdate.Add(this, [this](int, bool) { ChangeHotelStarCount(); });
    ChangeHotelStarCount();
}

HotelInformationController::~HotelInformationController() {
    GameEconomy::OnPlayerMoneyUpdate.RemoveAllOf(this);
}

void HotelInformationController::OnDestroy() {
    GameEconomy::OnPlayerMoneyUpdate.RemoveAllOf(this);
}

void HotelInformationController::ChangeHotelStarCount() {
    if (Engine::WorldText* sign = hotelStarCountTMP.get())
        sign->text = StarText(GameEconomy::CumulativeMoney(), starCountAdjustRate);
}

}  // namespace Halcyra::GamePlay::HotelManagement
