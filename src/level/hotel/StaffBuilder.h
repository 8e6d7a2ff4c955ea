#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Handle.h"
#include "level/hotel/HotelFrame.h"
#include "level/hotel/LevelFile.h"

namespace Engine {
class World;
}
namespace Halcyra::GamePlay::Staff {
class HelperData;
}

namespace Halcyra::Level {

/// What BuildStaff made that later builders (the HR office) need.
struct StaffParts {
    /// One record per lobby bellboy, in hiring order; each bellboy is inactive until hired.
    std::vector<Engine::Handle<GamePlay::Staff::HelperData>> bellboys;
};

/// Builds the staff section of `level`:
///  - on storey 0, "Bellboys" at the waiting spot: the `HelperData` records (on the group, in
///    hiring order) and "Bellboy i", each an inactive helper in the staff uniform with its
///    carry stack, waiting for Hire;
///  - under every utility candidate of `hotel` (closed until the floor building chooses it)
///    at "Station Sites/Source Station 0": "Source Zone" (its unlock zone, free for station 0)
///    holding "Furniture" (greyed while locked) and "Source" (the `SourceStation` with its
///    pick-up volume, "Grid" of products, "MAX" label, and "Helper Zone", the ad-gated zone of
///    the storey's "Utility Helper"); at each "Process Station i": "Process Zone" with
///    "Furniture" and the inactive "Process" (the `ProcessStation` with its hand-in volume,
///    "Grid", "Customer", "Zzz" marker and "Money Pile"). Station i costs its table price.
/// Products of a floor type share one kind whose items squash as they land. Build the money
/// manager first: the stations' piles hold its bundles.
StaffParts BuildStaff(Engine::World& world, const LevelFile& level, const HotelFrame& hotel);

}  // namespace Halcyra::Level
