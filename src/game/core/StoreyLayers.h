#pragma once

namespace Halcyra::GamePlay::FloorSystem {

/// Everything of storey N (geometry, guests, money) sits on render layer N + 6; layers 0 to
/// 5 hold what all storeys share.
class StoreyLayers {
public:
    StoreyLayers() = delete;

    static constexpr int kSharedLayerCount = 6;
    static constexpr unsigned kSharedMask = (1u << kSharedLayerCount) - 1u;

    static constexpr int LayerOf(int storey) { return storey + kSharedLayerCount; }

    /// What the camera shows while the porter is on `currentFloor`: the shared layers, his
    /// storey and the one below it (on the lobby that is shared layer 5).
    static constexpr unsigned CameraMask(int currentFloor) {
        unsigned mask = kSharedMask;
        for (int layer : {LayerOf(currentFloor) - 1, LayerOf(currentFloor)})
            if (layer >= 0 && layer < 32) mask |= 1u << layer;
        return mask;
    }

    /// Character animation runs on the porter's storey and the storeys right below and above.
    static constexpr bool IsAnimatedLayer(int layer, int currentFloor) {
        return currentFloor + 5 <= layer && layer <= currentFloor + 7;
    }
};

}  // namespace Halcyra::GamePlay::FloorSystem
