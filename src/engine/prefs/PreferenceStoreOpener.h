#pragma once

// Internal to engine/prefs: judging the store file at open, recovering a damaged one, loading it.

#include <sqlite3.h>

#include <filesystem>
#include <map>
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

    enum class Verdict { Good, Missing, Newer, Damaged, Unusable, ForeignLog };
    struct Inspection {
        Verdict verdict = Verdict::Good;
        std::string reason;
        PrefsSqlite::Db db;
        Cache cache;
        int sqliteCode = 0;        ///< Of an Unusable verdict: SQLite's (extended) result code, 0 when none.
        int systemError = 0;       ///< Of an Unusable verdict: the errno behind it, 0 when unknown.
        std::int32_t storeId = 0;  ///< Of a Good verdict: the id the writer marks every commit with.
    };
    enum class Mode { Store, CheckBackup };

    static Result<std::unique_ptr<PreferenceStore>> Open(const std::filesystem::path& folder,
                                                         PreferenceStoreSettings settings);
    static Result<std::map<std::string, Value>> ReadCopy(const std::filesystem::path& folder,
                                                         const std::filesystem::path& scratch,
                                                         const std::string& fileName);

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

    static Inspection Inspect(const std::filesystem::path& path, Mode mode,
                              const PreferenceStoreSettings& settings);
    static bool IsDamage(int sqliteCode);
    static Inspection FromDb(sqlite3* db, int code, const std::string& context);
    static Inspection Refuse(sqlite3* db, int code, const std::string& context);
    static Inspection Refuse(std::string reason, int code, int systemError);
    static Inspection Newer(std::int64_t version);
    /// What the player can do about an Unusable verdict.
    static std::string Advice(const Inspection& failure);
    static const char* VfsName(const PreferenceStoreSettings& s) {
        return s.sqliteVfs.empty() ? nullptr : s.sqliteVfs.c_str();
    }
    /// SQLITE_OK, or the code of the failure (SQLITE_CORRUPT for a row that breaks the table's rules).
    static int Load(sqlite3* db, Cache& cache, std::string& reason);
    static bool CreateEmpty(const std::filesystem::path& path, const char* vfs, std::string& error);
    /// Copies the (checked) backup into place and opens it as `main`; false with `error` when that fails.
    static bool Restore(const Paths& p, const PreferenceStoreSettings& settings, Inspection& main,
                        std::string& error);
    /// Removes the log and index that a refused open created beside the store.
    static void RemoveNewCompanions(const Paths& p, bool hadLog, bool hadIndex);
    static bool MoveAside(const std::filesystem::path& file, const std::string& stamp,
                          std::filesystem::path& aside, std::string& error);
    static bool CopyInto(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& error);
};

}  // namespace Engine
