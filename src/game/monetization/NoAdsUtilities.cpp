#include "game/monetization/NoAdsUtilities.h"

#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/UserJourneyReporter.h"

namespace Halcyra::Monetization {

bool NoAdsUtilities::IsNoAdsPromptShowAble() {
    using Keys = Zember::Ostrin::PlayerPrefKeys::Key;
    if (Engine::PlayerPrefs::GetInt(Keys::IsNoAdsPromptShown, 0) == 0) return true;
    if (ShowFrequency == 0) return false;
    // Not below 0, so that the difference below cannot overflow.
    const int lastShown =
        Engine::PlayerPrefs::GetIntInRange(Keys::NoAdsLastShownLevel, 0, 0, std::numeric_limits<int>::max());
    return Analytics::UserJourneyReporter::JourneyLevel - lastShown >= ShowFrequency;
}

}  // namespace Halcyra::Monetization
