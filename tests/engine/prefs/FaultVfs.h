#pragma once

// An SQLite VFS for tests that wraps the default one and makes the opening of chosen files fail with a
// chosen result code, as the OS would for a file without permission or a folder that is read-only. A store
// uses it through PreferenceStoreSettings::sqliteVfs; other connections never see it.

#include <sqlite3.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::PrefsTest {

class FaultVfs {
public:
    static constexpr const char* kName = "halcyra-fault";

    /// Registers the VFS (once per process) and clears its faults while it lives.
    FaultVfs() {
        static std::once_flag once;
        std::call_once(once, [] {
            static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
            Real() = sqlite3_vfs_find(nullptr);
            vfs.zName = kName;
            vfs.pNext = nullptr;
            vfs.xOpen = &Open;
            sqlite3_vfs_register(&vfs, 0);
        });
        Faults().clear();
    }
    ~FaultVfs() { Faults().clear(); }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    /// Opening a file whose name ends with `suffix` fails from now on with `code`, and `systemError` as the
    /// errno behind it (what SQLite reports as the system error).
    void FailOpen(std::string suffix, int code, int systemError) {
        Faults().push_back({std::move(suffix), code, systemError});
    }

private:
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    struct Fault {
        std::string suffix;
        int code;
        int systemError;
    };
    static std::vector<Fault>& Faults() {
        static std::vector<Fault> faults;
        return faults;
    }
    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        if (name) {
            const std::string n = name;
            for (const auto& [suffix, code, systemError] : Faults()) {
                if (n.size() >= suffix.size() &&
                    n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    file->pMethods = nullptr;
                    errno = systemError;
                    return code;
                }
            }
        }
        return Real()->xOpen(Real(), name, file, flags, outFlags);
    }
};

}  // namespace Engine::PrefsTest
