#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/core/ITweenIdOwner.h"

namespace Engine {
class Transform;
}

namespace Halcyra::GamePlay::UnlockSystem {

/// The padlock over a locked thing: it bobs and turns while the zone is locked, and on
/// unlock springs open, shrinks and is destroyed. The animations are tweens on the
/// objects given here (the editor's tween animations). The locked ones pause while the
/// main camera does not show the padlock's layer: most padlocks sit on storeys out of view.
class Padlock : public Engine::Component, public Zember::Ostrin::ITweenIdOwner {
public:
    struct Settings {
        float bobHeight = 0.25f;      ///< Rise of the vertical animation (units). [>= 0]
        float bobDuration = 0.8f;     ///< One way up or down (s). [> 0]
        float turnDuration = 3.0f;    ///< One full turn of the rotation animation (s). [> 0]
        float unlockJump = 0.6f;      ///< Height of the opening jump (units). [>= 0]
        float unlockDuration = 0.5f;  ///< Length of the opening animation (s). [> 0]
    };
    static constexpr float kShrinkDelay = 0.8f;     ///< From Unlock to the shrink (s).
    static constexpr float kShrinkDuration = 0.2f;  ///< (s)

    Engine::Handle<Engine::Transform> verticalAnim;  ///< Bobs while locked; its local y moves.
    Engine::Handle<Engine::Transform> rotationAnim;  ///< Turns while locked; shrunk at the end.
    /// Jumps and spins on unlock; empty: the padlock's own object.
    Engine::Handle<Engine::Transform> unlockAnim;
    Settings settings;

    void GenerateTweenIds() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Detaches from the zone (keeping the world pose), stops the locked animations, plays
    /// the opening one and after kShrinkDelay shrinks and destroys itself.
    void Unlock();
    bool IsUnlocking() const { return unlocking_; }

private:
    void PlayLocked();
    void StopLocked();

    Engine::Tween bob_, turn_;
    bool hidden_ = false;  ///< The locked animations are paused out of view.
    int verticalId_ = 0;
    int rotationId_ = 0;
    int unlockId_ = 0;
    float bobRestY_ = 0.0f;
    bool unlocking_ = false;
};

}  // namespace Halcyra::GamePlay::UnlockSystem
