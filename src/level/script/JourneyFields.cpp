/*
 * Exposes the journey report's figures to scripts. Level, length and report text come from static
 * members and need no reporter, while the elapsed time belongs to the reporter instance.
 */
#include "engine/inspect/Inspector.h"
#include "game/analytics/UserJourneyReporter.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterJourneyFields() {
    using Analytics::UserJourneyReporter;
    using Engine::Inspector;
    using Engine::InspectValue;
    Inspector::RegisterVirtual("Journey", "level",
                               [] { return InspectValue(UserJourneyReporter::JourneyLevel); });
    Inspector::RegisterVirtual("Journey", "elapsed", [] {
        const UserJourneyReporter* r = UserJourneyReporter::Instance();
        // The fallback is a float so both branches share one type; 0 also stands for "no
        // reporter".
        return InspectValue(r ? r->elapsedTime : 0.0f);
    });
    Inspector::RegisterVirtual("Journey", "length",
                               [] { return InspectValue(UserJourneyReporter::CurrentJourneyLength()); });
    Inspector::RegisterVirtual("Journey", "report",
                               [] { return InspectValue(UserJourneyReporter::LatestReport()); });
}

}  // namespace Halcyra::Level::Script
