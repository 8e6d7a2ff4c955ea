#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/monetization/RwManager.h"

namespace Engine {
class Button;
class InputField;
class RectTransform;
}  // namespace Engine

namespace Halcyra::GamePlay::HotelManagement {

/// The rename panel: every keystroke shows on the sign in capitals; the name is kept only
/// after a finished video, and cancelling puts the stored one back.
class HotelNameUI : public Engine::Component {
public:
    static constexpr const char* kRewardedEventId = "HotelNameRW";

    Engine::Handle<Engine::InputField> inputField;
    Engine::Handle<Engine::Button> saveBtn;
    Engine::Handle<Engine::Button> cancelBtn;
    Engine::Handle<Engine::RectTransform> inputPanel;  ///< The panel's root: shown while open.
    Engine::Handle<Engine::RectTransform> panel;       ///< The card that slides in.
    Engine::Vector3 panelStartAnchors{0.0f, -600.0f, 0.0f};
    Engine::Vector3 panelEndAnchors{0.0f, -50.0f, 0.0f};

    void Start() override;
    void OnDestroy() override;

    void OpenHotelNameUI();
    bool IsOpen() const;

private:
    void GiveReward(Monetization::RwManager::RwCallback result, const std::string& eventId);
    void Hide();
    Engine::Handle<Monetization::RwManager> ads_;
};

}  // namespace Halcyra::GamePlay::HotelManagement
