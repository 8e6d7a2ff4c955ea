#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 2000;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "halcyra-prefs-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Keys shaped like the game's: an owner prefix and a field word.
std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    keys.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("Unlockable_Room_" + std::to_string(i) + "spent_" + std::to_string(i % 4));
    return keys;
}

// A mix of the three value kinds, changed by `round`.
void WriteAll(PreferenceStore& store, const std::vector<std::string>& keys, int round) {
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 4) {
            case 0:
                store.SetString(keys[i], "Hotel " + std::to_string(round));
                break;
            case 1:
                store.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
                break;
            default:
                store.SetInt(keys[i], round + i);
                break;
        }
    }
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Main-thread cost of a save point of 2,000 changed keys: Save() only (the commit runs on the writer).
void BM_PrefsSavePoint2000Keys(benchmark::State& state) {
    ScratchFolder dir;
    auto store = std::move(PreferenceStore::Open(dir.path()).value());
    const auto keys = MakeKeys();
    int round = 0;
    double commitSeconds = 0;
    for (auto _ : state) {
        WriteAll(*store, keys, ++round);
        const auto t0 = Clock::now();
        store->Save();
        const auto t1 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        (void)store->Flush();
        commitSeconds += Seconds(t1, Clock::now());
    }
    state.counters["commit_ms"] =
        benchmark::Counter(commitSeconds * 1e3 / static_cast<double>(state.iterations()));
}
// Fixed iterations: each one also waits for a real commit, which the manual time leaves out.
BENCHMARK(BM_PrefsSavePoint2000Keys)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Main-thread cost of writing the 2,000 values of that save point (the cache and change set updates).
void BM_PrefsWrite2000Keys(benchmark::State& state) {
    ScratchFolder dir;
    auto store = std::move(PreferenceStore::Open(dir.path()).value());
    const auto keys = MakeKeys();
    int round = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        WriteAll(*store, keys, ++round);
        state.SetIterationTime(Seconds(t0, Clock::now()));
        store->Save();
        (void)store->Flush();
    }
}
BENCHMARK(BM_PrefsWrite2000Keys)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Open and load of a closed 2,000-key store: connection, header and quick check, full load into the cache.
void BM_PrefsColdOpen2000Keys(benchmark::State& state) {
    ScratchFolder dir;
    {
        auto store = std::move(PreferenceStore::Open(dir.path()).value());
        WriteAll(*store, MakeKeys(), 1);
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto opened = PreferenceStore::Open(dir.path());
        const auto t1 = Clock::now();
        if (!opened || opened.value()->Count() != kKeys) state.SkipWithError("open failed");
        state.SetIterationTime(Seconds(t0, t1));
    }
}
BENCHMARK(BM_PrefsColdOpen2000Keys)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The facade's per-call cost on a 2,000-key store.
void BM_PlayerPrefsGetInt(benchmark::State& state) {
    auto store = PreferenceStore::OpenInMemory();
    const auto keys = MakeKeys();
    WriteAll(*store, keys, 1);
    PlayerPrefs::Install(store.get());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i], 0));
        i = (i + 1) % keys.size();
    }
    PlayerPrefs::Uninstall();
}
BENCHMARK(BM_PlayerPrefsGetInt);

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    ScratchFolder dir;
    auto store = std::move(PreferenceStore::Open(dir.path()).value());
    const auto keys = MakeKeys();
    WriteAll(*store, keys, 1);
    PlayerPrefs::Install(store.get());
    std::size_t i = 0;
    int v = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(keys[i], ++v);
        i = (i + 1) % keys.size();
    }
    PlayerPrefs::Uninstall();
}
BENCHMARK(BM_PlayerPrefsSetInt);

}  // namespace
