#pragma once

// Helpers shared by the preference store tests: a scratch folder per test and direct looks into a store
// file that bypass the store itself (so that a test sees what is really on disk).

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Engine::PrefsTest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halcyra-prefs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    /// Names of the files in the folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

/// Every file of a folder with its bytes: two snapshots compare equal when nothing was changed, added or
/// removed.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);  // fails for folders, pipes and broken links
    if (ec) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(p, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files[e.path().filename().string()] = ReadBytes(e.path());
    return files;
}

/// One row as stored: the kind column and the SQLite type and text rendering of the value.
struct RawRow {
    int kind = -1;
    std::string type;
    std::string value;
    bool operator==(const RawRow&) const = default;
};

/// Rows of the prefs table read straight from a file (read-only); `ok` is false when the file does not open
/// or the query fails.
struct RawContent {
    bool ok = false;
    std::map<std::string, RawRow> rows;
    std::string integrity;
    std::string journalMode;
    long long userVersion = -1;
};

inline RawContent ReadRaw(const std::filesystem::path& p) {
    RawContent c;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return c;
    }
    auto text = [&](const char* sql) {
        std::string r;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            r = t ? t : "";
        }
        sqlite3_finalize(s);
        return r;
    };
    c.integrity = text("PRAGMA integrity_check");
    c.journalMode = text("PRAGMA journal_mode");
    const std::string version = text("PRAGMA user_version");
    c.userVersion = version.empty() ? -1 : std::stoll(version);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), CAST(value AS TEXT) FROM prefs", -1, &s,
                           nullptr) == SQLITE_OK) {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            c.rows[key ? key : ""] = RawRow{sqlite3_column_int(s, 1), type ? type : "", value ? value : ""};
        }
        c.ok = rc == SQLITE_DONE;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return c;
}

}  // namespace Engine::PrefsTest
