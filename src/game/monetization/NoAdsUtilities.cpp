/*
 * Decides from stored preferences and the journey counter whether the offer may open, writing
 * nothing itself.
 */
#include "game/monetization/NoAdsUtilities.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/analytics/UserJourneyReporter.h"

namespace Halcyra::Monetization {

bool NoAdsUtilities::IsNoAdsPromptShowAble() {
    using Keys = Zember::Ostrin::PlayerPrefKeys::Key;
    if (Engine::PlayerPrefs::GetInt(Keys::IsNoAdsPromptShown, 0) == 0) return true;
    if (ShowFrequency == 0) return false;
    const int lastShown = Engine::PlayerPrefs::GetInt(Keys::NoAdsLastShownLevel, 0);
    // With a frequency of 3 and a last showing at 4, journey 6 is refused and 7 passes.
    return Analytics::UserJourneyReporter::JourneyLevel - lastShown >= ShowFrequency;
}

}  // namespace Halcyra::Monetization
