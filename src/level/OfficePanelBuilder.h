#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
}
namespace Halcyra::GamePlay::HotelManagement {
class HotelNameUI;
namespace ManagerOffice {
class ManagerControllerUI;
}
namespace HrOffice {
class HrControllerUI;
}
namespace FinanceOffice {
class FinanceControllerUI;
}
}  // namespace Halcyra::GamePlay::HotelManagement

namespace Halcyra::Level {

/// Colours of the office panels, shared with the tests that look at them.
struct OfficePanelLook {
    static constexpr Engine::Color card{0.97f, 0.97f, 1.0f, 1.0f};     ///< The panel card.
    static constexpr Engine::Color row{0.88f, 0.92f, 0.99f, 1.0f};     ///< An upgrade row.
    static constexpr Engine::Color pipOff{0.74f, 0.78f, 0.88f, 1.0f};  ///< A level not bought.
    static constexpr Engine::Color pipOn{0.99f, 0.76f, 0.18f, 1.0f};   ///< A level bought.
    static constexpr Engine::Color buy{0.22f, 0.78f, 0.42f, 1.0f};     ///< The money button.
    static constexpr Engine::Color video{0.20f, 0.55f, 0.96f, 1.0f};   ///< The video button.
    static constexpr Engine::Color grey{0.55f, 0.58f, 0.66f, 0.70f};   ///< Over a disabled row.
    static constexpr Engine::Color gold{0.98f, 0.76f, 0.18f, 1.0f};    ///< Padlocks and MAX.
    static constexpr Engine::Color close{0.95f, 0.34f, 0.36f, 1.0f};   ///< Close and cancel.
};

/// The panels the offices open, for the office builder to wire to its controllers.
struct OfficePanels {
    Engine::Handle<GamePlay::HotelManagement::ManagerOffice::ManagerControllerUI> manager;
    Engine::Handle<GamePlay::HotelManagement::HrOffice::HrControllerUI> hr;
    Engine::Handle<GamePlay::HotelManagement::FinanceOffice::FinanceControllerUI> finance;
    Engine::Handle<GamePlay::HotelManagement::HotelNameUI> hotelName;
};

/// Builds the office panels under the HUD root `uiSystems` (after BuildHud): "ManagerUI",
/// "HrUI" and "FinanceUI", each with its closed "Panel" holding the "Card" with a title and a
/// column of rows; an upgrade row ("Card/Rows/<Row>") has its "Icon", "Title", "Pips/Pip i",
/// "Buy" (with "Buy/Price"), "Video", "Max" and "Grey". The finance card holds 26
/// "Card/Column/Floors/Floor i" rows ("L" for the lobby) and has "Total", "CollectAll" and
/// "Close"; each time it opens, a FinancePanelLayout beside its `FinanceControllerUI` lists the
/// open storeys and the next one, the lobby at the bottom and in view, and fits the card to them.
/// "HotelNameUI" holds "Card/Field" (at most `nameLengthLimit` characters), "Save" (by video) and "Cancel".
/// No panel takes touches outside its card: the joystick closes it.
OfficePanels BuildOfficePanels(Engine::GameObject& uiSystems, int nameLengthLimit);

}  // namespace Halcyra::Level
