#pragma once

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
};

enum class PrefType { Int, Float, String };

/// One line of a script, checked for its shape (command, argument count and number
/// syntax); paths and values are resolved when it runs.
struct Command {
    int line = 0;  ///< 1-based line in the file.
    CommandKind kind = CommandKind::Wait;
    std::string source;  ///< The line as written, trimmed.
    double seconds = 0;  ///< wait, hold-joystick, wait-until and walk-to time (s). [> 0]
    int frames = 0;      ///< frames. [>= 1]
    float x = 0, y = 0;  ///< touch and drag (px, y up); hold-joystick direction (-1 … 1).
    std::string path;    ///< print, expect, wait-until, walk-to, press, require; screenshot file; echo text.
    std::string key;     ///< pref-set, pref-get.
    PrefType prefType = PrefType::Int;
    Engine::CompareOp op = Engine::CompareOp::Equal;
    std::string value;  ///< expect, wait-until and pref-set value, as written.
};

struct Program {
    std::vector<Command> commands;
};

/// The command named `name` ("walk-to"), if there is one.
std::optional<CommandKind> CommandNamed(std::string_view name);

/// Parses a whole script. A bad line fails with "LINE: reason" (the caller prefixes the
/// file name); the first bad line wins.
Engine::Result<Program> Parse(std::string_view text);

}  // namespace Halcyra::Level::Script
