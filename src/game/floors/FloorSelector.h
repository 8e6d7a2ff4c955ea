#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/FloorType.h"
#include "game/core/IUnlockable.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/ISavable.h"

namespace Engine {
class GameObject;
}

namespace Halcyra::GamePlay::FloorSystem {

class Floor;
class SelectorTrigger;

/// The site of a storey still to build. Standing in it offers three floor types on the
/// build panel; the one taken (with money or a video) opens while the porter walks up in a
/// short cut-scene, and is reopened silently at every start from the saved choice.
class FloorSelector : public Engine::Component,
                      public UnlockSystem::IUnlockable,
                      public SaveLoadSystem::SaveLoadCore::ISavable {
public:
    static constexpr float kPathDuration = 3.5f;  ///< The walk up (s).
    static constexpr int kPathResolution = 10;
    static constexpr float kTurnRate = 5.0f;      ///< Share of the turn per second. [> 0]
    static constexpr float kGrowDuration = 0.6f;  ///< Storey pieces growing to full height (s).
    static constexpr float kPopDuration = 0.2f;   ///< Figures popping in (s).
    static constexpr float kStartHeight = 0.1f;   ///< Vertical scale of the pieces before they grow.

    int floorId = 2;  ///< The storey it builds. [2, 25]
    Engine::Handle<SelectorTrigger> selectorTrigger;
    std::vector<Engine::Handle<Floor>> floors;    ///< One candidate per offer card, each of its own type.
    Engine::Handle<Engine::GameObject> floorCam;  ///< The cut-scene camera; active only during it.
    int selectedIndex = -1;
    Engine::Handle<Floor> selectedFloor;  ///< The candidate being bought.
    FloorType prompt1 = FloorType::ROOMS;
    FloorType prompt2 = FloorType::NONE;
    FloorType prompt3 = FloorType::NONE;
    bool isUnlocked = true;
    bool selected = false;

    // ---- IUnlockable
    void CoolUnlock() override;
    void InstantUnlock() override;
    int Price() const override;
    std::string EventId() const override;

    // ---- ISavable
    void Save() override;
    void Load() override;

    /// Registers with the save manager and loads.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Enter();
    void Exit();
    void OpenFloorByMoney(Floor* chosenFloor, int price);
    void OpenFloorByRewarded(Floor* chosenFloor, int price);
    void RewardCallback(Monetization::RwManager::RwCallback result, const std::string& eventId);
    bool IsCutSceneRunning() const { return cutScene_.IsRunning(); }

private:
    void OpenSelectedFloor();
    void Unsubscribe();
    void ListenToAds(bool listen);
    Engine::Routine FloorOpenSequence(Engine::Handle<Floor> opened);

    Engine::RoutineHandle cutScene_;
    Engine::Handle<Monetization::RwManager> adsListened_;
    bool subscribed_ = false;
    bool registered_ = false;
};

}  // namespace Halcyra::GamePlay::FloorSystem
