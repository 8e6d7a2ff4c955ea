#pragma once

#include <array>
#include <cstddef>

#include "engine/render/Material.h"

namespace Halcyra::Level {

struct LevelPalette;

/// The building's materials, one per role of a piece, from the level file's palette; every
/// builder that adds to the building (shell, stairs, candidates, elevator stops) draws with
/// the same ones.
class StructurePalette {
public:
    enum class Role {
        Slab,
        OuterWall,
        InnerWall,
        Step,
        Carpet,
        Rail,
        Landing,
        Shaft,
        Door,
        Facade,
        CabinFloor,
        Ground,
        Count
    };

    StructurePalette() = default;
    explicit StructurePalette(const LevelPalette& palette);

    const Engine::MaterialHandle& operator[](Role role) const {
        return materials_[static_cast<std::size_t>(role)];
    }

private:
    std::array<Engine::MaterialHandle, static_cast<std::size_t>(Role::Count)> materials_;
};

}  // namespace Halcyra::Level
