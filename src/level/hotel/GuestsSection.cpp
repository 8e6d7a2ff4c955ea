/*
 * Reads the guest settings into the level and checks them against the sections they depend on.
 * ReadGuestsSection takes values over the defaults and tests their ranges, then compares the
 * lobby's walk points and seats with what guests need, and finally has CheckLobbyPlacesClear test
 * the lobby's places for room. That last part uses the lobby, carry, zone and money pile data
 * already in the level, so those must be read before this section. The first error stops the later
 * checks.
 */
#include "level/hotel/GuestsSection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelFile.h"
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {
namespace {

// A place where a guest stands or sits in the lobby, by its path in the file.
struct Spot {
    std::string path;
    Engine::Vector3 at;
};

std::string Index(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Every seat, standing spot, walk point and the two spawns are a guest's width apart, and none
// lies in a piece of furniture, the reception desk or a money pile on the lobby floor: two
// guests sent to one place, or into a thing, would stand inside each other.
void CheckLobbyPlacesClear(const LevelFile& level, LevelErrors& e) {
    const LevelLobby& l = level.lobby;
    // The order matters for messages: of two places too close together, the later in this list is
    // reported as standing near the earlier.
    std::vector<Spot> spots{{"lobby.guestSpawn", l.guestSpawn.position},
                            {"lobby.playerSpawn", l.playerSpawn.position}};
    for (std::size_t i = 0; i < l.walkPoints.size(); ++i)
        spots.push_back({Index("lobby.walkPoints", i), l.walkPoints[i].position});
    for (std::size_t i = 0; i < l.seats.size(); ++i)
        spots.push_back({Index("lobby.seats", i), l.seats[i].position});
    for (std::size_t i = 0; i < l.standingSpots.size(); ++i)
        spots.push_back({Index("lobby.standingSpots", i), l.standingSpots[i].position});

    // Two radii make a guest's width: a radius of 0.35 asks for 0.7 between centres, and exactly
    // 0.7 passes. Height is ignored.
    const float width = 2 * level.guests.agentRadius;
    // With j below i, a pair is compared once and no place with itself.
    for (std::size_t i = 0; i < spots.size() && !e.failed(); ++i)
        for (std::size_t j = 0; j < i && !e.failed(); ++j)
            if (std::hypot(spots[i].at.x - spots[j].at.x, spots[i].at.z - spots[j].at.z) < width)
                e.Fail(spots[i].path,
                       "stands within a guest's width (" + FormatNumber(width) + ") of " + spots[j].path);

    // Footprints carry their path in the file, such as "lobby.furniture[2].pieces[0]", so that an
    // error can name the thing in the way.
    std::vector<LevelFootprint> things;
    for (std::size_t i = 0; i < l.furniture.size(); ++i)
        for (std::size_t k = 0; k < l.furniture[i].pieces.size(); ++k)
            things.push_back(FootprintOf(Index("lobby.furniture", i) + "." + Index("pieces", k),
                                         l.furniture[i].point, l.furniture[i].pieces[k].box));
    things.push_back(FootprintOf("carry.desk", l.receptionCounter, level.carry.desk));
    // A generic lambda, since it serves both zone lists. Zones on other storeys are passed over,
    // as guests' places are in the lobby; pieces are laid out from the zone's fixture.
    const auto zoneThings = [&](const auto& zones, const char* list) {
        for (std::size_t i = 0; i < zones.size(); ++i)
            if (zones[i].storey == 0)
                for (std::size_t k = 0; k < zones[i].pieces.size(); ++k)
                    things.push_back(FootprintOf(Index(list, i) + "." + Index("pieces", k), zones[i].fixture,
                                                 zones[i].pieces[k].box));
    };
    zoneThings(level.unlockZones, "unlockZones");
    zoneThings(level.adZones, "adZones");
    for (std::size_t i = 0; i < level.moneyPiles.piles.size(); ++i) {
        const LevelMoneyPile& pile = level.moneyPiles.piles[i];
        if (pile.storey != 0) continue;
        // A pile has an area and no box, so one is made with just its size set.
        LevelBox area;
        area.size = pile.area;
        things.push_back(FootprintOf(Index("moneyPiles.piles", i) + ".area", pile.point, area));
    }
    const float r = level.guests.agentRadius;
    for (const Spot& spot : spots)
        for (const LevelFootprint& f : things) {
            if (e.failed()) return;
            // The radius is passed along because a guest takes up room around his point.
            if (f.Holds(spot.at, r)) e.Fail(spot.path, "stands in " + f.path);
        }
}

}  // namespace

// The spawner sends leaders to the first two walk points.
void ReadGuestsSection(const LevelValue& v, LevelFile& level) {
    LevelGuests& g = level.guests;
    // Set because the section exists, whatever it contains; BuildGuests tests this flag to decide
    // whether guests come at all.
    g.present = true;
    LevelObject o(v);
    LevelErrors& e = o.errors();
    if (auto sizes = o.Optional("groupSizes")) {
        // A list in the file replaces the default sizes instead of adding to them.
        g.groupSizes.clear();
        const auto entries = sizes->Elements();
        for (std::size_t i = 0; i < entries.size() && !e.failed(); ++i) {
            const int n = entries[i].Integer();
            // Reading the integer may itself fail, so the range is tested only if it did not, and
            // the first error is the one kept.
            if (!e.failed() && (n < 1 || n > 6))
                e.Fail(IndexPath(sizes->path(), i), "must be between 1 and 6");
            g.groupSizes.push_back(n);
        }
        if (!e.failed() && g.groupSizes.empty()) e.Fail(sizes->path(), "expected at least 1 entry, got 0");
    }
    for (auto [key, list] :
         {std::pair{"clothingColors", &g.clothingColors}, std::pair{"skinColors", &g.skinColors}})
        if (auto colors = o.Optional(key)) {
            // As with the sizes, the file's colours replace the defaults; an empty list is refused
            // because a colour must be drawn from it.
            list->clear();
            for (const LevelValue& colour : colors->Elements()) list->push_back(colour.Colour());
            if (!e.failed() && list->empty()) e.Fail(colors->path(), "expected at least 1 entry, got 0");
        }
    auto numberIn = [&](const char* key, float& value, float high) {
        value = o.Number(key, value);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too. For agentRadius, 1 passes and 0 does not.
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
    // Comes last because it relies on agentRadius having passed its range check.
    if (!e.failed()) CheckLobbyPlacesClear(level, e);
}

}  // namespace Halcyra::Level
