#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/IUnlockable.h"

namespace Halcyra::Level {

/// A piece of lobby furniture bought in an unlock zone (a lounge corner, a palm corner):
/// shown grey until bought, then it pops in with an overshoot while the unlock camera holds
/// the view. Its price and key come from the level file.
class LobbyFixture : public Engine::Component, public GamePlay::UnlockSystem::IUnlockable {
public:
    static constexpr int kPopTweenId = 8101;  ///< Fixed id: one pop-in at a time in the lobby.

    int price = 0;              ///< (money units) [>= 0]
    std::string eventId;        ///< Prefix of its zone's saved keys. [non-empty]
    float popDuration = 0.45f;  ///< Pop-in from scale 0 (s). [> 0]
    float cameraHold = 1.2f;    ///< The unlock camera holds the view this long (s). [>= 0]

    void CoolUnlock() override;
    void InstantUnlock() override {}
    int Price() const override { return price; }
    std::string EventId() const override { return eventId; }
};

}  // namespace Halcyra::Level
