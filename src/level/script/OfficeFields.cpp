/*
 * Exposes the manager, staff and finance offices, their panels and the hotel's name and star signs
 * to scripts. Most readers are handed the component they describe, so the same field name can be
 * registered for several types, as capacityLevel and IsOpen are. Values taken from labels are the
 * displayed text, not the numbers behind it.
 */
#include "engine/inspect/Inspector.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/management/FinanceControllerUI.h"
#include "game/management/HotelInformationController.h"
#include "game/management/HotelNameUI.h"
#include "game/management/HotelNameWorld.h"
#include "game/management/HrController.h"
#include "game/management/HrControllerUI.h"
#include "game/management/ManagementUI.h"
#include "game/management/ManagerController.h"
#include "game/management/ManagerControllerUI.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterOfficeFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using namespace GamePlay::HotelManagement;
    using ManagerOffice::ManagerController;
    Inspector::Register<ManagerController>(
        "capacityLevel", [](const ManagerController& m) { return InspectValue(m.currentCapacityLevel); });
    Inspector::Register<ManagerController>(
        "bookingPriceLevel", [](const ManagerController& m) { return InspectValue(m.bookingPriceLevel); });
    using HrOffice::HrController;
    Inspector::Register<HrController>(
        "hired", [](const HrController& h) { return InspectValue(h.CurrentHireCount()); });
    Inspector::Register<HrController>(
        "speedLevel", [](const HrController& h) { return InspectValue(h.CurrentSpeedLevel()); });
    Inspector::Register<HrController>(
        "capacityLevel", [](const HrController& h) { return InspectValue(h.CurrentCapacityLevel()); });
    // Each panel type is its own component: a script reads the one it names.
    const auto isOpen = [](const auto& panel) { return InspectValue(panel.IsOpen()); };
    Inspector::Register<ManagerOffice::ManagerControllerUI>("IsOpen", isOpen);
    Inspector::Register<HrOffice::HrControllerUI>("IsOpen", isOpen);
    Inspector::Register<FinanceOffice::FinanceControllerUI>("IsOpen", isOpen);
    Inspector::Register<FinanceOffice::FinanceControllerUI>(
        "total", [](const FinanceOffice::FinanceControllerUI& f) {
            // Gives the label's text as displayed, including any formatting, so a script compares
            // it as text. An unset label reads as an empty string.
            const Engine::Text* total = f.allMoney.get();
            return InspectValue(total ? total->text() : std::string());
        });
    Inspector::Register<HotelNameUI>("IsOpen", [](const HotelNameUI& h) { return InspectValue(h.IsOpen()); });
    Inspector::Register<HotelNameWorld>("shown",
                                        [](const HotelNameWorld& w) { return InspectValue(w.ShownName()); });
    // The instance is ignored because the stored name is static. Reading it beside "shown" lets a
    // script check that the sign has caught up with the stored name.
    Inspector::Register<HotelNameWorld>(
        "stored", [](const HotelNameWorld&) { return InspectValue(HotelNameWorld::HotelName()); });
    Inspector::Register<HotelInformationController>("stars", [](const HotelInformationController& c) {
        // The sign is a WorldText, whose text is a plain field, unlike the Text label above with
        // its text() getter.
        const Engine::WorldText* sign = c.hotelStarCountTMP.get();
        return InspectValue(sign ? sign->text : std::string());
    });
}

}  // namespace Halcyra::Level::Script
