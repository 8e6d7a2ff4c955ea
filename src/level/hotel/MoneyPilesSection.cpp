/*
 * Reads the money pile settings of a level file into LevelFile, checking each pile as it is read.
 * Optional entries that are absent leave the struct defaults in place. Range checks run only while
 * no error has been recorded, so a value that could not be read does not cause a second complaint.
 */
#include "level/hotel/MoneyPilesSection.h"

#include <cmath>
#include <set>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

LevelMoneyPile ReadMoneyPile(const LevelValue& v) {
    LevelMoneyPile pile;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    const std::string& p = o.path();
    pile.name = o.Field("name").String();
    if (!e.failed() && pile.name.empty()) e.Fail(JoinPath(p, "name"), "must not be empty");
    IntegerIn(o, "storey", pile.storey, 0, LevelFile::kStoreyCount - 1);
    pile.point.position = o.Vec3("position");
    pile.point.yaw = o.Number("yaw", 0.0f);
    // Both ends are allowed, so 360 and -360 pass.
    if (!e.failed() && std::abs(pile.point.yaw) > 360.0f)
        e.Fail(JoinPath(p, "yaw"), "must be between -360 and 360");
    IntegerIn(o, "limitX", pile.limitX, 1, 10);
    IntegerIn(o, "limitY", pile.limitY, 1, 20);
    if (auto area = o.Optional("area")) {
        pile.area = area->Vec3();
        // Checked only when given; otherwise the default area of 2.4 x 2 x 2.4 stays.
        PositiveEdges(e, area->path(), pile.area);
    }
    IntegerIn(o, "seedBundles", pile.seedBundles, 0, 60);
    IntegerIn(o, "seedValue", pile.seedValue, 0, 1000000);
    IntegerIn(o, "tipValue", pile.tipValue, 0, 1000000);
    pile.tipInterval = o.Number("tipInterval", pile.tipInterval);
    // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
    if (!e.failed() && !(pile.tipInterval > 0 && pile.tipInterval <= 3600))
        e.Fail(JoinPath(p, "tipInterval"), "must be greater than 0 and at most 3600");
    IntegerIn(o, "tipUpTo", pile.tipUpTo, 1, 60);
    o.Finish();
    return pile;
}

}  // namespace

void ReadMoneyPilesSection(const LevelValue& v, LevelFile& level) {
    LevelMoneyPiles& m = level.moneyPiles;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    if (auto size = o.Optional("bundleSize")) {
        m.bundleSize = size->Vec3();
        PositiveEdges(e, size->path(), m.bundleSize);
    }
    // Scripts find a pile by its name.
    std::set<std::string> names;
    if (auto piles = o.Optional("piles")) {
        const auto entries = piles->Elements();
        // Stops at the first failure, leaving later entries unread.
        for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
            m.piles.push_back(ReadMoneyPile(entries[i]));
            // The insert reports false for a name already in the set, so the error points at the
            // later of the two piles.
            if (!e.failed() && !names.insert(m.piles.back().name).second)
                e.Fail(JoinPath(IndexPath(piles->path(), i), "name"),
                       "\"" + m.piles.back().name + "\" is used twice");
        }
    }
    o.Finish();
}

}  // namespace Halcyra::Level
