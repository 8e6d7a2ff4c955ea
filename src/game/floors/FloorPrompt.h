#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/FloorType.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Halcyra::GamePlay::FloorSystem {

class Floor;

/// One offer card of the build panel: a floor type, its price and the two ways to take it.
/// Its queue position and how often its type was taken live in the preference store.
class FloorPrompt : public Engine::Component {
public:
    Engine::Handle<Engine::Text> priceText;
    Engine::Handle<Engine::GameObject> spinnerButton;  ///< The video spinner; optional.
    Engine::Handle<Engine::GameObject> promptPanel;    ///< The card's root.
    FloorType floorType = FloorType::ROOMS;
    Engine::Handle<GamePlay::FloorSystem::Floor> floor;  ///< The candidate it opens; set on every open.
    Engine::Handle<Engine::Button> moneyButton;
    Engine::Handle<Engine::Button> rewardedButton;

    /// Position in the queue, under TYPE + " IndexCount"; −1 while absent.
    int IndexCount() const;
    void SetIndexCount(int value);
    /// Times this type was taken, under TYPE + " SelectedCount"; 0 while absent.
    int SelectedCount() const;
    void SetSelectedCount(int value);
    /// What the next floor of this type costs.
    int Price() const;

    /// Shows the card with its price; the money button only takes a press the balance covers.
    void OpenPrompt();
    void ClosePrompt();
};

}  // namespace Halcyra::GamePlay::FloorSystem
