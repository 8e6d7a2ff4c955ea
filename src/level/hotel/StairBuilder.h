#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Halcyra::GamePlay::StairSystem {
class Stair;
}

namespace Halcyra::Level {

class StructurePalette;
struct LevelStorey;

/// What BuildStair made.
struct StairParts {
    GamePlay::StairSystem::Stair* stair = nullptr;  ///< On "Stair".
    Engine::GameObject* blocker = nullptr;          ///< "Stair Blocker", inactive.
    Engine::GameObject* way = nullptr;              ///< "Stair Way", inactive.
};

/// Storey `storey`'s stair under `storeyRoot`, one storey of `storeyHeight` high: "Stair"
/// with its Stair, "Lower Stair" (steps, carpet, rail, the landing) and "Upper Stair" (steps,
/// carpet, rail), each with its StairFader, the divider and the inactive "Stair Blocker"; and
/// "Stair Way", inactive until the storey above opens: the walkway over both flights and the
/// landing, the StairTriggers that show and hide the flights and the two LayerCheckers.
StairParts BuildStair(Engine::World& world, const StructurePalette& palette, Engine::GameObject& storeyRoot,
                      const LevelStorey& storey, float storeyHeight);

}  // namespace Halcyra::Level
