/*
 * Turns script text into a checked list of commands and reports the first error with its line
 * number. LoadFile reads a file of limited size and hands the text to Parse, which trims and
 * numbers the lines and lets ParseLine build one Command from each. CheckFinger then walks the
 * finished program, because its rule spans several lines. Nothing is executed here; a Command only
 * carries values to its runner. The time limit is a separate step on a parsed Program, since it
 * depends on the frame step, and Parse does not apply it.
 */
#include "level/script/Script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/core/BoundedFile.h"
#include "engine/sdk/PurchaseService.h"

namespace Halcyra::Level::Script {
namespace {

// The offsets let a command take the rest of the raw line from a given token on, spaces included.
// They count the quotes that text leaves out: in `press "A B"` the second token has text `A B`,
// begin 6 and end 11.
struct Token {
    std::string text;
    std::size_t begin = 0;  ///< Offset of the token in the line.
    std::size_t end = 0;    ///< Offset just past it.
};

// Whitespace separates tokens; double quotes keep a path with spaces together.
Engine::Result<std::vector<Token>> Tokenize(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        t.begin = i;
        // A quote is special only as a token's first character; inside a word it is ordinary text.
        // The closing quote ends the token even without a space after it, so `"A"B` yields A and
        // B.
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // An open quote fails the whole line, even for commands that later use the raw text.
            if (close == std::string_view::npos)
                return Engine::Result<std::vector<Token>>::Failure("unterminated quote");
            t.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            t.text = std::string(line.substr(t.begin, i - t.begin));
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

// Also strips a carriage return, so files with Windows line endings parse alike. The result is a
// copy and does not depend on the viewed text.
std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole string must be consumed, so "1.5x" fails, and so does "+1", as from_chars takes no
    // leading plus. from_chars does accept "inf" and "nan"; isfinite refuses them, which lets the
    // range checks in ParseLine rely on ordinary comparisons.
    return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// Accepts whole decimal numbers only: "3.0" and "3x" leave unread characters, and a value too
// large for Int sets an error instead of wrapping.
template <class Int>
bool ToInt(const std::string& s, Int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// A double converts to float only inside the float range (outside it the conversion is
// undefined); a pref-set float must also keep its value, so tiny subnormals are refused.
bool FitsFloat(double d) {
    return std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
bool IsStorableFloat(double d) {
    // FitsFloat must come first, since it guards the cast that isnormal needs. Zero is let through
    // separately because isnormal(0) is false; 1e-45 is refused.
    return d == 0 || (FitsFloat(d) && std::isnormal(static_cast<float>(d)));
}

// Touches are screen pixels; anything beyond this is a typing mistake, and larger values
// would not even fit a float.
constexpr double kMaxPixels = 1e6;

// Formats limits for messages with the stream's six significant digits, so 1000000 reads 1e+06.
// std::to_string would print the smallest normal float as 0.000000.
std::string Shown(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
}

std::optional<Engine::CompareOp> ToOp(const std::string& s) {
    static const std::map<std::string, Engine::CompareOp> ops = {
        {"==", Engine::CompareOp::Equal},     {"!=", Engine::CompareOp::NotEqual},
        {"<", Engine::CompareOp::Less},       {">", Engine::CompareOp::Greater},
        {"<=", Engine::CompareOp::LessEqual}, {">=", Engine::CompareOp::GreaterEqual}};
    auto it = ops.find(s);
    if (it == ops.end()) return std::nullopt;
    return it->second;
}

// The one table of command words, used by both ParseLine and CommandNamed; the words are
// case-sensitive. A new command also needs a case in ParseLine, one in LongestGameTime if it takes
// game time, and one in CheckFinger if it uses the finger.
const std::map<std::string, CommandKind>& Commands() {
    static const std::map<std::string, CommandKind> names = {
        {"wait", CommandKind::Wait},
        {"frames", CommandKind::Frames},
        {"touch", CommandKind::Touch},
        {"drag", CommandKind::Drag},
        {"release", CommandKind::Release},
        {"hold-joystick", CommandKind::HoldJoystick},
        {"walk-to", CommandKind::WalkTo},
        {"press", CommandKind::Press},
        {"pref-set", CommandKind::PrefSet},
        {"pref-get", CommandKind::PrefGet},
        {"print", CommandKind::Print},
        {"expect", CommandKind::Expect},
        {"wait-until", CommandKind::WaitUntil},
        {"restart", CommandKind::Restart},
        {"screenshot", CommandKind::Screenshot},
        {"echo", CommandKind::Echo},
        {"type", CommandKind::Type},
        {"key", CommandKind::Key},
        {"require", CommandKind::Require},
        {"hire", CommandKind::Hire},
        {"ad", CommandKind::Ad},
        {"store", CommandKind::Store},
    };
    return names;
}

// Checks one line; `failure` gets the reason of a bad one.
std::optional<Command> ParseLine(const std::string& line, int lineNumber, std::string& failure) {
    auto tokens = Tokenize(line);
    if (!tokens) {
        failure = tokens.error();
        return std::nullopt;
    }
    const std::vector<Token>& t = tokens.value();
    Command c;
    c.line = lineNumber;
    c.source = line;
    // Needs at least one token, which Parse ensures by skipping lines that are empty after
    // trimming. The offsets used below index `line`, so it must be the same string that was
    // tokenized.
    const std::string& name = t[0].text;
    auto found = Commands().find(name);
    if (found == Commands().end()) {
        failure = "unknown command '" + name + "'";
        return std::nullopt;
    }
    c.kind = found->second;
    // Arguments exclude the command word, so t[1] to t[args] are the valid ones.
    const std::size_t args = t.size() - 1;
    // The helpers below share one convention: they write the reason to `failure`, prefixed with
    // the command's name, and the caller returns nullopt at once. A half-filled Command therefore
    // does not leave this function.
    auto fail = [&](std::string reason) -> std::optional<Command> {
        failure = name + ": " + std::move(reason);
        return std::nullopt;
    };
    auto argCount = [&](std::size_t lo, std::size_t hi, const char* usage) {
        if (args >= lo && args <= hi) return true;
        failure = name + ": expected " + usage;
        return false;
    };
    auto positiveSeconds = [&](const Token& tok, double& out) {
        if (!ToDouble(tok.text, out)) {
            failure = name + ": expected seconds, got '" + tok.text + "'";
            return false;
        }
        if (out <= 0) {
            failure = name + ": seconds must be greater than 0";
            return false;
        }
        if (out > kMaxSeconds) {
            failure = name + ": seconds must be at most " + Shown(kMaxSeconds) + ", got '" + tok.text + "'";
            return false;
        }
        return true;
    };
    // Compares as a double and converts afterwards, so the limit also keeps the cast within float
    // range.
    auto number = [&](const Token& tok, float& out, const char* what, double limit) {
        double d = 0;
        if (!ToDouble(tok.text, d)) {
            failure = name + ": expected " + what + ", got '" + tok.text + "'";
            return false;
        }
        if (std::abs(d) > limit) {
            failure = name + ": " + what + " must be between -" + Shown(limit) + " and " + Shown(limit) +
                      ", got '" + tok.text + "'";
            return false;
        }
        out = static_cast<float>(d);
        return true;
    };
    // The value of a comparison is the rest of the line, so that vectors and texts with
    // spaces need no quoting.
    auto condition = [&](bool withTimeout) {
        // The timeout makes a fourth argument. For `wait-until` the last token is taken as the
        // timeout whatever it looks like, so leaving it out makes the end of the value fail as
        // seconds.
        const std::size_t minimum = withTimeout ? 4 : 3;
        if (args < minimum) {
            failure = name + ": expected PATH OP VALUE" + (withTimeout ? " TIMEOUT" : "");
            return false;
        }
        c.path = t[1].text;
        auto op = ToOp(t[2].text);
        if (!op) {
            failure = name + ": unknown operator '" + t[2].text + "' (==, !=, <, >, <=, >=)";
            return false;
        }
        c.op = *op;
        const std::size_t valueEnd = withTimeout ? t.back().begin : line.size();
        // For `wait-until A.b == 1, 0, 2 5` the value runs from the fourth token to the start of
        // the last one, giving "1, 0, 2" with 5 seconds left as the timeout. For `expect` it runs
        // to the end of the line. Quotes are kept as typed.
        c.value = Trim(std::string_view(line).substr(t[3].begin, valueEnd - t[3].begin));
        return !withTimeout || positiveSeconds(t.back(), c.seconds);
    };

    // Several commands share fields of Command: path may carry an object path, a file, a key name
    // or free text, and frames may carry a count or a bellboy number. The kind decides how to read
    // them.
    switch (c.kind) {
        case CommandKind::Wait:
            if (!argCount(1, 1, "SECONDS") || !positiveSeconds(t[1], c.seconds)) return std::nullopt;
            break;
        case CommandKind::Frames: {
            if (!argCount(1, 1, "a frame count")) return std::nullopt;
            // Read as a wide integer and checked against kMaxFrames before narrowing, so a huge
            // count gets the range message and cannot wrap in the int.
            long long n = 0;
            if (!ToInt(t[1].text, n) || n < 1)
                return fail("expected a whole number >= 1, got '" + t[1].text + "'");
            if (n > kMaxFrames)
                return fail("at most " + std::to_string(kMaxFrames) + " frames, got '" + t[1].text + "'");
            c.frames = static_cast<int>(n);
            break;
        }
        case CommandKind::Key: {
            static const std::set<std::string> keys = {"backspace", "delete", "left",   "right",
                                                       "home",      "end",    "submit", "cancel"};
            if (!argCount(1, 2, "backspace|delete|left|right|home|end|submit|cancel [COUNT]"))
                return std::nullopt;
            if (!keys.count(t[1].text)) return fail("unknown key '" + t[1].text + "'");
            c.path = t[1].text;
            // Without COUNT the key is pressed once. The range test runs only when a count was
            // given.
            long long n = 1;
            if (args == 2 && (!ToInt(t[2].text, n) || n < 1 || n > kMaxKeyPresses))
                return fail("expected a count 1 … " + std::to_string(kMaxKeyPresses) + ", got '" + t[2].text +
                            "'");
            c.frames = static_cast<int>(n);
            break;
        }
        case CommandKind::Hire: {
            if (!argCount(1, 1, "a bellboy number (1 is the first in hiring order)")) return std::nullopt;
            long long n = 0;
            if (!ToInt(t[1].text, n) || n < 1 || n > kMaxBellboy)
                return fail("expected a bellboy number 1 … " + std::to_string(kMaxBellboy) + ", got '" +
                            t[1].text + "'");
            c.frames = static_cast<int>(n);
            break;
        }
        case CommandKind::Touch:
        case CommandKind::Drag:
            if (!argCount(2, 2, "X Y (screen pixels)") || !number(t[1], c.x, "X pixels", kMaxPixels) ||
                !number(t[2], c.y, "Y pixels", kMaxPixels))
                return std::nullopt;
            break;
        case CommandKind::Release:
        case CommandKind::Restart:
            if (!argCount(0, 0, "no arguments")) return std::nullopt;
            break;
        case CommandKind::HoldJoystick: {
            if (!argCount(3, 3, "DX DY SECONDS")) return std::nullopt;
            double dx = 0, dy = 0;
            // The pointers in the tuples let one loop parse both axes and still name the failing
            // one in the message.
            for (const auto& [tok, out, what] : {std::tuple{&t[1], &dx, "DX"}, std::tuple{&t[2], &dy, "DY"}})
                if (!ToDouble(tok->text, *out))
                    return fail(std::string("expected ") + what + ", got '" + tok->text + "'");
            if (!positiveSeconds(t[3], c.seconds)) return std::nullopt;
            // Checked before the conversion to float, which is undefined outside its range.
            if (std::abs(dx) > 1 || std::abs(dy) > 1) return fail("DX and DY must be between -1 and 1");
            c.x = static_cast<float>(dx);
            c.y = static_cast<float>(dy);
            break;
        }
        case CommandKind::WalkTo:
            if (!argCount(1, 2, "OBJECT_PATH [TIMEOUT]")) return std::nullopt;
            c.path = t[1].text;
            // Default timeout in seconds, set first so that an explicit one overwrites it.
            c.seconds = 30;
            if (args == 2 && !positiveSeconds(t[2], c.seconds)) return std::nullopt;
            break;
        case CommandKind::Press:
        case CommandKind::Print:
        case CommandKind::Screenshot:
        case CommandKind::Require:
            // Exactly one argument: an unquoted path with a space splits into two tokens and is
            // refused here, which is why the usage text mentions quoting.
            if (!argCount(1, 1,
                          c.kind == CommandKind::Screenshot ? "FILE" : "PATH (quote it if it has spaces)"))
                return std::nullopt;
            c.path = t[1].text;
            break;
        case CommandKind::PrefSet: {
            if (args < 3) return fail("expected KEY int|float|string VALUE");
            c.key = t[1].text;
            // Takes the rest of the line so a string may contain spaces: `pref-set Name string
            // Grand Hotel` stores "Grand Hotel". One pair of outer quotes is removed next, which
            // makes `""` the way to set an empty string.
            c.value = Trim(std::string_view(line).substr(t[3].begin));
            if (c.value.size() >= 2 && c.value.front() == '"' && c.value.back() == '"')
                c.value = c.value.substr(1, c.value.size() - 2);
            const std::string& type = t[2].text;
            if (type == "int") {
                // The value spans the rest of the line, so the argument count is checked again
                // here to refuse a second value such as `int 1 2`.
                if (args != 3 || !ToInt(c.value, c.intValue))
                    return fail("expected an integer value, got '" + c.value + "'");
                c.prefType = PrefType::Int;
            } else if (type == "float") {
                double v = 0;
                if (args != 3 || !ToDouble(c.value, v))
                    return fail("expected a number value, got '" + c.value + "'");
                if (!IsStorableFloat(v))
                    return fail("float value out of range (0, or a magnitude from " +
                                Shown(std::numeric_limits<float>::min()) + " to " +
                                Shown(std::numeric_limits<float>::max()) + "), got '" + c.value + "'");
                c.floatValue = static_cast<float>(v);
                c.prefType = PrefType::Float;
            } else if (type == "string") {
                c.prefType = PrefType::String;
            } else {
                return fail("unknown type '" + type + "' (int, float or string)");
            }
            break;
        }
        // Without a type, prefType keeps the value a new Command starts with.
        case CommandKind::PrefGet:
            if (!argCount(1, 2, "KEY [int|float|string]")) return std::nullopt;
            c.key = t[1].text;
            if (args == 2) {
                if (t[2].text == "int")
                    c.prefType = PrefType::Int;
                else if (t[2].text == "float")
                    c.prefType = PrefType::Float;
                else if (t[2].text == "string")
                    c.prefType = PrefType::String;
                else
                    return fail("unknown type '" + t[2].text + "' (int, float or string)");
            }
            break;
        case CommandKind::Expect:
            if (!condition(false)) return std::nullopt;
            break;
        case CommandKind::WaitUntil:
            if (!condition(true)) return std::nullopt;
            break;
        case CommandKind::Echo:
            // A bare `echo` is allowed and has an empty text. Otherwise the raw line is used,
            // which keeps inner spacing and quotes.
            c.path = args == 0 ? std::string() : Trim(std::string_view(line).substr(t[1].begin));
            break;
        case CommandKind::Type:
            // The upper bound is simply large: the words are only counted, and the text is taken
            // from the raw line.
            if (!argCount(1, 1000000, "TEXT")) return std::nullopt;
            c.path = Trim(std::string_view(line).substr(t[1].begin));
            break;
        case CommandKind::Store: {
            static const std::map<std::string, StoreAction> actions = {{"buy", StoreAction::Buy},
                                                                       {"cancel", StoreAction::Cancel},
                                                                       {"fail", StoreAction::Fail},
                                                                       {"restore", StoreAction::Restore}};
            constexpr const char* usage = "buy, cancel, fail REASON or restore";
            if (args == 0) return fail(std::string("expected ") + usage);
            const auto action = actions.find(t[1].text);
            if (action == actions.end()) return fail("unknown action '" + t[1].text + "' (" + usage + ")");
            c.storeAction = action->second;
            // Only `fail` takes an argument; the other actions end here and leave storeReason
            // untouched.
            if (c.storeAction != StoreAction::Fail) {
                if (args != 1) return fail(t[1].text + " takes no arguments");
                break;
            }
            if (args != 2) return fail("fail: expected a failure reason such as PaymentDeclined");
            // The reason is parsed only to check that it exists, so a misspelled one fails before
            // the game starts. The text itself is stored.
            if (!Engine::PurchaseService::ParseFailureReason(t[2].text))
                return fail("fail: unknown reason '" + t[2].text + "'");
            c.storeReason = t[2].text;
            break;
        }
        case CommandKind::Ad: {
            static const std::map<std::string, AdAction> actions = {{"finish", AdAction::Finish},
                                                                    {"skip", AdAction::Skip},
                                                                    {"fail", AdAction::Fail},
                                                                    {"close", AdAction::Close},
                                                                    {"fill", AdAction::Fill}};
            constexpr const char* usage = "finish, skip, fail, close or fill FORMAT RATE";
            if (args == 0) return fail(std::string("expected ") + usage);
            const auto action = actions.find(t[1].text);
            if (action == actions.end()) return fail("unknown action '" + t[1].text + "' (" + usage + ")");
            c.adAction = action->second;
            // Only `fill` goes on to read a format and a rate, as in `ad fill banner 0.5`; both
            // ends of the range 0 to 1 are accepted.
            if (c.adAction != AdAction::Fill) {
                if (args != 1) return fail(t[1].text + " takes no arguments");
                break;
            }
            if (args != 3) return fail("fill: expected banner|interstitial|rewarded RATE");
            static const std::map<std::string, AdFormat> formats = {{"banner", AdFormat::Banner},
                                                                    {"interstitial", AdFormat::Interstitial},
                                                                    {"rewarded", AdFormat::Rewarded}};
            const auto format = formats.find(t[2].text);
            if (format == formats.end())
                return fail("fill: unknown format '" + t[2].text + "' (banner, interstitial or rewarded)");
            c.adFormat = format->second;
            double rate = 0;
            if (!ToDouble(t[3].text, rate)) return fail("fill: expected a rate, got '" + t[3].text + "'");
            if (rate < 0 || rate > 1)
                return fail("fill: the rate must be between 0 and 1, got '" + t[3].text + "'");
            c.rate = static_cast<float>(rate);
            break;
        }
    }
    return c;
}

// The script's one finger, followed through the lines as the runner will: a `touch` while it is down,
// or a `drag`/`release` without it, is refused before the game starts, not when its line comes.
Engine::Status CheckFinger(const Program& program) {
    bool down = false;
    for (const Command& c : program.commands) {
        // Errors carry the line number in the form Parse uses for its own, so LoadFile can prefix
        // either with the file name.
        const std::string at = std::to_string(c.line) + ": ";
        switch (c.kind) {
            case CommandKind::Touch:
                if (down) return Engine::Fail(at + "touch: the finger is already down; release first");
                down = true;
                break;
            case CommandKind::Drag:
                if (!down) return Engine::Fail(at + "drag: no touch is down; touch first");
                break;
            case CommandKind::Release:
                if (!down) return Engine::Fail(at + "release: no touch is down");
                down = false;
                break;
            // This command and walk-to put the finger down and lift it themselves, so they need it
            // up and leave `down` unchanged.
            case CommandKind::HoldJoystick:
                if (down) return Engine::Fail(at + "hold-joystick: the finger is down; release first");
                break;
            case CommandKind::WalkTo:
                if (down) return Engine::Fail(at + "walk-to: the finger is down; release first");
                break;
            case CommandKind::Restart:
                down = false;  // the new game starts with no finger down
                break;
            default:
                break;
        }
    }
    return Engine::Ok();
}

}  // namespace

// Upper bound of the game time one command can take, in seconds, for a frame lasting `step`. With
// a step of 0.02, `frames 50` counts 1 s, holding the joystick for 2 s counts 2.02 s, and a walk
// with the default timeout counts 30.04 s. Waits count their full timeout even if they may end
// sooner. Kinds without a case count as 0.
double LongestGameTime(const Command& c, double step) {
    switch (c.kind) {
        case CommandKind::Wait:
        case CommandKind::WaitUntil:
            return c.seconds;
        case CommandKind::Frames:
            return c.frames * step;
        case CommandKind::HoldJoystick:
            return c.seconds + step;
        case CommandKind::WalkTo:
            return c.seconds + 2 * step;  // the finger's down and up frames
        case CommandKind::Touch:
        case CommandKind::Drag:
        case CommandKind::Release:
        case CommandKind::Press:
        case CommandKind::Ad:
        case CommandKind::Type:
        case CommandKind::Key:
            return step;
        default:
            return 0;
    }
}

std::optional<CommandKind> CommandNamed(std::string_view name) {
    auto found = Commands().find(std::string(name));
    if (found == Commands().end()) return std::nullopt;
    return found->second;
}

Engine::Result<Program> Parse(std::string_view text) {
    Program program;
    int number = 0;
    std::size_t at = 0;
    // `<=` lets a last line without a newline, or an empty text, go through the same path; `at`
    // then moves past the size and ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        // Counted before blank lines and # comments are skipped, so the numbers match what an
        // editor shows.
        ++number;
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line.front() == '#') continue;
        std::string failure;
        auto command = ParseLine(line, number, failure);
        if (!command) return Engine::Result<Program>::Failure(std::to_string(number) + ": " + failure);
        program.commands.push_back(std::move(*command));
        if (end == text.size()) break;
    }
    // Runs only after each line has parsed, so a syntax error further down is reported before a
    // misplaced touch.
    if (auto finger = CheckFinger(program); !finger) return Engine::Result<Program>::Failure(finger.error());
    return program;
}

// Adds up the upper bounds in order and gives the line of the first command that passes the limit,
// or nullopt if the script fits.
std::optional<int> LineBeyondTimeLimit(const Program& program, double step) {
    double total = 0;
    for (const Command& c : program.commands) {
        total += LongestGameTime(c, step);
        // The small margin absorbs rounding in the sum: 0.1 + 0.2 gives slightly more than 0.3 in
        // doubles, and a script that exactly fills the limit must still pass.
        if (total > kMaxScriptSeconds + 1e-9) return c.line;
    }
    return std::nullopt;
}

Engine::Result<Program> LoadFile(const std::filesystem::path& file) {
    auto text = Engine::BoundedFile::Read(file, kMaxFileBytes);
    if (!text) return Engine::Result<Program>::Failure(text.error());
    auto program = Parse(text.value());
    // Joins up to a `file:line: reason` message, for example `a.txt:3: wait: seconds must be
    // greater than 0`. A read error above is passed on as it is.
    if (!program) return Engine::Result<Program>::Failure(file.string() + ":" + program.error());
    return program;
}

}  // namespace Halcyra::Level::Script
