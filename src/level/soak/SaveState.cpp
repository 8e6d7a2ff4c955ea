/*
 * Turns a data folder into a SaveState in two steps: the preference keys from a copy of the store,
 * then the purchase ledger parsed as JSON. A failure at either step fails the whole read, so a
 * caller gets both or an error text. Lookups then work on the loaded map alone.
 */
#include "level/soak/SaveState.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

namespace Halcyra::Level::Soak {

Engine::Result<SaveState> SaveState::Read(const std::filesystem::path& dataFolder,
                                          const std::filesystem::path& scratchFolder) {
    using R = Engine::Result<SaveState>;
    SaveState state;
    auto keys = Engine::PreferenceStore::ReadCopy(dataFolder, scratchFolder);
    if (!keys) return R::Failure(keys.error());
    state.keys = std::move(keys.value());

    const std::filesystem::path ledger = dataFolder / "store" / "ledger.json";
    std::error_code ec;
    // A folder without a ledger is no failure: the state then has its keys and no transactions.
    if (!std::filesystem::exists(ledger, ec)) return state;
    std::ifstream in(ledger, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON comes back as a discarded value, which the next test turns
    // into a Failure.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("transactions") ||
        !root["transactions"].is_array())
        return R::Failure("the ledger " + ledger.string() + " does not parse");
    for (const auto& t : root["transactions"]) {
        if (!t.is_object() || !t.value("id", nlohmann::json()).is_string() ||
            !t.value("product", nlohmann::json()).is_string())
            return R::Failure("the ledger " + ledger.string() + " holds a transaction without id or product");
        state.transactions.push_back(
            {t["id"].get<std::string>(), t["product"].get<std::string>(), t.value("finished", false)});
    }
    return state;
}

std::int32_t SaveState::Int(const std::string& key, std::int32_t fallback) const {
    const auto it = keys.find(key);
    if (it == keys.end()) return fallback;
    // get_if gives null when the key holds another type, so a mistyped key reads as the fallback
    // instead of throwing.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

}  // namespace Halcyra::Level::Soak
