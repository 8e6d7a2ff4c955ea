#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/core/ITweenIdOwner.h"
#include "game/elevators/ColorChangeMode.h"
#include "game/monetization/RwManager.h"
#include "game/persistence/ISavable.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace Engine

namespace Halcyra::ElevatorSystem {

/// One storey's button on the elevator panel. It moves from not built (padlock) to built
/// with a locked stop (video marker and its ring) to reachable, and never back.
class ElevatorUIFloor : public Engine::Component,
                        public SaveLoadSystem::SaveLoadCore::ISavable,
                        public Zember::Ostrin::ITweenIdOwner {
public:
    static constexpr const char* kEventIdPrefix = "OpenFloorWithUI_";
    static constexpr float kWarningPunch = 30.0f;  ///< Shake about the screen's forward axis (deg).
    static constexpr float kWarningTime = 0.7f;    ///< (s)
    static constexpr int kWarningVibrato = 8;
    static constexpr float kWarningElasticity = 1.0f;
    static constexpr Engine::Color kCurrentFloorColor{0, 1, 0, 1};

    int floorNumber = 0;  ///< The storey this button stands for. [0, 25]
    Engine::Handle<Engine::Text> floorNumberTMP;
    Engine::Handle<Engine::Text> floorName;  ///< The floor's kind.
    Engine::Handle<Engine::Button> moveButton;
    Engine::Handle<Engine::GameObject> lockedImage;    ///< Padlock: not built.
    Engine::Handle<Engine::GameObject> rewardedImage;  ///< Video marker: built, stop locked.
    Engine::Handle<Engine::GameObject> spinner;        ///< The marker's ring.
    Engine::Handle<Engine::UIImage> floorNumberBackground;
    bool isFloorUnlocked = false;   ///< The storey exists (its floor opened).
    bool isElevatorOpened = false;  ///< Its stop is unlocked.
    Engine::Color disabledFloorNumberBackgroundColor{0.70f, 0.72f, 0.78f, 1};
    Engine::Color floorNumberBackgroundDefaultColor{1, 1, 1, 1};
    int lockedWarningID = 0;
    int sameFloorWarningID = 0;

    /// The rewarded-video reward type of this button: "OpenFloorWithUI_" + floorNumber.
    std::string EventId() const { return kEventIdPrefix + std::to_string(floorNumber); }

    void SetExisted();
    void SetUnlocked();
    void SetNotExisted();
    void ButtonPressed();
    void ChangeFloorNumberBackgroundColor(ColorChangeMode mode);
    /// The kind text for the storey as it is now ("LOBBY", "ROOMS", "SPA" …; empty while the
    /// storey's floor is not open).
    std::string KindText() const;

    /// Writes nothing: the floor selector owns the key.
    void Save() override {}
    /// Marks the storey built when the floor selector's floorNumber + "isUnlocked" is set; a
    /// storey already built stays so.
    void Load() override;
    void GenerateTweenIds() override { SetTweenIds(); }
    void SetTweenIds();

    void RewardCallback(Monetization::RwManager::RwCallback result, const std::string& eventId);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshTexts();
    void Warn(Engine::Transform* target, int id);
    void Ride();
    bool HasStop() const;  ///< The storey's elevator stop has registered.
    void Unsubscribe();
    Engine::Handle<Monetization::RwManager> subscribedTo_;
};

}  // namespace Halcyra::ElevatorSystem
