/*
 * Keeps one world's navigation mesh and crowd in step with the components that register here.
 * Sources and the surface feed Collect, whose copied input goes to the builder either at once
 * (BuildNow) or on a worker thread (LaunchRebuild, then FinishRebuild in a later Step). Both
 * routes end in Install, which compares generation numbers, swaps mesh and crowd together and
 * re-places the agents. The queries read the installed mesh, so they see the old surface until
 * that swap. The worker touches nothing but its Job; members are read and written on the main
 * thread.
 */
#include "engine/navigation/NavigationSystem.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Detour polygon flags are 16 bits wide, so the mask is cut to its low half: bit n stands for area
// n, and -1 becomes 0xFFFF, which admits every polygon that has a flag set.
unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu);
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Keeps the polygon whose closest point is nearest to `point` in straight-line distance.
// Detour's own findNearestPoly prefers polygons straight below within climb height, which
// is right for placing agents but not for a radius test.
class NearestPolyQuery final : public dtPolyQuery {
public:
    NearestPolyQuery(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
    // Detour may call this several times for one query, a batch of polygons at a time, so the best
    // candidate is kept in members across calls. On equal distances the first polygon seen stays.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) continue;
            const float d = dtVdistSqr(closest, point_);
            if (d < bestDistSq) {
                bestDistSq = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    // Zero is Detour's null reference; it still stands here after the query when no polygon
    // qualified.
    dtPolyRef best = 0;
    float bestDistSq = 1e30f;
    float bestPoint[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    const float* point_;
};

}  // namespace

NavigationSystem& NavigationSystem::CreateIn(World& world) {
    auto system = std::make_shared<NavigationSystem>(world);
    NavigationSystem* raw = system.get();
    // The step callback holds a bare pointer, so it must not run after the world has let go of the
    // system it owns through the shared pointer.
    return world.InstallSystem(std::move(system), [raw] { raw->Step(); });
}

// Every Acquire needs exactly one matching Release: two components make the count 2, and the
// system goes when the second one releases.
NavigationSystem& NavigationSystem::Acquire(World& world) {
    NavigationSystem& system = world.System<NavigationSystem>();
    ++system.uses_;
    return system;
}

// The reference may be dangling once this returns, so a caller must drop its own pointer to the
// system.
void NavigationSystem::Release(NavigationSystem& system) {
    if (--system.uses_ > 0) return;
    system.world_.RemoveSystem(kSystemSlot);  // frees it (after its step, if one is running)
}

NavigationSystem* NavigationSystem::Current() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<NavigationSystem>() : nullptr;
}

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() {
    if (job_) {
        // Cancel comes before join so that the build can stop early. The join has to precede the
        // reset, because the worker writes into the Job through a raw pointer and destroying a
        // joinable std::thread terminates the program.
        job_->cancel.store(true);
        if (job_->thread.joinable()) job_->thread.join();
        job_.reset();
    }
    crowd_.reset();
    mesh_.reset();
}

// ---------------------------------------------------------------- registration

void NavigationSystem::AddSource(NavMeshSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void NavigationSystem::RemoveSource(NavMeshSource& source) {
    std::erase(sources_, &source);
}

// Adding the surface that is already registered succeeds again, so repeated calls do no harm.
bool NavigationSystem::AddSurface(NavMeshSurface& surface) {
    if (surface_ && surface_ != &surface) {
        Log::Error("Only one NavMeshSurface per world is used; '" + surface.gameObject()->name() +
                       "' builds nothing while '" + surface_->gameObject()->name() + "' is enabled",
                   &surface);
        return false;
    }
    surface_ = &surface;
    return true;
}

void NavigationSystem::RemoveSurface(NavMeshSurface& surface) {
    // A surface that was refused by AddSurface ends here and leaves the active one's mesh and
    // requests alone.
    if (surface_ != &surface) return;
    surface_ = nullptr;
    rebuildRequested_ = false;
    if (job_) job_->cancel.store(true);  // its result is dropped when it ends
    ClearMesh();
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    agent.Leave();
    std::erase(agents_, &agent);
}

// ---------------------------------------------------------------- building

NavMeshBuildInput NavigationSystem::Collect() const {
    NavMeshBuildInput in;
    if (!surface_) return in;
    in.settings = surface_->settings_;
    if (surface_->useBounds_) {
        in.useBounds = true;
        // Taking the absolute half size keeps min <= max even for a negative edge: centre 2 and
        // size -6 give h = -3 and the range -1 to 5.
        const Vector3 c = surface_->boundsCenter_, h = surface_->boundsSize_ * 0.5f;
        in.boundsMin = {c.x - std::fabs(h.x), c.y - std::fabs(h.y), c.z - std::fabs(h.z)};
        in.boundsMax = {c.x + std::fabs(h.x), c.y + std::fabs(h.y), c.z + std::fabs(h.z)};
    }
    // Creation order, so that the same scene always rasterises in the same order.
    std::vector<NavMeshSource*> list = sources_;
    std::sort(list.begin(), list.end(), [](const NavMeshSource* a, const NavMeshSource* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    const std::uint32_t mask = surface_->layerMask_;
    // Two passes: the first gathers pointers to each source's kept geometry and adds up the sizes,
    // the second appends into storage reserved once. The pointers refer to data inside the
    // sources, so no source may change or be destroyed before the loop below ends.
    std::vector<const NavMeshGeometry*> parts;
    parts.reserve(list.size());
    std::size_t vertices = 0, triangles = 0;
    for (const NavMeshSource* s : list) {
        const GameObject* go = s->gameObject();
        if (!go || ((mask >> go->layer()) & 1u) == 0) continue;
        const NavMeshGeometry& part = s->WorldGeometry(in.settings.agentSlope);
        parts.push_back(&part);
        vertices += part.vertices.size();
        triangles += part.triangles.size();
    }
    in.geometry.vertices.reserve(vertices);
    in.geometry.triangles.reserve(triangles);
    // Three indices make one triangle and each triangle has one area, so 36 indices need 12
    // entries.
    in.geometry.areas.reserve(triangles / 3);
    for (const NavMeshGeometry* part : parts) in.geometry.Append(*part);
    return in;
}

Status NavigationSystem::BuildNow() {
    if (!surface_) return Fail("no navigation surface is enabled");
    // Anything asked for before now is covered by this build; a running build is older and
    // will be dropped by its generation.
    rebuildRequested_ = false;
    const std::uint64_t generation = NextGeneration();
    auto result = NavMeshBuilder::Build(Collect());
    if (!result) {
        Status failed = Fail(result.error());
        Report(failed, false);
        return failed;
    }
    Install(std::move(result.value()), nullptr, generation);
    return Ok();
}

void NavigationSystem::RequestRebuild() {
    rebuildRequested_ = true;
}

void NavigationSystem::LaunchRebuild() {
    rebuildRequested_ = false;
    auto job = std::make_unique<Job>();
    // Copied here on the main thread, so sources may move or vanish while the worker builds.
    job->input = Collect();
    job->generation = NextGeneration();
    // Sized for the agents known now; Install checks again, since agents can be added while the
    // build runs.
    job->crowdCapacity = WantedCapacity(static_cast<int>(agents_.size()));
    job->crowdRadius = WantedRadius();
    job->launchStep = steps_;
    job->launchTime = world_.unscaledTime();
    // The Job lives on the heap, so this pointer stays valid when the owning unique_ptr moves into
    // job_ below.
    Job* j = job.get();
    try {
        j->thread = std::thread([j] {
            auto r = NavMeshBuilder::Build(j->input, &j->cancel);
            // Making the crowd here as well spares the main thread that allocation at the swap. It
            // must happen before the result is moved away, because it reads the mesh through r.
            if (r && !j->cancel.load())
                j->crowd = NavCrowd::Create(*r.value(), j->crowdCapacity, j->crowdRadius);
            j->result.emplace(std::move(r));
            // Stored last, with release order: a thread that loads true with acquire also sees the
            // finished result and crowd.
            j->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error& e) {
        Log::Error(std::string("Navigation rebuild thread could not start (") + e.what() +
                   "); building now instead");
        (void)BuildNow();
        return;
    }
    job_ = std::move(job);
}

void NavigationSystem::FinishRebuild() {
    // Emptying job_ first means that listeners of the rebuilt event, raised inside Install, see no
    // rebuild running. The caller must have checked that a job exists.
    std::unique_ptr<Job> job = std::move(job_);
    if (job->thread.joinable()) job->thread.join();
    // A cancelled job ends silently: its result is freed with the Job, and the surface's last
    // status stays as it was.
    if (job->cancel.load() || !job->result) return;
    auto& r = *job->result;
    if (!r) {
        Report(Fail(r.error()), false);
        return;
    }
    Install(std::move(r.value()), std::move(job->crowd), job->generation);
}

// Waits for the done flag without joining or taking the job, so the swap is left to Step.
void NavigationSystem::WaitForRebuildJob() const {
    if (job_ && job_->thread.joinable()) {
        while (!job_->done.load(std::memory_order_acquire)) std::this_thread::yield();
    }
}

// Without a registered surface a failure is still logged, but no status or count is recorded.
void NavigationSystem::Report(const Status& status, bool installed) {
    if (!status) Log::Error("Navigation build failed: " + status.error());
    if (surface_) {
        surface_->lastStatus_ = status;
        if (installed) ++surface_->buildCount_;
    }
}

int NavigationSystem::WantedCapacity(int agents) const {
    // Starts at 64 and doubles until there is room for twice the agents: 32 agents fit in 64, 33
    // need 66 and so get 128.
    int capacity = 64;
    while (capacity < agents * 2) capacity *= 2;
    return capacity;
}

// The largest radius among the surface setting (0.5 without a surface) and all registered agents,
// so that one crowd suits them all.
float NavigationSystem::WantedRadius() const {
    float r = surface_ ? surface_->settings_.agentRadius : 0.5f;
    for (const NavMeshAgent* a : agents_) r = std::max(r, a->radius());
    return r;
}

void NavigationSystem::Install(std::unique_ptr<NavMeshData> data, std::unique_ptr<NavCrowd> crowd,
                               std::uint64_t generation) {
    // If an asynchronous build took generation 3 and BuildNow then installed 4, the late result 3
    // is dropped here and freed with its pointers.
    if (!data || generation <= installedGeneration_) return;
    const int agents = static_cast<int>(agents_.size());
    // A crowd prepared by the worker may no longer fit. One made for 20 agents has 64 slots; with
    // 70 agents at the swap it is replaced by one of 256.
    if (!crowd || crowd->capacity() < agents || crowd->maxAgentRadius() < WantedRadius())
        crowd = NavCrowd::Create(*data, WantedCapacity(agents), WantedRadius());
    // Nothing has been replaced yet, so on failure the previous mesh and crowd stay in use.
    if (!crowd) {
        Report(Fail("the crowd for the new navigation mesh could not be allocated"), false);
        return;
    }
    // Where every agent is now, read from the old crowd before it goes.
    struct Snapshot {
        NavMeshAgent* agent;
        Vector3 position;
        Vector3 velocity;
        bool placed;
    };
    std::vector<Snapshot> snaps;
    snaps.reserve(agents_.size());
    for (NavMeshAgent* a : agents_) snaps.push_back({a, a->nextPosition(), a->velocity(), a->placed()});

    std::unique_ptr<NavCrowd> oldCrowd = std::move(crowd_);
    std::unique_ptr<NavMeshData> oldMesh = std::move(mesh_);
    mesh_ = std::move(data);
    crowd_ = std::move(crowd);
    installedGeneration_ = generation;
    // The new mesh and crowd are already in place here, while the old pair stays alive until all
    // agents have moved over.
    for (const Snapshot& s : snaps) s.agent->Rejoin(s.position, s.velocity, s.placed);
    oldCrowd.reset();  // before the mesh it points into
    oldMesh.reset();
    // Reported before the event, so that listeners read the new build count and status.
    Report(Ok(), true);
    if (surface_) surface_->rebuilt.Invoke();
}

// Agents give up their slot index before the crowd is freed. They stay on the list, so the next
// Install reaches them again.
void NavigationSystem::ClearMesh() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->cornersFresh_ = false;
        a->placementTried_ = false;
        ++a->pathVersion_;
    }
    crowd_.reset();
    mesh_.reset();
}

bool NavigationSystem::GrowCrowd() {
    if (!crowd_ || !mesh_) return false;
    // The larger crowd is made before the old one is let go, so a failed allocation changes
    // nothing. On success 64 slots become 128, and pointers into the old crowd are invalid once
    // this returns.
    auto bigger = NavCrowd::Create(*mesh_, crowd_->capacity() * 2, WantedRadius());
    if (!bigger) return false;
    struct Snapshot {
        NavMeshAgent* agent;
        Vector3 position;
        Vector3 velocity;
    };
    std::vector<Snapshot> snaps;
    for (NavMeshAgent* a : agents_)
        if (a->placed()) snaps.push_back({a, a->nextPosition(), a->velocity()});
    std::unique_ptr<NavCrowd> old = std::move(crowd_);
    crowd_ = std::move(bigger);
    // Only agents that had a slot move over; the one asking for room retries itself.
    for (const Snapshot& s : snaps) s.agent->Rejoin(s.position, s.velocity, true);
    return true;
}

// ---------------------------------------------------------------- queries

bool NavigationSystem::NearestInBox(Vector3 point, Vector3 halfExtents, int areaMask, Vector3& nearest,
                                    unsigned int& polyRef) const {
    if (!mesh_ || mesh_->tileCount() == 0 || !Finite(point) || !Finite(halfExtents)) return false;
    // Clip the query box to the mesh so that a huge radius cannot walk millions of empty
    // tile cells.
    float qmin[3] = {point.x - halfExtents.x, point.y - halfExtents.y, point.z - halfExtents.z};
    float qmax[3] = {point.x + halfExtents.x, point.y + halfExtents.y, point.z + halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        qmin[i] = std::max(qmin[i], mesh_->boundsMin()[static_cast<std::size_t>(i)]);
        qmax[i] = std::min(qmax[i], mesh_->boundsMax()[static_cast<std::size_t>(i)]);
        // The box misses the mesh on this axis; a negative half extent ends here too.
        if (qmin[i] > qmax[i]) return false;
    }
    // Clipping moves the centre. With a mesh from 0 to 50, a point at 10 and a half extent of
    // 1000, the range becomes 0 to 50, so centre and half are both 25. Distances are therefore
    // measured from the original point, not from this centre.
    const float center[3] = {(qmin[0] + qmax[0]) * 0.5f, (qmin[1] + qmax[1]) * 0.5f,
                             (qmin[2] + qmax[2]) * 0.5f};
    const float half[3] = {(qmax[0] - qmin[0]) * 0.5f, (qmax[1] - qmin[1]) * 0.5f,
                           (qmax[2] - qmin[2]) * 0.5f};
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(areaMask));
    const float p[3] = {point.x, point.y, point.z};
    NearestPolyQuery q(*mesh_->query(), p);
    if (dtStatusFailed(mesh_->query()->queryPolygons(center, half, &filter, &q)) || !q.best) return false;
    nearest = {q.bestPoint[0], q.bestPoint[1], q.bestPoint[2]};
    polyRef = q.best;
    return true;
}

bool NavigationSystem::SamplePosition(Vector3 point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    // Cleared first, so that every early return leaves the documented "nothing found" values.
    hit.Clear();
    // Written as a negated comparison so that NaN is rejected along with negative values; zero is
    // allowed.
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
    Vector3 nearest;
    unsigned int ref = 0;
    if (!NearestInBox(point, {maxDistance, maxDistance, maxDistance}, areaMask, nearest, ref)) return false;
    const float distance = Vector3::Distance(point, nearest);
    // The search box reaches beyond the radius at its corners: with maxDistance 2, a surface point
    // offset by (2, 0, 2) is inside the box but about 2.83 away.
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->mesh()->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    // Newell's normal of the polygon outline, turned to face up.
    Vector3 n{};
    // Sums over the edges, the modulo closing the outline. For the unit square (0,0,0), (0,0,1),
    // (1,0,1), (1,0,0) only the third edge adds to y, (1 - 0) * (1 + 1) = 2, giving straight up
    // after normalising; the reverse order gives -2 and is flipped below.
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* a = &tile->verts[poly->verts[i] * 3];
        const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
        n.x += (a[1] - b[1]) * (a[2] + b[2]);
        n.y += (a[2] - b[2]) * (a[0] + b[0]);
        n.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    n = n.Normalized();
    if (n.y < 0) n = -n;
    hit.position = nearest;
    // An outline without area has no direction, so straight up stands in.
    hit.normal = n.SqrMagnitude() > 0 ? n : Vector3::Up();
    hit.distance = distance;
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

NavigationSystem::AgentCrowdParams NavigationSystem::CrowdParamsOf(const NavMeshAgent& agent) const {
    AgentCrowdParams out;
    // An agent without an active slot gets the defaults, with inCrowd false.
    if (!crowd_ || !agent.placed()) return out;
    const dtCrowdAgent* ag = crowd_->crowd().getAgent(agent.crowdIndex_);
    if (!ag || !ag->active) return out;
    out.inCrowd = true;
    out.avoidance = (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
    out.avoidancePreset = ag->params.obstacleAvoidanceType;
    if (const dtObstacleAvoidanceParams* p =
            crowd_->crowd().getObstacleAvoidanceParams(out.avoidancePreset)) {
        out.adaptiveDivs = p->adaptiveDivs;
        out.adaptiveRings = p->adaptiveRings;
        out.adaptiveDepth = p->adaptiveDepth;
    }
    out.maxSpeed = ag->params.maxSpeed;
    out.maxAcceleration = ag->params.maxAcceleration;
    out.radius = ag->params.radius;
    out.height = ag->params.height;
    return out;
}

// ---------------------------------------------------------------- frame

void NavigationSystem::Step() {
    // Order matters: the finished build is swapped in first, which frees job_, so a request made
    // during that build can launch in this same step. Agents then move on whatever mesh is
    // installed by now.
    ++steps_;
    if (job_) {
        // A hair under the delay: steps summed in floating point may end just short of it.
        constexpr double kTimeSlack = 1e-6;
        if (fixedSwapSeconds > 0) {
            // Time alone decides the moment; if the worker is late, the frame waits for it, which
            // keeps the outcome independent of machine speed.
            if (world_.unscaledTime() - job_->launchTime >= fixedSwapSeconds - kTimeSlack) {
                WaitForRebuildJob();
                FinishRebuild();
            }
        } else if (fixedSwapFrames <= 0) {
            if (job_->done.load(std::memory_order_acquire)) FinishRebuild();
        } else if (steps_ - job_->launchStep >= static_cast<std::uint64_t>(fixedSwapFrames)) {
            // A job launched in step 10 with fixedSwapFrames 3 is swapped in at step 13.
            WaitForRebuildJob();
            FinishRebuild();
        }
    }
    // A surface that builds in Start covers every request made before it: wait for it.
    const bool surfaceReady = surface_ && (!surface_->buildOnStart_ || surface_->started());
    if (rebuildRequested_ && !job_ && surfaceReady) LaunchRebuild();
    // Reset before the early return, so that a step without a crowd reports zero rather than the
    // previous step's times.
    lastAgentStepSeconds_ = lastCrowdUpdateSeconds_ = 0;
    if (!crowd_) return;
    using StepClock = std::chrono::steady_clock;
    const auto start = StepClock::now();
    const float dt = world_.deltaTime();
    // Index walks: a step may re-create the crowd (growth) but never changes the list.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->PreStep();
    // The crowd is tested again because PreStep may have replaced it. With a zero time step
    // Detour's update is skipped, yet PreStep and PostStep still run for each agent.
    if (dt > 0.0f && crowd_) {
        const auto before = StepClock::now();
        crowd_->crowd().update(dt, nullptr);
        lastCrowdUpdateSeconds_ = std::chrono::duration<double>(StepClock::now() - before).count();
    }
    // Runs after the crowd update, so agents read this step's positions and velocities.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->PostStep(dt);
    lastAgentStepSeconds_ = std::chrono::duration<double>(StepClock::now() - start).count();
}

}  // namespace Engine
