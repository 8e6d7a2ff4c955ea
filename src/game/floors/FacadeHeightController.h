#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/FloorInfo.h"

namespace Engine {
class MeshRenderer;
}

namespace Halcyra::GamePlay::FloorSystem {

/// The outer facade below the porter's storey: hidden up to storey 2, then rising
/// linearly from storey 3 to storey 25 so the storeys below him read as a building.
class FacadeHeightController : public Engine::Component {
public:
    static constexpr float FacadeThirdFloorPosY = -30.5f;  ///< World height on storey 3 and below.
    static constexpr float Facade25ThFloorPosY = 90.0f;    ///< World height on storey 25 and above.
    static constexpr int kFirstShownFloor = 3;
    static constexpr int kTopFloor = 25;

    /// The facade's renderer: on this object, else the first below it.
    Engine::Handle<Engine::MeshRenderer> meshRenderer;

    /// The world height for the porter on storey `floor`.
    static float HeightFor(int floor);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh(FloorInfo info);
};

}  // namespace Halcyra::GamePlay::FloorSystem
