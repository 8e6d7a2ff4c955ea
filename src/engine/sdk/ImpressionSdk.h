#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// Stand-in for the impression analytics SDK: a dependency check, a collection switch and
/// named events with text or double parameters. Events are kept in memory only (the last
/// kRecentEvents): their ad unit ids are build settings that must not reach the data folder.
class ImpressionSdk {
public:
    static constexpr std::size_t kRecentEvents = 256;
    enum class DependencyStatus { Available, UnavailableOther };
    using Value = std::variant<std::string, double>;
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, Value>> parameters;
    };

    /// Answers through `done` (at once in the stand-in; a real SDK may answer on another thread).
    static void CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool collectionEnabled();
    /// Logged while collection is on; dropped otherwise.
    static void LogEvent(std::string name, std::vector<std::pair<std::string, Value>> parameters);
    static std::vector<Event> Events();
    static int Count();  ///< Events logged since the last Reset.
    /// The next dependency checks answer with this status (tests).
    static void SetDependencyStatus(DependencyStatus status);
    static void Reset();
};

}  // namespace Engine
