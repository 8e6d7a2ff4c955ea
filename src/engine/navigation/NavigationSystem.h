#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/SystemSlot.h"

namespace Engine {

class World;
class NavMeshAgent;
class NavMeshSource;
class NavMeshSurface;

/// The navigation state of one world: the installed mesh and crowd, the registered sources,
/// surface and agents, and the rebuild worker. Engine-internal: game code uses NavMeshSurface,
/// NavMeshAgent and NavMesh.
///
/// It is the world's system in SystemSlot::Navigation while any navigation component of its
/// world exists (components acquire it in Awake and release it when they are destroyed; the
/// last release empties the slot). Its step: swap a finished rebuild in, launch an asked-for
/// rebuild, move the crowd, write agent transforms. Everything but the build itself runs on
/// the main thread.
class NavigationSystem {
public:
    static constexpr SystemSlot kSystemSlot = SystemSlot::Navigation;
    /// Makes the system of `world` into its slot (with no uses); components call Acquire.
    static NavigationSystem& CreateIn(World& world);
    /// The system of `world` (world.System<NavigationSystem>()), made on first use; counts one use.
    static NavigationSystem& Acquire(World& world);
    /// Drops one use; the last one destroys the system (joining a running build).
    static void Release(NavigationSystem& system);
    /// The system of the current world, or null.
    static NavigationSystem* Current();

    explicit NavigationSystem(World& world);
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    World& world() const { return world_; }

    // ---- registration (main thread)
    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    /// False (with a log line) when another surface is already registered.
    bool AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // ---- building
    /// Collects the registered surface's sources into a build input (main thread).
    NavMeshBuildInput Collect() const;
    Status BuildNow();
    void RequestRebuild();
    bool rebuildRequested() const { return rebuildRequested_; }
    bool rebuildRunning() const { return job_ != nullptr; }
    /// A rebuild is running and its worker has finished (its swap would not wait).
    bool rebuildFinished() const { return job_ && job_->done.load(std::memory_order_acquire); }
    /// Blocks until the running rebuild (if any) has finished on its worker; the swap still
    /// happens in the next navigation step. For tests, tools and loading screens.
    void WaitForRebuildJob() const;

    /// Frames from launching a rebuild to swapping it in, for runs that must step the same
    /// whatever the machine's speed (a fixed-step run's outcome may not depend on when the
    /// worker happens to finish). With N > 0 the swap happens in the N-th frame after the
    /// launch, waiting for the worker there if it is still busy; 0 (the default): the swap
    /// happens in the first frame that finds the worker done. Process-wide; the app sets it.
    static inline int fixedSwapFrames = 0;
    /// The same in game time (unscaled seconds from the launch step), which takes precedence
    /// when above 0: a swap that waits for game events (a cut-scene) rather than frames.
    static inline double fixedSwapSeconds = 0;
    /// Installs a built mesh with its crowd (the swap), re-placing every registered agent.
    /// A `generation` not newer than the installed one is dropped. Crowd may be null (made here).
    void Install(std::unique_ptr<NavMeshData> data, std::unique_ptr<NavCrowd> crowd,
                 std::uint64_t generation);
    /// Removes the mesh: every agent leaves the surface and keeps its destination for later.
    void ClearMesh();
    /// Re-creates the crowd with twice the room, moving every placed agent over. False when
    /// there is no crowd or it cannot be allocated.
    bool GrowCrowd();
    /// Hands out generation numbers in collection order.
    std::uint64_t NextGeneration() { return ++generationCounter_; }

    // ---- queries
    const NavMeshData* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }
    bool SamplePosition(Vector3 point, float maxDistance, int areaMask, NavMeshHit& hit) const;
    /// Nearest surface point within a box of the given half extents (units), by straight
    /// distance; false when none.
    bool NearestInBox(Vector3 point, Vector3 halfExtents, int areaMask, Vector3& nearest,
                      unsigned int& polyRef) const;
    /// Number of world frames stepped, for per-frame caches.
    std::uint64_t stepCount() const { return steps_; }
    int agentCount() const { return static_cast<int>(agents_.size()); }

    /// The crowd parameters in force for an agent (tests and diagnostics).
    struct AgentCrowdParams {
        bool inCrowd = false;
        bool avoidance = false;  ///< Detour's obstacle-avoidance flag.
        int avoidancePreset = -1;
        int adaptiveDivs = 0, adaptiveRings = 0, adaptiveDepth = 0;
        float maxSpeed = 0;            ///< (units/s)
        float maxAcceleration = 0;     ///< (units/s²)
        float radius = 0, height = 0;  ///< (units)
    };
    AgentCrowdParams CrowdParamsOf(const NavMeshAgent& agent) const;

    /// One navigation step; the world runs it in FramePhase::Physics.
    void Step();
    /// Wall time of the last step's agent part (placement, Detour's update, transform writes)
    /// and of Detour's crowd update within it (s): diagnostics for benchmarks, never game logic.
    double lastAgentStepSeconds() const { return lastAgentStepSeconds_; }
    double lastCrowdUpdateSeconds() const { return lastCrowdUpdateSeconds_; }

private:
    struct Job {
        NavMeshBuildInput input;
        std::uint64_t generation = 0;
        int crowdCapacity = 0;
        float crowdRadius = 0;
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
        std::optional<Result<std::unique_ptr<NavMeshData>>> result;
        std::unique_ptr<NavCrowd> crowd;
        std::thread thread;
        std::uint64_t launchStep = 0;  ///< The frame step in which it was launched.
        double launchTime = 0;         ///< The world's unscaled time at that step.
    };

    void LaunchRebuild();
    void FinishRebuild();
    void Report(const Status& status, bool installed);
    int WantedCapacity(int agents) const;
    float WantedRadius() const;

    World& world_;
    int uses_ = 0;
    std::vector<NavMeshSource*> sources_;  ///< Enabled sources on active objects; each removes itself.
    NavMeshSurface* surface_ = nullptr;    ///< The one builder; removes itself.
    std::vector<NavMeshAgent*> agents_;    ///< Enabled agents on active objects; each removes itself.
    std::unique_ptr<NavMeshData> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::uint64_t installedGeneration_ = 0;
    std::uint64_t generationCounter_ = 0;
    std::uint64_t steps_ = 0;
    bool rebuildRequested_ = false;
    std::unique_ptr<Job> job_;
    double lastAgentStepSeconds_ = 0;
    double lastCrowdUpdateSeconds_ = 0;
};

}  // namespace Engine
