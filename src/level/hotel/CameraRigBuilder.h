#pragma once

namespace Engine {
class Camera;
class CameraBrain;
class Transform;
class World;
}  // namespace Engine

namespace Halcyra::Level {

struct LevelCamera;

/// The main camera's culling mask while the porter is on `storey`: the shared layers 0 to 5,
/// the storey itself and the one below it (on storey 0 that is layer 5, which is shared).
unsigned int StoreyCullingMask(int storey);

/// What BuildCameraRig made or completed.
struct CameraRig {
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
};

/// The main camera (the scene's tagged one, made when it has none) with its brain and the
/// storey canvas mask, showing storey 0's layers (the stairs' LayerCheckers switch them),
/// and the "CM vcam Main" virtual camera that frames `target` (the porter's spawn point)
/// until FollowPorter hands it the porter. The camera starts where the rig puts it.
CameraRig BuildCameraRig(Engine::World& world, const LevelCamera& settings, Engine::Transform* target);

}  // namespace Halcyra::Level
