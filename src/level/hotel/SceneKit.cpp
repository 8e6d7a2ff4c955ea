/*
 * Builds scene objects in layers, keeping no state between calls. AddGroup creates and places
 * every object; AddShape adds a renderer to one, and AddBox adds whichever drawn, collision and
 * navigation parts its flags ask for. The level-file helpers settle names and colours first, then
 * hand over: boxes go through AddBox, while pieces go straight to AddShape and so are only drawn.
 */
#include "level/hotel/SceneKit.h"

#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/hotel/LevelFile.h"

namespace Halcyra::Level {

using Engine::GameObject;

GameObject* AddGroup(Engine::World& world, GameObject* parent, const std::string& name, Engine::Vector3 at,
                     float yaw) {
    GameObject* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
    go->transform()->setLocalPosition(at);
    if (yaw != 0) go->transform()->setLocalRotation(Engine::Quaternion::Euler(0, yaw, 0));
    return go;
}

GameObject* AddMarker(Engine::World& world, GameObject* parent, const std::string& name,
                      const LevelPoint& point) {
    return AddGroup(world, parent, name, point.position, point.yaw);
}

Engine::MeshRenderer* AddShape(Engine::World& world, GameObject* parent, const std::string& name,
                               Engine::PrimitiveShape shape, Engine::Vector3 at, Engine::Vector3 size,
                               const Engine::MaterialHandle& material) {
    GameObject* go = AddGroup(world, parent, name, at);
    // The size is the object's own scale, so a child added under a shape would be stretched with
    // it.
    go->transform()->setLocalScale(size);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->shape = shape;
    r->material = material;
    return r;
}

GameObject* AddBox(Engine::World& world, GameObject* parent, const std::string& name, Engine::Vector3 center,
                   Engine::Vector3 size, unsigned parts, const Engine::MaterialHandle& material,
                   const std::optional<Engine::Color>& color, Engine::Quaternion rotation) {
    GameObject* go = AddGroup(world, parent, name, center);
    // Set on the parent of "Model", so the drawn box turns with it.
    go->transform()->setLocalRotation(rotation);
    if (parts & BoxPart::Render)
        AddShape(world, go, "Model", Engine::PrimitiveShape::Box, {}, size, material)->colorOverride = color;
    // One collider serves both flags. If both are set, Trigger wins and the box is no longer
    // solid.
    if (parts & (BoxPart::Solid | BoxPart::Trigger)) {
        auto* collider = go->AddComponent<Engine::BoxCollider>();
        collider->setSize(size);
        collider->setIsTrigger((parts & BoxPart::Trigger) != 0);
    }
    // Walkable likewise wins over Blocking. Example: Solid | Blocking is 2 | 16 = 18, which gives
    // no "Model", a non-trigger collider and a non-walkable source.
    if (parts & (BoxPart::Walkable | BoxPart::Blocking)) {
        auto* source = go->AddComponent<Engine::NavMeshSource>();
        source->SetBox({}, size);
        source->setWalkable((parts & BoxPart::Walkable) != 0);
    }
    return go;
}

GameObject* AddLevelBox(Engine::World& world, GameObject* parent, const LevelBox& box,
                        const std::string& fallbackName, unsigned parts,
                        const Engine::MaterialHandle& material) {
    return AddBox(world, parent, box.name.empty() ? fallbackName : box.name, box.center, box.size, parts,
                  material, box.color);
}

void AddLevelBoxes(Engine::World& world, GameObject* parent, const std::vector<LevelBox>& boxes,
                   const std::string& prefix, unsigned parts, const Engine::MaterialHandle& material) {
    // The index counts named boxes too: with prefix "Wall", the names "", "Bar", "" become "Wall
    // 0", "Bar", "Wall 2".
    for (std::size_t i = 0; i < boxes.size(); ++i)
        AddLevelBox(world, parent, boxes[i], prefix + " " + std::to_string(i), parts, material);
}

Engine::MeshRenderer* AddLevelPiece(Engine::World& world, GameObject* parent, const LevelPiece& piece,
                                    std::size_t index) {
    const std::string name = piece.box.name.empty() ? "Piece " + std::to_string(index) : piece.box.name;
    // The colour goes into a material created for each call, not into colorOverride as for boxes.
    return AddShape(world, parent, name, piece.shape, piece.box.center, piece.box.size,
                    Engine::Material::Create(name, piece.box.color.value_or(Engine::Color::White())));
}

}  // namespace Halcyra::Level
