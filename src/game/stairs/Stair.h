#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::GamePlay::StairSystem {

class StairFader;

/// A storey's staircase: the flight up to the landing, the flight on to the storey above,
/// and the blocker that closes the way up from the top storey.
class Stair : public Engine::Component {
public:
    Engine::Handle<StairFader> lowerStairFader;
    Engine::Handle<StairFader> upperStairFader;
    Engine::Handle<Engine::GameObject> stairBlocker;

    void OpenLowerStair();
    void OpenUpperStair();
};

}  // namespace Halcyra::GamePlay::StairSystem
