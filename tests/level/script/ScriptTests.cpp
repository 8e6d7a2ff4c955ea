/*
 * Checks the script parser without starting the game. Parse turns a text into a list of commands
 * or into a single error that begins with the line number; the tables hold such texts with the
 * message or result expected. What a command's fields mean depends on its kind: seconds is a
 * duration for wait and a time-out for wait-until, and path holds the file name of a screenshot or
 * the text of an echo. The length of a whole script is judged apart, by LineBeyondTimeLimit,
 * because it needs the time step as well as the parsed program.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "level/script/Script.h"

namespace Halcyra::Level::Script {
namespace {

TEST(ScriptParse, ReadsEveryCommandWithItsLine) {
    const auto program = Parse(
        "# a comment\n"
        "\n"
        "wait 2.5\n"
        "frames 10\n"
        "touch 270 300\n"
        "drag 300 380.5\n"
        "release\n"
        "hold-joystick 0 1 1.5\n"
        "walk-to \"GameScene1/Storey 1/Stair\" 20\n"
        "press UISystems/Settings\n"
        "pref-set HotelName string \"The Grand\"\n"
        "pref-get PlayerMoney\n"
        "print \"Main Camera.Camera.visibleLayers\"\n"
        "expect Player.transform.position == (0, 3.5, 2)\n"
        "wait-until GameEconomy.PlayerMoney >= 540 5\n"
        "restart\n"
        "  screenshot shot.png  \r\n"
        "echo all done\n"
        "ad skip\n"
        "ad close");
    ASSERT_TRUE(program) << program.error();
    const auto& c = program.value().commands;
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 2.5);
    EXPECT_EQ(c[1].frames, 10);
    EXPECT_FLOAT_EQ(c[3].y, 380.5f);
    EXPECT_EQ(c[5].kind, CommandKind::HoldJoystick);
    EXPECT_DOUBLE_EQ(c[5].seconds, 1.5);
    EXPECT_EQ(c[6].path, "GameScene1/Storey 1/Stair");
    EXPECT_DOUBLE_EQ(c[6].seconds, 20);
    EXPECT_EQ(c[8].value, "The Grand");
    EXPECT_EQ(c[8].prefType, PrefType::String);
    EXPECT_EQ(c[10].path, "Main Camera.Camera.visibleLayers");
    // The value of an expect runs to the end of the line, so a vector with spaces needs no quotes.
    EXPECT_EQ(c[11].value, "(0, 3.5, 2)");
    EXPECT_EQ(c[12].op, Engine::CompareOp::GreaterEqual);
    // A wait-until gives up its last word as the time-out: 540 5 splits into the value 540 and 5
    // seconds.
    EXPECT_EQ(c[12].value, "540");
    EXPECT_DOUBLE_EQ(c[12].seconds, 5);
    // The spaces around the command and the carriage return of a Windows line end must not become
    // part of the file name.
    EXPECT_EQ(c[14].path, "shot.png");
    EXPECT_EQ(c[14].line, 17);
    EXPECT_EQ(c[15].path, "all done");
    EXPECT_EQ(c[16].kind, CommandKind::Ad);
    EXPECT_EQ(c[16].adAction, AdAction::Skip);
    // The last line has no newline after it and must still be read.
    EXPECT_EQ(c[17].adAction, AdAction::Close);
}

struct BadLine {
    const char* text;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it the parameter would be printed as raw bytes, here two pointers that say
// nothing about the row.
void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.text;
}

class ScriptParseBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseBad, NamesTheLineAndTheReason) {
    const auto program = Parse(GetParam().text);
    ASSERT_FALSE(program) << GetParam().text;
    EXPECT_EQ(program.error(), GetParam().error);
}

const BadLine kBadLines[] = {
    {"wait 1\njump 3", "2: unknown command 'jump'"},
    {"wait", "1: wait: expected SECONDS"},
    {"wait soon", "1: wait: expected seconds, got 'soon'"},
    {"wait 0", "1: wait: seconds must be greater than 0"},
    {"wait -1", "1: wait: seconds must be greater than 0"},
    {"frames 0", "1: frames: expected a whole number >= 1, got '0'"},
    {"frames 2.5", "1: frames: expected a whole number >= 1, got '2.5'"},
    {"# c\n\ntouch 10", "3: touch: expected X Y (screen pixels)"},
    {"drag 10 up", "1: drag: expected Y pixels, got 'up'"},
    {"release now", "1: release: expected no arguments"},
    {"hold-joystick 0 2 1", "1: hold-joystick: DX and DY must be between -1 and 1"},
    {"hold-joystick 0 1", "1: hold-joystick: expected DX DY SECONDS"},
    {"type", "1: type: expected TEXT"},
    {"key", "1: key: expected backspace|delete|left|right|home|end|submit|cancel [COUNT]"},
    {"key enter", "1: key: unknown key 'enter'"},
    {"key backspace 0", "1: key: expected a count 1 … 1000, got '0'"},
    {"key backspace 1001", "1: key: expected a count 1 … 1000, got '1001'"},
    {"walk-to", "1: walk-to: expected OBJECT_PATH [TIMEOUT]"},
    {"walk-to Lobby soon", "1: walk-to: expected seconds, got 'soon'"},
    {"pref-set Key bool 1", "1: pref-set: unknown type 'bool' (int, float or string)"},
    {"pref-set Key int 1.5", "1: pref-set: expected an integer value, got '1.5'"},
    {"pref-set Key float x", "1: pref-set: expected a number value, got 'x'"},
    {"pref-set Key int", "1: pref-set: expected KEY int|float|string VALUE"},
    {"pref-get Key double", "1: pref-get: unknown type 'double' (int, float or string)"},
    {"print Main Camera.Camera.visibleLayers", "1: print: expected PATH (quote it if it has spaces)"},
    {"print \"Main Camera", "1: unterminated quote"},
    {"expect A.B.C = 1", "1: expect: unknown operator '=' (==, !=, <, >, <=, >=)"},
    {"expect A.B.C ==", "1: expect: expected PATH OP VALUE"},
    {"wait-until A.B.C == 1", "1: wait-until: expected PATH OP VALUE TIMEOUT"},
    {"wait-until A.B.C == 1 later", "1: wait-until: expected seconds, got 'later'"},
    {"restart 2", "1: restart: expected no arguments"},
    {"screenshot", "1: screenshot: expected FILE"},
    // Every number has a range: nothing a script says may hang the run or end the process.
    {"wait 1e300", "1: wait: seconds must be at most 3600, got '1e300'"},
    {"wait 3600.001", "1: wait: seconds must be at most 3600, got '3600.001'"},
    {"wait 1e999", "1: wait: expected seconds, got '1e999'"},
    {"wait nan", "1: wait: expected seconds, got 'nan'"},
    {"wait inf", "1: wait: expected seconds, got 'inf'"},
    {"frames 2147483647", "1: frames: at most 216000 frames, got '2147483647'"},
    {"frames 216001", "1: frames: at most 216000 frames, got '216001'"},
    {"frames 99999999999999999999", "1: frames: expected a whole number >= 1, got '99999999999999999999'"},
    {"frames -2147483649", "1: frames: expected a whole number >= 1, got '-2147483649'"},
    {"hold-joystick 1 1 1e300", "1: hold-joystick: seconds must be at most 3600, got '1e300'"},
    {"hold-joystick 1e300 0 1", "1: hold-joystick: DX and DY must be between -1 and 1"},
    {"hold-joystick 0 -1e39 1", "1: hold-joystick: DX and DY must be between -1 and 1"},
    {"hold-joystick 0 x 1", "1: hold-joystick: expected DY, got 'x'"},
    {"wait-until A.B.C == 1 1e300", "1: wait-until: seconds must be at most 3600, got '1e300'"},
    {"walk-to Lobby 1e300", "1: walk-to: seconds must be at most 3600, got '1e300'"},
    {"walk-to Lobby 0", "1: walk-to: seconds must be greater than 0"},
    {"touch 1e39 10", "1: touch: X pixels must be between -1e+06 and 1e+06, got '1e39'"},
    {"drag 10 -1e300", "1: drag: Y pixels must be between -1e+06 and 1e+06, got '-1e300'"},
    {"pref-set Key float 1e39",
     "1: pref-set: float value out of range (0, or a magnitude from 1.17549e-38 to 3.40282e+38), got '1e39'"},
    {"pref-set Key float -1e39",
     "1: pref-set: float value out of range (0, or a magnitude from 1.17549e-38 to 3.40282e+38), got "
     "'-1e39'"},
    {"pref-set Key float 1e-40",
     "1: pref-set: float value out of range (0, or a magnitude from 1.17549e-38 to 3.40282e+38), got "
     "'1e-40'"},
    {"pref-set Key float 1e-50",
     "1: pref-set: float value out of range (0, or a magnitude from 1.17549e-38 to 3.40282e+38), got "
     "'1e-50'"},
    {"pref-set Key float 1e400", "1: pref-set: expected a number value, got '1e400'"},
    {"pref-set Key float nan", "1: pref-set: expected a number value, got 'nan'"},
    {"pref-set Key int 2147483648", "1: pref-set: expected an integer value, got '2147483648'"},
    {"pref-set Key int -2147483649", "1: pref-set: expected an integer value, got '-2147483649'"},
    {"pref-set Key int 1e3", "1: pref-set: expected an integer value, got '1e3'"},
    {"ad", "1: ad: expected finish, skip, fail, close or fill FORMAT RATE"},
    {"ad watch", "1: ad: unknown action 'watch' (finish, skip, fail, close or fill FORMAT RATE)"},
    {"ad finish now", "1: ad: finish takes no arguments"},
    {"ad fill rewarded", "1: ad: fill: expected banner|interstitial|rewarded RATE"},
    {"ad fill video 0", "1: ad: fill: unknown format 'video' (banner, interstitial or rewarded)"},
    {"ad fill rewarded half", "1: ad: fill: expected a rate, got 'half'"},
    {"ad fill rewarded 1.01", "1: ad: fill: the rate must be between 0 and 1, got '1.01'"},
    {"ad fill banner -0.5", "1: ad: fill: the rate must be between 0 and 1, got '-0.5'"},
    {"ad fill banner nan", "1: ad: fill: expected a rate, got 'nan'"},
    // The finger is followed through the whole script, so its errors fail before the game starts.
    {"touch 1 1\nwait 1\ntouch 2 2", "3: touch: the finger is already down; release first"},
    {"wait 1\ndrag 2 2", "2: drag: no touch is down; touch first"},
    {"touch 1 1\nrelease\nrelease", "3: release: no touch is down"},
    {"touch 1 1\nrelease\ndrag 1 1", "3: drag: no touch is down; touch first"},
    {"touch 1 1\nwalk-to Fountain", "2: walk-to: the finger is down; release first"},
    {"touch 1 1\nhold-joystick 0 1 1", "2: hold-joystick: the finger is down; release first"},
    {"touch 1 1\nrestart\ndrag 1 1", "3: drag: no touch is down; touch first"},
};

// No name function is given, so the tests are numbered by their place in the table, and a row put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, ScriptParseBad, ::testing::ValuesIn(kBadLines));

// Each line within its own limit, the lines together may still not run for more than a game day:
// the worst case of each (its wait or time-out and its frames) adds up.
TEST(ScriptParse, TheWholeScriptsGameTimeIsBounded) {
    // A line may itself hold a newline: touch and release repeated 43200 times give 86400 script
    // lines.
    const auto repeat = [](const std::string& line, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += line + "\n";
        return text;
    };
    const struct {
        std::string text;
        double step;
        std::optional<int> line;  // where the day is passed; none: within it
    } cases[] = {
        {repeat("wait 3600", 24), 1.0 / 60, std::nullopt},
        {repeat("wait 3600", 25), 1.0 / 60, 25},
        {repeat("wait 3600", 100000), 1.0 / 60, 25},
        {repeat("wait-until Time.time > 1e9 3600", 25), 1.0 / 60, 25},
        {repeat("walk-to X 3600", 24), 1.0 / 60, 24},  // the finger's frames come on top
        {repeat("frames 216000", 24), 1.0 / 60, std::nullopt},
        {repeat("frames 216000", 25), 1.0 / 60, 25},
        {repeat("frames 216000", 1), 1.0, 1},  // at a step of one second an hour of frames is 60 h
        // A finger's line steps one frame: at one-second steps, a day of them.
        {repeat("touch 1 1\nrelease", 43200), 1.0, std::nullopt},
        {repeat("touch 1 1\nrelease", 43201), 1.0, 86401},
    };
    for (const auto& c : cases) {
        // Cut short because the longest script here has 100000 lines.
        SCOPED_TRACE(c.text.substr(0, 40));
        const auto program = Parse(c.text);
        ASSERT_TRUE(program) << program.error();
        EXPECT_EQ(LineBeyondTimeLimit(program.value(), c.step), c.line);
    }
}

// The edges of every range are accepted, with the value the runner will use.
TEST(ScriptParse, AcceptsTheLimitsOfEveryRange) {
    // The lower limit for seconds is open: 1e-9 passes here, while 0 is refused in the table
    // above.
    const auto program = Parse(
        "wait 3600\n"
        "wait 1e-9\n"
        "frames 216000\n"
        "hold-joystick -1 1 3600\n"
        "touch -1e6 1e6\n"
        "pref-set A float 3.4028234e38\n"
        "pref-set B float -1.17549435e-38\n"
        "pref-set C float 0\n"
        "pref-set D float -0.0\n"
        "pref-set E int -2147483648\n"
        "pref-set F int 2147483647\n"
        "wait-until A.B.C == 1 3600\n"
        "ad fill rewarded 0\n"
        "ad fill interstitial 1\n");
    ASSERT_TRUE(program) << program.error();
    const auto& c = program.value().commands;
    // Comparing with the constants ties them to the literals in the script: 3600 seconds here and
    // 216000 frames below.
    EXPECT_DOUBLE_EQ(c[0].seconds, kMaxSeconds);
    EXPECT_EQ(c[2].frames, kMaxFrames);
    EXPECT_FLOAT_EQ(c[3].x, -1.0f);
    EXPECT_FLOAT_EQ(c[4].y, 1e6f);
    // Compared exactly, since the text has to round to the largest float and not to infinity.
    EXPECT_EQ(c[5].floatValue, std::numeric_limits<float>::max());
    // min() is the smallest positive normal float, not the most negative one, hence the minus
    // sign.
    EXPECT_EQ(c[6].floatValue, -std::numeric_limits<float>::min());
    // Zero is allowed although it lies below the smallest magnitude accepted for other values.
    EXPECT_EQ(c[7].floatValue, 0.0f);
    EXPECT_EQ(c[9].intValue, std::numeric_limits<int>::min());
    EXPECT_EQ(c[10].intValue, std::numeric_limits<int>::max());
    EXPECT_DOUBLE_EQ(c[11].seconds, kMaxSeconds);
    EXPECT_EQ(c[12].adFormat, AdFormat::Rewarded);
    // Both ends of the rate, 0 and 1, belong to the range.
    EXPECT_EQ(c[12].rate, 0.0f);
    EXPECT_EQ(c[13].adFormat, AdFormat::Interstitial);
    EXPECT_EQ(c[13].rate, 1.0f);
}

}  // namespace
}  // namespace Halcyra::Level::Script
