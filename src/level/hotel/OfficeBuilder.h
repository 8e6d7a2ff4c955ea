#pragma once

#include "level/OfficePanelBuilder.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/StaffBuilder.h"

namespace Engine {
class World;
}

namespace Halcyra::Level {

/// Builds the offices section of `level` on the storeys of `hotel`: under "Storey N/Offices",
/// per office its unlock zone "<name>" (the office's own price) holding the inactive
/// "Office" (the furniture, the controller "Manager", "Hr" or "Finance" with its upgrade
/// lists, and "Desk", the volume that opens `panels`' panel) and "CM vcam <name>", the
/// office's framing camera, on only while the porter stands on the desk. The HR office hires
/// `staff`'s bellboys. On storey 0 also "Hotel Name Sign" (the curved name) and "Star Sign".
void BuildOffices(Engine::World& world, const LevelFile& level, const HotelFrame& hotel,
                  const OfficePanels& panels, const StaffParts& staff);

}  // namespace Halcyra::Level
