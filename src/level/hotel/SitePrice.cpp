#include "level/hotel/SitePrice.h"

#include <algorithm>
#include <climits>

#include "engine/render/WorldText.h"
#include "framework/economy/ExtensionFunctions.h"
#include "game/floors/BuildUI.h"
#include "game/floors/FloorPrompt.h"

namespace Halcyra::Level {

void SitePrice::LateUpdate() {
    using GamePlay::FloorSystem::BuildUI;
    const BuildUI* panel = BuildUI::Instance();
    Engine::WorldText* label = text.get();
    if (!panel || !label) return;
    // Read every frame the site is shown: the price rises the moment a storey is taken, and
    // a remote configuration may change the tables at any time.
    int lowest = INT_MAX;
    for (const auto& [type, card] : panel->FloorsDictionary())
        if (const GamePlay::FloorSystem::FloorPrompt* c = card.get()) lowest = std::min(lowest, c->Price());
    if (lowest == INT_MAX || lowest == shown_) return;
    shown_ = lowest;
    label->text = Zember::Ostrin::ExtensionFunctions::FormatMoney(lowest);
}

}  // namespace Halcyra::Level
