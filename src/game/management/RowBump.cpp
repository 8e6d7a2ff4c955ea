#include "game/management/RowBump.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/management/UpgradeButton.h"

namespace Halcyra::GamePlay::HotelManagement {

void BumpRow(UpgradeButton* row, int tweenId) {
    constexpr float kDip = 0.95f;       // scale at the bottom of the bump (ratio)
    constexpr float kDuration = 0.08f;  // one way (s)
    Engine::GameObject* root = row ? row->panelHolder.get() : nullptr;
    if (!root) return;
    Engine::Tweens::Scale(root->transform(), kDip, kDuration)
        .SetEase(Engine::Ease::InBack)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetId(tweenId);
}

}  // namespace Halcyra::GamePlay::HotelManagement
