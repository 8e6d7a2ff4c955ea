#include "level/hotel/GuestsSection.h"

#include <utility>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

// The spawner sends leaders to the first two walk points.
void ReadGuestsSection(const LevelValue& v, LevelFile& level) {
    LevelGuests& g = level.guests;
    g.present = true;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    if (auto sizes = o.Optional("groupSizes")) {
        g.groupSizes.clear();
        const auto entries = sizes->Elements();
        for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
            const int n = entries[i].Integer();
            if (!e.failed() && (n < 1 || n > 6))
                e.Fail(IndexPath(sizes->path(), i), "must be between 1 and 6");
            g.groupSizes.push_back(n);
        }
        if (!e.failed() && g.groupSizes.empty()) e.Fail(sizes->path(), "expected at least 1 entry, got 0");
    }
    for (auto [key, list] :
         {std::pair{"clothingColors", &g.clothingColors}, std::pair{"skinColors", &g.skinColors}})
        if (auto colors = o.Optional(key)) {
            list->clear();
            for (const LevelValue& colour : colors->Elements()) list->push_back(colour.Colour());
            if (!e.failed() && list->empty()) e.Fail(colors->path(), "expected at least 1 entry, got 0");
        }
    auto numberIn = [&](const char* key, float& value, float high) {
        value = o.Number(key, value);
        if (!e.failed() && !(value > 0 && value <= high))
            e.Fail(JoinPath(o.path(), key), "must be greater than 0 and at most " + FormatNumber(high));
    };
    numberIn("agentRadius", g.agentRadius, 1);
    numberIn("agentHeight", g.agentHeight, 3);
    numberIn("acceleration", g.acceleration, 100);
    IntegerIn(o, "collectCountForOnce", g.collectCountForOnce, 1, 100);
    numberIn("doorWidth", g.doorWidth, 10);
    if (auto seat = o.Optional("seatColor")) g.seatColor = seat->Colour();
    o.Finish();
    if (!e.failed() && level.lobby.walkPoints.size() < 2)
        e.Fail("lobby.walkPoints",
               "guests need at least 2 walk points, got " + std::to_string(level.lobby.walkPoints.size()));
    // Every leader whose suitcase is on the counter waits seated; with fewer seats than the
    // counter holds, two of them would be sent to the same chair.
    const std::size_t counter = static_cast<std::size_t>(level.carry.stackLimitX * level.carry.stackLimitY);
    if (!e.failed() && level.lobby.seats.size() < counter)
        e.Fail("lobby.seats", "the counter holds " + std::to_string(counter) +
                                  " suitcases, so guests need as many seats, got " +
                                  std::to_string(level.lobby.seats.size()));
}

}  // namespace Halcyra::Level
