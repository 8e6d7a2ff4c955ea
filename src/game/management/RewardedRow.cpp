/*
 * Starts a rewarded video for a row and ignores further presses through the caller's flag.
 */
#include "game/management/RewardedRow.h"

#include "framework/haptics/HapticManager.h"
#include "game/monetization/RwManager.h"

namespace Halcyra::GamePlay::HotelManagement {

void AskForVideo(bool& canWatch, const std::string& eventId) {
    if (!canWatch) return;
    // Cleared before the request, so a result arriving inside ShowRewarded can set it again.
    canWatch = false;
    Zember::Ostrin::HapticManager::Haptic(Zember::Ostrin::HapticType::LightImpact);
    if (Monetization::RwManager* ads = Monetization::RwManager::Instance()) {
        bool exists = false;
        ads->ShowRewarded(eventId, exists);
    }
}

}  // namespace Halcyra::GamePlay::HotelManagement
