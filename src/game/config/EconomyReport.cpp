#include "game/config/EconomyReport.h"

#include <charconv>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <span>
#include <string>

#include "engine/sdk/RemoteConfigService.h"
#include "game/analytics/UserJourneyReporter.h"
#include "game/config/ConfigurableFloorPriceData.h"
#include "game/config/ConfigurableHelperData.h"
#include "game/config/ConfigurableHrData.h"
#include "game/config/ConfigurableManagerData.h"
#include "game/config/ConfigurableProductData.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/RemoteConfigApplier.h"
#include "game/config/RemoteConfigManager.h"
#include "game/monetization/NoAdsUtilities.h"

namespace Halcyra::RemoteSet {
namespace {

using Analytics::UserJourneyReporter;
using Monetization::NoAdsUtilities;
using Unlockable = ConfigurableUnlockableData;
using FloorPrices = ConfigurableFloorPriceData;

std::string Text(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
std::string Text(int value) {
    return std::to_string(value);
}
std::string Text(bool value) {
    return value ? "true" : "false";
}

template <class T>
std::string Text(std::span<const T> values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += Text(values[i]);
    }
    return out;
}

class Printer {
public:
    explicit Printer(std::ostream& out) : out_(out) {}

    void Section(std::string_view name) { out_ << '\n' << "[" << name << "]\n"; }
    template <class T>
    void Field(std::string_view name, const T& value) {
        out_ << "  " << std::left << std::setw(32) << name << std::right;
        if constexpr (requires { value.size(); }) {
            out_ << Text(std::span<const typename T::value_type>(value));
        } else {
            out_ << Text(value);
        }
        out_ << '\n';
    }
    std::ostream& out() { return out_; }

private:
    std::ostream& out_;
};

const char* TargetPriceName(NoAdsUtilities::TargetPrice price) {
    switch (price) {
        case NoAdsUtilities::TargetPrice::P299:
            return "P299 (noads_halcyra)";
        case NoAdsUtilities::TargetPrice::P399:
            return "P399 (noads_halcyra2)";
        case NoAdsUtilities::TargetPrice::P499:
            return "P499 (noads_halcyra3)";
    }
    return "?";
}

void PrintTables(Printer& p) {
    std::ostream& out = p.out();

    p.Section("ConfigurableUnlockableData");
    p.Field("HrRoomCost", Unlockable::HrRoomCost);
    p.Field("ManagerRoomCost", Unlockable::ManagerRoomCost);
    p.Field("FinanceRoomCost", Unlockable::FinanceRoomCost);
    p.Field("CustomRoomPrices", Unlockable::CustomRoomPrices);
    p.Field("FloorSelectorPrices", Unlockable::FloorSelectorPrices);
    p.Field("BaseRoomPrices", Unlockable::BaseRoomPrices);
    p.Field("RoomMultipliers", Unlockable::RoomMultipliers);
    p.Field("BaseProcessStationPrices", Unlockable::BaseProcessStationPrices);
    p.Field("BaseProcessStationMultipliers", Unlockable::BaseProcessStationMultipliers);
    p.Field("BaseSourceStationPrice", Unlockable::BaseSourceStationPrice);
    p.Field("BaseSourceStationMultipliers", Unlockable::BaseSourceStationMultipliers);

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

    p.Section("ConfigurableFloorPriceData");
    p.Field("IsFloorPriceEqual", FloorPrices::IsFloorPriceEqual);
    p.Field("RoomFloorPrices", FloorPrices::RoomFloorPrices);
    p.Field("SpaFloorPrices", FloorPrices::SpaFloorPrices);
    p.Field("PoolFloorPrices", FloorPrices::PoolFloorPrices);
    p.Field("DinerFloorPrices", FloorPrices::DinerFloorPrices);
    p.Field("GymFloorPrices", FloorPrices::GymFloorPrices);
    if (FloorPrices::IsFloorPriceEqual) {
        out << "\n  Floor-building prices: every type costs RoomFloorPrices by build order (floors taken so "
               "far)\n";
    } else {
        out << "\n  Floor-building prices: each type by how often that type was taken\n";
    }
    out << "  level   ROOMS     SPA    POOL   DINER     GYM\n";
    for (int level = 0; level < FloorPrices::kLevelCount; ++level) {
        out << "  " << std::setw(5) << level;
        for (int type = 0; type <= 4; ++type) out << std::setw(8) << FloorPrices::Price(type, level, level);
        out << '\n';
    }

    p.Section("ConfigurableHrData");
    p.Field("HirePrices", ConfigurableHrData::HirePrices);
    p.Field("DefaultSpeedAmount", ConfigurableHrData::DefaultSpeedAmount);
    p.Field("SpeedUpgradeAmount", ConfigurableHrData::SpeedUpgradeAmount);
    p.Field("SpeedUpgradePrices", ConfigurableHrData::SpeedUpgradePrices);
    p.Field("DefaultCapacityAmount", ConfigurableHrData::DefaultCapacityAmount);
    p.Field("CapacityUpgradeAmount", ConfigurableHrData::CapacityUpgradeAmount);
    p.Field("CapacityUpgradePrices", ConfigurableHrData::CapacityUpgradePrices);

    p.Section("ConfigurableManagerData");
    p.Field("PlayerCapacityUpgrade", ConfigurableManagerData::PlayerCapacityUpgrade);
    p.Field("PlayerCapacityUpgradePrices", ConfigurableManagerData::PlayerCapacityUpgradePrices);
    p.Field("BookingPriceUpgradeAmount", ConfigurableManagerData::BookingPriceUpgradeAmount);
    p.Field("BookingPriceUpgradePrices", ConfigurableManagerData::BookingPriceUpgradePrices);

    p.Section("ConfigurableProductData");
    p.Field("RoomProcessTime", ConfigurableProductData::RoomProcessTime);
    p.Field("DayDuration", ConfigurableProductData::DayDuration);
    p.Field("BottleProcessTime", ConfigurableProductData::BottleProcessTime);
    p.Field("StoneProcessTime", ConfigurableProductData::StoneProcessTime);
    p.Field("FoodProcessTime", ConfigurableProductData::FoodProcessTime);
    p.Field("TowelProcessTime", ConfigurableProductData::TowelProcessTime);
    p.Field("BaseRoomValue", ConfigurableProductData::BaseRoomValue);
    p.Field("KingSuiteValue", ConfigurableProductData::KingSuiteValue);
    p.Field("HoneyMoonSuiteValue", ConfigurableProductData::HoneyMoonSuiteValue);
    p.Field("BaseBottleValue", ConfigurableProductData::BaseBottleValue);
    p.Field("BaseStoneValue", ConfigurableProductData::BaseStoneValue);
    p.Field("BaseFoodValue", ConfigurableProductData::BaseFoodValue);
    p.Field("BaseTowelValue", ConfigurableProductData::BaseTowelValue);
    p.Field("SourceProduceInterval", ConfigurableProductData::SourceProduceInterval);

    p.Section("ConfigurableHelperData");
    p.Field("UtilityHelperSpeed", ConfigurableHelperData::UtilityHelperSpeed);
    p.Field("UtilityProductLoadDelay", ConfigurableHelperData::UtilityProductLoadDelay);
    p.Field("UtilityStateEnterDelay", ConfigurableHelperData::UtilityStateEnterDelay);

    p.Section("UserJourneyReporter");
    p.Field("RateUsTimerDuration", UserJourneyReporter::RateUsTimerDuration);
    p.Field("FirstInterTimerDuration", UserJourneyReporter::FirstInterTimerDuration);
    p.Field("RegularInterTimerDuration", UserJourneyReporter::RegularInterTimerDuration);

    p.Section("NoAdsUtilities");
    out << "  " << std::left << std::setw(32) << "targetPrice" << std::right
        << TargetPriceName(NoAdsUtilities::targetPrice) << '\n';
    p.Field("ShowFrequency", NoAdsUtilities::ShowFrequency);

    p.Section("RemoteConfigManager");
    p.Field("IsDebugMode", RemoteConfigManager::IsDebugMode);
}

std::string SourceOf(const Engine::RemoteConfigServiceSettings& settings) {
    if (!settings.url.empty()) return "address " + settings.ShownUrl();
    if (!settings.filePath.empty()) return "file " + settings.filePath.string();
    return {};
}

}  // namespace

void EconomyReport::ResetAllToBuiltIn() {
    ConfigurableUnlockableData::ResetToBuiltIn();
    ConfigurableFloorPriceData::ResetToBuiltIn();
    ConfigurableHrData::ResetToBuiltIn();
    ConfigurableManagerData::ResetToBuiltIn();
    ConfigurableProductData::ResetToBuiltIn();
    ConfigurableHelperData::ResetToBuiltIn();
    UserJourneyReporter::ResetToBuiltIn();
    NoAdsUtilities::ResetToBuiltIn();
    RemoteConfigManager::ResetToBuiltIn();
}

int EconomyReport::Print(std::ostream& out, const Engine::RemoteConfigServiceSettings& settings) {
    ResetAllToBuiltIn();
    Printer printer(out);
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
        const auto patience = std::chrono::duration<double>(settings.timeoutSeconds + 5.0);
        service.WaitForFetch(std::chrono::duration_cast<std::chrono::milliseconds>(patience));
        service.Poll();
        if (service.IsLoaded()) {
            out << "Source: " << service.SourceName() << " (" << service.Document().Size() << " keys)\n";
            report = RemoteConfigApplier::Apply(service.Document(), service.SourceName());
            applied = true;
        } else {
            const std::string why = service.LastFailure().empty() ? "no answer" : service.LastFailure();
            out << "Source: " << source << " FAILED: " << why
                << "\nThe tables below are the built-in values.\n";
            status = kSourceFailed;
        }
        service.End();
    }

    PrintTables(printer);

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
