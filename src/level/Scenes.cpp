/*
 * Fills each scene with objects from code instead of from scene files. RegisterScenes hands the
 * world one builder per scene name, and a builder makes that scene's game objects and attaches
 * their components. The splash gets the managers the start-up needs, and the hotel scene gets its
 * services, then the HUD, then the level itself. In the hotel, the parts returned by one builder
 * are the arguments of later ones, so the order of the calls is part of the design.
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
#include "game/analytics/ControllerImpressions.h"
#include "game/config/RemoteConfigManager.h"
#include "game/persistence/SaveManager.h"
#include "level/AdsBuilder.h"
#include "level/ElevatorPanelBuilder.h"
#include "level/HudBuilder.h"
#include "level/NoAdsPromptBuilder.h"
#include "level/OfficePanelBuilder.h"
#include "level/PorterBuilder.h"
#include "level/StoreBuilder.h"
#include "level/hotel/AdZoneBuilder.h"
#include "level/hotel/CarryBuilder.h"
#include "level/hotel/ElevatorBuilder.h"
#include "level/hotel/FloorSelectorBuilder.h"
#include "level/hotel/GuestBuilder.h"
#include "level/hotel/HotelLevel.h"
#include "level/hotel/HotelStructureBuilder.h"
#include "level/hotel/LobbyFurnitureBuilder.h"
#include "level/hotel/MoneyPileBuilder.h"
#include "level/hotel/OfficeBuilder.h"
#include "level/hotel/RoomBuilder.h"
#include "level/hotel/SoundBuilder.h"
#include "level/hotel/StaffBuilder.h"
#include "level/hotel/TutorialBuilder.h"
#include "level/hotel/UnlockZoneBuilder.h"

namespace Halcyra::Level {
namespace {

using Engine::GameObject;

// Makes the purchaser here because the store's start-up hook looks it up by instance and skips the
// set-up when there is none. The camera gets the main camera tag, as the hotel's does, so that a
// lookup by tag finds one in either scene.
void BuildSplash(Engine::Scene&) {
    GameObject::Create("GameManager")->AddComponent<Zember::Ostrin::SceneManagement::GameManager>();
    GameObject::Create("AnalyticsManager")->AddComponent<Zember::Ostrin::Analytics::AnalyticsManager>();
    GameObject::Create("ControllerImpressions")->AddComponent<Analytics::ControllerImpressions>();
    BuildPurchaser();
    GameObject::Create("HapticManager")->AddComponent<Zember::Ostrin::HapticManager>();
    GameObject* camera = GameObject::Create("Splash Camera");
    camera->setTag(Engine::Camera::kMainCameraTag);
    camera->AddComponent<Engine::Camera>();
    Zember::Ostrin::SceneManagement::SplashLoadingScreen::Build(*GameObject::Create("SplashCanvas"));
}

// Registered although it creates nothing, so that kLoadingScene has a builder like the other
// names.
void BuildLoading(Engine::Scene&) {}

void BuildHotel(Engine::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag(Engine::Camera::kMainCameraTag);
    camera->AddComponent<Engine::Camera>();

    GameObject::Create("ObjectPooler")->AddComponent<Zember::Ostrin::ObjectPooler>();
    GameObject::Create("SaveManager")->AddComponent<SaveLoadSystem::SaveLoadCore::SaveManager>();
    GameObject::Create("RemoteConfigManager")->AddComponent<RemoteSet::RemoteConfigManager>();

    GameObject* hud = GameObject::Create("UISystems");
    // The counter nests as UISystems / CurrencyUI / PlayerMoney, and the innermost object is in
    // place before the CurrencyUI component is added to its parent.
    GameObject* currency = GameObject::Create("CurrencyUI", hud->transform());
    GameObject::Create("PlayerMoney", currency->transform());
    currency->AddComponent<Zember::Ostrin::UI::Currency::CurrencyUI>();
    BuildHud(*hud);
    // The inset comes from a default-constructed HudSettings and is negated: a default of 50 would
    // be passed as -50.
    BuildNoAdsPrompt(*hud, -HudSettings{}.topSafeInset);
    BuildElevatorPanel(*hud);
    BuildAds();
    BuildPurchaseSheet();

    GameObject::Create("GameController")->AddComponent<Zember::Ostrin::SceneManagement::GameController>();

    // Each builder takes what the ones before it made: the hotel's frame first, the lobby's
    // counter before the guests who fill it.
    Engine::World& world = Engine::World::Current();
    // Holding the shared pointer in a local keeps the level data alive for all the builders below,
    // which take it by reference.
    const std::shared_ptr<const LevelFile> level = HotelLevel::Current();
    // The joystick needs nothing and is looked up by the porter's input, its graphic and the
    // room strip with whole-scene searches: made first, they find it at once.
    BuildJoystick();
    // The panels are made under the HUD now, and BuildOffices connects to them further down.
    const OfficePanels offices = BuildOfficePanels(*hud, level->offices.nameLengthLimit);
    const HotelFrame hotel = BuildHotelStructure(world, *level);
    BuildUnlockZones(world, *level, hotel);
    BuildElevators(world, *level, hotel);
    BuildAdZones(world, *level, hotel);
    BuildFloorSelectors(world, *level, hotel);
    // Used twice: the rooms take the services whole, the money piles only their money part.
    const RoomServices services = BuildRoomServices(world, *level);
    BuildRooms(world, *level, hotel, services);
    const StaffParts staff = BuildStaff(world, *level, hotel);
    BuildOffices(world, *level, hotel, offices, staff);

    // The result is dereferenced unchecked, so BuildPorter must return an object. The porter comes
    // before the carry parts and the sound cues, which both take it.
    GameObject& porter = *BuildPorter(level->lobby.playerSpawn.position);
    const CarryParts carry = BuildCarry(world, *level, hotel.lobby, porter);
    BuildGuests(world, *level, hotel.lobby, carry);
    BuildMoneyPiles(world, *level, hotel, *services.money);
    BuildLobbyFurniture(world, *level, hotel);
    BuildSoundCues(porter);
    BuildTutorial(world, *level, hotel, *hud);
}

}  // namespace

void RegisterScenes(Engine::World& world) {
    world.RegisterScene(kSplashScene, BuildSplash);
    world.RegisterScene(kLoadingScene, BuildLoading);
    world.RegisterScene(kHotelScene, BuildHotel);
}

}  // namespace Halcyra::Level
