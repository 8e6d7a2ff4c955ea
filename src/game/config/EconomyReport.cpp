/*
 * Builds a plain-text picture of the economy as a given configuration would leave it. The
 * command-line form reads the settings and hands them to Print, which resets the process-wide
 * fields, applies the source if there is one, and only then walks EconomyTable::Values(). The
 * values travel through those static fields rather than through arguments, so the order reset,
 * apply, print is what makes the output match the source. The process keeps the applied values
 * afterwards.
 */
#include "game/config/EconomyReport.h"

#include <chrono>
#include <iomanip>
#include <ostream>
#include <span>
#include <string>

#include "engine/sdk/RemoteConfigService.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/EconomyTable.h"
#include "game/config/RemoteConfigApplier.h"
#include "game/config/RemoteConfigManager.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::RemoteSet {
namespace {

using Analytics::UserJourneyReporter;
using Monetization::NoAdsUtilities;
using Unlockable = ConfigurableUnlockableData;
using FloorPrices = ConfigurableFloorPriceData;

// Asks the price functions instead of listing raw entries, so an overridden base price or
// multiplier shows in its final effect. With the built-in tables, floor 2, room 2 is 125 + (0.1 ×
// 1) × 125 = 137.5, cut to 137.
void PrintUnlockablePrices(std::ostream& out) {
    out << "\n  Room prices, floors 2 to 7 (room 1 above floor 1 is free; floor 1 uses CustomRoomPrices)\n";
    out << "  floor  room 2  room 3  room 4  room 5\n";
    for (int floor = 2; floor <= 7; ++floor) {
        out << "  " << std::setw(5) << floor;
        for (int room = 2; room <= 5; ++room) out << std::setw(8) << Unlockable::RoomPrice(floor, room);
        out << '\n';
    }
    out << "\n  Process station prices, floors 1 to 7\n";
    out << "  floor  st. 1  st. 2  st. 3  st. 4  st. 5\n";
    for (int floor = 1; floor <= 7; ++floor) {
        out << "  " << std::setw(5) << floor;
        for (int station = 1; station <= 5; ++station)
            out << std::setw(7) << Unlockable::ProcessStationPrice(floor, station);
        out << '\n';
    }
    out << "\n  Source station prices, floors 1 to 10\n  ";
    for (int floor = 1; floor <= 10; ++floor)
        out << (floor > 1 ? ", " : "") << Unlockable::SourceStationPrice(floor);
    out << '\n';
}

void PrintFloorBuildingPrices(std::ostream& out) {
    if (FloorPrices::IsFloorPriceEqual) {
        out << "\n  Floor-building prices: every type costs RoomFloorPrices by build order (floors taken so "
               "far)\n";
    } else {
        out << "\n  Floor-building prices: each type by how often that type was taken\n";
    }
    out << "  level   ROOMS     SPA    POOL   DINER     GYM\n";
    for (int level = 0; level < FloorPrices::kLevelCount; ++level) {
        out << "  " << std::setw(5) << level;
        // The level is passed as both counts, so one loop serves either pricing mode. Types 0 to 4
        // must stay in the order of the column headings.
        for (int type = 0; type <= 4; ++type) out << std::setw(8) << FloorPrices::Price(type, level, level);
        out << '\n';
    }
}

// Each section lists its values as the table has them; two sections add the prices their
// tables give.
void PrintTables(std::ostream& out) {
    const std::span<const EconomyValue> values = EconomyTable::Values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view owner = values[i].owner;
        // A heading appears where the owner differs from the line before, so an owner's lines must
        // be adjacent in the table or its section would be split.
        if (i == 0 || values[i - 1].owner != owner) out << '\n' << "[" << owner << "]\n";
        // std::left stays in force until changed, unlike setw, so std::right is put back for the
        // number columns that follow.
        out << "  " << std::left << std::setw(32) << values[i].name << std::right
            << EconomyTable::Shown(values[i]) << '\n';
        // Only the last line of a section gets past this, which places the computed prices after
        // the section's own values.
        if (i + 1 < values.size() && values[i + 1].owner == owner) continue;
        if (owner == "ConfigurableUnlockableData") PrintUnlockablePrices(out);
        if (owner == "ConfigurableFloorPriceData") PrintFloorBuildingPrices(out);
    }
}

// An address wins over a file when both are set. The empty result is Print's sign that there is no
// source.
std::string SourceOf(const Engine::RemoteConfigServiceSettings& settings) {
    if (!settings.url.empty()) return "address " + settings.ShownUrl();
    if (!settings.filePath.empty()) return "file " + settings.filePath.string();
    return {};
}

}  // namespace

// The first call restores every field that has a table line, including those of the three classes
// reset after it; their own resets matter for state the table does not list.
void EconomyReport::ResetAllToBuiltIn() {
    EconomyTable::ResetToBuiltIn();
    UserJourneyReporter::ResetToBuiltIn();  // also its journey count and clock
    NoAdsUtilities::ResetToBuiltIn();
    RemoteConfigManager::ResetToBuiltIn();
}

int EconomyReport::Print(std::ostream& out, const Engine::RemoteConfigServiceSettings& settings) {
    ResetAllToBuiltIn();
    out << "Halcyra economy\n";

    const std::string source = SourceOf(settings);
    int status = kOk;
    RemoteConfigApplyReport report;
    bool applied = false;
    if (source.empty()) {
        out << "Source: none; built-in values\n";
    } else {
        Engine::RemoteConfigServiceSettings once = settings;
        once.dataFolder.clear();  // judge the source itself, never a cached stand-in
        Engine::RemoteConfigService service(once);
        service.Begin();
        // Waits five seconds longer than the service's own timeout, so that a timeout can be
        // reported by the service before this wait gives up: a setting of 10 waits up to 15000 ms.
        const auto patience = std::chrono::duration<double>(settings.timeoutSeconds + 5.0);
        service.WaitForFetch(std::chrono::duration_cast<std::chrono::milliseconds>(patience));
        service.Poll();
        if (service.IsLoaded()) {
            out << "Source: " << service.SourceName() << " (" << service.Document().Size() << " keys)\n";
            // Must come before End(), as the applier reads the document held by the service.
            report = RemoteConfigApplier::Apply(service.Document(), service.SourceName());
            applied = true;
        } else {
            const std::string why = service.LastFailure().empty() ? "no answer" : service.LastFailure();
            out << "Source: " << source << " FAILED: " << why
                << "\nThe tables below are the built-in values.\n";
            // A failed source does not stop the report: the tables still print, holding the values
            // of the reset above, and the status alone tells a script of the failure.
            status = kSourceFailed;
        }
        service.End();
    }

    PrintTables(out);

    if (applied) {
        out << "\nIgnored (" << report.ignored.size() << ")\n";
        for (const RemoteConfigIgnoredKey& ignored : report.ignored)
            out << "  " << Engine::RemoteConfigDocument::Describe(ignored.key) << ": " << ignored.reason
                << '\n';
        out << "\nMissing keys, defaults stored (" << report.missingKeys.size() << ")\n";
        for (const std::string& key : report.missingKeys) out << "  " << key << '\n';
    }
    return status;
}

// Unreadable settings return before Print, so the tables are left untouched and `out` stays empty.
int EconomyReport::PrintForCommandLine(std::ostream& out, std::ostream& err,
                                       std::string_view remoteConfigArgument) {
    auto settings = Engine::RemoteConfigServiceSettings::FromGameSettings();
    if (!settings) {
        err << "halcyra: cannot read the game settings: " << settings.error() << '\n';
        return kSettingsFailed;
    }
    if (!remoteConfigArgument.empty()) settings.value().SetSource(remoteConfigArgument);
    return Print(out, settings.value());
}

}  // namespace Halcyra::RemoteSet
