/*
 * Builds a small two-storey test scene from primitive shapes and returns a camera aimed at it. The
 * helper below turns a name, a shape, a local pose and a shared material into one object, and
 * RenderDemoScene calls it for the furniture, walls and figures, hanging them under a root object
 * for each storey. Text signs and the camera are put together by hand, since they carry other
 * components. Layers tie the parts together: lobby objects use layer 6, the storey above layer 7,
 * and the camera's culling mask at the end must contain both for the whole scene to show.
 */
#include "engine/render/RenderDemoScene.h"

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Position and scale are local, so under a scaled parent they are measured in that parent's
// stretched space. The layer is set on the object itself because a renderer is culled by its own
// object's layer, not by that of its parent.
GameObject* Shape(const char* name, PrimitiveShape shape, Vector3 position, Vector3 scale,
                  const MaterialHandle& material, Transform* parent = nullptr, int layer = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->setLayer(layer);
    go->transform()->setLocalPosition(position);
    go->transform()->setLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->material = material;
    return go;
}

}  // namespace

// The argument does not choose where the objects go, so the caller must make that world the
// current one before calling.
Camera* RenderDemoScene(World& world) {
    (void)world;  // objects go to the current world's active scene
    const MaterialHandle floor = Material::Create("Floor", {0.93f, 0.88f, 0.80f});
    const MaterialHandle wall = Material::Create("Wall", {0.98f, 0.95f, 0.90f});
    const MaterialHandle wood = Material::Create("Wood", {0.78f, 0.52f, 0.33f});
    const MaterialHandle teal = Material::Create("Teal", {0.22f, 0.70f, 0.68f});
    const MaterialHandle coral = Material::Create("Coral", {0.98f, 0.50f, 0.42f});
    const MaterialHandle porter = Material::Create("Porter", {0.20f, 0.45f, 0.90f});
    const MaterialHandle skin = Material::Create("Skin", {1.00f, 0.80f, 0.65f});
    const MaterialHandle gold = Material::Create("Gold", {1.00f, 0.80f, 0.25f});
    const MaterialHandle unlock = Material::Create("UnlockPad", {0.35f, 0.85f, 0.45f, 0.85f}, true);
    const MaterialHandle grey = Material::Create("Locked", {0.62f, 0.62f, 0.64f});

    GameObject* lobby = GameObject::Create("Storey 0");
    lobby->setLayer(6);
    Transform* root = lobby->transform();
    // Centre at -0.1 with a thickness of 0.2 puts the top of the floor at y = 0, the height from
    // which the other lobby pieces are measured.
    Shape("Floor", PrimitiveShape::Box, {0, -0.1f, 0}, {12, 0.2f, 12}, floor, root, 6);
    Shape("Back wall", PrimitiveShape::Box, {0, 1.5f, 6}, {12, 3, 0.3f}, wall, root, 6);
    Shape("Left wall", PrimitiveShape::Box, {-6, 1.5f, 0}, {0.3f, 3, 12}, wall, root, 6);
    // The counter spans y 0 to 1.1 (0.55 plus or minus 0.55); its top starts exactly there, at
    // 1.15 minus 0.05, and overhangs by 0.1 on either side.
    Shape("Counter", PrimitiveShape::Box, {-2.5f, 0.55f, 3.5f}, {3.5f, 1.1f, 0.9f}, wood, root, 6);
    Shape("Counter top", PrimitiveShape::Box, {-2.5f, 1.15f, 3.5f}, {3.7f, 0.1f, 1.1f}, teal, root, 6);
    for (int i = 0; i < 3; ++i)
        Shape("Pillar", PrimitiveShape::Cylinder, {3.5f, 1.5f, 4.5f - 3.0f * static_cast<float>(i)},
              {0.6f, 3, 0.6f}, wall, root, 6);
    // The steps climb by their own height and move back by their own depth, so neighbours meet
    // without a gap: the tops lie at 0.3, 0.6, 0.9 and 1.2, the centres at z -1.0, -0.4, 0.2 and
    // 0.8.
    for (int i = 0; i < 4; ++i)
        Shape("Step", PrimitiveShape::Box,
              {-4.8f, 0.15f + 0.3f * static_cast<float>(i), -1.0f + 0.6f * static_cast<float>(i)},
              {1.8f, 0.3f, 0.6f}, coral, root, 6);
    Shape("Ramp", PrimitiveShape::Ramp, {-4.8f, 0.6f, -3.2f}, {1.8f, 1.2f, 1.6f}, coral, root, 6);
    Shape("Sofa", PrimitiveShape::Box, {1.0f, 0.35f, -3.0f}, {2.4f, 0.7f, 0.9f}, coral, root, 6);
    Shape("Sofa (locked)", PrimitiveShape::Box, {1.0f, 0.35f, -4.6f}, {2.4f, 0.7f, 0.9f}, grey, root, 6);

    // A capsule is 2 units tall before scaling, so a y scale of 0.9 makes it 1.8 tall, and the
    // centre at 0.9 stands it on the floor.
    GameObject* hero =
        Shape("Porter", PrimitiveShape::Capsule, {0.5f, 0.9f, 0.8f}, {0.7f, 0.9f, 0.7f}, porter, root, 6);
    // Child of the scaled porter: local y 1.25 becomes 0.9 + 1.25 * 0.9 = 2.025 in the lobby, and
    // the bottom of the head dips slightly into the capsule's top at 1.8.
    Shape("Head", PrimitiveShape::Sphere, {0, 1.25f, 0}, {0.85f, 0.7f, 0.85f}, skin, hero->transform(), 6);
    // Hangs under the lobby root rather than the porter, so moving the porter would leave it
    // behind.
    Shape("Suitcase", PrimitiveShape::Box, {0.5f, 1.05f, 0.3f}, {0.7f, 0.55f, 0.35f}, gold, root, 6);

    // Raised 0.02 above the floor's top, because two surfaces at the same depth would flicker.
    GameObject* pad =
        Shape("Unlock pad", PrimitiveShape::Plane, {2.5f, 0.02f, -1.0f}, {2.2f, 1, 2.2f}, unlock, root, 6);
    GameObject* price = GameObject::Create("Price", pad->transform());
    price->setLayer(6);
    price->transform()->setLocalPosition({0, 0.01f, 0});
    // Reciprocals of the pad's x and z scale of 2.2, whose product with it is 1. Resizing the pad
    // means changing these too.
    price->transform()->setLocalScale({1.0f / 2.2f, 1, 1.0f / 2.2f});
    // Lying on the pad, readable from above: the text faces up, its top towards the back wall.
    price->transform()->setLocalRotation(Quaternion::LookRotation(Vector3::Up(), Vector3::Forward()));
    auto* priceText = price->AddComponent<WorldText>();
    priceText->text = "$250";
    priceText->size = 0.8f;
    priceText->bold = true;
    priceText->color = Color::White();

    GameObject* sign = GameObject::Create("Storey sign", root);
    sign->setLayer(6);
    // The back wall's inner face is at z = 6 - 0.15 = 5.85, so the sign hangs 0.05 in front of it.
    sign->transform()->setLocalPosition({0, 2.0f, 5.8f});
    sign->transform()->setForward(Vector3::Back());  // faces into the room
    auto* signText = sign->AddComponent<WorldText>();
    signText->text = "LOBBY";
    signText->size = 0.9f;
    signText->bold = true;
    signText->color = {0.20f, 0.30f, 0.45f, 1};

    GameObject* storey1 = GameObject::Create("Storey 1");
    storey1->setLayer(7);
    // Equal to the height of the lobby walls, so the upper storey starts where they end.
    storey1->transform()->setPosition({0, 3.0f, 0});
    // A gallery along the back wall: enough of the storey above to show the layer rule.
    Shape("Gallery", PrimitiveShape::Box, {0, 0.1f, 5.2f}, {12, 0.2f, 1.6f}, floor, storey1->transform(), 7);
    // Spans local y 0.2 to 0.9 and so stands on the gallery's top at 0.2; its front face at z =
    // 4.4 lines up with the gallery's edge.
    Shape("Railing", PrimitiveShape::Box, {0, 0.55f, 4.45f}, {12, 0.7f, 0.1f}, teal, storey1->transform(), 7);

    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag(Camera::kMainCameraTag);
    camObject->transform()->setPosition({9.0f, 15.0f, -13.0f});
    // Must follow setPosition, since the direction to the target depends on where the camera
    // stands.
    camObject->transform()->LookAt({0, 0.5f, 0.8f});
    auto* camera = camObject->AddComponent<Camera>();
    camera->settings.fieldOfView = 45.0f;
    camera->settings.pixelWidth = 540;
    camera->settings.pixelHeight = 1170;
    // Shared layers, the lobby (storey 0 → layer 6) and storey 1 (layer 7) as "current
    // storey and the one below".
    camera->settings.cullingMask = 0x3Fu | (1u << 6) | (1u << 7);
    // The mask adds up to 0xFF: bits 0 to 5 from 0x3F, plus 6 and 7. Without bit 7 the gallery and
    // the railing would be culled.
    return camera;
}

}  // namespace Engine
