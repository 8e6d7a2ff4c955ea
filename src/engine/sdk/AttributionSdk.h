#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// Stand-in for the attribution SDK: events identified by a token, optionally with revenue
/// and partner parameters. Tokens are build settings: they are kept for the service (here the
/// last kRecentEvents in memory, for scripts and tests) and never written to a log.
class AttributionSdk {
public:
    static constexpr std::size_t kRecentEvents = 256;

    struct Revenue {
        double amount = 0.0;
        std::string currency;  ///< ISO 4217 code.
    };
    struct Event {
        std::string token;
        std::optional<Revenue> revenue;
        std::vector<std::pair<std::string, std::string>> partnerParameters;
    };

    static void TrackEvent(Event event);
    static std::vector<Event> Events();  ///< Oldest first.
    static int Count();                  ///< Since the last Reset, without limit.
    static void Reset();
};

}  // namespace Engine
