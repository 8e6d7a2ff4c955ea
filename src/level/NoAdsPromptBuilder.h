#pragma once

namespace Engine {
class GameObject;
}

namespace Halcyra::Level {

/// The no-ads offer under the HUD's `uiSystems`: "NoAdsPrompt" with its card "NoAdsPrompt/Panel"
/// (closed: the title, the looping papers, the purchase button "BuyButton" with the store's
/// price, "NoThanksButton"), the second purchase button "NoAdsHudButton" below the gear, and the
/// restore toast "RestoredToast". Elements anchored to the top sit below `top` (canvas units).
void BuildNoAdsPrompt(Engine::GameObject& uiSystems, float top);

}  // namespace Halcyra::Level
