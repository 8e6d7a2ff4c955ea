#pragma once

#include "engine/scene/Handle.h"
#include "level/StoreyListLayout.h"

namespace Halcyra::ElevatorSystem {
class ElevatorUI;
}  // namespace Halcyra::ElevatorSystem

namespace Halcyra::Level {

/// The elevator panel's list, arranged each time the panel opens around the porter's
/// storey: a hotel of two storeys shows four buttons under a "more floors" line rather than
/// a column of padlocks. `rows` are the `ElevatorUIFloor` buttons.
class ElevatorPanelLayout : public StoreyListLayout {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    bool Built(const Engine::GameObject& row) const override;

private:
    Engine::Handle<ElevatorSystem::ElevatorUI> panel_;
};

}  // namespace Halcyra::Level
