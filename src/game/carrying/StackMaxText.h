#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::GamePlay {

/// The "MAX" label above a full carry stack: it faces the main camera every frame.
class StackMaxText : public Engine::Component {
public:
    static constexpr const char* kText = "MAX";

    void LateUpdate() override;
};

}  // namespace Halcyra::GamePlay
