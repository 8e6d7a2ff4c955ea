#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/inspect/InspectValue.h"

namespace Halcyra::Level::Script {

enum class CommandKind {
    Wait,          ///< wait SECONDS
    Frames,        ///< frames N
    Touch,         ///< touch X Y
    Drag,          ///< drag X Y
    Release,       ///< release
    HoldJoystick,  ///< hold-joystick DX DY SECONDS
    WalkTo,        ///< walk-to OBJECT_PATH [TIMEOUT]
    Press,         ///< press UI_PATH
    PrefSet,       ///< pref-set KEY int|float|string VALUE
    PrefGet,       ///< pref-get KEY [int|float|string]
    Print,         ///< print PATH
    Expect,        ///< expect PATH OP VALUE
    WaitUntil,     ///< wait-until PATH OP VALUE TIMEOUT
    Restart,       ///< restart
    Screenshot,    ///< screenshot FILE
    Echo,          ///< echo TEXT
    Require,       ///< require COMMAND|OBJECT_PATH
    Ad,            ///< ad finish|skip|fail|close, ad fill banner|interstitial|rewarded RATE
    Store,         ///< store buy|cancel|fail REASON|restore
    Hire,          ///< hire N
    Type,          ///< type TEXT
    Key,           ///< key backspace|delete|left|right|home|end|submit|cancel [COUNT]
};

/// What an `ad` line does to the ad network.
enum class AdAction {
    Finish,  ///< The video on screen ends watched.
    Skip,    ///< The video on screen ends skipped.
    Fail,    ///< The video on screen ends failed.
    Close,   ///< The overlay's close button is pressed.
    Fill,    ///< A format's fill rate is set.
};
enum class AdFormat { Banner, Interstitial, Rewarded };
/// What a `store` line does: answers the confirmation sheet, or has the platform deliver the
/// account's owned products.
enum class StoreAction { Buy, Cancel, Fail, Restore };

enum class PrefType { Int, Float, String };

/// One line of a script, checked for its shape (command, argument count and number
/// syntax); paths and values are resolved when it runs.
struct Command {
    int line = 0;  ///< 1-based line in the file.
    CommandKind kind = CommandKind::Wait;
    std::string source;  ///< The line as written, trimmed.
    double seconds = 0;  ///< wait, hold-joystick, wait-until and walk-to time (s). (0, kMaxSeconds]
    int frames = 0;      ///< frames. [1, kMaxFrames]
    float x = 0, y = 0;  ///< touch and drag (px, y up); hold-joystick direction (-1 … 1).
    std::string
        path;  ///< print, expect, wait-until, walk-to, press, require; screenshot file; echo and type text.
    std::string key;  ///< pref-set, pref-get.
    PrefType prefType = PrefType::Int;
    Engine::CompareOp op = Engine::CompareOp::Equal;
    std::string value;     ///< expect, wait-until and pref-set value, as written.
    int intValue = 0;      ///< pref-set int value, checked.
    float floatValue = 0;  ///< pref-set float value, checked: 0 or a normal float.
    AdAction adAction = AdAction::Finish;
    AdFormat adFormat = AdFormat::Rewarded;  ///< ad fill.
    float rate = 0;                          ///< ad fill rate. [0, 1]
    StoreAction storeAction = StoreAction::Buy;
    std::string storeReason;  ///< store fail: a failure reason's name.
};

/// Longest time one command may run the game for (s): one game hour, so that a mistyped
/// exponent fails at once instead of running for ever.
inline constexpr double kMaxSeconds = 3600;
/// Most frames one `frames` command may run: one hour at 60 frames per second.
inline constexpr int kMaxFrames = 216000;
/// Longest game time a whole script may ask for (s): one game day, the longest run --seconds
/// allows, so that many lines within their own limits cannot add up to years of play.
inline constexpr double kMaxScriptSeconds = 86400;
inline constexpr int kMaxBellboy = 20;       ///< hire N: the most bellboys a level file may hold.
inline constexpr int kMaxKeyPresses = 1000;  ///< key NAME COUNT: more than any field holds.
/// Largest script file read (bytes).
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

struct Program {
    std::vector<Command> commands;
};

/// The command named `name` ("walk-to"), if there is one.
std::optional<CommandKind> CommandNamed(std::string_view name);

/// Parses a whole script. A bad line fails with "LINE: reason" (the caller prefixes the
/// file name); the first bad line wins. The finger is followed through the whole script too: a
/// `touch` while it is down, a `drag` or `release` without it, a `walk-to` or `hold-joystick`
/// with it down fail here.
Engine::Result<Program> Parse(std::string_view text);

/// The most game time a command can run for at frame step `step` (s): its wait or time-out,
/// and the frames it steps.
double LongestGameTime(const Command& c, double step);
/// The line at which the script's longest possible game time passes kMaxScriptSeconds, if any.
std::optional<int> LineBeyondTimeLimit(const Program& program, double step);

/// Reads (a regular file of at most kMaxFileBytes) and parses the script `file`; failures
/// read "FILE: reason" or "FILE:LINE: reason".
Engine::Result<Program> LoadFile(const std::filesystem::path& file);

}  // namespace Halcyra::Level::Script
