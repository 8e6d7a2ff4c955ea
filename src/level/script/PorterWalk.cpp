/*
 * Turns a target point into finger positions on a joystick, so that the porter walks there along
 * the navigation surface. Create looks up the porter and the joystick, Replan stores the corners
 * of a path, and Steer, called once per frame, picks the corner to head for and converts that
 * direction into a screen point. Replan should succeed before the first Steer, which otherwise
 * aims straight at the target. The walk holds plain pointers to scene objects, so it must not be
 * used after they are gone.
 */
#include "level/script/PorterWalk.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/input/Joystick.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Halcyra::Level::Script {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Distance on the ground plane: height is left out, and callers that care about it compare y
// themselves.
float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Engine::GameObject* FindPorter(Engine::World& world) {
    if (Engine::GameObject* tagged = world.FindWithTag("Player")) return tagged;
    return world.Find("Player");
}

}  // namespace

// Snaps both ends to the surface, finds the chain of polygons between them, then pulls that chain
// tight into corner points. Each stage has its own failure, so a returned path joins both ends.
Engine::Result<std::vector<Vector3>> PorterWalk::NavigationPath(Vector3 from, Vector3 to) {
    using R = Engine::Result<std::vector<Vector3>>;
    Engine::NavigationSystem* nav = Engine::NavigationSystem::Current();
    if (!nav || !nav->mesh()) return R::Failure("no navigation surface has been built");
    Vector3 start, end;
    unsigned int startRef = 0, endRef = 0;
    // The box search may answer with a polygon outside the box; only near points count.
    auto near = [](Vector3 asked, Vector3 found, float across, float up) {
        return Flat(asked, found) <= across && std::abs(asked.y - found.y) <= up;
    };
    if (!nav->NearestInBox(from, {1.0f, 1.5f, 1.0f}, -1, start, startRef) || !near(from, start, 1.5f, 1.5f))
        return R::Failure("the porter is not on the navigation surface");
    if (!nav->NearestInBox(to, {1.5f, 1.5f, 1.5f}, -1, end, endRef) || !near(to, end, 1.5f, 1.5f))
        return R::Failure("the target is not on the navigation surface");
    dtNavMeshQuery* query = nav->mesh()->query();
    dtQueryFilter filter;
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    // Detour reports success even for a partial path that stops at the polygon closest to the
    // goal, or for one cut off at kMaxPolys. Comparing the last polygon with endRef rejects both.
    if (dtStatusFailed(query->findPath(startRef, endRef, s, e, &filter, polys, &polyCount, kMaxPolys)) ||
        polyCount == 0 || polys[polyCount - 1] != endRef)
        return R::Failure("no navigation path reaches the target");
    constexpr int kMaxCorners = 128;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query->findStraightPath(s, e, polys, polyCount, corners, nullptr, nullptr,
                                               &cornerCount, kMaxCorners)))
        return R::Failure("no navigation path reaches the target");
    std::vector<Vector3> out;
    for (int i = 0; i < cornerCount; ++i)
        out.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    return out;
}

Engine::Result<PorterWalk> PorterWalk::Create(Engine::World& world, Vector3 target) {
    using R = Engine::Result<PorterWalk>;
    PorterWalk walk;
    walk.target_ = target;
    walk.porter_ = FindPorter(world);
    if (!walk.porter_) return R::Failure("no porter in the scene");
    walk.joystick_ = world.FindFirstObjectByType<Engine::Joystick>();
    if (!walk.joystick_ || !walk.joystick_->isActiveAndEnabled())
        return R::Failure("no active joystick in the scene");
    if (!Engine::Camera::main()) return R::Failure("no main camera");
    return walk;
}

// The old corners and the frame counter change only on success, so a failed plan leaves the
// previous route in use and Steer tries again on its next call.
Engine::Status PorterWalk::Replan() {
    auto path = NavigationPath(porterPosition(), target_);
    if (!path) return Engine::Fail(path.error());
    corners_ = std::move(path.value());
    next_ = 0;
    framesSincePlan_ = 0;
    return Engine::Ok();
}

Vector3 PorterWalk::porterPosition() const {
    return porter_ ? porter_->transform()->position() : Vector3{};
}

// The height test keeps a porter standing on a level above or below the target from counting as
// arrived.
bool PorterWalk::Arrived() const {
    const Vector3 p = porterPosition();
    return Flat(p, target_) <= kArrivalRadius && std::abs(p.y - target_.y) < 1.5f;
}

Vector2 PorterWalk::Press() const {
    return joystick_->baseCenter();
}

Vector2 PorterWalk::Steer() {
    const Vector3 p = porterPosition();
    // A new plan every second keeps the walk honest when the mover slid along a wall.
    if (++framesSincePlan_ >= 60) (void)Replan();
    while (next_ + 1 < corners_.size() && Flat(p, corners_[next_]) < 0.3f) ++next_;
    const Vector3 aim =
        corners_.empty() ? target_ : (next_ + 1 < corners_.size() ? corners_[next_] : target_);
    // The y of this vector carries the world z axis.
    Vector2 want{aim.x - p.x, aim.z - p.z};
    const float length = std::hypot(want.x, want.y);
    if (length < 1e-4f) return Press();
    want = want * (1.0f / length);

    // The porter walks along camera forward × vertical + camera right × horizontal; solve
    // that for the stick so that the flat walk points at the corner.
    const Engine::Transform* cam = Engine::Camera::main()->transform();
    const Vector3 f = cam->forward().Normalized(), r = cam->right().Normalized();
    // Two equations, for x and z, are solved by Cramer's rule. With right (1, 0, 0) and forward
    // (0, -0.71, 0.71), det is 0.71; a want of (0.6, 0.8) gives the stick (0.6, 1.13), which is
    // scaled to length 1 as (0.47, 0.88). A det near zero, as when the camera looks straight down,
    // would blow up the division, so the world direction is used as it is.
    const float det = r.x * f.z - f.x * r.z;
    Vector2 stick{want.x, want.y};
    if (std::abs(det) > 1e-4f)
        stick = {(want.x * f.z - f.x * want.y) / det, (r.x * want.y - want.x * r.z) / det};
    const float m = std::hypot(stick.x, stick.y);
    if (m > 1e-4f) stick = stick * (1.0f / m);
    return joystick_->baseCenter() + stick * joystick_->settings.baseRadius;
}

}  // namespace Halcyra::Level::Script
