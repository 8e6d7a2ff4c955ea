// The game's exit status and messages when its save cannot be used: at open (the game never starts) and
// at quit (changes are lost). A full disk is simulated by real means, the file-size limit, which holds for
// root too: files may be read but never grow.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/AppRun.h"

namespace {

using Halcyra::Testing::RunApp;
using Halcyra::Testing::ScratchFolder;

// Drains one end of a pipe on a thread of its own, so that a chatty child never blocks on it.
class PipeReader {
public:
    explicit PipeReader(int fd) : fd_(fd), thread_([this] { Run(); }) {}
    ~PipeReader() { Join(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool Contains(const std::string& fragment) {
        std::lock_guard lock(mutex_);
        return text_.find(fragment) != std::string::npos;
    }
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_.size() > 4000 ? text_.substr(0, 2000) + "\n...\n" + text_.substr(text_.size() - 2000)
                                   : text_;
    }

private:
    void Run() {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            std::lock_guard lock(mutex_);
            text_.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd_);
    }
    int fd_;
    std::mutex mutex_;
    std::string text_;
    std::thread thread_;
};

struct Game {
    pid_t pid = -1;
    std::unique_ptr<PipeReader> out, err;
};

// Starts the game as a user's shell would (every signal at its default) and, when `noGrowth`, with the
// file-size limit at 0 from the start.
Game Start(const std::vector<std::string>& args, bool noGrowth) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    Game g;
    g.pid = ::fork();
    if (g.pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (noGrowth) {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        std::vector<char*> argv{const_cast<char*>(HALCYRA_APP_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(HALCYRA_APP_PATH, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    g.out = std::make_unique<PipeReader>(out[0]);
    g.err = std::make_unique<PipeReader>(err[0]);
    return g;
}

int Wait(Game& g) {
    int status = 0;
    ::waitpid(g.pid, &status, 0);
    g.out->Join();
    g.err->Join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> SaveFiles(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.sqlite", 0) != 0) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

// A file-size limit is a full disk to the game: no signal ends it, it says so and what to do, and it
// leaves the folder as it found it, whether a save was there (first case) or this is the first start.
TEST(SaveFailureRun, AFullDiskAtStartStopsTheGameAndLeavesTheSave) {
    for (const bool firstStart : {false, true}) {
        SCOPED_TRACE(firstStart ? "first start" : "existing save");
        ScratchFolder scratch("halcyra-run-full-disk-at-start");
        const std::string data = (scratch.path / "data").string();
        if (!firstStart) {
            ASSERT_EQ(RunApp("--headless --seconds 2 --data-dir " + data).status, 0);
        }
        std::filesystem::create_directories(data);
        const auto before = SaveFiles(data);

        Game g = Start({"--headless", "--seconds", "2", "--data-dir", data}, true);
        ASSERT_GT(g.pid, 0);
        const int status = Wait(g);
        const std::string all = g.out->Text() + g.err->Text();
        EXPECT_EQ(status, 2) << all;
        EXPECT_NE(all.find("cannot open the save"), std::string::npos) << all;
        EXPECT_NE(all.find("free some disk space"), std::string::npos) << all;
        if (!firstStart) {
            EXPECT_NE(all.find("left as it was"), std::string::npos) << all;
        }
        EXPECT_EQ(all.find("scene loaded"), std::string::npos) << all;  // the game never started
        EXPECT_EQ(SaveFiles(data), before);
    }
}

// A second game on the same data folder would write its older state back at its next save point; it is
// refused at start. The first game keeps playing, and once it is killed the next start opens at once.
TEST(SaveFailureRun, ASecondGameOnTheSameDataFolderIsRefusedAtStart) {
    ScratchFolder scratch("halcyra-run-two-games");
    const std::string data = (scratch.path / "data").string();
    Game first = Start({"--headless", "--seconds", "86400", "--data-dir", data}, false);
    ASSERT_GT(first.pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!first.out->Contains("halcyra ") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(first.out->Contains("halcyra ")) << first.out->Text();

    // The segment the first game has just begun holds no whole record yet; a queue opened on the
    // folder would take it for a leftover and delete it under the first game's pen.
    const auto begun = scratch.path / "data" / "analytics" / "segment-00000000000099999999.jsonl";
    std::ofstream(begun).close();

    const auto second = RunApp("--headless --seconds 1 --data-dir " + data);
    EXPECT_TRUE(std::filesystem::exists(begun)) << "the second game reached the first one's analytics";
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("cannot open the save"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("second copy of the game"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("scene loaded"), std::string::npos) << second.output;
    EXPECT_EQ(::waitpid(first.pid, nullptr, WNOHANG), 0) << "the first game stopped";

    ::kill(first.pid, SIGKILL);
    Wait(first);
    const auto next = RunApp("--headless --seconds 1 --data-dir " + data);
    EXPECT_EQ(next.status, 0) << next.output;
}

TEST(SaveFailureRun, ChangesLostAtQuitEndTheGameWithAnErrorStatusAndSayItOnStderr) {
    ScratchFolder scratch("halcyra-run-full-disk-at-quit");
    const std::string data = (scratch.path / "data").string();
    ASSERT_EQ(RunApp("--headless --seconds 2 --data-dir " + data).status, 0);

    // A long run steps as fast as it can, so it keeps changing the store until it is stopped.
    Game g = Start({"--headless", "--seconds", "86400", "--data-dir", data}, false);
    ASSERT_GT(g.pid, 0);
    // The store is open once the start line is out; from then on no file may grow, so every commit fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!g.out->Contains("halcyra ") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const rlimit none{0, 0};
    ASSERT_EQ(::prlimit(g.pid, RLIMIT_FSIZE, &none, nullptr), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(g.pid, SIGTERM);
    const int status = Wait(g);
    EXPECT_NE(status, 0) << g.out->Text() << g.err->Text();
    EXPECT_TRUE(g.err->Contains("halcyra: the save failed: ")) << g.err->Text();
    EXPECT_TRUE(g.err->Contains("could not be saved to")) << g.err->Text();
}

// A screenshot that cannot be written whole (the disk is full by the time it is due) fails the run,
// instead of a truncated picture reported as taken.
TEST(SaveFailureRun, AScreenshotOnAFullDiskFailsTheRunAndLeavesNoFile) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (xvfb-run)";
    ScratchFolder scratch("halcyra-run-full-disk-screenshot");
    const std::string data = (scratch.path / "data").string();
    const std::string shot = (scratch.path / "shot.png").string();
    // Real-time pace (no --seconds), so that the limit is in place long before the picture is due.
    Game g = Start({"--headless", "--at", "2", "--screenshot", shot, "--data-dir", data}, false);
    ASSERT_GT(g.pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!g.out->Contains("halcyra ") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const rlimit none{0, 0};
    ASSERT_EQ(::prlimit(g.pid, RLIMIT_FSIZE, &none, nullptr), 0);
    while (!g.out->Contains("halcyra: screenshot") && !g.out->Contains("-----> screenshot") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(g.pid, SIGTERM);
    const int status = Wait(g);
    EXPECT_EQ(status, 2) << g.out->Text();
    EXPECT_TRUE(g.out->Contains("halcyra: screenshot failed: " + shot + ": cannot write: File too large"))
        << g.out->Text();
    EXPECT_FALSE(g.out->Contains("-----> screenshot")) << g.out->Text();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path))
        if (e.path().filename() != "data") left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST(SaveFailureRun, ARefusedNewerSaveIsInTheLogFileAndGetsNoCompanions) {
    ScratchFolder scratch("halcyra-run-newer-save");
    const auto data = scratch.path / "data";
    ASSERT_EQ(RunApp("--headless --seconds 2 --data-dir " + data.string()).status, 0);
    const std::string db = (data / "prefs.sqlite").string();
    ASSERT_EQ(std::system(("sqlite3 " + db + " 'PRAGMA user_version=99;'").c_str()), 0);
    const auto before = SaveFiles(data);

    const auto r = RunApp("--headless --seconds 1 --data-dir " + data.string());
    EXPECT_EQ(r.status, 2) << r.output;
    std::ifstream log(data / "halcyra.log");
    std::ostringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("cannot open the save: preference store"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("newer than the supported version"), std::string::npos) << text.str();
    EXPECT_EQ(SaveFiles(data), before);  // no -wal, no -shm
}

}  // namespace
