/*
 * Lets a game object walk the navigation surface by driving one agent slot in a shared Detour
 * crowd. Awake acquires the navigation system, OnEnable registers the agent and TryPlace takes a
 * slot; SetDestination then hands the crowd a target. PreStep carries outside moves and current
 * settings into the crowd, and PostStep writes the crowd's position and a heading back to the
 * transform, so the crowd update belongs between them. requestedTarget_ keeps the caller's point
 * so that the path can be requested again in a new slot. Raising pathVersion_ invalidates the
 * cached remaining distance.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A new destination this close to the current one moves the end of the existing path
// instead of asking for a new one, so that an agent that re-targets a walking carrier every
// frame always has a known path (and a remaining distance) in the same frame.
constexpr float kRetargetDistance = 2.0f;
// Straight-path corners read for the remaining distance; a hotel path over every storey has
// well under this many.
constexpr int kMaxCorners = 256;
// Neighbours within this many radii are avoided. Detour's sample uses 12; the crowd finds
// neighbours on the ground plane across all storeys and keeps the first 32 it meets, so in a
// building of stacked storeys a shorter reach is what keeps same-storey neighbours among them.
constexpr float kCollisionQueryRadii = 8.0f;

struct F3 {
    float v[3];
    explicit F3(Vector3 p) : v{p.x, p.y, p.z} {}
};
Vector3 ToVector(const float* f) {
    return {f[0], f[1], f[2]};
}

std::string Describe(Vector3 p) {
    std::ostringstream s;
    s.precision(3);
    // Precision 3 means significant digits, not decimals: 12.345 prints as 12.3.
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Corners are packed x, y, z. From (0, 0, 0) through (3, 0, 0) to (3, 0, 4) the sum is 3 + 4 = 7;
// with no corners it is 0.
float CornerPathLength(Vector3 from, const float* corners, int count) {
    float d = 0.0f;
    Vector3 prev = from;
    for (int i = 0; i < count; ++i) {
        const Vector3 c = ToVector(&corners[i * 3]);
        d += Vector3::Distance(prev, c);
        prev = c;
    }
    return d;
}

}  // namespace

// Runs these values through their setters so that the lower limits hold from the start: a radius
// of 0 becomes 0.05, a speed of -1 becomes 0.
NavMeshAgent::NavMeshAgent(NavMeshAgentSettings settings) : settings_(settings) {
    setSpeed(settings_.speed);
    setAngularSpeed(settings_.angularSpeed);
    setAcceleration(settings_.acceleration);
    setStoppingDistance(settings_.stoppingDistance);
    setRadius(settings_.radius);
    setHeight(settings_.height);
    setDestinationSnapDistance(settings_.destinationSnapDistance);
}

// Takes over the settings and the stop flag alone. The crowd slot and destination stay with the
// original, as two components steering one slot would fight over it.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), settings_(other.settings_), isStopped_(other.isStopped_) {}

NavMeshAgent::~NavMeshAgent() {
    if (!system_) return;
    if (registered_) system_->RemoveAgent(*this);
    NavigationSystem::Release(*system_);
}

// ---------------------------------------------------------------- settings

void NavMeshAgent::setSpeed(float v) {
    // Stored here and passed to the crowd by PreStep, so a change shows at the next step. With
    // this argument order a NaN also becomes 0.
    settings_.speed = std::max(0.0f, v);
}
void NavMeshAgent::setAngularSpeed(float v) {
    settings_.angularSpeed = std::max(0.0f, v);
}
void NavMeshAgent::setAcceleration(float v) {
    settings_.acceleration = std::max(0.0f, v);
}
void NavMeshAgent::setStoppingDistance(float v) {
    settings_.stoppingDistance = std::max(0.0f, v);
}
void NavMeshAgent::setRadius(float v) {
    settings_.radius = std::max(0.05f, v);
}
void NavMeshAgent::setHeight(float v) {
    settings_.height = std::max(0.1f, v);
}
void NavMeshAgent::setDestinationSnapDistance(float v) {
    settings_.destinationSnapDistance = std::max(0.0f, v);
}

void NavMeshAgent::setUpdatePosition(bool on) {
    // Turning it back on adopts the transform as it stands instead of treating the old
    // offset as an outside move.
    if (on && !settings_.updatePosition && transform()) syncedPosition_ = transform()->position();
    settings_.updatePosition = on;
}

// ---------------------------------------------------------------- life cycle

void NavMeshAgent::Awake() {
    system_ = &NavigationSystem::Acquire(World::Current());
}

void NavMeshAgent::OnEnable() {
    if (!system_) return;
    // Must be set before TryPlace, which refuses an unregistered agent.
    registered_ = true;
    system_->AddAgent(*this);
    // Forgets an earlier failed try. If there is no crowd yet, TryPlace returns before setting
    // this flag, so PreStep tries again each frame until one exists.
    placementTried_ = false;
    TryPlace(transform()->position());
}

void NavMeshAgent::OnDisable() {
    if (!system_ || !registered_) return;
    system_->RemoveAgent(*this);
    registered_ = false;
}

// Gives up the slot and the destination together, whereas Rejoin and Warp change slots and try to
// keep the destination. Without a crowd there is nothing to remove from, but the fields are still
// reset.
void NavMeshAgent::Leave() {
    if (placed() && system_->crowd()) system_->crowd()->crowd().removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    hasDestination_ = false;
    cornersFresh_ = false;
    ++pathVersion_;
}

// ---------------------------------------------------------------- placement

bool NavMeshAgent::TryPlace(Vector3 near) {
    NavCrowd* crowd = system_ ? system_->crowd() : nullptr;
    if (!crowd || !registered_) return false;
    placementTried_ = true;
    lastPlacementTry_ = near;
    Vector3 p;
    unsigned int ref = 0;
    const Vector3 extents{2 * settings_.radius, settings_.height * 0.5f, 2 * settings_.radius};
    if (!system_->NearestInBox(near, extents, NavMesh::AllAreas, p, ref)) return false;

    // Fields not set below stay zero. The avoidance flag is left out here because PreStep sets it
    // from the avoidance setting.
    dtCrowdAgentParams params{};
    params.radius = settings_.radius;
    params.height = settings_.height;
    params.maxAcceleration = settings_.acceleration;
    params.maxSpeed = isStopped_ ? 0.0f : settings_.speed;
    params.collisionQueryRange = settings_.radius * kCollisionQueryRadii;
    params.pathOptimizationRange = settings_.radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const F3 at(p);
    int idx = crowd->crowd().addAgent(at.v, &params);
    // A negative index means the crowd is full. It is grown once, and the pointer is fetched again
    // because growing may put another object in place of the old one.
    if (idx < 0 && system_->GrowCrowd()) {
        crowd = system_->crowd();
        idx = crowd->crowd().addAgent(at.v, &params);
    }
    if (idx < 0) {
        Log::Error("NavMeshAgent '" + gameObject()->name() + "' found no room in the crowd", this);
        return false;
    }
    // Detour hands out a slot even when it finds no polygon near the point, so the invalid slot
    // has to be freed again or it would stay taken.
    if (crowd->crowd().getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd->crowd().removeAgent(idx);
        return false;
    }
    crowdIndex_ = idx;
    placementTried_ = false;
    cornersFresh_ = false;
    // A failure in the new slot counts as new, so PostStep reports it.
    lastTargetState_ = DT_CROWDAGENT_TARGET_NONE;
    ++pathVersion_;
    if (settings_.updatePosition) {
        transform()->setPosition(p);
        // Read back instead of copying p: if the transform returns a slightly different value,
        // PreStep would otherwise take the difference for an outside move.
        syncedPosition_ = transform()->position();
    }
    return true;
}

// Looks the caller's original point up again and requests it for the current slot, since polygon
// references from an earlier mesh do not carry over. On failure hasDestination_ is left as it was;
// the callers clear it.
bool NavMeshAgent::IssueDestination() {
    Vector3 p;
    unsigned int ref = 0;
    const float r = settings_.destinationSnapDistance;
    // The corners of the search box lie up to 1.73 r away, so the real distance is checked as
    // well.
    if (!placed() || !system_->NearestInBox(requestedTarget_, {r, r, r}, NavMesh::AllAreas, p, ref) ||
        Vector3::Distance(p, requestedTarget_) > r)
        return false;
    const F3 at(p);
    if (!system_->crowd()->crowd().requestMoveTarget(crowdIndex_, ref, at.v)) return false;
    destination_ = p;
    hasDestination_ = true;
    cornersFresh_ = false;
    ++pathVersion_;
    return true;
}

// Takes a slot in the current crowd after a rebuild, carrying over velocity and destination. The
// old index is dropped without removeAgent, so the caller must be done with the old slot.
void NavMeshAgent::Rejoin(Vector3 position, Vector3 velocity, bool hadSlot) {
    crowdIndex_ = -1;
    cornersFresh_ = false;
    ++pathVersion_;
    if (!TryPlace(position)) {
        // An agent that had no slot before gets no warning. hasDestination_ survives either way,
        // and PreStep requests the path once placing succeeds.
        if (hadSlot)
            Log::Warning("NavMeshAgent '" + gameObject()->name() +
                             "' is off the rebuilt navigation surface at " + Describe(position) +
                             "; it waits to be placed",
                         this);
        return;
    }
    dtCrowdAgent* ag = system_->crowd()->crowd().getEditableAgent(crowdIndex_);
    // A newly added agent starts at rest; restoring the velocity lets it walk on without a halt.
    dtVset(ag->vel, velocity.x, velocity.y, velocity.z);
    if (hasDestination_ && !IssueDestination()) {
        hasDestination_ = false;
        Log::Warning("NavMeshAgent '" + gameObject()->name() + "' lost its destination " +
                         Describe(requestedTarget_) +
                         ": it is no longer on the navigation surface; the path is reset",
                     this);
    }
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavigationSystem* sys = system_ ? system_ : NavigationSystem::Current();
    Vector3 p;
    unsigned int ref = 0;
    const Vector3 extents{2 * settings_.radius, settings_.height * 0.5f, 2 * settings_.radius};
    if (!sys || !sys->NearestInBox(position, extents, NavMesh::AllAreas, p, ref)) return false;
    if (!registered_ || !sys->crowd()) {
        // Not simulated: move the transform, so that enabling places the agent here.
        transform()->setPosition(p);
        return true;
    }
    // The new slot starts without a target, so the destination has to be requested again after
    // placing.
    const bool wanted = hasDestination_;
    if (placed()) sys->crowd()->crowd().removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    if (!TryPlace(p)) return false;  // cannot happen with a point just found on the surface
    hasDestination_ = wanted;
    if (hasDestination_ && !IssueDestination()) {
        hasDestination_ = false;
        Log::Warning("NavMeshAgent '" + gameObject()->name() + "' cannot reach its destination from " +
                         Describe(p) + "; the path is reset",
                     this);
    }
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (placed()) return true;
    // Enabled but without a slot counts as off the surface, even if a point is near. For a
    // disabled agent the code below tests whether enabling it here would find a surface point,
    // with the box TryPlace uses.
    if (registered_) return false;
    NavigationSystem* sys = system_ ? system_ : NavigationSystem::Current();
    if (!sys || !transform()) return false;
    Vector3 p;
    unsigned int ref = 0;
    const Vector3 extents{2 * settings_.radius, settings_.height * 0.5f, 2 * settings_.radius};
    return sys->NearestInBox(transform()->position(), extents, NavMesh::AllAreas, p, ref);
}

// ---------------------------------------------------------------- path

bool NavMeshAgent::SetDestination(Vector3 target) {
    const std::string& who = gameObject() ? gameObject()->name() : name();
    // A refusal here returns early and leaves an earlier destination as it was.
    if (!registered_ || !placed()) {
        Log::Warning("NavMeshAgent '" + who + "' is not " +
                         (registered_ ? "on the navigation surface" : "enabled") + "; SetDestination " +
                         Describe(target) + " refused",
                     this);
        return false;
    }
    Vector3 p;
    unsigned int ref = 0;
    const float r = settings_.destinationSnapDistance;
    // The finite test comes first, so the short circuit keeps NaN and infinity out of the surface
    // search.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z) ||
        !system_->NearestInBox(target, {r, r, r}, NavMesh::AllAreas, p, ref) ||
        Vector3::Distance(p, target) > r) {
        Log::Warning("NavMeshAgent '" + who + "': destination " + Describe(target) + " is farther than " +
                         std::to_string(r) + " from the navigation surface; SetDestination refused",
                     this);
        return false;
    }
    dtCrowd& crowd = system_->crowd()->crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    // Shortcut for small re-targeting: with a complete path and a new point within 2 units, the
    // path's end is moved and hasPath stays true in this frame. A partial path is excluded because
    // its end is not the destination.
    if (hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        Vector3::Distance(p, destination_) <= kRetargetDistance) {
        const F3 at(p);
        const dtQueryFilter* filter = crowd.getFilter(ag->params.queryFilterType);
        // Below 0.0001 units nothing needs moving. Otherwise the end slides along the surface and
        // must arrive within 0.001 of p; if a wall stops it short, a full request follows.
        if (Vector3::Distance(p, destination_) < 1e-4f ||
            (ag->corridor.moveTargetPosition(at.v, system_->mesh()->query(), filter) &&
             dtVdist(ag->corridor.getTarget(), at.v) < 1e-3f)) {
            // remainingDistance compares targetRef with the corridor's last polygon, so leaving
            // the old value here could make it report infinity.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            requestedTarget_ = target;
            destination_ = p;
            cornersFresh_ = false;
            ++pathVersion_;
            return true;
        }
    }
    const F3 at(p);
    // This queues the search; later crowd updates find the path, and pathPending is true until
    // then. The fields below change after acceptance, so a refusal does not overwrite them.
    if (!crowd.requestMoveTarget(crowdIndex_, ref, at.v)) {
        Log::Warning("NavMeshAgent '" + who + "': the crowd refused destination " + Describe(target), this);
        return false;
    }
    requestedTarget_ = target;
    destination_ = p;
    hasDestination_ = true;
    cornersFresh_ = false;
    ++pathVersion_;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (hasDestination_) return destination_;
    return nextPosition();
}

void NavMeshAgent::ResetPath() {
    if (placed()) system_->crowd()->crowd().resetMoveTarget(crowdIndex_);
    hasDestination_ = false;
    cornersFresh_ = false;
    ++pathVersion_;
}

bool NavMeshAgent::pathPending() const {
    if (!placed() || !hasDestination_) return false;
    return Pending(system_->crowd()->crowd().getAgent(crowdIndex_)->targetState);
}

bool NavMeshAgent::hasPath() const {
    if (!placed() || !hasDestination_) return false;
    return system_->crowd()->crowd().getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // A path still being computed also reads as PathInvalid; pathPending tells that case apart.
    if (!hasPath()) return NavMeshPathStatus::PathInvalid;
    return system_->crowd()->crowd().getAgent(crowdIndex_)->partial ? NavMeshPathStatus::PathPartial
                                                                    : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return kInfinity;
    // Both parts must match: the version catches changes within a frame, the step count a new
    // simulation step. Repeated calls in between reuse the stored value.
    if (cachedVersion_ == pathVersion_ && cachedFrame_ == system_->stepCount()) return cachedRemaining_;
    dtCrowd& crowd = system_->crowd()->crowd();
    dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
    const Vector3 pos = ToVector(ag->npos);
    float d = kInfinity;
    if (ag->corridor.getLastPoly() != ag->targetRef && !ag->partial) {
        // The path was cut at the corridor's length; the rest is not known yet.
        d = kInfinity;
    } else if (cornersFresh_ && ag->ncorners > 0 &&
               (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // The crowd keeps a short list of the next corners; here it reaches the path's end, so the
        // sum needs no new query.
        d = CornerPathLength(pos, ag->cornerVerts, ag->ncorners);
    } else {
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        // Reads the corners afresh. If more than kMaxCorners are needed, the end flag is missing
        // and the result stays infinite.
        const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, system_->mesh()->query(),
                                               crowd.getFilter(ag->params.queryFilterType));
        if (n == 0)
            d = Vector3::Distance(pos, ToVector(ag->corridor.getTarget()));
        else if (flags[n - 1] & DT_STRAIGHTPATH_END)
            d = CornerPathLength(pos, verts, n);
    }
    cachedVersion_ = pathVersion_;
    cachedFrame_ = system_->stepCount();
    cachedRemaining_ = d;
    return d;
}

Vector3 NavMeshAgent::velocity() const {
    if (!placed()) return {};
    return ToVector(system_->crowd()->crowd().getAgent(crowdIndex_)->vel);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (placed()) return ToVector(system_->crowd()->crowd().getAgent(crowdIndex_)->npos);
    return transform() ? transform()->position() : Vector3{};
}

// ---------------------------------------------------------------- per frame

void NavMeshAgent::PreStep() {
    if (!registered_) return;
    Transform* t = transform();
    if (!placed()) {
        // Retry only when something changed: the transform moved (or a new mesh came,
        // which clears placementTried_).
        const Vector3 pos = t->position();
        // 1e-6 is a squared distance, so a move of more than 0.001 units counts as a change.
        if (!placementTried_ || (pos - lastPlacementTry_).SqrMagnitude() > 1e-6f) {
            if (TryPlace(pos) && hasDestination_ && !IssueDestination()) hasDestination_ = false;
        }
        return;
    }
    dtCrowd& crowd = system_->crowd()->crowd();
    if (settings_.updatePosition) {
        const Vector3 pos = t->position();
        const Vector3 moved = pos - syncedPosition_;
        if (moved.SqrMagnitude() > 1e-6f) {
            // Moved from outside: a short move slides along the surface and keeps the path;
            // a jump re-places the agent and asks for its destination again.
            if (moved.Magnitude() <= 2 * settings_.radius) {
                dtCrowdAgent* ag = crowd.getEditableAgent(crowdIndex_);
                const F3 at(pos);
                ag->corridor.movePosition(at.v, system_->mesh()->query(),
                                          crowd.getFilter(ag->params.queryFilterType));
                // movePosition stops at walls, so its result goes into npos rather than the
                // transform's position.
                dtVcopy(ag->npos, ag->corridor.getPos());
                cornersFresh_ = false;
                ++pathVersion_;
            } else {
                const bool wanted = hasDestination_;
                crowd.removeAgent(crowdIndex_);
                crowdIndex_ = -1;
                if (!TryPlace(pos)) {
                    Log::Warning("NavMeshAgent '" + gameObject()->name() +
                                     "' was moved off the navigation surface to " + Describe(pos),
                                 this);
                    // hasDestination_ stays set, so the path is requested again once the agent
                    // finds a place.
                    return;
                }
                hasDestination_ = wanted;
                if (hasDestination_ && !IssueDestination()) hasDestination_ = false;
            }
        }
    }

    // Parameters in force this frame. Braking for the stopping distance caps the speed at
    // what still stops in time: v = sqrt(2 a (d − s)), the speed from which constant
    // deceleration a comes to rest after d − s.
    const dtCrowdAgent* ag = crowd.getAgent(crowdIndex_);
    float maxSpeed = isStopped_ ? 0.0f : settings_.speed;
    if (maxSpeed > 0 && hasDestination_ && settings_.stoppingDistance > 0 && cornersFresh_ &&
        ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // With 3 units of path, a stopping distance of 2 and acceleration 8, left is 1 and the cap
        // is sqrt(2 * 8 * 1) = 4. Inside the stopping distance left is negative and the cap
        // becomes 0.
        const float left =
            CornerPathLength(ToVector(ag->npos), ag->cornerVerts, ag->ncorners) - settings_.stoppingDistance;
        maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * settings_.acceleration * std::max(0.0f, left)));
    }
    dtCrowdAgentParams p = ag->params;
    p.radius = settings_.radius;
    p.height = settings_.height;
    p.maxAcceleration = settings_.acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = settings_.radius * kCollisionQueryRadii;
    p.pathOptimizationRange = settings_.radius * 30.0f;
    const auto type = settings_.obstacleAvoidanceType;
    if (type == ObstacleAvoidanceType::None) {
        p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        p.obstacleAvoidanceType = 0;
    } else {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Type 1 maps to preset 0 and type 4 to preset 3, matching the four presets NavCrowd
        // installs.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(type) - 1);
    }
    if (p.radius != ag->params.radius || p.height != ag->params.height ||
        p.maxAcceleration != ag->params.maxAcceleration || p.maxSpeed != ag->params.maxSpeed ||
        p.updateFlags != ag->params.updateFlags ||
        p.obstacleAvoidanceType != ag->params.obstacleAvoidanceType)
        crowd.updateAgentParameters(crowdIndex_, &p);
}

void NavMeshAgent::PostStep(float deltaTime) {
    if (!registered_ || !placed()) return;
    const dtCrowdAgent* ag = system_->crowd()->crowd().getAgent(crowdIndex_);
    if (deltaTime > 0) cornersFresh_ = true;
    ++pathVersion_;  // the agent moved: cached distances are stale
    Transform* t = transform();
    // One write of both, so the character's subtree hears of the move once.
    Quaternion turned;
    const bool turn =
        settings_.updateRotation && deltaTime > 0 && TurnTowards(ToVector(ag->vel), deltaTime, turned);
    if (settings_.updatePosition) {
        if (turn)
            t->SetPositionAndRotation(ToVector(ag->npos), turned);
        else
            t->setPosition(ToVector(ag->npos));
        syncedPosition_ = t->position();
    } else if (turn) {
        t->setRotation(turned);
    }
    // Warns at the change into the failed state, not on every frame spent in it.
    if (hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED &&
        lastTargetState_ != DT_CROWDAGENT_TARGET_FAILED)
        Log::Warning("NavMeshAgent '" + gameObject()->name() + "' found no path to " + Describe(destination_),
                     this);
    lastTargetState_ = ag->targetState;
}

bool NavMeshAgent::TurnTowards(Vector3 direction, float deltaTime, Quaternion& turned) const {
    const Vector3 flat{direction.x, 0.0f, direction.z};
    // The limit is squared, so it stands for 0.1 units per second on the ground plane.
    if (flat.SqrMagnitude() < 0.01f) return false;  // standing still keeps the heading
    const Quaternion target = Quaternion::LookRotation(flat.Normalized());
    const Quaternion current = transform()->rotation();
    const float angle = Quaternion::Angle(current, target);
    const float step = settings_.angularSpeed * deltaTime;
    // At 120 degrees per second and 0.05 s the step is 6 degrees, so a 90 degree turn blends by 6
    // / 90. The first case also covers an angle of 0, which would divide by zero.
    turned = angle <= step ? target : Quaternion::Slerp(current, target, step / angle);
    return true;
}

}  // namespace Engine
