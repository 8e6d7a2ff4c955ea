#pragma once

#include <cstdint>

namespace Engine {

/// The one process-wide random source of the game. Every random choice of game code draws
/// from it, so a run is reproducible from its seed and the fixed time step. The generator
/// is PCG32 and the mappings to ranges are written out here rather than taken from
/// <random>, whose distributions differ between standard libraries.
///
/// Main thread only, like the rest of game logic.
class Random {
public:
    /// Seed used until the app seeds the source itself.
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

    /// Restarts the sequence; the same seed gives the same draws.
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();  ///< The last seed given (kDefaultSeed before any).

    /// Whole number in [min, maxExclusive), uniform and unbiased; `min` when the range is empty.
    static int Range(int min, int maxExclusive);
    /// Number in [min, max] (either order of the bounds); `min` when they are equal.
    static float Range(float min, float max);
    /// Number in [0, 1], both ends included.
    static float Value();
    /// Raw 32-bit draw, for code that needs its own mapping.
    static std::uint32_t NextUInt();

    /// The generator's position, to save and restore a stream (tests, replays).
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        std::uint64_t seed = 0;
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace Engine
