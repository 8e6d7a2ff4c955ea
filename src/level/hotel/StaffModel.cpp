/*
 * Assembles a staff figure from primitive shapes on two levels: the shadow hangs on the character
 * itself, and the other parts sit under one group that can move as a whole. Positions and sizes go
 * through one scale factor taken from the look's height. Each arm has a pivot group of its own, so
 * a turn at the shoulder carries arm and hand together. The animator and the walk pose go on the
 * group once its parts exist.
 */
#include "level/hotel/StaffModel.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/hotel/GuestPose.h"
#include "level/hotel/SceneKit.h"

namespace Halcyra::Level {

using Engine::GameObject;
using Engine::PrimitiveShape;

GameObject* BuildStaffModel(Engine::World& world, GameObject& character, const StaffLook& look) {
    const auto uniform = Engine::Material::Create("StaffUniform", look.uniform);
    const auto trim = Engine::Material::Create("StaffTrim", look.trim);
    const auto skin = Engine::Material::Create("StaffSkin", look.skin);
    const auto shadow = Engine::Material::Create("BlobShadow", {0.05f, 0.05f, 0.08f, 0.35f}, true);
    // Proportions are laid out for a figure 2.2 units tall and scaled to the asked height, so
    // a taller hero keeps the same build.
    const float k = look.height / 2.2f;
    // At height 2.2, k is 1 and the numbers below apply as written. At height 2.75, k is 1.25, and
    // the head's centre rises from 1.7 to 2.125.
    const auto at = [k](float x, float y, float z) { return Engine::Vector3{x * k, y * k, z * k}; };

    // The shadow stays on the character, flat on the floor, while the model bobs and leans.
    AddShape(world, &character, "Shadow", PrimitiveShape::Cylinder, {0, 0.02f, 0},
             {1.05f * k, 0.01f, 1.05f * k}, shadow);
    GameObject* model = AddGroup(world, &character, "Model");
    AddShape(world, model, "Legs", PrimitiveShape::Capsule, at(0, 0.45f, 0), at(0.5f, 0.45f, 0.42f), trim);
    AddShape(world, model, "Body", PrimitiveShape::Capsule, at(0, 1.05f, 0), at(0.78f, 0.52f, 0.62f),
             uniform);
    AddShape(world, model, "Collar", PrimitiveShape::Cylinder, at(0, 1.42f, 0), at(0.42f, 0.08f, 0.4f), trim);
    AddShape(world, model, "Head", PrimitiveShape::Sphere, at(0, 1.7f, 0), at(0.56f, 0.56f, 0.56f), skin);
    AddShape(world, model, "Nose", PrimitiveShape::Sphere, at(0, 1.68f, 0.28f), at(0.12f, 0.12f, 0.12f),
             skin);
    AddShape(world, model, "Cap", PrimitiveShape::Cylinder, at(0, 2.02f, 0), at(0.5f, 0.26f, 0.5f), uniform);
    AddShape(world, model, "Brim", PrimitiveShape::Cylinder, at(0, 1.92f, 0.1f), at(0.6f, 0.05f, 0.6f), trim);
    // The two arms differ only in the sign of x. Arm and hand are placed relative to the pivot, so
    // before scaling the hand hangs at 1.32 - 0.64 = 0.68 above the feet.
    for (const auto& [name, x] : {std::pair{"Arm L", -0.46f}, std::pair{"Arm R", 0.46f}}) {
        GameObject* pivot = AddGroup(world, model, name, at(x, 1.32f, 0));
        AddShape(world, pivot, "Arm", PrimitiveShape::Capsule, at(0, -0.3f, 0), at(0.2f, 0.32f, 0.2f),
                 uniform);
        AddShape(world, pivot, "Hand", PrimitiveShape::Sphere, at(0, -0.64f, 0), at(0.2f, 0.2f, 0.2f), skin);
    }
    model->AddComponent<Engine::Animator>();
    auto* pose = model->AddComponent<GuestPose>();
    pose->carryArmPitch = look.carryArmPitch;
    pose->stopSquash = look.stopSquash;
    return model;
}

}  // namespace Halcyra::Level
