/*
 * Overlays the porter's stack, suitcase and counter settings on the values already in the level's
 * carry struct, checking the bounded ones as they are read, so that an absent key leaves its field
 * as it was.
 */
#include "level/hotel/CarrySection.h"

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

void ReadCarrySection(const LevelValue& v, LevelFile& level) {
    LevelCarry& c = level.carry;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    IntegerIn(o, "stackLimit", c.stackLimit, 1, 100);
    IntegerIn(o, "columnWeight", c.columnWeight, 1, 1000);
    if (auto a = o.Optional("anchor")) c.anchor = a->Vec3();
    if (auto size = o.Optional("suitcaseSize")) {
        c.suitcaseSize = size->Vec3();
        PositiveEdges(e, size->path(), c.suitcaseSize);
    }
    IntegerIn(o, "suitcaseWeight", c.suitcaseWeight, 0, 1000);
    if (auto colors = o.Optional("suitcaseColors")) {
        // A list in the file replaces the default colours instead of adding to them; it may not be
        // empty, as SuitcaseKind takes the first entry.
        c.suitcaseColors.clear();
        for (const LevelValue& colour : colors->Elements()) c.suitcaseColors.push_back(colour.Colour());
        if (!e.failed() && c.suitcaseColors.empty())
            e.Fail(colors->path(), "expected at least 1 entry, got 0");
    }
    if (auto desk = o.Optional("desk")) c.desk = ReadBox(*desk);
    if (auto start = o.Optional("stackStart")) c.stackStart = start->Vec3();
    IntegerIn(o, "stackLimitX", c.stackLimitX, 1, 20);
    IntegerIn(o, "stackLimitY", c.stackLimitY, 1, 20);
    IntegerIn(o, "counterFill", c.counterFill, 0, 400);
    // Comes after both limits are read, and also tests the default fill: a file that only sets
    // limits of 2 and 3 fails, as 8 is more than 6.
    if (!e.failed() && c.counterFill > c.stackLimitX * c.stackLimitY)
        e.Fail(JoinPath(o.path(), "counterFill"), "must be at most stackLimitX x stackLimitY (" +
                                                      std::to_string(c.stackLimitX * c.stackLimitY) + ")");
    if (auto zone = o.Optional("pickupZone")) c.pickupZone = ReadBox(*zone);
    c.handOffInterval = o.Number("handOffInterval", c.handOffInterval);
    if (!e.failed() && !(c.handOffInterval > 0 && c.handOffInterval <= 10))
        e.Fail(JoinPath(o.path(), "handOffInterval"), "must be greater than 0 and at most 10");
    o.Finish();
}

}  // namespace Halcyra::Level
