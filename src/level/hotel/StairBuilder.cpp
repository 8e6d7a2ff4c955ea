#include "level/hotel/StairBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Angles.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/stairs/LayerChecker.h"
#include "game/stairs/Stair.h"
#include "game/stairs/StairFader.h"
#include "game/stairs/StairTrigger.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StairLayout.h"
#include "level/hotel/StructurePalette.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using GamePlay::StairSystem::StairFader;
using Role = StructurePalette::Role;
namespace Part = BoxPart;

constexpr float kCarpetThickness = 0.04f;
constexpr float kCarpetLift = 0.02f;          // the landing carpet over the landing's top
constexpr float kLandingCarpetMargin = 0.2f;  // bare landing left round its carpet
constexpr float kMinCarpet = 0.1f;            // a landing carpet never vanishes
constexpr float kRailSection = 0.08f;
constexpr float kRailInset = 0.1f;  // from the flight's outer edge
constexpr float kWalkwayThickness = 0.1f;
// The stair's volumes stand on the floor and are as high as the porter.
constexpr float kVolumeHeight = 2.0f;
constexpr float kVolumeDepth = 1.5f;             // along the flight, at its foot and its top
constexpr float kLeaveDepth = 2.0f;              // the band in front of the foot
constexpr float kLeaveOffset = 2.5f;             // its centre in front of the foot
constexpr float kLeaveOverhang = 4.0f;           // beyond the stair on either side
constexpr Vector3 kLeaveSide{6.1f, 2.0f, 2.5f};  // beside the foot, on its open side
constexpr float kLeaveSideOffset = 0.25f;        // its centre in front of the foot

// A hidden flight looks as a faded-out one does: every piece at scale 0.
void HidePieces(GameObject& half) {
    for (const auto& piece : half.children()) piece->transform()->setLocalScale(Vector3::Zero());
}

class Builder {
public:
    Builder(Engine::World& world, const StructurePalette& palette, const LevelStair& stair,
            float storeyHeight)
        : world_(world),
          palette_(palette),
          s_(stair),
          H_(storeyHeight),
          half_(static_cast<float>(stair.steps) * stair.stepHeight),
          run_(static_cast<float>(stair.steps) * stair.stepDepth),
          lowerX_((stair.lowerOnRight ? 1.0f : -1.0f) * (stair.gap / 2 + stair.width / 2)),
          landingWidth_(2 * stair.width + stair.gap) {}

    StairParts Build(GameObject& storeyRoot, const LevelBox& blockerBox) {
        GameObject* stair = AddGroup(world_, &storeyRoot, "Stair", s_.position, YawOf(s_.direction));

        GameObject* lower = AddGroup(world_, stair, "Lower Stair", {lowerX_, 0, 0});
        StairFader* lowerFader = Flight(lower, lowerX_ > 0 ? -1.0f : 1.0f);
        // The landing belongs to the lower half: it appears with the flight that leads to it.
        lowerFader->middleFloor =
            Box(lower, "Landing", {-lowerX_, half_ - s_.stepHeight / 2, run_ + s_.landingDepth / 2},
                {landingWidth_, s_.stepHeight, s_.landingDepth}, Role::Landing, Part::Render | Part::Solid)
                ->transform();
        lowerFader->middleCarpet =
            Box(lower, "Landing Carpet", {-lowerX_, half_ + kCarpetLift, run_ + s_.landingDepth / 2},
                {std::max(landingWidth_ - 2 * kLandingCarpetMargin, kMinCarpet), kCarpetThickness,
                 std::max(s_.landingDepth - 2 * kLandingCarpetMargin, kMinCarpet)},
                Role::Carpet, Part::Render)
                ->transform();

        // The upper half turns back: its frame starts at the landing and faces the other way.
        GameObject* upper = AddGroup(world_, stair, "Upper Stair", {-lowerX_, half_, run_}, 180);
        StairFader* upperFader = Flight(upper, -lowerX_ > 0 ? 1.0f : -1.0f);
        lowerFader->isOpen = s_.lowerShown;
        upperFader->isOpen = s_.upperShown;
        if (!s_.lowerShown) HidePieces(*lower);
        if (!s_.upperShown) HidePieces(*upper);

        Box(stair, "Divider", {0, H_ / 2, run_ / 2}, {s_.gap, H_, run_}, Role::InnerWall,
            Part::Render | Part::Solid | Part::Blocking);
        GameObject* blocker =
            AddLevelBox(world_, stair, blockerBox, "Stair Blocker",
                        Part::Render | Part::Solid | Part::Blocking, palette_[Role::InnerWall]);
        blocker->SetActive(false);
        auto* component = stair->AddComponent<GamePlay::StairSystem::Stair>();
        component->lowerStairFader = lowerFader;
        component->upperStairFader = upperFader;
        component->stairBlocker = blocker;
        return {component, blocker, BuildWay(*stair, lowerFader, upperFader)};
    }

private:
    static float YawOf(Vector3 direction) { return Engine::Degrees(std::atan2(direction.x, direction.z)); }

    GameObject* Box(GameObject* parent, const std::string& name, Vector3 center, Vector3 size, Role role,
                    unsigned parts, Quaternion rotation = {}) {
        return AddBox(world_, parent, name, center, size, parts, palette_[role], std::nullopt, rotation);
    }
    GameObject* Volume(GameObject* parent, const std::string& name, Vector3 center, Vector3 size,
                       unsigned parts = Part::Trigger, Quaternion rotation = {}) {
        return AddBox(world_, parent, name, center, size, parts, {}, std::nullopt, rotation);
    }

    // One flight in its own frame: it climbs along +z from the origin; the rail lies on the
    // side of `railSide` (-1: local -x, +1: local +x), by the divider.
    // The steps are solid for the porter's mover but not walkable: a flight fades in and out,
    // and the guests' walkway over it is the ramp of the stair's volumes (BuildWay).
    StairFader* Flight(GameObject* half, float railSide) {
        const float h = s_.stepHeight, d = s_.stepDepth, w = s_.width;
        const int n = s_.steps;
        auto* fader = half->AddComponent<StairFader>();
        for (int i = 0; i < n; ++i) {
            const StairStep step =
                StairStepLayout(i, n, w, static_cast<float>(n) * h, static_cast<float>(n) * d);
            fader->stairs.emplace_back(Box(half, "Step " + std::to_string(i), step.localPosition, step.size,
                                           Role::Step, Part::Render | Part::Solid)
                                           ->transform());
        }
        // Carpet and rail follow the line through the step noses, from the first to the last.
        const float run = static_cast<float>(n - 1) * d, rise = static_cast<float>(n - 1) * h;
        const float length = std::max(std::sqrt(run * run + rise * rise), d);
        const Quaternion slope = Quaternion::Euler(-Engine::Degrees(std::atan2(h, d)), 0, 0);
        fader->carpet = Box(half, "Carpet", {0, h + rise / 2 + kCarpetThickness / 2, run / 2},
                            {s_.carpetWidth, kCarpetThickness, length}, Role::Carpet, Part::Render, slope)
                            ->transform();
        const float railX = railSide * (w / 2 - kRailInset);
        fader->rail = Box(half, "Rail", {railX, h + rise / 2 + s_.railHeight, run / 2},
                          {kRailSection, kRailSection, length + d}, Role::Rail, Part::Render, slope)
                          ->transform();
        return fader;
    }

    // What makes the stair usable once the storey above is open (inactive until then): the
    // walkway over both flights and the landing, the volumes that show a flight ahead of the
    // porter and hide it behind him, and the two layer switches.
    //   ascending:  "Leave" (hide upper) → "Foot" (show lower) → "Landing" (show both)
    //               → "Top" (hide lower, show upper)
    // Descending passes them the other way round, so each flight vanishes behind him.
    GameObject* BuildWay(GameObject& stair, StairFader* lower, StairFader* upper) {
        using GamePlay::StairSystem::StairTrigger;
        const float half = half_, run = run_, t = kWalkwayThickness;
        GameObject* way = AddGroup(world_, &stair, "Stair Way");

        const float slope = std::atan2(half, run), length = std::sqrt(half * half + run * run);
        const Quaternion up = Quaternion::Euler(-Engine::Degrees(slope), 0, 0);
        // Top faces on the lines from the foot to the landing and from the landing to the top.
        const Vector3 sink{0, -t / 2 * std::cos(slope), t / 2 * std::sin(slope)};
        Volume(way, "Walkway Lower", Vector3{lowerX_, half / 2, run / 2} + sink, {s_.width, t, length},
               Part::Walkable, up);
        const Quaternion down = Quaternion::Euler(Engine::Degrees(slope), 0, 0);
        const Vector3 sinkDown{0, -t / 2 * std::cos(slope), -t / 2 * std::sin(slope)};
        Volume(way, "Walkway Upper", Vector3{-lowerX_, half + half / 2, run / 2} + sinkDown,
               {s_.width, t, length}, Part::Walkable, down);
        Volume(way, "Walkway Landing", {0, half - t / 2, run + s_.landingDepth / 2},
               {landingWidth_, t, s_.landingDepth}, Part::Walkable);

        const Vector3 volume{s_.width, kVolumeHeight, kVolumeDepth};
        const float y = kVolumeHeight / 2, atFoot = -kVolumeDepth / 2;
        const auto stairTrigger = [&](const std::string& name, Vector3 at, Vector3 size, StairFader* fader,
                                      bool show) {
            auto* trigger = Volume(way, name, at, size)->AddComponent<StairTrigger>();
            trigger->stairFader = fader;
            trigger->value = show;
        };
        // In front of the foot and on the open side of it, so that the porter crosses one
        // whichever way he walks off.
        const float side = lowerX_ > 0 ? 1.0f : -1.0f;
        stairTrigger("Leave", {0, y, -kLeaveOffset},
                     {landingWidth_ + 2 * kLeaveOverhang, kVolumeHeight, kLeaveDepth}, upper, false);
        stairTrigger("Leave Side", {-side * kLeaveSide.x / 2, y, -kLeaveSideOffset}, kLeaveSide, upper,
                     false);
        stairTrigger("Foot", {lowerX_, y, atFoot}, volume, lower, true);
        const Vector3 landingVolume{landingWidth_, kVolumeHeight, s_.landingDepth};
        const Vector3 landingAt{0, half + y, run + s_.landingDepth / 2};
        stairTrigger("Landing Upper", landingAt, landingVolume, upper, true);
        // Coming down, the lower flight fades in from its foot while he heads for its top; so
        // its volume reaches half a flight up the way down, and the flight stands before he
        // steps on it at walking pace (a long flight takes longer to fade in).
        const float ahead = run / 2, aheadRise = half / 2;
        stairTrigger("Landing Lower",
                     {0, half + (kVolumeHeight + aheadRise) / 2, run + (s_.landingDepth - ahead) / 2},
                     {landingWidth_, kVolumeHeight + aheadRise, s_.landingDepth + ahead}, lower, true);
        const Vector3 top{-lowerX_, H_ + y, atFoot};
        stairTrigger("Top Lower", top, volume, lower, false);
        stairTrigger("Top Upper", top, volume, upper, true);
        // Downward at the landing (still this storey's view), upward on arrival above.
        Volume(way, "Layer Down", landingAt, landingVolume)
            ->AddComponent<GamePlay::StairSystem::LayerChecker>()
            ->hide = true;
        Volume(way, "Layer Up", top, volume)->AddComponent<GamePlay::StairSystem::LayerChecker>()->hide =
            false;
        way->SetActive(false);
        return way;
    }

    Engine::World& world_;
    const StructurePalette& palette_;
    const LevelStair& s_;
    const float H_, half_, run_, lowerX_, landingWidth_;
};

}  // namespace

StairParts BuildStair(Engine::World& world, const StructurePalette& palette, GameObject& storeyRoot,
                      const LevelStorey& storey, float storeyHeight) {
    return Builder(world, palette, storey.stair, storeyHeight).Build(storeyRoot, storey.stairBlocker);
}

}  // namespace Halcyra::Level
