#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/prefs/PreferenceStore.h"

namespace Halcyra::Level::Soak {

/// What a game's data folder holds for the next start: every preference key and the purchase
/// ledger's transactions. Read only while no game runs on the folder.
class SaveState {
public:
    struct Transaction {
        std::string id;
        std::string product;
        bool finished = false;
    };

    /// Reads `dataFolder` through a copy of the store made in `scratchFolder`, so the folder is left
    /// exactly as the killed game left it. Fails on a store or ledger the next start would not accept.
    static Engine::Result<SaveState> Read(const std::filesystem::path& dataFolder,
                                          const std::filesystem::path& scratchFolder);

    /// An integer key; `fallback` when absent or of another type.
    std::int32_t Int(const std::string& key, std::int32_t fallback = 0) const;
    bool Has(const std::string& key) const { return keys.count(key) != 0; }

    std::map<std::string, Engine::PreferenceStore::Value> keys;
    std::vector<Transaction> transactions;  ///< In ledger order.
};

}  // namespace Halcyra::Level::Soak
