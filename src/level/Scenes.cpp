/*
 * Registers the game's three scenes and holds the functions that fill them. RegisterScenes pairs
 * each scene name with a builder, which creates objects and attaches components. The hotel builder
 * relies on its order: camera, managers and HUD come first, then the building's structure, then
 * the parts placed on that structure, and last the porter with what he carries, the guests and the
 * money piles. The level data comes from HotelLevel::Current().
 */
#include "level/Scenes.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/ObjectPooler.h"
#include "framework/haptics/HapticManager.h"
#include "framework/scenes/GameController.h"
#include "framework/scenes/GameManager.h"
#include "framework/scenes/SplashLoadingScreen.h"
#include "framework/ui/CurrencyUI.h"
#include "game/config/RemoteConfigManager.h"
#include "game/persistence/SaveManager.h"
#include "level/AdsBuilder.h"
#include "level/ElevatorPanelBuilder.h"
#include "level/HudBuilder.h"
#include "level/PorterBuilder.h"
#include "level/hotel/AdZoneBuilder.h"
#include "level/hotel/CarryBuilder.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/FloorSelectorBuilder.h"
#include "level/hotel/GuestBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/MoneyPileBuilder.h"
#include "level/hotel/RoomBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;

void BuildSplash(Engine::Scene&) {
    GameObject::Create("GameManager")->AddComponent<Zember::Ostrin::SceneManagement::GameManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<Zember::Ostrin::Analytics::AnalyticsManager>();
    GameObject::Create("HapticManager")->AddComponent<Zember::Ostrin::HapticManager>();
    GameObject* camera = GameObject::Create("Splash Camera");
    camera->setTag(Engine::Camera::kMainCameraTag);
    camera->AddComponent<Engine::Camera>();
    Zember::Ostrin::SceneManagement::SplashLoadingScreen::Build(*GameObject::Create("SplashCanvas"));
}

// Creates nothing, yet the builder is needed so that the scene's name can be registered like the
// other two.
void BuildLoading(Engine::Scene&) {}

void BuildHotel(Engine::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    // The elevator builder finds this camera by its tag among the scene's root objects, so the
    // camera must stay a root and exist before BuildElevators runs.
    camera->setTag(Engine::Camera::kMainCameraTag);
    camera->AddComponent<Engine::Camera>();

    GameObject::Create("ObjectPooler")->AddComponent<Zember::Ostrin::ObjectPooler>();
    GameObject::Create("SaveManager")->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
    GameObject::Create("RemoteConfigManager")->AddComponent<RemoteSet::RemoteConfigManager>();

    GameObject* hud = GameObject::Create("UISystems");
    GameObject* currency = GameObject::Create("CurrencyUI", hud->transform());
    GameObject::Create("PlayerMoney", currency->transform());
    currency->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
    BuildHud(*hud);
    BuildElevatorPanel(*hud);
    BuildAds();

    GameObject::Create("GameController")->AddComponent<Zember::Ostrin::SceneManagement::GameController>();
    // Comes before the other hotel parts: the elevators and the reception counter look up the
    // "Storey N" roots by name, and log an error and skip their work when these are missing.
    BuildHotelStructure(Engine::World::Current());
    BuildUnlockZones(Engine::World::Current());
    BuildElevators(Engine::World::Current());
    BuildAdZones(Engine::World::Current());
    BuildFloorSelectors(Engine::World::Current());
    BuildRoomServices(Engine::World::Current());
    BuildRooms(Engine::World::Current());

    BuildJoystick();
    // This shared pointer keeps the level file alive while the calls below use it by reference.
    const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
    // The porter is built as an argument, so he exists before BuildCarry hangs the carry stack on
    // him.
    BuildCarry(Engine::World::Current(), *level, *BuildPorter(level->lobby.playerSpawn.position));
    BuildGuests(Engine::World::Current(), *level);
    BuildMoneyPiles(Engine::World::Current(), *level);
}

}  // namespace

void RegisterScenes(Engine::World& world) {
    world.RegisterScene(kSplashScene, BuildSplash);
    world.RegisterScene(kLoadingScene, BuildLoading);
    world.RegisterScene(kHotelScene, BuildHotel);
}

}  // namespace Halcyra::Level
