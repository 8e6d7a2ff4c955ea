/*
 * Shrinks and regrows the children from index `visualCount` up. Which ones were hidden is not
 * remembered: each call reads the child count anew, so both calls match only while the children
 * stay the same.
 */
#include "game/carrying/StackVisualToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Halcyra::GamePlay {

void StackVisualToggle::SetVisualsOff() {
    const int count = transform()->childCount();
    if (count < visualCount) return;
    for (int i = count - 1; i >= visualCount; --i) {
        Engine::Transform* child = transform()->GetChild(i);
        // A move still running would otherwise go on during the shrink.
        Engine::Tweens::KillTarget(child);
        Engine::Tweens::Scale(child, 0.0f, kScaleTime);
    }
}

void StackVisualToggle::SetVisualsOn() {
    const int count = transform()->childCount();
    if (count < visualCount) return;
    for (int i = count - 1; i >= visualCount; --i)
        Engine::Tweens::Scale(transform()->GetChild(i), 1.0f, kScaleTime);
}

}  // namespace Halcyra::GamePlay
