/*
 * Turns the text of the autopilot option into a policy and back. Parse starts from the defaults
 * and either applies one preset or lays key=value pairs over them from left to right, failing at
 * the first piece it cannot read. Describe writes every setting in the same key=value form, so its
 * text can go through Parse again; the balance sweep passes its policy on that way.
 */
#include "level/autopilot/AutopilotPolicy.h"

#include <charconv>
#include <sstream>

namespace Halcyra::Level::Autopilot {
namespace {

using GamePlay::FloorSystem::FloorType;
using R = Engine::Result<AutopilotPolicy>;

// The types a `floors=` list may name. The order here sets no preference; that comes from the
// order in the text.
constexpr FloorType kTypes[] = {FloorType::ROOMS, FloorType::SPA, FloorType::POOL, FloorType::DINER,
                                FloorType::GYM};

// Empty text gives no parts, and a separator at the end adds none: `a,b,` gives a and b. An empty
// part in the middle, as in `a,,b`, is kept, and Parse then refuses it.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) out.push_back(part);
    return out;
}

}  // namespace

R AutopilotPolicy::Parse(const std::string& text) {
    AutopilotPolicy p;
    if (text.empty() || text == "default") return p;
    if (text == "rooms") {
        // Room storeys wherever offered; not ROOMS alone: the first site offers utility floors only.
        p.spend = Spend::RoomsFirst;
        return p;
    }
    if (text == "utility") {
        // ROOMS stays in the list, only last, so a room storey is still built when no utility
        // floor can be.
        p.floors = {FloorType::SPA, FloorType::POOL, FloorType::DINER, FloorType::GYM, FloorType::ROOMS};
        p.spend = Spend::StoreysFirst;
        return p;
    }
    if (text == "thrifty") {
        p.videos = Videos::WhenShort;
        return p;
    }
    if (text == "cheapest") {
        p.spend = Spend::CheapestFirst;
        return p;
    }
    // A preset counts only as the whole text: in `rooms,videos=always` the first piece has no `=`
    // and fails. When a key comes twice, the later value wins.
    for (const std::string& pair : Split(text, ',')) {
        const auto eq = pair.find('=');
        if (eq == std::string::npos)
            return R::Failure(
                "--autopilot: '" + pair +
                "' is neither a preset (default, rooms, utility, thrifty, cheapest) nor key=value");
        const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
        if (key == "videos") {
            if (value == "never")
                p.videos = Videos::Never;
            else if (value == "always")
                p.videos = Videos::Always;
            else if (value == "short")
                p.videos = Videos::WhenShort;
            else
                return R::Failure("--autopilot: videos is never, always or short, not '" + value + "'");
        } else if (key == "spend") {
            if (value == "cheapest")
                p.spend = Spend::CheapestFirst;
            else if (value == "storeys")
                p.spend = Spend::StoreysFirst;
            else if (value == "rooms")
                p.spend = Spend::RoomsFirst;
            else
                return R::Failure("--autopilot: spend is cheapest, storeys or rooms, not '" + value + "'");
        } else if (key == "floors") {
            // The named types replace the default list instead of adding to it, so
            // `floors=SPA+ROOMS` leaves exactly those two, SPA preferred. With nothing after the
            // `=` the list stays empty.
            p.floors.clear();
            for (const std::string& name : Split(value, '+')) {
                bool found = false;
                for (FloorType t : kTypes)
                    if (name == GamePlay::FloorSystem::ToString(t)) {
                        p.floors.push_back(t);
                        found = true;
                    }
                if (!found)
                    return R::Failure("--autopilot: unknown floor type '" + name +
                                      "' (ROOMS, SPA, POOL, DINER, GYM)");
            }
        } else if (key == "noads") {
            if (value == "decline")
                p.buyNoAds = false;
            else if (value == "buy")
                p.buyNoAds = true;
            else
                return R::Failure("--autopilot: noads is decline or buy, not '" + value + "'");
        } else if (key == "tutorial") {
            if (value == "play")
                p.skipTutorial = false;
            else if (value == "skip")
                p.skipTutorial = true;
            else
                return R::Failure("--autopilot: tutorial is play or skip, not '" + value + "'");
        } else if (key == "walk-timeout") {
            double v = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // from_chars stops at the first character that does not belong to the number, so `25s`
            // reads as 25 and only the end pointer shows the rest. The range is tested as a
            // negation because from_chars also accepts `nan`, which fails both comparisons and so
            // is refused here.
            if (ec != std::errc() || ptr != value.data() + value.size() || !(v > 0 && v <= 600))
                return R::Failure("--autopilot: walk-timeout is a number of seconds in (0, 600]");
            p.walkTimeout = v;
        } else {
            return R::Failure("--autopilot: unknown policy key '" + key +
                              "' (videos, spend, floors, noads, tutorial, walk-timeout)");
        }
    }
    return p;
}

bool AutopilotPolicy::SkipsTutorial(const std::string& text) {
    auto p = Parse(text);
    return p && p.value().skipTutorial;
}

std::string AutopilotPolicy::Describe() const {
    std::ostringstream s;
    s << "videos="
      << (videos == Videos::Never    ? "never"
          : videos == Videos::Always ? "always"
                                     : "short")
      << ",spend="
      << (spend == Spend::CheapestFirst  ? "cheapest"
          : spend == Spend::StoreysFirst ? "storeys"
                                         : "rooms")
      << ",floors=";
    // Joined by `+`, since Parse has already used the comma to part the pairs.
    for (std::size_t i = 0; i < floors.size(); ++i)
        s << (i ? "+" : "") << GamePlay::FloorSystem::ToString(floors[i]);
    s << ",noads=" << (buyNoAds ? "buy" : "decline") << ",tutorial=" << (skipTutorial ? "skip" : "play")
      << ",walk-timeout=" << walkTimeout;
    return s.str();
}

}  // namespace Halcyra::Level::Autopilot
