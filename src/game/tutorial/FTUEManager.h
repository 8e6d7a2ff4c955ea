#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "framework/core/Singleton.h"

namespace Engine {
class Transform;
}
namespace Halcyra::GamePlay::FloorSystem {
class CurrentFloorTrigger;
}
namespace Halcyra::GamePlay::Guests {
class LuggageLoader;
}
namespace Halcyra::GamePlay::RoomSystem {
class LuggageDropZone;
}
namespace Halcyra::GamePlay::UnlockSystem {
class Unlockable;
}

namespace Halcyra::Tutorial {

/// Walks a new player through the first minutes: shows and hides the guidance objects of the
/// scene, shows the guidance cameras for a moment, pulses the reception's cart and advances on
/// the tutorial's preference flags, which the listeners set from the game's events. The flags
/// are the only progress; a restart replays the sequence and the flags already set let it pass.
class FTUEManager : public Zember::Ostrin::Singleton<FTUEManager>, public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr float kTutorialRoomProcessTime = 5.0f;  ///< A room stay while the sequence runs (s).
    static constexpr float kBuildCamDelay = 0.2f;            ///< Before the build-site camera (s).
    static constexpr float kCameraShowSeconds = 2.0f;        ///< Each guidance camera (s).
    static constexpr float kAfterElevatorCamSeconds = 1.0f;  ///< (s)
    static constexpr float kFloorOpenSeconds = 3.5f;         ///< The walk along the storey's path (s).
    static constexpr int kPathResolution = 10;               ///< Straight segments need no more.
    static constexpr float kTurnRate = 5.0f;                 ///< The model's turn: min(1, dt × this).
    static constexpr float kCartPulseScale = 1.1f;           ///< Of the scale the pulse started at.
    static constexpr float kCartPulseSeconds = 0.5f;         ///< One way.

    // Arrows.
    Engine::Handle<Engine::GameObject> collectSuitcasesArrow, roomUIArrow, useElevatorsToShortcutsArrow,
        managerRoomsArrow, dropSuitcaseLeftRoomArrow, goDownArrow, UnlockRoomArrow;
    /// The second floor's room zones: opening any of them is the first room bought.
    std::vector<Engine::Handle<GamePlay::UnlockSystem::Unlockable>> secondFloorUnlockables;
    Engine::Handle<Engine::GameObject> buildFloorObject;  ///< The build prompt of the first room storey.
    std::vector<Engine::Handle<Engine::GameObject>> firstFloorOtherRooms;
    Engine::Handle<Engine::GameObject> firstFloorUnlockableObject;
    /// Guidance cameras: active shows their view.
    Engine::Handle<Engine::GameObject> elevatorCam, managerCam, buildFloorCam;
    Engine::Handle<GamePlay::FloorSystem::CurrentFloorTrigger> firstFloorTrigger, secondFloorTrigger;
    Engine::Handle<Engine::GameObject> firstFloorText, secondFloorText;
    Engine::Handle<Engine::GameObject> firstFloorGrayShader, secondFloorGrayShader,
        firstFloorFrontStairGrayShader, buildFloorGrayShader, allGrayShaders;
    Engine::Handle<Engine::GameObject> secondFloorObstacle;  ///< Closes the way up.
    Engine::Handle<GamePlay::Guests::LuggageLoader> firstLuggageLoader;
    /// Only the first is watched.
    std::vector<Engine::Handle<GamePlay::RoomSystem::LuggageDropZone>> luggageDropZones;
    Engine::Handle<Engine::Transform> luggageCart;
    int instanceID = 0;  ///< Tween id of the cart pulse.

    /// Keys a restart of the tutorial keeps: what the player bought and chose is not progress.
    static const std::vector<const char*>& KeysKeptOnRestart();

    Engine::Routine FTUEFirstSequence();
    void FirstSequenceListenActions();
    void DoLuggageChartAnimation();
    void KillLuggageAnimation();
    Engine::Routine FloorOpenSequence();
    /// True switches the joystick and the porter's movement off, false on.
    void TakePlayerControl(bool setReady);
    void ChangeActiveFirstFloorRooms(bool willActive);

    /// The sequence's step (1-10) while it runs, 0 before and after: for scripts and tests.
    int CurrentStep() const { return step_; }
    bool IsWalking() const { return walking_; }
    bool IsCartPulsing() const { return pulsing_; }

    void GenerateTweenIds() override;
    /// A restart's wipe happens here, before the save manager loads (at its start), so this
    /// run already shows the wiped hotel.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void RestartFromScratch();
    void StopListening();

    float rememberedRoomProcessTime_ = 0.0f;
    Engine::Vector3 cartScale_{1, 1, 1};
    bool pulsing_ = false;
    bool stopped_ = false;
    bool listening_ = false;
    bool walking_ = false;
    bool shortStay_ = false;  ///< RoomProcessTime is the sequence's.
    int step_ = 0;
};

}  // namespace Halcyra::Tutorial
