// Fuzzes the document loader and what runs on a loaded document: parsing, every typed
// look-up of every key, and the application to the economy tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/sdk/RemoteConfigDocument.h"
#include "game/config/ConfigurableUnlockableData.h"
#include "game/config/EconomyReport.h"
#include "game/config/RemoteConfigApplier.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = Engine::RemoteConfigDocument::Parse(text);
    if (!document) return 0;
    const Engine::RemoteConfigDocument& d = document.value();
    for (const std::string& key : d.Keys()) {
        (void)d.LookupText(key);
        (void)d.LookupInt(key);
        (void)d.LookupFloat(key);
        (void)d.LookupBool(key);
        (void)Engine::RemoteConfigDocument::Describe(*d.Find(key));
    }
    (void)Halcyra::RemoteSet::RemoteConfigApplier::Apply(d, "fuzz");
    // The price formulas over whatever the document put into the tables.
    using Halcyra::RemoteSet::ConfigurableUnlockableData;
    for (int floor = 1; floor <= 25; ++floor) {
        (void)ConfigurableUnlockableData::SourceStationPrice(floor);
        for (int n = 1; n <= 5; ++n) {
            (void)ConfigurableUnlockableData::RoomPrice(floor, n);
            (void)ConfigurableUnlockableData::ProcessStationPrice(floor, n);
        }
    }
    // Every input starts from the built-in tables, as the game does.
    Halcyra::RemoteSet::EconomyReport::ResetAllToBuiltIn();
    return 0;
}
