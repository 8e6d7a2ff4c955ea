#pragma once

// Internal to engine/prefs: judging the store file at open, recovering a damaged one, loading it.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreSqlite.h"

namespace Engine {

/// Opens a store: judges the file before trusting it, recovers a damaged one and hands the connection to a
/// writer.
class PreferenceStoreOpener {
public:
    using Value = PreferenceStore::Value;
    using Cache = PreferenceStore::KeyMap<Value>;

    enum class Verdict { Good, Missing, Newer, Damaged, Unusable };
    struct Inspection {
        Verdict verdict = Verdict::Good;
        std::string reason;
        PrefsSqlite::Db db;
        Cache cache;
    };
    enum class Mode { Store, CheckBackup };

    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& folder,
                                                         PreferenceStoreSettings settings);

private:
    struct Paths {
        std::filesystem::path main, wal, shm, backup;
    };

    static Inspection Judge(Verdict v, std::string reason) {
        Inspection r;
        r.verdict = v;
        r.reason = std::move(reason);
        return r;
    }

    static Inspection Inspect(const std::filesystem::path& path, Mode mode, bool fullCheck);
    static bool Load(sqlite3* db, Cache& cache, std::string& reason);
    static bool CreateEmpty(const std::filesystem::path& path, std::string& error);
    static bool MoveAside(const std::filesystem::path& file, const std::string& stamp,
                          std::filesystem::path& aside, std::string& error);
    static bool CopyInto(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& error);
};

}  // namespace Engine
