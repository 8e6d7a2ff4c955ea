/*
 * Plays a parsed script against a headless game session, writing what happens to a stream and
 * returning a status. A whole program is vetted before the game is opened; then Run hands its
 * commands to Execute one by one and stops at the first outcome that is not kScriptPassed.
 * Commands that act on the game queue input or call a service and then run at least one frame
 * through Step, so the game has seen the change before the next command starts. The open session,
 * the finger position and the next progress time are shared by the commands, and OpenSession sets
 * all three up for a first start and for a restart alike.
 */
#include "level/script/ScriptRunner.h"

#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/Presentation.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Joystick.h"
#include "engine/inspect/Inspector.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdNetworkOverlay.h"
#include "engine/sdk/PurchaseService.h"
#include "engine/sdk/PurchaseSheetOverlay.h"
#include "engine/ui/TextInputBackend.h"
#include "engine/ui/UIEventSystem.h"
#include "game/player/VariableJoystick.h"
#include "game/staff/HelperData.h"
#include "level/GameBootstrap.h"
#include "level/GameSession.h"
#include "level/script/GameFields.h"
#include "level/script/PorterWalk.h"

namespace Halcyra::Level::Script {
namespace {

// One pointer is the script's finger; the joystick hold uses it too, so the two never
// overlap.
constexpr int kFinger = 0;

// Used only for Run's refusal message; a kind without a case of its own reads as "command" there.
const char* CommandName(CommandKind kind) {
    switch (kind) {
        case CommandKind::WalkTo:
            return "walk-to";
        case CommandKind::Press:
            return "press";
        case CommandKind::Screenshot:
            return "screenshot";
        default:
            return "command";
    }
}

// Why a player could not steer the porter now; null when he could.
const char* SteeringBlocked(Engine::World& world) {
    // The advert is tested first, so its text is the one reported when the joystick is locked as
    // well.
    if (Engine::AdNetwork::Instance().showing() != Engine::AdNetwork::Showing::Nothing)
        return "an advert covers the screen";
    const auto* joystick = world.FindFirstObjectByType<GamePlay::VariableJoystick>(true);
    // A scene without this joystick does not count as blocked; the walk then goes on to its
    // planning.
    if (joystick && joystick->joystickClosed) return "the joystick is locked";
    return nullptr;
}

}  // namespace

// Every command is built in now; a build that lacks a module refuses its commands here.
bool IsAvailable(CommandKind) {
    return true;
}

ScriptRunner::ScriptRunner(Engine::LaunchOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
    // Overrides whatever the caller asked for. options_ is the runner's own copy and every
    // OpenSession reads it, so a restarted game is headless too.
    options_.headless = true;
    RegisterGameFields();
}

ScriptRunner::~ScriptRunner() {
    // This also runs after Run has quit the session itself, so GameSession::Quit has to stand a
    // second call. The test covers a script refused before any session was opened.
    if (session_) session_->Quit();
}

int ScriptRunner::RunFile(const std::filesystem::path& file) {
    auto program = LoadFile(file);
    if (!program) {
        // LoadFile's message already carries the file name and, for a bad line, its number, so no
        // prefix is added here.
        out_ << program.error() << std::endl;
        return kScriptError;
    }
    return Run(program.value(), file.string());
}

bool ScriptRunner::OpenSession() {
    auto session = GameSession::Open(options_, out_);
    if (!session) {
        out_ << "halcyra: " << session.error() << std::endl;
        return false;
    }
    // Reached only with a session that opened; a failure above returns before session_, the
    // progress time or the finger is changed.
    session_ = std::move(session.value());
    // The first progress line is due one interval into the session. Without this a restart would
    // keep the due time that the previous session had counted up to.
    nextProgress_ = options_.progressEvery;
    // A finger held down belonged to the previous session's input, so the new session starts with
    // it up and the script may touch again.
    touch_.reset();
    out_ << "halcyra " << Engine::Application::version() << " headless script, step " << options_.step
         << " s, seed " << options_.seed << ", data " << Engine::Application::persistentDataPath().string()
         << std::endl;
    session_->Begin();
    return true;
}

int ScriptRunner::Run(const Program& program, const std::string& name) {
    // Refuse what this build cannot do before the game starts, rather than half-way through;
    // a script that requires the command beforehand is skipped instead.
    for (const Command& c : program.commands) {
        // Only a require that names a command is settled here. One that names an object needs the
        // scene and is settled in the second loop, when its turn comes.
        if (c.kind == CommandKind::Require)
            if (auto kind = CommandNamed(c.path); kind && !IsAvailable(*kind)) {
                out_ << name << ":" << c.line << ": skipped: " << c.path << " is not available in this build"
                     << std::endl;
                // A skip returns the passed status. Lines are taken in order, so an unavailable
                // command above the require is still refused before the require is reached.
                return kScriptPassed;
            }
        if (!IsAvailable(c.kind)) {
            out_ << name << ":" << c.line << ": " << CommandName(c.kind) << ": not available in this build"
                 << std::endl;
            return kScriptError;
        }
    }
    // The step matters because a frames command is counted in game time: at a step of 0.02 s,
    // frames 216000 is 4320 s, so twenty-one such lines ask for 90720 s and go past the 86400 s
    // limit.
    if (const auto line = LineBeyondTimeLimit(program, options_.step)) {
        out_ << name << ":" << *line << ": the script could run past " << kMaxScriptSeconds
             << " s of game time here (one game day, the most a script may take)" << std::endl;
        return kScriptError;
    }
    if (!OpenSession()) return kScriptError;
    for (const Command& c : program.commands) {
        // The object is looked up when the line is reached, so the commands above it have already
        // acted on the scene. A name that is a command is left out here, since the first loop
        // dealt with it.
        if (c.kind == CommandKind::Require && !CommandNamed(c.path) &&
            !Engine::Inspector::FindObject(session_->world(), c.path)) {
            out_ << name << ":" << c.line << ": skipped: no object '" << c.path << "' in the scene"
                 << std::endl;
            session_->Quit();
            return kScriptPassed;
        }
        Outcome outcome = Execute(c);
        // Checked after each command, the last one included, so a game that quits during the final
        // line still fails the script. A command that failed by itself keeps its own message.
        if (outcome.status == kScriptPassed && session_->world().quitRequested()) {
            outcome = {kScriptError, "the game quit before the script ended"};
        }
        if (outcome.status != kScriptPassed) {
            out_ << name << ":" << c.line << ": " << outcome.message << std::endl;
            session_->Quit();
            return outcome.status;
        }
    }
    // Quit comes before saved() is read below, so the result is the one that stands at the end of
    // the run. The session object is kept, because time() and saved() are still asked of it.
    session_->Quit();
    out_ << "-----> quit after " << std::fixed << std::setprecision(2) << session_->world().time() << " s"
         << std::endl;
    // A failed save fails the run even when every command passed, and its message goes to
    // std::cerr instead of the script's own output.
    if (!session_->saved()) {
        std::cerr << "halcyra: the save failed: " << session_->saved().error() << '\n';
        return kScriptError;
    }
    // The command count is the whole program, echo and require lines included. The other number
    // counts each expect and wait-until that held, and a restart does not set it back to zero.
    out_ << "script " << name << ": " << program.commands.size() << " commands, " << expectations_
         << " expectations held" << std::endl;
    return kScriptPassed;
}

// Every frame the runner plays goes through here, which is what keeps progress lines coming during
// long waits and walks. The small tolerance lets a clock that reads 0.9999999999999999 count as 1;
// otherwise the line would come a frame late. The due time grows by whole intervals, not from the
// current time, so late frames do not make it drift.
void ScriptRunner::Step() {
    session_->Step();
    if (session_->world().time() + 1e-9 >= nextProgress_) {
        out_ << session_->ProgressLine() << std::endl;
        nextProgress_ += options_.progressEvery;
    }
}

// Plays at least one frame and stops at the first frame that reaches the end, so the time is
// rounded up to whole frames: with frames of 0.02 s, 0.05 s takes three frames and ends at 0.06 s.
// A quit request ends it early, and Run then reports the quit.
void ScriptRunner::RunSeconds(double seconds) {
    Engine::World& world = session_->world();
    const double end = world.time() + seconds;
    do {
        Step();
    } while (world.time() + 1e-9 < end && !world.quitRequested());
}

ScriptRunner::Outcome ScriptRunner::Execute(const Command& c) {
    // Taken afresh for each command because restart replaces the session. In the Restart case
    // neither world nor inject may be used once session_ has been reset.
    Engine::World& world = session_->world();
    Engine::InputInjector inject(Engine::Input::For(world));
    switch (c.kind) {
        case CommandKind::Wait:
            RunSeconds(c.seconds);
            return {};
        case CommandKind::Frames:
            for (int i = 0; i < c.frames && !world.quitRequested(); ++i) Step();
            return {};
        case CommandKind::Touch:
            // Parse follows the finger through the script as well, but Run accepts any Program, so
            // touch, drag and release check the real state again.
            if (touch_) return {kScriptError, "touch: the finger is already down; release first"};
            touch_ = Engine::Vector2{c.x, c.y};
            inject.TouchDown(kFinger, *touch_);
            // Each change of the finger gets a frame of its own, so a touch and the release on the
            // next line never fall into the same frame.
            Step();
            return {};
        case CommandKind::Drag:
            if (!touch_) return {kScriptError, "drag: no touch is down; touch first"};
            touch_ = Engine::Vector2{c.x, c.y};
            inject.TouchMove(kFinger, *touch_);
            Step();
            return {};
        case CommandKind::Release:
            if (!touch_) return {kScriptError, "release: no touch is down"};
            // The finger goes up where it was last put, so touch_ must be read before it is
            // cleared.
            inject.TouchUp(kFinger, *touch_);
            touch_.reset();
            Step();
            return {};
        case CommandKind::HoldJoystick:
            return HoldJoystick(c);
        case CommandKind::PrefSet:
            // The int and float were converted and checked when the line was parsed; only a string
            // is stored as written. No frame is run, so the game can first react during a later
            // command that steps.
            if (c.prefType == PrefType::Int) Engine::PlayerPrefs::SetInt(c.key, c.intValue);
            if (c.prefType == PrefType::Float) Engine::PlayerPrefs::SetFloat(c.key, c.floatValue);
            if (c.prefType == PrefType::String) Engine::PlayerPrefs::SetString(c.key, c.value);
            return {};
        case CommandKind::PrefGet: {
            out_ << "pref " << c.key << " = ";
            // Asked first so that a missing key prints as "(absent)" and cannot be mistaken for a
            // stored value equal to the getter's default.
            if (!Engine::PlayerPrefs::HasKey(c.key))
                out_ << "(absent)";
            else if (c.prefType == PrefType::Int)
                out_ << Engine::PlayerPrefs::GetInt(c.key);
            else if (c.prefType == PrefType::Float)
                out_ << Engine::FormatValue(Engine::PlayerPrefs::GetFloat(c.key));
            else
                out_ << Engine::PlayerPrefs::GetString(c.key);
            out_ << std::endl;
            return {};
        }
        case CommandKind::Print: {
            auto value = Engine::Inspector::Read(world, c.path);
            if (!value) return {kScriptError, "print: " + value.error()};
            out_ << c.path << " = " << Engine::FormatValue(value.value()) << std::endl;
            return {};
        }
        case CommandKind::Expect:
            return Expectation(c, false);
        case CommandKind::WaitUntil:
            return Expectation(c, true);
        case CommandKind::Restart:
            out_ << "-----> restart" << std::endl;
            // The old session is quit and let go before the next one opens, so the two never
            // overlap.
            session_->Quit();
            session_.reset();
            if (!OpenSession()) return {kScriptError, "restart: the game could not start again"};
            return {};
        case CommandKind::Echo:
            out_ << c.path << std::endl;
            return {};
        case CommandKind::Type:
            // As the platform's text input delivers a finished string to the focused field.
            Engine::UIEventSystem::For(session_->world()).QueueText(c.path);
            Step();
            return {};
        case CommandKind::Key:
            return Key(c);
        case CommandKind::Require:  // checked by Run
            return {};
        case CommandKind::Screenshot:
            return Screenshot(c);
        case CommandKind::WalkTo:
            return WalkTo(c);
        case CommandKind::Press:
            return Press(c);
        case CommandKind::Ad:
            return Ad(c);
        case CommandKind::Store:
            return Store(c);
        case CommandKind::Hire:
            return Hire(c);
    }
    return {};
}

// The bellboy's record as the HR office would use it when the user buys him.
ScriptRunner::Outcome ScriptRunner::Hire(const Command& c) {
    Engine::World& world = session_->world();
    const auto records = world.FindObjectsByType<GamePlay::Staff::HelperData>(true);
    // c.frames carries N, counted from 1: with three records, hire 3 takes records[2] and hire 4
    // is refused. This test covers the upper end only, so N must arrive as 1 or more.
    if (static_cast<std::size_t>(c.frames) > records.size())
        return {kScriptError, "hire: the hotel has " + std::to_string(records.size()) + " bellboys"};
    records[static_cast<std::size_t>(c.frames - 1)]->Hire(true);
    out_ << "hire " << c.frames << std::endl;
    Step();
    return {};
}

// Serves expect, which looks once, and wait-until, which looks again after every frame. The value
// is tested before the deadline, so a condition that already holds costs no game time, and one
// that comes true on the last frame still passes. With a time-out of 0.05 s and frames of 0.02 s
// it looks at 0, 0.02, 0.04 and 0.06 s before giving up.
ScriptRunner::Outcome ScriptRunner::Expectation(const Command& c, bool waiting) {
    Engine::World& world = session_->world();
    const char* name = waiting ? "wait-until" : "expect";
    const double deadline = world.time() + c.seconds;
    std::string last;
    while (true) {
        auto actual = Engine::Inspector::Read(world, c.path);
        // While waiting, a path that does not resolve yet (its scene is still loading) is
        // simply not true yet; the time-out message tells why.
        if (!actual && !waiting) return {kScriptError, std::string(name) + ": " + actual.error()};
        if (actual) {
            // The wanted text is read in the type of the value just found. Text that does not fit
            // that type, or an operator Compare refuses, is a script error at once, even while
            // waiting, as more frames are not expected to mend it.
            auto expected = Engine::ParseValueLike(actual.value(), c.value);
            if (!expected) return {kScriptError, std::string(name) + ": " + c.path + ": " + expected.error()};
            auto holds = Engine::Compare(actual.value(), c.op, expected.value());
            if (!holds) return {kScriptError, std::string(name) + ": " + c.path + ": " + holds.error()};
            if (holds.value()) {
                ++expectations_;
                return {};
            }
            // Kept from round to round so that the failure message shows the newest value seen.
            last = c.path + " is " + Engine::FormatValue(actual.value()) + ", wanted " +
                   Engine::OpText(c.op) + " " + c.value;
        } else {
            last = actual.error();
        }
        if (!waiting) return {kExpectationFailed, "expectation failed: " + last};
        // A quit request ends the wait too; without that test the loop would go on stepping a game
        // that has asked to stop.
        if (world.time() + 1e-9 >= deadline || world.quitRequested()) {
            std::ostringstream s;
            s << "wait-until timed out after " << c.seconds << " s: " << last;
            return {kExpectationFailed, s.str()};
        }
        Step();
    }
}

ScriptRunner::Outcome ScriptRunner::HoldJoystick(const Command& c) {
    Engine::World& world = session_->world();
    if (touch_) return {kScriptError, "hold-joystick: the finger is down; release first"};
    Engine::Joystick* joystick = world.FindFirstObjectByType<Engine::Joystick>();
    if (!joystick || !joystick->isActiveAndEnabled())
        return {kScriptError, "hold-joystick: no active joystick in the scene"};
    Engine::InputInjector inject(Engine::Input::For(world));
    const Engine::Vector2 base = joystick->baseCenter();
    // The direction is scaled by the base radius: with the centre at (200, 200) and a radius of
    // 100, direction (1, 0) holds the finger at (300, 200) and (0.5, 0) at (250, 200).
    const Engine::Vector2 held = base + Engine::Vector2{c.x, c.y} * joystick->settings.baseRadius;
    // Down and move are both queued before the first frame, so the hold time starts with the stick
    // already deflected. The finger is lifted again before returning, which is why touch_ stays
    // empty throughout.
    inject.TouchDown(kFinger, base);
    inject.TouchMove(kFinger, held);
    RunSeconds(c.seconds);
    inject.TouchUp(kFinger, held);
    Step();
    return {};
}

// The game stays headless; a hidden window of the camera's size lends its GL context, and
// the frame is drawn as the window draws it: the world, then the interface canvas.
ScriptRunner::Outcome ScriptRunner::Screenshot(const Command& c) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return {kScriptError, "screenshot: the scene has no main camera"};
    // The window is opened by the first screenshot and kept for later ones, so its size stays that
    // of the camera at that first time. No frame is stepped, so a screenshot takes no game time.
    if (!screen_) {
        if (!Engine::Window::IsDisplayAvailable())
            return {kScriptError, "screenshot: no display (run under xvfb-run)"};
        Engine::PresentationSettings settings = GamePresentation(true);
        settings.width = camera->settings.pixelWidth;
        settings.height = camera->settings.pixelHeight;
        auto view = Engine::Presentation::Open(session_->world(), settings);
        if (!view) return {kScriptError, "screenshot: " + view.error()};
        screen_ = std::move(view.value());
    }
    screen_->Draw(session_->world());
    if (auto saved = screen_->SaveScreenshot(c.path); !saved)
        return {kScriptError, "screenshot: " + saved.error()};
    out_ << "screenshot " << c.path << std::endl;
    return {};
}

// Works in stages: find the target, wait until the porter can be steered, plan the route, put the
// finger down, then steer frame by frame until arrival. One start time serves the wait and the
// walk: with a time-out of 10 s, an advert that lasts 4 s leaves 6 s for walking. A missing object
// is a script error, while running out of time is a failed expectation.
ScriptRunner::Outcome ScriptRunner::WalkTo(const Command& c) {
    Engine::World& world = session_->world();
    if (touch_) return {kScriptError, "walk-to: the finger is down; release first"};
    Engine::GameObject* target = Engine::Inspector::FindObject(world, c.path);
    if (!target) return {kScriptError, "walk-to: no object '" + c.path + "'"};
    auto walk = PorterWalk::Create(world, target->transform()->position());
    if (!walk) return {kScriptError, "walk-to: " + walk.error()};
    const double start = world.time();
    // A player puts the finger down once the screen is clear: an advert covers it (the touch would
    // land on the card and the joystick never see it) and an interstitial's start locks the joystick.
    // The wait is part of the walk's time-out.
    while (const char* blocked = SteeringBlocked(world)) {
        if (world.time() - start + 1e-9 >= c.seconds || world.quitRequested()) {
            std::ostringstream s;
            s << "walk-to " << c.path << " timed out after " << c.seconds << " s waiting: " << blocked;
            return {kExpectationFailed, s.str()};
        }
        Step();
    }
    // From here on the game decides: a porter that cannot get there is a failed scenario.
    if (auto planned = walk.value().Replan(); !planned)
        return {kExpectationFailed, "walk-to " + c.path + ": " + planned.error()};
    Engine::InputInjector inject(Engine::Input::For(world));
    Engine::Vector2 finger = walk.value().Press();
    inject.TouchDown(kFinger, finger);
    Step();
    // Arrival is tested before the time-out, so a porter who gets there on the very last frame
    // still passes.
    while (!walk.value().Arrived()) {
        if (world.time() - start + 1e-9 >= c.seconds || world.quitRequested()) {
            // The finger is lifted and one frame is run before the failure is returned, so neither
            // way out of this loop leaves it down.
            inject.TouchUp(kFinger, finger);
            Step();
            std::ostringstream s;
            s << "walk-to " << c.path << " timed out after " << c.seconds << " s: the porter is at "
              << Engine::FormatValue(walk.value().porterPosition()) << ", the target at "
              << Engine::FormatValue(walk.value().target());
            return {kExpectationFailed, s.str()};
        }
        // Asked again each frame, as the porter has moved since. The last position is kept because
        // the release has to happen there.
        finger = walk.value().Steer();
        inject.TouchMove(kFinger, finger);
        Step();
    }
    inject.TouchUp(kFinger, finger);
    Step();
    // A stream of its own, because fixed and setprecision stay set on a stream and would change
    // how later numbers on out_ are written. The time shown counts from the start of the command,
    // with any wait for the screen and the release frame included.
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "walk-to " << c.path << ": arrived after "
      << world.time() - start << " s at " << Engine::FormatValue(walk.value().porterPosition());
    out_ << s.str() << std::endl;
    return {};
}

ScriptRunner::Outcome ScriptRunner::Key(const Command& c) {
    using Engine::EditKey;
    // The lookup below uses at(), which throws for an unknown name, so a key name added to the
    // parser needs an entry here too.
    static const std::map<std::string, EditKey> keys = {
        {"backspace", EditKey::Backspace}, {"delete", EditKey::Delete}, {"left", EditKey::Left},
        {"right", EditKey::Right},         {"home", EditKey::Home},     {"end", EditKey::End},
        {"submit", EditKey::Submit},       {"cancel", EditKey::Cancel}};
    Engine::UIEventSystem& ui = Engine::UIEventSystem::For(session_->world());
    // The key's name comes in c.path and COUNT in c.frames. All presses are queued before a single
    // frame is run, so key backspace 5 costs one frame, not five.
    for (int i = 0; i < c.frames; ++i) ui.QueueKey(keys.at(c.path));
    Step();
    return {};
}

ScriptRunner::Outcome ScriptRunner::Press(const Command& c) {
    Engine::World& world = session_->world();
    Engine::GameObject* element = Engine::Inspector::FindObject(world, c.path);
    if (!element) return {kScriptError, "press: no object '" + c.path + "'"};
    // The element is pressed through the event system, without moving the script's finger. A
    // refusal is a script error here, whereas ad close and store count a refused button as a
    // failed expectation.
    if (!Engine::UIEventSystem::For(world).Press(*element))
        return {kScriptError,
                "press: '" + c.path + "' cannot be pressed (inactive, not interactive or not interactable)"};
    Step();
    return {};
}

ScriptRunner::Outcome ScriptRunner::Ad(const Command& c) {
    using Engine::AdNetwork;
    AdNetwork& net = AdNetwork::Instance();
    // Handled before the check for a video, since a fill rate can be set with nothing on screen.
    // It runs no frame.
    if (c.adAction == AdAction::Fill) {
        const AdNetwork::Format format = c.adFormat == AdFormat::Banner ? AdNetwork::Format::Banner
                                         : c.adFormat == AdFormat::Interstitial
                                             ? AdNetwork::Format::Interstitial
                                             : AdNetwork::Format::Rewarded;
        net.SetFillRate(format, c.rate);
        return {};
    }
    const char* name = c.adAction == AdAction::Finish ? "finish"
                       : c.adAction == AdAction::Skip ? "skip"
                       : c.adAction == AdAction::Fail ? "fail"
                                                      : "close";
    // The game decides whether a video is up: none is a failed scenario, not a bad script.
    if (net.showing() == AdNetwork::Showing::Nothing)
        return {kExpectationFailed, std::string("ad ") + name + ": no video on screen"};
    Engine::World& world = session_->world();
    if (c.adAction == AdAction::Close) {
        // Through the overlay, as the player's tap: a card that is not drawn cannot be closed.
        auto* overlay = world.FindFirstObjectByType<Engine::AdNetworkOverlay>();
        Engine::GameObject* button = overlay ? overlay->closeButton() : nullptr;
        if (!button) return {kScriptError, "ad close: the scene has no ad overlay"};
        if (!Engine::UIEventSystem::For(world).Press(*button))
            return {kExpectationFailed, "ad close: the close button cannot be pressed"};
    } else {
        // Finish, skip and fail end the video directly on the network and need no overlay in the
        // scene. Fill and close are dealt with above, so the last choice stands for fail alone.
        net.EndShowing(c.adAction == AdAction::Finish ? AdNetwork::RewardedOutcome::Finished
                       : c.adAction == AdAction::Skip ? AdNetwork::RewardedOutcome::Skipped
                                                      : AdNetwork::RewardedOutcome::Failed);
    }
    Step();
    return {};
}

ScriptRunner::Outcome ScriptRunner::Store(const Command& c) {
    Engine::PurchaseService& store = Engine::PurchaseService::Instance();
    // Restore answers no sheet, so it comes before the check for one.
    if (c.storeAction == StoreAction::Restore) {
        store.DeliverOwned();
        Step();
        return {};
    }
    const char* name = c.storeAction == StoreAction::Buy      ? "buy"
                       : c.storeAction == StoreAction::Cancel ? "cancel"
                                                              : "fail";
    // The game decides whether a sheet is up: none is a failed scenario, not a bad script.
    if (!store.sheet())
        return {kExpectationFailed, std::string("store ") + name + ": no confirmation sheet on screen"};
    Engine::World& world = session_->world();
    auto* overlay = world.FindFirstObjectByType<Engine::PurchaseSheetOverlay>();
    if (c.storeAction == StoreAction::Fail) {
        // Goes straight to the service, as the sheet is only tapped for buy and cancel. It relies
        // on storeReason being a name ParseFailureReason knows, because the result is used as it
        // is.
        store.Fail(*Engine::PurchaseService::ParseFailureReason(c.storeReason));
    } else {
        // Through the sheet's buttons, as the player's tap.
        Engine::GameObject* button = !overlay                            ? nullptr
                                     : c.storeAction == StoreAction::Buy ? overlay->buyButton()
                                                                         : overlay->cancelButton();
        // Covers a scene without the overlay as well as an overlay that has no such button.
        if (!button)
            return {kScriptError, std::string("store ") + name + ": the scene has no purchase sheet"};
        if (!Engine::UIEventSystem::For(world).Press(*button))
            return {kExpectationFailed,
                    std::string("store ") + name + ": the sheet's button cannot be pressed"};
    }
    Step();
    return {};
}

// The runner lives for this one file; its destructor quits a session that is still held before the
// status reaches the caller.
int RunScriptFile(const Engine::LaunchOptions& options, std::ostream& out) {
    ScriptRunner runner(options, out);
    return runner.RunFile(options.script);
}

}  // namespace Halcyra::Level::Script
