#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/floors/Floor.h"
#include "game/monetization/RwManager.h"
#include "level/GameScreenshotTest.h"
#include "level/PhoneScreenGameTest.h"
#include "level/PorterBuilder.h"
#include "level/hotel/FollowPorter.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/LevelFileLoader.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr float kWidth = PhoneScreenGameTest::kPhoneWidth, kHeight = PhoneScreenGameTest::kPhoneHeight;

/// The follow camera as it rests over the porter: the follow point settled on its clamped
/// goal, the camera at the rig's offsets from it.
struct SettledView {
    explicit SettledView(const LevelCamera& c) : settings(c) {
        object = GameObject::Create("Framing Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->settings.pixelWidth = static_cast<int>(kWidth);
        camera->settings.pixelHeight = static_cast<int>(kHeight);
        camera->settings.fieldOfView = c.fieldOfView;
        follow.minX = c.followMinX, follow.maxX = c.followMaxX;
        follow.minZ = c.followMinZ, follow.maxZ = c.followMaxZ;
    }
    void LookAtPorter(Vector3 feet) {
        const Vector3 point = follow.Clamped(feet);
        object->transform()->setPosition(point + settings.followOffset);
        object->transform()->LookAt(point + settings.lookAtOffset);
    }
    /// The world x that the screen's left (0) or right (kWidth) edge shows on the line at
    /// height `y` and depth `z`.
    float EdgeAt(float screenX, float y, float z) const {
        float lo = -100, hi = 100;
        for (int i = 0; i < 60; ++i) {
            const float mid = (lo + hi) / 2;
            (camera->WorldToScreenPoint({mid, y, z}).x < screenX ? lo : hi) = mid;
        }
        return lo;
    }

    const LevelCamera& settings;
    GameObject* object = nullptr;
    Engine::Camera* camera = nullptr;
    FollowPorter follow;
};

// The shipped camera on a portrait phone: standing mid-storey the porter sees most of its
// width, the sideways follow never carries the view far past the side walls, and he stands
// tall enough that his stack reads.
TEST(CameraFraming, MostOfEveryStoreyIsInViewAndNeverMuchBeyondItsWalls) {
    auto loaded = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    ASSERT_TRUE(loaded) << loaded.error();
    const LevelFile& level = loaded.value();
    Engine::World world;
    SettledView view(level.camera);

    const float halfWidth = level.footprintWidth / 2, halfDepth = level.footprintDepth / 2;
    const float reachX = halfWidth - 1.5f, reachZ = halfDepth - 1.5f;
    for (int storey = 0; storey < static_cast<int>(level.storeys.size()); ++storey) {
        const float floorY = level.Elevation(storey);
        SCOPED_TRACE("storey " + std::to_string(storey));
        view.LookAtPorter({0, floorY, 0});
        const float left = view.EdgeAt(0, floorY, halfDepth), right = view.EdgeAt(kWidth, floorY, halfDepth);
        EXPECT_GE((std::min(right, halfWidth) - std::max(left, -halfWidth)) / level.footprintWidth, 0.8f)
            << "share of the back wall in view from mid-storey: " << left << " to " << right;

        for (const float x : {-reachX, 0.0f, reachX})
            for (const float z : {-reachZ, 0.0f, reachZ}) {
                SCOPED_TRACE("porter at x " + std::to_string(x) + " z " + std::to_string(z));
                const Vector3 feet{x, floorY, z};
                view.LookAtPorter(feet);
                // On his own line across the storey the view shows at most a thin strip of the
                // outside beside the walls.
                EXPECT_GE(view.EdgeAt(0, floorY, z), -halfWidth - 3.5f);
                EXPECT_LE(view.EdgeAt(kWidth, floorY, z), halfWidth + 3.5f);
                const Vector3 low = view.camera->WorldToScreenPoint(feet);
                const Vector3 high =
                    view.camera->WorldToScreenPoint(feet + Vector3{0, PorterLook::height, 0});
                EXPECT_GE((high.y - low.y) / kHeight, 0.06f) << "porter's height on screen";
            }
    }
}

// Wherever the porter can stand on any storey (each candidate floor in turn), once the camera
// has caught up with him his body and stack are on screen, clear of the HUD's top pills and
// of the banner.
class PorterInView : public PhoneScreenGameTest {
protected:
    /// Screen band (px, y up) the porter must keep to: under the lowest of the top pills, above
    /// the banner, a little in from the sides.
    Engine::ScreenRect SafeArea() {
        float top = kHeight;
        for (const char* path : {"UISystems/CurrencyUI", "UISystems/InGameUI/LevelLabel",
                                 "UISystems/SettingsButton", "UISystems/NoAdsHudButton"}) {
            GameObject* pill = world().Find(path);
            if (!pill || !pill->activeInHierarchy()) continue;
            const auto* rect = pill->GetComponent<Engine::RectTransform>();
            if (rect && rect->screenRect().height > 0) top = std::min(top, rect->screenRect().y);
        }
        const float banner = Monetization::RwManager::kBannerHeight * kHeight / 2436.0f;
        constexpr float side = 8;
        return {side, banner, kWidth - 2 * side, top - banner};
    }
};

bool IsSolid(const Engine::Collider* c) {
    return c && !c->isTrigger() && !c->gameObject()->CompareTag("Player");
}

// Whether the porter's capsule fits with his feet at `feet` on the floor at `floorY`: solid
// ground under him at the floor's height and nothing solid where his body would be.
bool Standable(Vector3 feet, float floorY) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(feet + Vector3{0, 1.2f, 0}, {0, -1, 0}, 1.5f, Engine::Physics::kAllLayers,
                                  hit, Engine::QueryTriggerInteraction::Ignore))
        return false;
    if (std::abs(hit.point.y - floorY) > 0.1f) return false;
    for (const float up : {0.55f, 1.0f, 1.5f})
        for (Engine::Collider* c :
             Engine::Physics::OverlapSphere(hit.point + Vector3{0, up, 0}, 0.45f, Engine::Physics::kAllLayers,
                                            Engine::QueryTriggerInteraction::Ignore))
            if (IsSolid(c)) return false;
    return true;
}

TEST_F(PorterInView, WhereverHeStandsOnEveryStoreyTheCameraKeepsHimWholeOnScreen) {
    const LevelFile& level = *HotelLevel::Current();
    SettledView view(level.camera);
    const Engine::ScreenRect safe = SafeArea();
    ASSERT_GT(safe.height, kHeight / 2) << "safe band " << safe.y << " + " << safe.height;

    // His box: the cap's height, and his body with the piles on his back in any facing.
    constexpr float reach = 1.2f, top = PorterLook::height + 0.2f;
    const auto outside = [&](Vector3 feet) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const float dx : {-reach, reach})
            for (const float dz : {-reach, reach})
                for (const float dy : {0.0f, top}) {
                    const Vector3 p = view.camera->WorldToScreenPoint(feet + Vector3{dx, dy, dz});
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                    y1 = std::max(y1, p.y);
                }
        std::ostringstream out;
        if (x0 < safe.x || x1 > safe.x + safe.width || y0 < safe.y || y1 > safe.y + safe.height)
            out << "x " << x0 << " to " << x1 << ", y " << y0 << " to " << y1;
        return out.str();
    };

    std::map<std::string, GameObject*> roots;
    for (auto* floor : world().FindObjectsByType<GamePlay::FloorSystem::Floor>(true))
        if (GameObject* parent = floor->gameObject()->parent()) roots[parent->name()] = parent;
    const float halfWidth = level.footprintWidth / 2, halfDepth = level.footprintDepth / 2;
    int checked = 0;
    for (int storey = 0; storey < static_cast<int>(level.storeys.size()); ++storey) {
        const std::string name = "Storey " + std::to_string(storey);
        GameObject* root = roots.count(name) ? roots[name] : world().Find(name);
        ASSERT_NE(root, nullptr) << name;
        const float floorY = level.Elevation(storey);
        std::vector<GameObject*> candidates;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            GameObject* child = root->transform()->GetChild(i)->gameObject();
            if (child->GetComponent<GamePlay::FloorSystem::Floor>()) candidates.push_back(child);
        }
        const bool storeyWasOpen = root->activeSelf();
        root->SetActive(true);
        std::vector<bool> wasActive;
        for (GameObject* c : candidates) wasActive.push_back(c->activeSelf());
        for (std::size_t shown = 0; shown < std::max<std::size_t>(candidates.size(), 1); ++shown) {
            for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i]->SetActive(i == shown);
            Engine::Physics::SyncTransforms();
            const std::string where = name + (candidates.empty() ? "" : " " + candidates[shown]->name());

            // The floor on a half-unit grid, then the spots he is sent to: the stairs' path points
            // (feet, landing, top) and every zone he steps into (doors, rooms, the site, offices).
            std::vector<std::pair<std::string, Vector3>> spots;
            for (float x = -halfWidth; x <= halfWidth; x += 0.5f)
                for (float z = -halfDepth; z <= halfDepth; z += 0.5f)
                    if (Standable({x, floorY, z}, floorY)) spots.push_back({"floor", {x, floorY, z}});
            const int floorSpots = static_cast<int>(spots.size());
            if (Engine::Transform* points = root->transform()->Find("Path Points"))
                for (int i = 0; i < points->childCount(); ++i)
                    spots.push_back(
                        {points->GetChild(i)->gameObject()->name(), points->GetChild(i)->position()});
            for (Engine::Collider* c : world().FindObjectsByType<Engine::Collider>()) {
                if (!c->isTrigger() || !c->isActiveAndEnabled()) continue;
                bool under = false;
                for (const GameObject* g = c->gameObject(); g && !under; g = g->parent()) under = g == root;
                const Vector3 at = c->bounds().center();
                if (!under || std::abs(at.x) > halfWidth || std::abs(at.z) > halfDepth) continue;
                spots.push_back({c->gameObject()->name(), {at.x, floorY, at.z}});
            }
            EXPECT_GT(floorSpots, 100) << where << ": too little floor found to stand on";

            int failed = 0;
            std::string first;
            for (const auto& [spot, feet] : spots) {
                view.LookAtPorter(feet);
                const std::string off = outside(feet);
                ++checked;
                if (off.empty()) continue;
                if (failed++ < 4)
                    first += "\n  " + spot + " (" + std::to_string(feet.x) + ", " + std::to_string(feet.y) +
                             ", " + std::to_string(feet.z) + "): " + off;
            }
            EXPECT_EQ(failed, 0) << where << ": the porter leaves the safe band at " << failed << " of "
                                 << spots.size() << " spots, e.g." << first;
        }
        for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i]->SetActive(wasActive[i]);
        root->SetActive(storeyWasOpen);
    }
    EXPECT_GT(checked, 1000);
}

// The rig in the running game rests where the settled view above puts it: the checks above
// hold for the camera the player sees.
TEST_F(PorterInView, TheRunningRigSettlesOnTheViewTheChecksUse) {
    const LevelFile& level = *HotelLevel::Current();
    SettledView view(level.camera);
    GameObject* porter = world().FindWithTag("Player");
    ASSERT_NE(porter, nullptr);
    Engine::Camera* main = Engine::Camera::main();
    ASSERT_NE(main, nullptr);
    for (const Vector3 feet : {Vector3{10.5f, 0, -6.5f}, Vector3{-10.5f, 0, 3.0f}, Vector3{0, 0, 0}}) {
        SCOPED_TRACE("porter at x " + std::to_string(feet.x) + " z " + std::to_string(feet.z));
        porter->transform()->setPosition(feet);
        const double until = world().time() + 3.0;
        while (world().time() < until) session->Step();
        const Vector3 at = porter->transform()->position();
        view.LookAtPorter(at);
        const Vector3 expected = view.object->transform()->position(), actual = main->transform()->position();
        EXPECT_NEAR(actual.x, expected.x, 0.05f);
        EXPECT_NEAR(actual.y, expected.y, 0.05f);
        EXPECT_NEAR(actual.z, expected.z, 0.05f);
    }
}

}  // namespace
}  // namespace Halcyra::Level
