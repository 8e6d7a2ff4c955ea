/*
 * Sends log lines to captures, to stderr and to a size-capped file, all through one shared state.
 * The four level functions funnel into Write, which builds the record, locks the state's mutex,
 * hands the record to every registered capture and then applies the console and file thresholds
 * separately. The setters and the capture constructor and destructor take the same mutex. Code
 * running under it must not lock it again, since std::mutex is not recursive.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    LogLevel fileLevel = LogLevel::Info;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileCap = Log::kLogFileCap;
    std::vector<LogCapture*> captures;
};

// The function-local static is built on the first call, so logging from another file's static
// initialiser already finds a working state.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The full file becomes "<path>.1" and a new one begins; called with the state locked.
void Rotate(LogState& s) {
    s.file.close();
    std::error_code ec;
    std::filesystem::path old = s.filePath;
    old += ".1";
    std::filesystem::rename(s.filePath, old, ec);
    // If the rename failed, the old content is still at this path, so the file is reopened for
    // appending instead of being emptied.
    s.file.open(s.filePath, ec ? std::ios::app : std::ios::trunc);
    // After a failed rename the count starts from the real size, so the next write that reaches
    // the cap tries to rotate again.
    s.fileBytes = ec ? std::filesystem::file_size(s.filePath, ec) : 0;
    if (ec) s.fileBytes = 0;
}

}  // namespace

void Log::Debug(std::string_view message, LogContext context) {
    Write(LogLevel::Debug, message, context);
}
void Log::Info(std::string_view message, LogContext context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, LogContext context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, LogContext context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, LogContext context) {
    LogRecord record{level, std::string(message), std::string(context.name())};
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Captures come before the level checks and so receive lines that both sinks drop.
    for (LogCapture* c : s.captures) c->records_.push_back(record);
    std::string line = std::string("[") + LevelName(level) + "] " + record.message;
    if (!record.contextName.empty()) line += " (" + record.contextName + ")";
    if (s.consoleEnabled && level >= s.consoleLevel) std::cerr << line << '\n';
    if (s.file.is_open() && level >= s.fileLevel) {
        const std::string entry = Stamp() + ' ' + line + '\n';
        s.file << entry;
        s.file.flush();
        // Counts the stamp, separators and newline too: "[info] ready" is 12 bytes, its entry 34.
        s.fileBytes += entry.size();
        // The check follows the write, so the line that crosses the cap stays in the old file.
        if (s.fileBytes >= s.fileCap) Rotate(s);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

bool Log::SetLogFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.filePath = path;
    s.fileCap = maxBytes > 0 ? maxBytes : kLogFileCap;
    if (path.empty()) return true;
    std::error_code ec;
    // The error is not checked here: a bare file name has no parent folder, and a real failure
    // shows when the open fails.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        // Goes straight to stderr because Log::Error would lock the mutex this function already
        // holds.
        std::cerr << "[error] cannot open log file " << path << '\n';
        return false;
    }
    s.fileBytes = std::filesystem::file_size(path, ec);
    if (ec) s.fileBytes = 0;
    if (s.fileBytes >= s.fileCap) Rotate(s);
    return true;
}

void Log::SetFileLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().fileLevel = level;
}

LogCapture::LogCapture() {
    // Stores the object's address, which stays valid because captures can be neither copied nor
    // moved.
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view message) const {
    return Count(message) > 0;
}

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](const LogRecord& r) { return r.message == message; }));
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.message.find(fragment) != std::string::npos; });
}

}  // namespace Engine
