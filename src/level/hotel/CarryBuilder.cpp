/*
 * Creates the objects for carrying luggage: a suitcase template, the porter's stack and the
 * counter with its pickup zone. BuildCarry makes the suitcase kind first, since the counter's
 * stack refers to it, then equips the porter, then furnishes the reception marker. The kind is a
 * shared pointer that goes back to the caller in CarryParts with handles to the counter's stack
 * and the zone. KeepCounterFilled runs afterwards, if at all, on those parts and adds the
 * component that supplies the counter.
 */
#include "level/hotel/CarryBuilder.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Luggage.h"
#include "game/carrying/MultiTypeStack.h"
#include "game/carrying/ProductStack.h"
#include "game/carrying/StackMaxText.h"
#include "game/carrying/StackVisualToggle.h"
#include "game/core/StoreyLayers.h"
#include "game/player/PlayerMovement.h"
#include "level/hotel/CounterHandOff.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/StackShadow.h"
#include "level/hotel/StackSway.h"
#include "level/hotel/SuitcaseColor.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
using Engine::Vector3;

// A suitcase lying flat, its bottom at the origin: a core box and two slightly larger,
// thinner boxes crossing it round its edges off; a dark band and a handle on top.
GamePlay::ProductDataPtr SuitcaseKind(Engine::World& world, const LevelCarry& c) {
    auto data = std::make_shared<GamePlay::ProductData>();
    data->type = GamePlay::ProductType::Luggage;
    data->productWeight = c.suitcaseWeight;
    // Spacing between items: the sides get a 0.05 gap and the height none, so the default suitcase
    // takes 0.85 by 0.45 by 0.60.
    data->xOffset = c.suitcaseSize.x + 0.05f;
    data->yOffset = c.suitcaseSize.y;
    data->zOffset = c.suitcaseSize.z + 0.05f;

    GameObject* suitcase = world.CreateTemplate("Suitcase");
    GameObject* model = GameObject::Create("Model", suitcase->transform());
    const Vector3 s = c.suitcaseSize;
    // 18% of the shortest edge, so taking it off both ends still leaves at least 64% of any
    // positive edge. The default size gives 0.081 and a core of 0.638 by 0.45 by 0.388.
    const float bevel = std::min({s.x, s.y, s.z}) * 0.18f;
    // front() needs a non-empty list, which ReadCarrySection enforces for colours from the file.
    const auto shell = Engine::Material::Create("Suitcase", c.suitcaseColors.front());
    const auto trim = Engine::Material::Create("SuitcaseTrim", {0.22f, 0.20f, 0.24f});
    auto* look = suitcase->AddComponent<SuitcaseColor>();
    look->colors = c.suitcaseColors;
    look->shell.emplace_back(AddShape(world, model, "Core", PrimitiveShape::Box, {0, s.y / 2, 0},
                                      {s.x - 2 * bevel, s.y, s.z - 2 * bevel}, shell));
    look->shell.emplace_back(AddShape(world, model, "Long", PrimitiveShape::Box, {0, s.y / 2, 0},
                                      {s.x, s.y - 2 * bevel, s.z - 2 * bevel}, shell));
    look->shell.emplace_back(AddShape(world, model, "Wide", PrimitiveShape::Box, {0, s.y / 2, 0},
                                      {s.x - 2 * bevel, s.y - 2 * bevel, s.z}, shell));
    // Two percent larger in height and depth, so its faces stand just outside the shell's and do
    // not flicker against them.
    AddShape(world, model, "Band", PrimitiveShape::Box, {0, s.y / 2, 0},
             {s.x * 0.12f, s.y * 1.02f, s.z * 1.02f}, trim);
    AddShape(world, model, "Handle", PrimitiveShape::Box, {0, s.y + 0.04f, 0}, {s.x * 0.35f, 0.08f, 0.08f},
             trim);
    auto* luggage = suitcase->AddComponent<GamePlay::Luggage>();
    luggage->productData = data;
    // The kind and the template refer to each other, so either one leads to the other.
    data->productTemplate = suitcase;
    return data;
}

void BuildPorterStack(GameObject& porter, const LevelCarry& c) {
    const auto* movement = porter.GetComponent<GamePlay::PlayerMovement>();
    // Without a PlayerMovement or a model set on it, the stack hangs from the porter's own
    // transform instead.
    Engine::Transform* model = movement ? movement->playerModel.get() : nullptr;
    GameObject* stackObject = GameObject::Create("Carry Stack", model ? model : porter.transform());
    stackObject->transform()->setLocalPosition(c.anchor);
    // Piles line up behind his back: the anchor's forward axis points away from it.
    stackObject->transform()->setLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
    // Items hang from this child, which carries the sway and the visual toggle; the stack
    // components and the label belong to its parent.
    GameObject* anchor = GameObject::Create("Stack Anchor", stackObject->transform());
    anchor->AddComponent<StackSway>();
    anchor->AddComponent<GamePlay::StackVisualToggle>();
    auto* stack = stackObject->AddComponent<GamePlay::MultiTypeStack>();
    stack->stackWorldPos = anchor->transform();
    stack->columnWeight = c.columnWeight;
    auto* limited = stackObject->AddComponent<GamePlay::LimitedMultiTypeStack>();
    limited->user = GamePlay::StackUser::Player;
    limited->stackLimit = c.stackLimit;

    GameObject* label = GameObject::Create("MAX", stackObject->transform());
    auto* text = label->AddComponent<Engine::WorldText>();
    text->text = GamePlay::StackMaxText::kText;
    text->size = 0.7f;
    text->bold = true;
    text->color = {1.0f, 0.30f, 0.22f, 1};
    label->AddComponent<GamePlay::StackMaxText>();
    label->SetActive(false);
    limited->maxText = label;

    GameObject* shadowHolder = GameObject::Create("Stack Shadow", porter.transform());
    auto* shadow = shadowHolder->AddComponent<StackShadow>();
    shadow->stack = limited;
    shadow->anchor = anchor->transform();
    // No world is passed in, so the blob goes into the current one, which has to be the porter's.
    shadow->shadow = AddShape(Engine::World::Current(), shadowHolder, "Blob", PrimitiveShape::Cylinder, {},
                              {0.95f, 0.01f, 0.75f},
                              Engine::Material::Create("BlobShadow", {0.05f, 0.05f, 0.08f, 0.3f}, true));
    shadow->shadow->setEnabled(false);
}

CarryParts BuildCounter(Engine::World& world, const LevelFile& level, const HotelFrame::Lobby& lobby,
                        const GamePlay::ProductDataPtr& suitcase) {
    const LevelCarry& c = level.carry;
    Engine::Transform* marker = lobby.receptionCounter.get();
    // Without the marker there is no counter, yet the suitcase kind is still returned; the empty
    // handles let KeepCounterFilled detect the case and do nothing.
    if (!marker) {
        Engine::Log::Error("Reception Counter missing !");
        return {suitcase, {}, {}};
    }
    GameObject* desk =
        AddGroup(world, marker->gameObject(), c.desk.name.empty() ? "Desk" : c.desk.name, c.desk.center);
    desk->AddComponent<Engine::BoxCollider>()->setSize(c.desk.size);
    auto* blocking = desk->AddComponent<Engine::NavMeshSource>();
    blocking->SetBox({}, c.desk.size);
    blocking->setWalkable(false);
    const auto wood = Engine::Material::Create("Desk", c.desk.color.value_or(Color{0.55f, 0.36f, 0.24f, 1}));
    const auto top = Engine::Material::Create("DeskTop", {0.96f, 0.90f, 0.78f});
    GameObject* model = GameObject::Create("Model", desk->transform());
    // The body is 0.05 inside the collider on each side and the top 0.05 outside it, so the top
    // overhangs the body by 0.1 all round.
    AddShape(world, model, "Body", PrimitiveShape::Box, {},
             {c.desk.size.x - 0.1f, c.desk.size.y, c.desk.size.z - 0.1f}, wood);
    AddShape(world, model, "Top", PrimitiveShape::Box, {0, c.desk.size.y / 2 + 0.04f, 0},
             {c.desk.size.x + 0.1f, 0.08f, c.desk.size.z + 0.1f}, top);

    // Lifts the stack by the thickness of the top board. With the defaults the collider ends at
    // 1.0, the board at 1.08, and the first suitcase starts at 1.08.
    GameObject* stackObject =
        AddGroup(world, marker->gameObject(), "Luggage Stack", c.stackStart + Vector3{0, 0.08f, 0});
    auto* stack = stackObject->AddComponent<GamePlay::ProductStack>();
    stack->productData = suitcase;
    stack->stackLimitX = c.stackLimitX;
    stack->stackLimitY = c.stackLimitY;

    GameObject* zone =
        AddGroup(world, marker->gameObject(), c.pickupZone.name.empty() ? "Pickup Zone" : c.pickupZone.name,
                 c.pickupZone.center);
    auto* volume = zone->AddComponent<Engine::BoxCollider>();
    volume->setSize(c.pickupZone.size);
    volume->setIsTrigger(true);
    // The zone's patch on the floor, so the player sees where to stand.
    const auto patch = Engine::Material::Create("PickupPatch", {1.0f, 1.0f, 1.0f, 0.45f});
    // Children are placed from the zone's centre, so subtracting its height puts the patch near
    // the marker's floor: with the default centre at 1.0 the local y is −0.98, which is 0.02 above
    // the marker.
    AddShape(world, zone, "Patch", PrimitiveShape::Box, {0, 0.02f - c.pickupZone.center.y, 0},
             {c.pickupZone.size.x, 0.03f, c.pickupZone.size.z}, patch);

    // Comes after the children are added, so that the recursive call reaches them as well.
    for (GameObject* go : {desk, stackObject, zone})
        Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(
            *go, GamePlay::FloorSystem::StoreyLayers::LayerOf(0));
    return {suitcase, stack, zone};
}

}  // namespace

CarryParts BuildCarry(Engine::World& world, const LevelFile& level, const HotelFrame::Lobby& lobby,
                      Engine::GameObject& porter) {
    const GamePlay::ProductDataPtr suitcase = SuitcaseKind(world, level.carry);
    BuildPorterStack(porter, level.carry);
    return BuildCounter(world, level, lobby, suitcase);
}

// Meant for one call per zone: another would add a second CounterHandOff working on the same
// counter.
void KeepCounterFilled(const CarryParts& carry, const LevelCarry& settings) {
    if (!carry.pickupZone) return;
    auto* handOff = carry.pickupZone->AddComponent<CounterHandOff>();
    handOff->counter = carry.counter;
    handOff->interval = settings.handOffInterval;
    handOff->fill = settings.counterFill;
}

}  // namespace Halcyra::Level
