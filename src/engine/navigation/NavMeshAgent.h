#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgentSettings.h"
#include "engine/navigation/NavMeshPathStatus.h"
#include "engine/navigation/ObstacleAvoidanceType.h"
#include "engine/scene/Component.h"

namespace Engine {

class NavigationSystem;

/// A character that walks on the navigation surface: path finding, steering along the path
/// and local avoidance of other agents (DetourCrowd underneath).
///
/// Timing: all agents of a world move together once per frame in the `FramePhase::Physics`
/// step, before Start and Update. State machines therefore read positions and path state in
/// Update as of this frame's move, and a destination set in Update takes effect in the next
/// frame's move. Path results can take a frame or more (`pathPending`).
///
/// An agent is placed on the surface when it becomes enabled in an active object (at the
/// nearest surface point within 2 × radius across and height / 2 up or down of its
/// transform); when that fails it stays enabled but off the surface (`isOnNavMesh` false) and
/// tries again whenever its transform moves or the surface is rebuilt. Disabling removes it
/// from the surface and clears its path.
///
/// A rebuild of the surface invalidates every polygon reference. At the swap each agent is
/// put back at the nearest point of the new surface and its destination is asked for again,
/// so no agent keeps a path into the old surface; one that cannot be put back, or whose
/// destination is gone, says so in the log.
class NavMeshAgent final : public Component {
public:
    explicit NavMeshAgent(NavMeshAgentSettings settings = {});
    NavMeshAgent(const NavMeshAgent& other);  ///< Copies the settings and the stop flag only.
    ~NavMeshAgent() override;

    // ---- settings
    float speed() const { return settings_.speed; }
    void setSpeed(float unitsPerSecond);  ///< Negative values become 0.
    float angularSpeed() const { return settings_.angularSpeed; }
    void setAngularSpeed(float degreesPerSecond);
    float acceleration() const { return settings_.acceleration; }
    void setAcceleration(float unitsPerSecondSquared);
    float stoppingDistance() const { return settings_.stoppingDistance; }
    void setStoppingDistance(float units);
    float radius() const { return settings_.radius; }
    void setRadius(float units);  ///< Values below 0.05 become 0.05.
    float height() const { return settings_.height; }
    void setHeight(float units);  ///< Values below 0.1 become 0.1.
    ObstacleAvoidanceType obstacleAvoidanceType() const { return settings_.obstacleAvoidanceType; }
    void setObstacleAvoidanceType(ObstacleAvoidanceType type) { settings_.obstacleAvoidanceType = type; }
    bool updatePosition() const { return settings_.updatePosition; }
    void setUpdatePosition(bool on);
    bool updateRotation() const { return settings_.updateRotation; }
    void setUpdateRotation(bool on) { settings_.updateRotation = on; }
    float destinationSnapDistance() const { return settings_.destinationSnapDistance; }
    void setDestinationSnapDistance(float units);
    const NavMeshAgentSettings& settings() const { return settings_; }

    /// While set the agent brakes to a stand (at its acceleration) but keeps its path.
    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped) { isStopped_ = stopped; }

    // ---- path
    /// Asks for a path to the surface point nearest `target` (within
    /// `destinationSnapDistance`). Returns false, with a log line, and keeps the current path
    /// when the agent is not enabled and on the surface or the target is too far from it.
    /// Does not change `isStopped`.
    bool SetDestination(Vector3 target);
    /// The snapped destination asked for last; the agent's position when it has none.
    Vector3 destination() const;
    /// Drops the path; the agent brakes to a stand.
    void ResetPath();
    /// True from SetDestination until its path is known.
    bool pathPending() const;
    /// True while the agent follows a known path (also after arriving, until ResetPath).
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    /// Length of the rest of the path (units); infinity while no path is known (none asked
    /// for, still pending, failed, or longer than the path buffer can tell).
    float remainingDistance() const;

    // ---- placement and motion
    /// True while the agent is placed on the surface. For a disabled agent or one on an
    /// inactive object: whether it would be placed if enabled where its transform stands.
    bool isOnNavMesh() const;
    /// Moves the agent to the surface point nearest `position` (within 2 × radius across and
    /// height / 2 up or down), keeping its destination. Returns false and changes nothing
    /// when there is no surface there. Works on a disabled agent too (moves its transform).
    bool Warp(Vector3 position);
    /// Current velocity (units/s); zero when not on the surface.
    Vector3 velocity() const;
    /// The simulated position; equals the transform's position while `updatePosition` holds.
    Vector3 nextPosition() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // Everything below is run time state owned by the navigation system's calls.
    bool placed() const { return crowdIndex_ >= 0; }
    bool TryPlace(Vector3 near);
    bool IssueDestination();
    void Leave();
    void Rejoin(Vector3 position, Vector3 velocity, bool hadSlot);
    void PreStep();
    void PostStep(float deltaTime);
    /// The rotation one frame of turning towards `direction` gives; false while standing still.
    bool TurnTowards(Vector3 direction, float deltaTime, Quaternion& turned) const;

    NavMeshAgentSettings settings_;
    bool isStopped_ = false;

    NavigationSystem* system_ = nullptr;  ///< Held from Awake until destruction.
    bool registered_ = false;             ///< Enabled in an active object: the system steps it.
    int crowdIndex_ = -1;                 ///< Slot in the crowd; -1 while off the surface.
    bool hasDestination_ = false;         ///< A destination is wanted (kept across rebuilds).
    Vector3 requestedTarget_{};           ///< As given to SetDestination, re-snapped after a rebuild.
    Vector3 destination_{};               ///< Snapped onto the surface.
    Vector3 syncedPosition_{};    ///< Transform position written last; a difference is an outside move.
    Vector3 lastPlacementTry_{};  ///< Where placement last failed, to retry only after a move.
    bool placementTried_ = false;
    bool cornersFresh_ = false;      ///< The crowd's corner cache matches the current target.
    std::uint64_t pathVersion_ = 0;  ///< Bumped on every path change; keys the distance cache.
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
    mutable std::uint64_t cachedFrame_ = 0;
    mutable float cachedRemaining_ = 0.0f;
    unsigned char lastTargetState_ = 0;
};

}  // namespace Engine
