/*
 * Opens the build panel when the porter steps on the site and, on the panel's button, charges the
 * price and clears the site away. The saved first-floor flag links it to the tutorial sequence,
 * which waits for that flag.
 */
#include "game/tutorial/AddFloorFTUE.h"

#include "engine/scene/World.h"
#include "framework/economy/PlayerMoney.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "game/core/IPorterJoystick.h"
#include "game/player/Player.h"

namespace Halcyra::Tutorial {

namespace {
using Prefs = Zember::Ostrin::PlayerPrefKeys;

void Hide(const Engine::Handle<Engine::GameObject>& object) {
    if (Engine::GameObject* go = object.get()) go->SetActive(false);
}
}  // namespace

void AddFloorFTUE::OnInteractEnter() {
    // Once the storey is built the joystick must not be closed again here.
    if (Prefs::IsFirstFloorBuilded()) return;
    if (auto* joystick = Engine::World::Current().FindFirstObjectByType<GamePlay::IPorterJoystick>(true))
        joystick->SetJoystickActive(false);
    if (Engine::GameObject* panel = FTUEBuildUIPanelHolder.get()) panel->SetActive(true);
}

void AddFloorFTUE::FinishFirstFloorBuildingSequence() {
    if (GamePlay::Player* player = GamePlay::Player::Instance())
        if (auto* money = player->PlayerMoney()) money->SpendMoney(kFirstFloorPrice);
    Hide(FTUEBuildUIPanelHolder);
    Hide(addFloorObject);
    Hide(wholeBuildUI);
    // Setting this releases the waiting tutorial sequence, which then walks the porter and gives
    // the joystick back.
    Prefs::SetIsFirstFloorBuilded(true);
    gameObject()->SetActive(false);
}

}  // namespace Halcyra::Tutorial
