#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/math/Vector2.h"
#include "level/script/Script.h"

namespace Engine {
class Presentation;
}

namespace Halcyra::Level {
class GameSession;
}

namespace Halcyra::Level::Script {

/// Exit statuses of a script run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kExpectationFailed = 1;
inline constexpr int kScriptError = 2;

/// Runs a scenario script against a live game session, frame by frame on the session's
/// fixed step, so that the same script, seed and data folder always give the same output.
/// The game's own progress lines are printed as in a plain headless run. A script error
/// (bad line, unknown path, a command this build cannot carry out) stops the run with
/// "FILE:LINE: reason" and status 2; a failed expectation or a wait-until time-out stops it
/// with "FILE:LINE: …" and status 1. The session quits (a save point) in every case.
class ScriptRunner {
public:
    /// `options` are those of every session the script opens (restart opens a new one).
    ScriptRunner(Engine::LaunchOptions options, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Reads, checks and runs `file`; returns the exit status.
    int RunFile(const std::filesystem::path& file);
    /// Runs an already parsed program; `name` prefixes every message (usually the file).
    int Run(const Program& program, const std::string& name);

private:
    struct Outcome {
        int status = kScriptPassed;
        std::string message;
    };
    Outcome Execute(const Command& c);
    bool OpenSession();
    void Step();
    void RunSeconds(double seconds);
    Outcome Expectation(const Command& c, bool waiting);
    Outcome HoldJoystick(const Command& c);
    Outcome Screenshot(const Command& c);
    Outcome WalkTo(const Command& c);
    Outcome Press(const Command& c);
    Outcome Key(const Command& c);
    Outcome Hire(const Command& c);
    Outcome Ad(const Command& c);
    Outcome Store(const Command& c);

    Engine::LaunchOptions options_;
    std::ostream& out_;
    std::unique_ptr<GameSession> session_;
    double nextProgress_ = 0;
    std::optional<Engine::Vector2> touch_;  ///< Where the script's finger is down.
    int expectations_ = 0;
    std::unique_ptr<Engine::Presentation> screen_;  ///< Hidden window, made by the first screenshot.
};

/// `halcyra --script FILE`: runs options.script and returns the exit status.
int RunScriptFile(const Engine::LaunchOptions& options, std::ostream& out);

/// Which commands this build can carry out; the others are refused before the run starts.
bool IsAvailable(CommandKind kind);

}  // namespace Halcyra::Level::Script
