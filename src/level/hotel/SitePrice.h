#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class WorldText;
}

namespace Halcyra::Level {

/// The price on a building site's sign: what the build panel asks for the next storey, kept up
/// to date as storeys are built. While every floor type costs the same (the shipped rule) that
/// is the panel's one price; otherwise it is the lowest a card asks.
class SitePrice : public Engine::Component {
public:
    Engine::Handle<Engine::WorldText> text;

    /// The price shown (money units); -1 without a build panel.
    int shown() const { return shown_; }

    void LateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace Halcyra::Level
