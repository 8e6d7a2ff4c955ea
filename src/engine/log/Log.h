#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogContext.h"

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// One emitted line, as sinks and captures see it.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string message;      ///< The plain line, exactly as the caller gave it.
    std::string contextName;  ///< Name of the context object; empty when none was given.
};

/// Process-wide log. Game logic uses the plain lines its documents prescribe; the
/// sinks add the level and time stamp, never the message itself.
class Log {
public:
    static void Debug(std::string_view message, LogContext context = {});
    static void Info(std::string_view message, LogContext context = {});
    static void Warning(std::string_view message, LogContext context = {});
    static void Error(std::string_view message, LogContext context = {});
    static void Write(LogLevel level, std::string_view message, LogContext context = {});

    /// Lines below this level go nowhere (captures still see every line). Default Info.
    static void SetConsoleLevel(LogLevel level);
    /// Whether lines go to stderr (default true). Tests switch it off to keep output readable.
    static void SetConsoleEnabled(bool enabled);
    /// Appends the lines at or above the file level to `path` (created with its folder); an empty
    /// path closes the file. Returns false with a line on stderr when the file cannot be opened.
    /// Once the file holds `maxBytes` it is renamed to "<path>.1" (replacing the previous one) and
    /// a new file begins, so the log never holds more than about twice that; a file already at
    /// the cap when opened is rotated first.
    static bool SetLogFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kLogFileCap);
    /// Lines below this level stay out of the log file (default Info: debug lines, one per haptic
    /// impulse, are for the console or a run that asks for them).
    static void SetFileLevel(LogLevel level);

    static constexpr std::uintmax_t kLogFileCap = 1024 * 1024;
};

/// Records every line written while it lives (nested captures all see the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records_; }
    /// True when some line's message equals `message` exactly.
    bool Contains(std::string_view message) const;
    /// Number of lines whose message equals `message`.
    int Count(std::string_view message) const;
    /// True when some line's message contains `fragment`.
    bool ContainsFragment(std::string_view fragment) const;
    void Clear() { records_.clear(); }

private:
    friend class Log;
    std::vector<LogRecord> records_;
};

}  // namespace Engine
