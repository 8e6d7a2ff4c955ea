#pragma once

#include "engine/scene/Component.h"

namespace Halcyra::Level {

/// Points the virtual camera on its object at the porter (the object tagged or named
/// "Player") once the scene starts; without a porter the camera keeps its spawn-point target.
class FollowPorter : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Halcyra::Level
