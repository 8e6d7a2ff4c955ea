#pragma once

namespace Engine {

class Camera;
class World;

/// Builds a small lobby in the world's active scene to look at the renderer with: floor,
/// walls, a counter, pillars, stairs, a porter, signs and an unlock pad; storey 1 sits
/// on its storey layer (7) above. Returns the main camera it created (tag "MainCamera").
Camera* RenderDemoScene(World& world);

}  // namespace Engine
