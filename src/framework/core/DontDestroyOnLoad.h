#pragma once

#include "engine/scene/Component.h"

namespace Zember::Ostrin {

/// Marks its own object to survive scene loads when it is created.
class DontDestroyOnLoad final : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Zember::Ostrin
