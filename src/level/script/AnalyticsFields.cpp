/*
 * Publishes analytics, attribution and impression records as Inspector fields that scripts can
 * read. Registration only stores small functions, which ask the SDKs when they are called. The
 * "last" fields under "Analytics" search the event list from its back, while "Events" gets one
 * counter for each listed event name.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "engine/inspect/Inspector.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ImpressionSdk.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/analytics/AttributionBuildSettings.h"
#include "game/analytics/ParametricAnalyticsManager.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterAnalyticsFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using Engine::PublisherSdk;
    // Takes a pointer to member, so one lambda serves the three counters. DeliveryStats() is asked
    // again on each read, and the count is converted to int.
    const auto stat = [](auto member) {
        return [member] { return InspectValue(static_cast<int>(PublisherSdk::DeliveryStats().*member)); };
    };
    Inspector::RegisterVirtual("Analytics", "queued", stat(&Engine::AnalyticsDeliveryStats::queued));
    Inspector::RegisterVirtual("Analytics", "dropped", stat(&Engine::AnalyticsDeliveryStats::dropped));
    Inspector::RegisterVirtual("Analytics", "sent", stat(&Engine::AnalyticsDeliveryStats::sent));
    // Finds the event of this kind nearest the end of the list, or an empty optional if there is
    // none. The match is returned as a copy, so it does not depend on the local list.
    const auto last = [](Engine::AnalyticsEventKind kind) {
        const auto events = PublisherSdk::Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return std::optional<Engine::AnalyticsEvent>(*it);
        return std::optional<Engine::AnalyticsEvent>{};
    };
    Inspector::RegisterVirtual("Analytics", "last", [last] {
        const auto e = last(Engine::AnalyticsEventKind::Named);
        return InspectValue(e ? e->name : std::string{});
    });
    // The last named event's record from its type on, without the stamps that differ per run.
    Inspector::RegisterVirtual("Analytics", "lastRecord", [last] {
        const auto e = last(Engine::AnalyticsEventKind::Named);
        if (!e) return InspectValue(std::string{});
        const std::string line = PublisherSdk::ToJsonLine(*e);
        // Drops what stands before the first "type" key, so the result begins with the key itself.
        // The key has to be in the line, because substr throws when find returns npos.
        return InspectValue(line.substr(line.find("\"type\"")));
    });
    // The same for the last progress event (those of ParametricAnalyticsManager), which other
    // events such as a video's outcome may follow.
    Inspector::RegisterVirtual("Analytics", "lastProgressRecord", [] {
        const auto events = PublisherSdk::Events();
        const auto& names = Analytics::ParametricAnalyticsManager::kEventNames;
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->kind != Engine::AnalyticsEventKind::Named) continue;
            // A named event outside kEventNames is passed over and the search goes on to older
            // ones: with a progress event followed by "iap_item_tapped", the progress event is
            // still the one reported, provided that name is not in the list.
            if (std::find(names.begin(), names.end(), it->name) == names.end()) continue;
            const std::string line = PublisherSdk::ToJsonLine(*it);
            return InspectValue(line.substr(line.find("\"type\"")));
        }
        return InspectValue(std::string{});
    });
    Inspector::RegisterVirtual("Analytics", "lastLevelStarted", [last] {
        const auto e = last(Engine::AnalyticsEventKind::LevelStarted);
        // Reads 0 when the list holds no event of this kind.
        return InspectValue(e ? e->level : 0);
    });
    Inspector::RegisterVirtual("Analytics", "lastLevelCompleted", [last] {
        const auto e = last(Engine::AnalyticsEventKind::LevelCompleted);
        return InspectValue(e ? e->level : 0);
    });
    Inspector::RegisterVirtual("Attribution", "count",
                               [] { return InspectValue(Engine::AttributionSdk::Count()); });
    Inspector::RegisterVirtual("Impressions", "count",
                               [] { return InspectValue(Engine::ImpressionSdk::Count()); });
    // Which build setting the last attribution event used ("FLOOR5", "NOADS3"), not its value.
    Inspector::RegisterVirtual("Attribution", "lastTokenName", [] {
        const auto events = Engine::AttributionSdk::Events();
        // The empty case must be tested first, as back() on an empty list is undefined; a script
        // then reads an empty string.
        return InspectValue(
            events.empty() ? std::string{}
                           : std::string(Analytics::AttributionBuildSettings::NameOf(events.back().token)));
    });
    const auto count = [](std::string_view name) {
        // The lambda keeps its own string, so the reader does not rely on the storage behind the
        // view.
        const std::string event(name);
        Inspector::RegisterVirtual("Events", name,
                                   [event] { return InspectValue(PublisherSdk::CountOf(event)); });
    };
    for (const std::string_view name : Analytics::ParametricAnalyticsManager::kEventNames) count(name);
    // Names counted besides the progress events. This function gives a counter only to names in
    // one of the two loops, so another event must be added here before scripts can read its count
    // this way.
    for (const std::string_view name :
         {"iap_item_tapped", "iap_payment_failed", "iap_item_purchased", "restore_purchase_tapped",
          "restore_purchase_success", "restore_purchase_spam", "prompt_NoAdsPrompt_nothanks",
          "ftue_first_sequence_completed", "whole_ftue_completed"})
        count(name);
}

}  // namespace Halcyra::Level::Script
