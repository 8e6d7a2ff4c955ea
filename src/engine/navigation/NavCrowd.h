#pragma once

#include <memory>

class dtCrowd;

namespace Engine {

class NavMeshData;

/// A DetourCrowd bound to one NavMeshData, with the avoidance presets installed.
/// Engine-internal. Made on the build worker together with its mesh, so that the swap on
/// the main thread only moves agents over.
class NavCrowd {
public:
    /// Crowd avoidance preset index for each quality level (LowQuality ... HighQuality).
    static constexpr int kPresetCount = 4;

    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;
    ~NavCrowd();

    /// Null when Detour cannot allocate the crowd.
    static std::unique_ptr<NavCrowd> Create(const NavMeshData& data, int capacity, float maxAgentRadius);

    dtCrowd& crowd() const { return *crowd_; }
    int capacity() const { return capacity_; }
    float maxAgentRadius() const { return maxAgentRadius_; }

private:
    struct Key {};  // only Create makes crowds

public:
    explicit NavCrowd(Key) {}

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = 0;
    float maxAgentRadius_ = 0.0f;
};

}  // namespace Engine
