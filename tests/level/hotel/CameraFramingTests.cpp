#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/PorterBuilder.h"
#include "level/hotel/FollowPorter.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/LevelFileLoader.h"

namespace Halcyra::Level {
namespace {

using Engine::Vector3;

// The shipped camera on a portrait phone, with the porter anywhere he can walk on any storey:
// the storey is seen whole across (both back corners of its floor on screen, so its rooms,
// elevator and stairs are never cut off at the sides), and he stands tall enough that his
// stack reads.
TEST(CameraFraming, EveryStoreyIsSeenWholeAcrossAndThePorterReadsOnIt) {
    auto loaded = LevelFileLoader::LoadFile(HotelLevel::DefaultPath());
    ASSERT_TRUE(loaded) << loaded.error();
    const LevelFile& level = loaded.value();
    const LevelCamera& c = level.camera;

    Engine::World world;
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->settings.pixelWidth = 540;
    camera->settings.pixelHeight = 1170;
    camera->settings.fieldOfView = c.fieldOfView;
    FollowPorter follow;
    follow.minX = c.followMinX, follow.maxX = c.followMaxX;
    follow.minZ = c.followMinZ, follow.maxZ = c.followMaxZ;

    const float halfWidth = level.footprintWidth / 2, halfDepth = level.footprintDepth / 2;
    // Where he can stand: the footprint less a wall's thickness and his own radius.
    const float reachX = halfWidth - 1.5f, reachZ = halfDepth - 1.5f;
    for (int storey = 0; storey < static_cast<int>(level.storeys.size()); ++storey) {
        const float floorY = level.Elevation(storey);
        for (const float x : {-reachX, 0.0f, reachX})
            for (const float z : {-reachZ, 0.0f, reachZ}) {
                SCOPED_TRACE("storey " + std::to_string(storey) + " porter at x " + std::to_string(x) +
                             " z " + std::to_string(z));
                const Vector3 feet{x, floorY, z};
                const Vector3 point = follow.Clamped(feet);
                go->transform()->setPosition(point + c.followOffset);
                go->transform()->LookAt(point + c.lookAtOffset);

                for (const float side : {-halfWidth, halfWidth}) {
                    const Vector3 corner = camera->WorldToScreenPoint({side, floorY, halfDepth});
                    EXPECT_GE(corner.x, -2.0f) << "back corner at x " << side;
                    EXPECT_LE(corner.x, 542.0f) << "back corner at x " << side;
                    EXPECT_GT(corner.y, 0.0f);
                    EXPECT_LT(corner.y, 1170.0f);
                }
                const Vector3 low = camera->WorldToScreenPoint(feet);
                const Vector3 high = camera->WorldToScreenPoint(feet + Vector3{0, PorterLook::height, 0});
                EXPECT_GE((high.y - low.y) / 1170.0f, 0.05f) << "porter's height on screen";
                EXPECT_GT(low.y, 0.0f);
                EXPECT_LT(high.y, 1170.0f);
            }
    }
}

}  // namespace
}  // namespace Halcyra::Level
