/*
 * Builds the money bundle template and the piles that hold bundles, tied together by a product
 * kind whose offsets are the grid steps. BuildMoneyManager creates the template and its kind;
 * BuildMoneyPiles and MakeMoneyPile get that kind back through MoneyKind and hand it to MakePile,
 * which assembles the objects of a pile. The manager has to come first: without its template a
 * pile falls back to a kind of its own, which has steps but no bundle to show.
 */
#include "level/hotel/MoneyPileBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/SceneObjectExtension.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/MoneyManager.h"
#include "game/carrying/ProductStack.h"
#include "game/floors/Floor.h"
#include "level/HudBuilder.h"
#include "level/hotel/MoneyLanding.h"
#include "level/hotel/SceneKit.h"
#include "level/hotel/TipJar.h"

namespace Halcyra::Level {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveShape;
using Engine::Vector3;

constexpr float kGap = 0.04f;  // between two bundles side by side

// A bundle of 0.5 x 0.16 x 0.28 gives steps of 0.54 across, 0.16 up and 0.32 in depth. The height
// gets no gap, so each row rests on the one below. productTemplate is left for MakeBundleTemplate
// to fill in.
std::shared_ptr<GamePlay::ProductData> MakeMoneyKind(Vector3 size) {
    auto data = std::make_shared<GamePlay::ProductData>();
    data->type = GamePlay::ProductType::Money;
    data->xOffset = size.x + kGap;
    data->yOffset = size.y;
    data->zOffset = size.z + kGap;
    return data;
}

// A block of bills lying flat, its bottom at the origin: the green core with its edges
// taken off (three crossing boxes), a lighter top sheet and a paper band round the middle.
GameObject* MakeBundleTemplate(Engine::World& world, const std::shared_ptr<GamePlay::ProductData>& kind,
                               Vector3 s) {
    GameObject* bundle = world.CreateTemplate("Money");
    GameObject* model = GameObject::Create("Model", bundle->transform());
    // Taken from the shortest edge, so the shortened sides keep at least 70% of their length
    // whatever the proportions; 0.5 x 0.16 x 0.28 gives 0.024. Each of the three boxes keeps its
    // full length on one axis and loses twice the bevel on the other two.
    const float bevel = std::min({s.x, s.y, s.z}) * 0.15f;
    const auto bills = Engine::Material::Create("MoneyBills", HudLook::money);
    const Color light{std::min(1.0f, HudLook::money.r + 0.25f), std::min(1.0f, HudLook::money.g + 0.15f),
                      std::min(1.0f, HudLook::money.b + 0.25f), 1};
    const auto sheet = Engine::Material::Create("MoneySheet", light);
    const auto band = Engine::Material::Create("MoneyBand", {0.97f, 0.93f, 0.78f});
    AddShape(world, model, "Core", PrimitiveShape::Box, {0, s.y / 2, 0},
             {s.x - 2 * bevel, s.y, s.z - 2 * bevel}, bills);
    AddShape(world, model, "Long", PrimitiveShape::Box, {0, s.y / 2, 0},
             {s.x, s.y - 2 * bevel, s.z - 2 * bevel}, bills);
    AddShape(world, model, "Wide", PrimitiveShape::Box, {0, s.y / 2, 0},
             {s.x - 2 * bevel, s.y - 2 * bevel, s.z}, bills);
    // Centred 0.005 above the block and 0.012 thick, the sheet sinks 0.001 into the core, which
    // leaves no gap, and shows 0.011 above it.
    AddShape(world, model, "Sheet", PrimitiveShape::Box, {0, s.y + 0.005f, 0},
             {s.x * 0.8f, 0.012f, s.z * 0.7f}, sheet);
    // A little deeper than the block, so its front and back stand clear of the bills instead of
    // sharing their plane.
    AddShape(world, model, "Band", PrimitiveShape::Box, {0, s.y / 2, 0},
             {s.x * 0.2f, s.y * 1.06f, s.z * 1.04f}, band);
    auto* money = bundle->AddComponent<GamePlay::Money>();
    money->productData = kind;
    // The landing scales the child model, so the bundle's own transform keeps its scale.
    bundle->AddComponent<MoneyLanding>()->model = model->transform();
    // Kind and template refer to each other: the kind leads to the object to show, and MoneyKind
    // finds the kind again through the template's Money component.
    kind->productTemplate = bundle;
    return bundle;
}

}  // namespace

namespace {

// Both grid limits of the pile must be at least 1, because the layer count divides by their
// product.
GamePlay::MoneyDropZone* MakePile(Engine::World& world, GameObject& parent, const LevelMoneyPile& pile,
                                  const GamePlay::ProductDataPtr& kind, int limit, int layer) {
    GameObject* root = AddGroup(world, &parent, pile.name, pile.point.position, pile.point.yaw);

    // The footprint is centred on the point: the grid grows along +x, then layers step back.
    const int perLayer = pile.limitX * pile.limitY;
    // Rounds up, so a part-filled last layer counts: 3 x 5 bundles and a limit of 60 give (60 +
    // 14) / 15 = 4 layers. A limit of zero or less is treated as one bundle and still gives one
    // layer.
    const int layers = (std::max(1, limit) + perLayer - 1) / perLayer;
    // Shifts the stack by half the grid's extent. With steps of 0.54 and 0.32, 3 bundles side by
    // side and 4 layers put it at x -0.54 and z 0.48.
    GameObject* stackObject = AddGroup(world, root, "Stack",
                                       {-kind->xOffset * static_cast<float>(pile.limitX - 1) / 2, 0,
                                        kind->zOffset * static_cast<float>(layers - 1) / 2});
    auto* stack = stackObject->AddComponent<GamePlay::ProductStack>();
    stack->productData = kind;
    stack->stackLimitX = pile.limitX;
    stack->stackLimitY = pile.limitY;

    auto* volume = root->AddComponent<Engine::BoxCollider>();
    volume->setSize(pile.area);
    // Raised by half its height so that the volume stands on the floor: a height of 2 puts the
    // centre at 1.
    volume->setCenter({0, pile.area.y / 2, 0});
    volume->setIsTrigger(true);
    auto* zone = root->AddComponent<GamePlay::MoneyDropZone>();
    zone->dropZone = volume;
    zone->productStack = stack;

    const auto patch = Engine::Material::Create("MoneyPatch", {0.80f, 0.95f, 0.82f, 0.5f});
    // The patch spans heights 0.005 to 0.025, just clear of the floor's plane.
    AddShape(world, root, "Patch", PrimitiveShape::Box, {0, 0.015f, 0}, {pile.area.x, 0.02f, pile.area.z},
             patch);
    // Has to follow the creation of the stack and patch, since it reaches the children that exist
    // at this point.
    Zember::Ostrin::SceneObjectExtension::SetLayerRecursively(*root, layer);
    return zone;
}

}  // namespace

GamePlay::MoneyDropZone* MakeMoneyPile(GameObject& parent, const LevelMoneyPile& pile,
                                       const LevelMoneyPiles& money, int layer) {
    // The bundles' kind gives the grid steps: the template's, or one of the file's size.
    GamePlay::ProductDataPtr kind = MoneyKind();
    GamePlay::MoneyManager* manager = GamePlay::MoneyManager::Instance();
    if (!kind) kind = MakeMoneyKind(money.bundleSize);
    return MakePile(Engine::World::Current(), parent, pile, kind,
                    manager ? manager->moneyVisualLimit : GamePlay::MoneyManager::kVisualLimit, layer);
}

GamePlay::MoneyManager* BuildMoneyManager(Engine::World& world, const LevelFile& level) {
    // An existing manager is returned as it is; the bundle size in the level is not applied to it
    // again.
    if (GamePlay::MoneyManager* existing = GamePlay::MoneyManager::Instance()) return existing;
    auto* manager = GameObject::Create("MoneyManager")->AddComponent<GamePlay::MoneyManager>();
    manager->moneyTemplate =
        MakeBundleTemplate(world, MakeMoneyKind(level.moneyPiles.bundleSize), level.moneyPiles.bundleSize);
    return manager;
}

GamePlay::ProductDataPtr MoneyKind() {
    GamePlay::MoneyManager* manager = GamePlay::MoneyManager::Instance();
    return manager ? MoneyKind(*manager) : nullptr;
}

// Goes from the template to its Money component, and yields null if either is absent.
GamePlay::ProductDataPtr MoneyKind(const GamePlay::MoneyManager& manager) {
    if (const GameObject* bundle = manager.moneyTemplate.get())
        if (const auto* m = bundle->GetComponent<GamePlay::Money>()) return m->productData;
    return nullptr;
}

void BuildMoneyPiles(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                     GamePlay::MoneyManager& manager) {
    const LevelMoneyPiles& money = level.moneyPiles;
    GamePlay::ProductDataPtr kind = MoneyKind(manager);
    // One fallback kind is shared by the piles of this call.
    if (!kind) kind = MakeMoneyKind(money.bundleSize);

    std::map<int, GameObject*> groups;  // per storey, made with its first pile
    for (const LevelMoneyPile& pile : money.piles) {
        const HotelFrame::Storey* storey = hotel.StoreyAt(pile.storey);
        if (!storey) {
            Engine::Log::Error("Storey " + std::to_string(pile.storey) + " missing for money pile " +
                               pile.name);
            // A pile on an absent storey is logged and skipped, and the remaining piles are still
            // built.
            continue;
        }
        // A reference into the map, so the group created below is remembered for the storey's next
        // pile.
        GameObject*& group = groups[pile.storey];
        if (!group) group = GameObject::Create("Money Piles", storey->root->transform());
        // MakePile sets the layer from the pile's root downwards, which leaves out this parent.
        group->setLayer(storey->layer);
        GamePlay::MoneyDropZone* zone =
            MakePile(world, *group, pile, kind, manager.moneyVisualLimit, storey->layer);
        // Either one is enough: a seeded pile without tips still needs the jar to hold its seed
        // settings.
        if (pile.seedBundles > 0 || pile.tipValue > 0) {
            auto* tips = zone->gameObject()->AddComponent<TipJar>();
            tips->pile = zone;
            tips->floor = storey->floor;
            tips->layer = storey->layer;
            tips->seedBundles = pile.seedBundles;
            tips->seedValue = pile.seedValue;
            tips->tipValue = pile.tipValue;
            tips->tipInterval = pile.tipInterval;
            tips->tipUpTo = pile.tipUpTo;
        }
    }
}

}  // namespace Halcyra::Level
