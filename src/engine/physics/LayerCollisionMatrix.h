#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// Which pairs of layers (0-31) take part in contacts: trigger overlaps and the character
/// mover's obstacles. Symmetric; every pair collides until told otherwise.
class LayerCollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    /// Both layers must be valid.
    bool Collide(int a, int b) const { return ((rows_[a] >> b) & 1u) != 0; }
    void SetIgnore(int a, int b, bool ignore) {
        const std::uint32_t bitB = 1u << b, bitA = 1u << a;
        if (ignore) {
            rows_[a] &= ~bitB;
            rows_[b] &= ~bitA;
        } else {
            rows_[a] |= bitB;
            rows_[b] |= bitA;
        }
        ++version_;
    }
    /// Bumped by every change, so that the physics step re-tests pairs only then.
    std::uint32_t version() const { return version_; }

private:
    std::array<std::uint32_t, kLayerCount> rows_ = MakeAllColliding();
    std::uint32_t version_ = 0;

    static constexpr std::array<std::uint32_t, kLayerCount> MakeAllColliding() {
        std::array<std::uint32_t, kLayerCount> rows{};
        for (auto& r : rows) r = ~0u;
        return rows;
    }
};

}  // namespace Engine
