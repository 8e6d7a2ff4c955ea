#include "engine/core/Random.h"

namespace Engine {
namespace {

// PCG32 (XSH-RR, 64-bit state): tiny, fast and statistically sound; its output is fixed
// by its definition, so a seed replays identically on every platform.
struct Pcg32 {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
    std::uint64_t seed = 0;

    void Seed(std::uint64_t s) {
        seed = s;
        state = 0;
        increment = (0xda3e39cb94b95bdbULL << 1u) | 1u;  // fixed stream
        Next();
        state += s;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 g = [] {
        Pcg32 p;
        p.Seed(Random::kDefaultSeed);
        return p;
    }();
    return g;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().Seed(seed);
}
std::uint64_t Random::seed() {
    return Generator().seed;
}
std::uint32_t Random::NextUInt() {
    return Generator().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Width computed in 64 bits: max - min may exceed INT_MAX.
    const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection of the short top slice keeps every value equally likely.
    const std::uint32_t threshold = (0u - width) % width;
    std::uint32_t r = Generator().Next();
    while (r < threshold) r = Generator().Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + r % width);
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(Generator().Next() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Random::State Random::GetState() {
    const Pcg32& g = Generator();
    return State{g.state, g.increment, g.seed};
}

void Random::SetState(const State& s) {
    Pcg32& g = Generator();
    g.state = s.state;
    g.increment = s.increment | 1u;  // the increment of PCG must be odd
    g.seed = s.seed;
}

}  // namespace Engine
