/*
 * Starts a headless game over and over on each seed's data folder, kills it at a drawn moment or
 * lets it quit, and judges what the folder holds afterwards. Run gives each seed a lane and a
 * thread; a lane plays one run at a time and carries the last save, the ledger gap and the log
 * scanner from one to the next. Lanes share the totals, the csv files and the fault list under one
 * mutex, and counters that Done reads without it. Limits are looked at between runs, so runs in
 * flight still finish.
 */
#include "level/soak/SoakRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <random>
#include <semaphore>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "level/soak/LogScanner.h"
#include "level/soak/SaveInvariants.h"
#include "level/soak/SaveState.h"

// POSIX leaves this declaration to the program. Spawn passes it on, so the game gets this
// process's environment.
extern char** environ;

namespace Halcyra::Level::Soak {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a second copy says on a folder in use; it is also the one error line a run may log.
constexpr const char* kInUse = "is in use by another program";
constexpr int kSecondCopyWaitMs = 10000;
// Wall time a quit run gets to play its 30 to 300 game seconds and end by itself.
constexpr int kQuitWaitMs = 120000;
constexpr int kProgressEvery = 5;    // game seconds between the progress lines the game time is read from
constexpr int kRssRowEveryMs = 250;  // rss.csv keeps one sample in this many milliseconds of a run
constexpr int kFaultCopies = 3;      // data folders kept per seed at a fault, for a look afterwards
// Game seconds asked of every run that is not to quit: a whole day, so that the kill comes long
// before the game's own end.
constexpr std::int64_t kGameRunLimit = 86400;

// Steady time, so a change of the system clock cannot move a deadline. Only differences between
// two calls mean anything.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Starts args[0], which must be a path since posix_spawn does not search PATH. Both output files
// are truncated, so they hold the text of this run alone. Returns -1 on failure; otherwise the
// caller must reap the pid with waitpid.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A file that is missing or cannot be opened reads as an empty text.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// VmRSS of a live process (KiB); 0 once it is gone.
std::int64_t RssKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // A process that ended but was not yet reaped still has a status file, but without a VmRSS
    // line, so it falls through to 0 as well.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtoll(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The game time of the last progress line ("t=12.00s frame=...").
double LastGameTime(const std::string& output) {
    // Searching with the newline in front keeps a "t=" in the middle of a line from matching; the
    // very first line has no newline before it and is tested apart. strtod stops at the "s", so
    // "t=12.00s" gives 12.0.
    const std::size_t at = output.rfind("\nt=");
    if (at == std::string::npos)
        return output.rfind("t=", 0) == 0 ? std::strtod(output.c_str() + 2, nullptr) : 0.0;
    return std::strtod(output.c_str() + at + 3, nullptr);
}

std::string Describe(int status) {
    if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "?";
}

// Cuts from the front, since the end of an output tells how the game died: 1000 characters become
// "..." and the last 400.
std::string Tail(std::string text, std::size_t count = 400) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.size() <= count ? text : "..." + text.substr(text.size() - count);
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: {1, 2, 3, 4} gives 3.
std::int64_t Median(std::vector<std::int64_t> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

int OpenZones(const SaveState& s) {
    int open = 0;
    // The key needs something before the ten-character suffix, so a bare "isUnlocked" is not
    // counted. A value that is not an integer reads as 0 and counts as closed.
    for (const auto& [key, value] : s.keys)
        if (key.size() > 10 && key.compare(key.size() - 10, 10, "isUnlocked") == 0 && s.Int(key) != 0) ++open;
    return open;
}

}  // namespace

// One data folder and its seed: runs one game after the other on it.
class SoakRunner::Lane {
public:
    /// A paced lane plays at the settings' pace and takes no slot: it sleeps most of its time.
    Lane(SoakRunner& owner, std::uint64_t seed, bool paced, std::counting_semaphore<>& slots)
        : owner_(owner),
          paced_(paced),
          settings_(owner.settings_),
          seed_(seed),
          folder_(owner.settings_.workFolder / ("seed-" + std::to_string(seed))),
          data_(folder_ / "data"),
          log_(data_ / "halcyra.log", {kInUse}),
          random_(owner.settings_.seed * 0x9E3779B97F4A7C15ull ^ seed),
          slots_(slots) {
        fs::create_directories(data_);
    }

    // Done is asked again after the acquire because a lane may wait there for a long time while
    // others reach the limit. The slot is held for one run only, so more lanes than jobs take
    // turns.
    void Play() {
        for (int run = 1; !owner_.Done(); ++run) {
            if (!paced_) slots_.acquire();
            if (!owner_.Done()) Once(run);
            if (!paced_) slots_.release();
        }
    }

private:
    enum class Kind { Kill, Long, Quit, Second, Paced };
    struct Sample {
        std::int64_t ms;
        std::int64_t kib;
    };

    // With n at 0 or below, that kind of run is switched off, which also avoids a division by
    // zero.
    static bool Every(int n, int run) { return n > 0 && run % n == 0; }

    // The order decides when several fall on one run: with longEvery 10 and quitEvery 5, run 5 is
    // a quit and run 10 is long. Paced lanes get these kinds too.
    Kind KindOf(int run) const {
        if (Every(settings_.longEvery, run)) return Kind::Long;
        if (Every(settings_.quitEvery, run)) return Kind::Quit;
        if (Every(settings_.secondEvery, run)) return Kind::Second;
        return paced_ ? Kind::Paced : Kind::Kill;
    }

    // Seed 7 and run 3 give game seed 7 * 100003 + 3 = 700024, so a run can be played again from
    // its row in runs.csv.
    std::vector<std::string> GameArgs(int run, std::int64_t seconds, bool paced) const {
        // Each run draws its own game: the same seed again would replay the same start.
        const std::uint64_t gameSeed = seed_ * 100003ull + static_cast<std::uint64_t>(run);
        std::vector<std::string> args{settings_.game.string(),
                                      "--headless",
                                      "--autopilot",
                                      settings_.policy,
                                      "--seconds",
                                      std::to_string(seconds),
                                      "--seed",
                                      std::to_string(gameSeed),
                                      "--progress-every",
                                      std::to_string(kProgressEvery),
                                      "--data-dir",
                                      data_.string()};
        if (paced) {
            std::ostringstream pace;
            pace << settings_.pace;
            args.insert(args.end(), {"--pace", pace.str()});
        }
        return args;
    }

    // Plays one game from start to end, then judges log, store and save, and records the outcome.
    // The process is always reaped before the save is read, since a SaveState may be read only
    // while no game runs on the folder.
    void Once(int run) {
        // The wipe comes before the run, never before the first: with pacedFreshEvery at 4 it
        // happens ahead of runs 5, 9 and 13.
        if (paced_ && run > 1 && Every(settings_.pacedFreshEvery, run - 1)) Fresh();
        const Kind kind = KindOf(run);
        // This draw stands for the Kill and Second kinds; the others replace it below.
        std::int64_t killAfterMs =
            std::uniform_int_distribution<std::int64_t>(settings_.minKillMs, settings_.maxKillMs)(random_);
        std::int64_t seconds = kGameRunLimit;
        if (kind == Kind::Long) killAfterMs = settings_.longRunMs;
        if (kind == Kind::Paced)
            killAfterMs = std::uniform_int_distribution<std::int64_t>(settings_.minPacedKillMs,
                                                                      settings_.maxPacedKillMs)(random_);
        if (kind == Kind::Quit) {
            seconds = std::uniform_int_distribution<std::int64_t>(30, 300)(random_);
            killAfterMs = kQuitWaitMs;
        }
        const fs::path out = folder_ / "out.txt", err = folder_ / "err.txt";
        const std::int64_t start = NowMs();
        // Only the Paced kind passes a pace. A long or quit run in a paced lane plays without one.
        const pid_t pid = Spawn(GameArgs(run, seconds, kind == Kind::Paced), out, err);
        if (pid < 0) {
            owner_.Fault(seed_, run, "cannot start " + settings_.game.string());
            return;
        }

        std::vector<Sample> samples;
        // Starts out true for every kind but Second, so the output file is searched during those
        // runs alone.
        bool probed = kind != Kind::Second;
        int status = 0;
        bool exited = false;
        for (;;) {
            const std::int64_t ms = NowMs() - start;
            // Asked before the deadline, so a game that ended by itself just in time counts as
            // exited and not as killed.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            if (ms >= killAfterMs) break;
            // A reading of 0 means the process is gone or could not be read, and would pull the
            // medians down.
            if (const std::int64_t kib = RssKib(pid); kib > 0) samples.push_back({ms, kib});
            // The second copy comes once the first holds the folder, i.e. has loaded its scene.
            if (!probed && ReadAll(out).find("scene loaded") != std::string::npos) {
                probed = true;
                SecondCopy(run, pid);
                // The first copy gets at least minKillMs more after the probe, which may itself
                // have taken up to ten seconds. Without this the kill could follow at once.
                killAfterMs = std::max(killAfterMs, NowMs() - start + settings_.minKillMs);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(settings_.rssSampleMs));
        }
        if (!exited) {
            // The pid cannot have passed to another process, as it was not reaped yet. The
            // blocking wait makes sure the game has let go of the folder before anything below
            // reads it.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        const std::int64_t wallMs = NowMs() - start;
        const std::string output = ReadAll(out);
        double gameSeconds = LastGameTime(output);

        std::vector<std::string> faults;
        // A game that ended between the last poll and the kill keeps its own status, so it is not
        // counted as a kill.
        const bool killed = !exited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (kind == Kind::Quit) {
            if (!exited || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                faults.push_back("a run that should quit after " + std::to_string(seconds) +
                                 " s ended with " + (exited ? Describe(status) : "no end in time") + ": " +
                                 Tail(ReadAll(err)));
            else
                gameSeconds = static_cast<double>(seconds);
        } else if (exited) {
            faults.push_back("the game ended by itself with " + Describe(status) + ": " +
                             Tail(output + ReadAll(err)));
        }
        // A game that cannot start (a bad build, a level it refuses) says nothing about the save, and
        // every later run would fail the same way.
        if (exited && output.find("scene loaded") == std::string::npos) {
            // Returns before Record, so this run leaves a fault line but no row in runs.csv.
            owner_.Abort(seed_, run,
                         "the game did not start (" + Describe(status) + "): " + Tail(output + ReadAll(err)));
            return;
        }

        const LogScanner::Scan scan = log_.ScanNew();
        for (const std::string& line : scan.unexpected) faults.push_back("log: " + line);
        // The file stays in the folder for later runs, so aside_ remembers the names and each is
        // reported once.
        for (const auto& entry : fs::directory_iterator(data_))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
                aside_.insert(entry.path().filename().string()).second)
                faults.push_back("the store kept a damaged file aside: " + entry.path().filename().string());

        auto state = SaveState::Read(data_, folder_ / "scratch");
        if (!state) {
            faults.push_back("the save does not read: " + state.error());
        } else {
            // Only a change is a fault. If the gap goes from 0 to 50, that run reports it; later
            // runs at 50 stay silent, and a step to 80 or back to 0 reports again.
            if (const std::int64_t gap = SaveInvariants::Unaccounted(state.value()); gap != unaccounted_) {
                faults.push_back(SaveInvariants::UnaccountedFault(state.value()));
                unaccounted_ = gap;
            }
            for (std::string& f : SaveInvariants::Check(state.value())) faults.push_back(std::move(f));
            if (previous_ && !SaveInvariants::TutorialMayRestart(*previous_))
                for (std::string& f : SaveInvariants::Compare(*previous_, state.value()))
                    faults.push_back(std::move(f));
        }
        if (kind == Kind::Long) JudgeRss(samples, faults);

        std::int64_t peak = 0;
        for (const Sample& s : samples) peak = std::max(peak, s.kib);
        std::ostringstream row, rss;
        const SaveState* now = state ? &state.value() : nullptr;
        // Indexed by Kind, so the order must follow the enum.
        const char* kindName[] = {"kill", "long", "quit", "second", "paced"};
        // The three save figures are -1 when the save did not read, which keeps them apart from a
        // real 0.
        row << seed_ << ',' << run << ',' << kindName[static_cast<int>(kind)] << ',' << wallMs << ','
            << std::fixed << std::setprecision(1) << gameSeconds << ','
            << (exited ? Describe(status) : "SIGKILL") << ',' << peak << ','
            << (samples.empty() ? 0 : samples.back().kib) << ',' << (now ? now->Int("CumulativeMoney") : -1)
            << ',' << (now ? SaveInvariants::MoneySpent(*now) : -1) << ',' << (now ? OpenZones(*now) : -1)
            << ',' << faults.size() << '\n';
        // Thins the samples: taken at 0, 100, 200, 300 ms and so on, they leave rows at 0, 300 and
        // 600.
        std::int64_t nextRow = 0;
        for (const Sample& s : samples)
            if (s.ms >= nextRow) {
                rss << seed_ << ',' << run << ',' << s.ms << ',' << s.kib << '\n';
                nextRow = s.ms + kRssRowEveryMs;
            }
        {
            // Record and Fault lock the same mutex, so this block must end before they are called.
            std::lock_guard lock(owner_.mutex_);
            Figures& f = owner_.figures_;
            f.kills += killed ? 1 : 0;
            f.faultyRuns += faults.empty() ? 0 : 1;
            f.quits += kind == Kind::Quit && faults.empty() ? 1 : 0;
            f.simSeconds += gameSeconds;
            f.rssMaxKib = std::max(f.rssMaxKib, peak);
            if (kind == Kind::Long && !samples.empty()) {
                // First and last go by the order in which long runs finish, over all lanes.
                const std::int64_t settled = LastThirdMedian(samples);
                if (f.longRuns++ == 0) f.rssFirstLongKib = settled;
                f.rssLastLongKib = settled;
            }
        }
        if (killed) owner_.kills_.fetch_add(1);
        owner_.simMilliseconds_.fetch_add(static_cast<std::int64_t>(gameSeconds * 1000.0));
        owner_.Record(row.str(), rss.str());
        for (const std::string& f : faults) owner_.Fault(seed_, run, f);
        // The count is kept through Fresh, and the copies lie beside data_, so a wipe does not
        // remove them.
        if (!faults.empty() && copies_ < kFaultCopies) {
            std::error_code ec;
            fs::copy(data_, folder_ / ("fault-run-" + std::to_string(run)), fs::copy_options::recursive, ec);
            ++copies_;
        }
        // A fault is reported once: the next run is judged against what the folder holds now.
        if (state) previous_ = std::make_unique<SaveState>(std::move(state.value()));
    }

    // Everything the lane remembers of the old folder has to go with it. A kept previous_, for
    // one, would make Compare report the whole wiped progress as lost.
    void Fresh() {
        std::error_code ec;
        fs::remove_all(data_, ec);
        fs::create_directories(data_, ec);
        log_ = LogScanner(data_ / "halcyra.log", {kInUse});
        previous_.reset();
        aside_.clear();
        unaccounted_ = 0;
    }

    // Nine samples give the median of the last three, indices 6 to 8.
    static std::int64_t LastThirdMedian(const std::vector<Sample>& samples) {
        std::vector<std::int64_t> last;
        for (std::size_t i = samples.size() * 2 / 3; i < samples.size(); ++i) last.push_back(samples[i].kib);
        return Median(last);
    }

    // Past its start-up quarter, a run's memory must level off: the last third against the first.
    void JudgeRss(const std::vector<Sample>& samples, std::vector<std::string>& faults) const {
        // Sixteen samples lose the first 4 and leave 12, whose first 4 are set against the last 4.
        // Medians keep one short spike from deciding.
        const std::vector<Sample> settled(samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 4),
                                          samples.end());
        // Below 12 samples a third would hold fewer than four, so the run is not judged.
        if (settled.size() < 12) return;
        std::vector<std::int64_t> first, last;
        for (std::size_t i = 0; i < settled.size() / 3; ++i) first.push_back(settled[i].kib);
        for (std::size_t i = settled.size() * 2 / 3; i < settled.size(); ++i) last.push_back(settled[i].kib);
        const std::int64_t from = Median(first), to = Median(last);
        // The larger of the two limits counts: from 200000 KiB with a share of 0.1, 20000 KiB are
        // allowed unless rssGrowthKib is higher. The fixed amount keeps a small process from
        // failing on little growth.
        const std::int64_t allowed = std::max<std::int64_t>(
            settings_.rssGrowthKib, static_cast<std::int64_t>(from * settings_.rssGrowthShare));
        if (to - from > allowed)
            faults.push_back("RSS grew from " + std::to_string(from) + " to " + std::to_string(to) +
                             " KiB within one run");
    }

    // A second copy on the folder must be refused at once and leave the first playing.
    void SecondCopy(int run, pid_t first) {
        // Has its own output files, since opening out.txt again would truncate what the first copy
        // wrote. Faults found here go straight to the runner and are not in the run's own fault
        // count.
        const fs::path out = folder_ / "second-out.txt", err = folder_ / "second-err.txt";
        const pid_t pid = Spawn(GameArgs(run + 1000000, kGameRunLimit, paced_), out, err);
        if (pid < 0) {
            owner_.Fault(seed_, run, "cannot start a second copy");
            return;
        }
        int status = 0;
        bool ended = false;
        // Polls every 10 ms for up to kSecondCopyWaitMs. The loop in Once stands still meanwhile
        // and takes no samples.
        for (int waited = 0; waited < kSecondCopyWaitMs && !ended; waited += 10) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            owner_.Fault(seed_, run, "a second copy played beside the first on one folder");
            return;
        }
        const std::string said = ReadAll(out) + ReadAll(err);
        // A refusal takes all three: a normal exit, status 2 and the kInUse text. A crash or
        // another error would not show that the folder's lock did its work.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 2 || said.find(kInUse) == std::string::npos)
            owner_.Fault(seed_, run,
                         "a second copy on a folder in use ended with " + Describe(status) +
                             " without saying the folder is in use: " + Tail(said));
        else if (::kill(first, 0) != 0)
            owner_.Fault(seed_, run, "the first copy did not outlive the second");
        else {
            std::lock_guard lock(owner_.mutex_);
            ++owner_.figures_.refusals;
        }
    }

    SoakRunner& owner_;
    bool paced_;
    const SoakSettings& settings_;
    std::uint64_t seed_;
    // Members are initialised in the order declared here: data_ is built from folder_ and log_
    // from data_, so the order must stay.
    fs::path folder_, data_;
    LogScanner log_;
    // Seeded from the soak's seed and the lane's together, so lanes draw different times, and the
    // same settings draw the same ones again.
    std::mt19937_64 random_;
    std::counting_semaphore<>& slots_;
    std::unique_ptr<SaveState> previous_;
    std::set<std::string> aside_;
    std::int64_t unaccounted_ = 0;
    int copies_ = 0;
};

SoakRunner::SoakRunner(SoakSettings settings, std::ostream& out)
    : settings_(std::move(settings)), out_(out) {}

// Hours are game time summed over all lanes: 2 hours are 7200000 simulated ms. Hours or
// wallMinutes at 0 set no limit, but kills at 0 ends the soak before the first run.
bool SoakRunner::Done() const {
    if (aborted_.load() || kills_.load() >= settings_.kills) return true;
    if (settings_.hours > 0 && static_cast<double>(simMilliseconds_.load()) >= settings_.hours * 3.6e6)
        return true;
    return settings_.wallMinutes > 0 &&
           static_cast<double>(NowMs() - startedMs_) >= settings_.wallMinutes * 60000.0;
}

// A run's rows are written under one lock, so lanes do not mix their lines. Once calls this before
// it reports the run's faults, so the progress line does not count them yet.
void SoakRunner::Record(const std::string& runRow, const std::string& rssRows) {
    std::lock_guard lock(mutex_);
    runsCsv_ << runRow;
    rssCsv_ << rssRows;
    const int runs = ++runsRecorded_;
    if (runs % 100 == 0) {
        runsCsv_.flush();
        rssCsv_.flush();
        out_ << "-----> soak: " << runs << " runs, " << figures_.kills << " kills, " << std::fixed
             << std::setprecision(2) << figures_.simSeconds / 3600.0 << " sim-hours, " << figures_.faults
             << " faults" << std::endl;
    }
}

// The exchange lets only the first lane report, as the others are likely to fail the same way.
// Setting the flag makes Done true for all of them. The caller must not hold mutex_, which Fault
// locks.
void SoakRunner::Abort(std::uint64_t seed, int run, const std::string& what) {
    if (!aborted_.exchange(true)) Fault(seed, run, what + "; the soak stops");
}

// Counts single faults, while faultyRuns counts runs. The flush puts the line on disk at once, so
// it is there even if the soak itself is stopped.
void SoakRunner::Fault(std::uint64_t seed, int run, const std::string& what) {
    std::lock_guard lock(mutex_);
    ++figures_.faults;
    faultsTxt_ << "seed " << seed << " run " << run << ": " << what << '\n';
    faultsTxt_.flush();
    out_ << "-----> soak fault: seed " << seed << " run " << run << ": " << what << std::endl;
}

SoakRunner::Figures SoakRunner::Run() {
    std::error_code ec;
    // Deletes whatever an earlier soak left, so the work folder must hold nothing that is to be
    // kept.
    fs::remove_all(settings_.workFolder, ec);
    fs::create_directories(settings_.workFolder);
    runsCsv_.open(settings_.workFolder / "runs.csv");
    runsCsv_ << "seed,run,kind,wall_ms,game_s,end,rss_peak_kib,rss_last_kib,cumulative_money,money_spent,"
                "open_zones,"
                "faults\n";
    rssCsv_.open(settings_.workFolder / "rss.csv");
    rssCsv_ << "seed,run,ms,rss_kib\n";
    faultsTxt_.open(settings_.workFolder / "faults.txt");
    // Set before any lane starts, since Done measures the wall time from it.
    startedMs_ = NowMs();

    // At least one slot even with jobs at 0, or the unpaced lanes would wait forever.
    std::counting_semaphore<> slots(std::max(1, settings_.jobs));
    std::vector<std::unique_ptr<Lane>> lanes;
    // A lane's folder is named by its seed alone, so a seed may stand only once across both lists.
    for (std::uint64_t seed : settings_.seeds)
        lanes.push_back(std::make_unique<Lane>(*this, seed, false, slots));
    for (std::uint64_t seed : settings_.pacedSeeds)
        lanes.push_back(std::make_unique<Lane>(*this, seed, true, slots));
    std::vector<std::thread> threads;
    // All lanes exist before the first thread starts. Each thread refers to its element of the
    // vector, which must not grow or shrink until the joins are done.
    for (auto& lane : lanes) threads.emplace_back([&lane] { lane->Play(); });
    for (std::thread& t : threads) t.join();

    // The lanes have all ended here, so the figures are read and written without the lock.
    figures_.wallSeconds = static_cast<double>(NowMs() - startedMs_) / 1000.0;
    runsCsv_.close();
    rssCsv_.close();
    faultsTxt_.close();
    const std::string line = SummaryLine(figures_);
    std::ofstream(settings_.workFolder / "summary.txt") << line << '\n';
    out_ << line << std::endl;
    return figures_;
}

// The MiB figures are whole-number divisions and round down: 307199 KiB shows as 299 MiB.
std::string SoakRunner::SummaryLine(const Figures& f) {
    std::ostringstream line;
    line << std::fixed << std::setprecision(2) << "-----> soak: " << f.kills << " kills, " << f.faultyRuns
         << " runs with a fault, " << f.quits << " quits, " << f.refusals << " second copies refused, "
         << f.simSeconds / 3600.0 << " sim-hours in " << f.wallSeconds / 60.0 << " wall minutes; RSS max "
         << f.rssMaxKib / 1024 << " MiB";
    // Without a long run the two settled figures were never set, so that part is left out.
    if (f.longRuns > 0)
        line << ", " << f.longRuns << " long runs settled at " << f.rssFirstLongKib / 1024
             << " MiB first and " << f.rssLastLongKib / 1024 << " MiB last";
    line << "; " << f.faults << " faults";
    return line.str();
}

}  // namespace Halcyra::Level::Soak
