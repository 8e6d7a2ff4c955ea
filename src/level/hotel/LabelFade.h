#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Transform;
}

namespace Halcyra::Level {

/// On the main camera: a world label (price, "FREE", "AD", plate, fill bar) that covers the
/// porter on screen fades down while it does, so that the labels drawn over the scene never
/// hide him; it comes back when he walks on.
class LabelFade : public Engine::Component {
public:
    float fadedAlpha = 0.25f;      ///< Opacity over the porter. [0, 1]
    float fadeTime = 0.15f;        ///< Time of a full fade either way (s). [> 0]
    float porterHeight = 3.0f;     ///< Feet to the top of his stack (units). [> 0]
    float porterHalfWidth = 0.7f;  ///< (units) [> 0]
    float coverShare = 0.35f;      ///< Share of his box a label must cover to fade. (0, 1]

    void Start() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::Transform> porter_;
};

}  // namespace Halcyra::Level
