#include "level/hotel/SceneKit.h"

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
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

Engine::MeshRenderer* AddShape(Engine::World& world, GameObject* parent, const std::string& name,
                               Engine::PrimitiveShape shape, Engine::Vector3 at, Engine::Vector3 size,
                               const Engine::MaterialHandle& material) {
    GameObject* go = AddGroup(world, parent, name, at);
    go->transform()->setLocalScale(size);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->shape = shape;
    r->material = material;
    return r;
}

Engine::MeshRenderer* AddLevelPiece(Engine::World& world, GameObject* parent, const LevelPiece& piece,
                                    std::size_t index) {
    const std::string name = piece.box.name.empty() ? "Piece " + std::to_string(index) : piece.box.name;
    return AddShape(world, parent, name, piece.shape, piece.box.center, piece.box.size,
                    Engine::Material::Create(name, piece.box.color.value_or(Engine::Color::White())));
}

GameObject* FindSceneRoot(Engine::World& world, const std::string& name) {
    if (Engine::Scene* scene = world.AdoptionScene())
        for (GameObject* go : scene->GetRootGameObjects())
            if (go->name() == name) return go;
    return nullptr;
}

}  // namespace Halcyra::Level
