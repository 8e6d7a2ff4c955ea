#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"
#include "game/core/IJoystickHint.h"

namespace Halcyra::Tutorial {

/// Holder of the tutorial's interface hints: three groups found among its children (at any
/// depth, inactive ones included) by name when it is created.
class FtueUI : public Zember::Ostrin::Singleton<FtueUI>, public GamePlay::IJoystickHint {
public:
    static constexpr const char* kJoystickFtue = "JoystickFtue";
    static constexpr const char* kPathDragDropFtue = "PathDragDropFtue";
    static constexpr const char* kDragFtue = "DragFtue";

    /// Show or hide a group; a group the scene lacks is skipped.
    void JoystickFtue(bool active) override;
    void DragFtue(bool active);
    void DragDropFtue(bool active);

    Engine::GameObject* JoystickGroup() const { return joystickFtue_.get(); }
    Engine::GameObject* DragGroup() const { return dragFtue_.get(); }
    Engine::GameObject* DragDropGroup() const { return dragDropFtue_.get(); }

    void Awake() override;

private:
    Engine::Handle<Engine::GameObject> joystickFtue_, dragDropFtue_, dragFtue_;
};

}  // namespace Halcyra::Tutorial
