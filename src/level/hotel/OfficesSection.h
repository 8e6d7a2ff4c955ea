#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "level/hotel/LevelGeometry.h"
#include "level/hotel/UnlockZonesSection.h"

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// What an office sells.
enum class OfficeKind { Manager, Hr, Finance };

/// One office: the zone that sells it (its price is the office's own, so the zone's is not
/// read), the furniture it opens (the zone's pieces, in the fixture's frame), the desk volume
/// that opens its panel and the camera that frames it.
struct LevelOffice {
    OfficeKind kind = OfficeKind::Manager;  ///< "manager", "hr" or "finance"; each at most once.
    LevelUnlockZone zone;
    LevelBox desk;             ///< Where the porter stands to open the panel (fixture frame).
    Engine::Vector3 camera;    ///< The office camera's position (storey frame).
    Engine::Vector3 cameraAt;  ///< What it looks at (storey frame).
};

/// A sign on the lobby's wall (storey 0's frame).
struct LevelSign {
    LevelPoint point;
    float size = 1.0f;  ///< Letter height (units). > 0
};

/// The offices, the hotel's name sign and its star sign.
struct LevelOffices {
    std::vector<LevelOffice> offices;
    LevelSign nameSign;
    float nameRadius = 6.0f;  ///< Of the name's arch (units). > 0
    LevelSign starSign;
    int nameLengthLimit = 16;     ///< Characters the name may hold. [1, 64]
    float moneyPerStar = 500.0f;  ///< Money ever earned per star. > 0
};

/// Reads "offices" into `level.offices`; zone names and event ids are unique among every zone
/// read before.
void ReadOfficesSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
