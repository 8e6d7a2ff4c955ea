/*
 * Measures three stages of analytics events: logging through PublisherSdk, appending to an
 * AnalyticsQueue, and an AnalyticsSender emptying a queue into an HTTP server in the same process.
 * Each benchmark works in its own scratch folder, removed at the end once the queue or SDK using
 * it has been closed or reset.
 */
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/scene/World.h"
#include "engine/sdk/AnalyticsQueue.h"
#include "engine/sdk/AnalyticsSender.h"
#include "engine/sdk/PublisherSdk.h"

namespace {

using namespace Engine;

// Clears what an earlier run left under this name. The folder itself is not created here, only its
// path returned.
std::filesystem::path Scratch(const char* name) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    return path;
}

// What the main thread pays for one progress event: stamping, the record line, the queue's
// write and the recent-events memory. A room unlock's parameters.
void BM_MainThreadCostOfAnEvent(benchmark::State& state) {
    World world;
    const auto folder = Scratch("halcyra_bench_event");
    // The SDK is reached through static calls, so its state outlives a benchmark; it is reset here
    // and again at the end.
    PublisherSdk::Reset();
    AnalyticsQueueSettings settings;
    settings.capEvents = 1000000;
    PublisherSdk::SetQueueSettings(settings);
    PublisherSdk::SetDataFolder(folder);
    // Built once outside the loop, so the figure leaves out the cost of filling the parameters.
    const AnalyticsParams params = AnalyticsParams()
                                       .Set("floorNumber", 3)
                                       .Set("roomNumber", 2)
                                       .Set("roomType", "KingSuite")
                                       .Set("unlockType", "Ads");
    for (auto _ : state) PublisherSdk::LogEvent("room_unlocked", 12, params);
    state.SetItemsProcessed(state.iterations());
    PublisherSdk::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainThreadCostOfAnEvent)->Unit(benchmark::kMicrosecond);

// The queue alone: appends of a typical record line (about 230 bytes).
void BM_QueueAppends(benchmark::State& state) {
    const auto folder = Scratch("halcyra_bench_queue");
    auto queue = AnalyticsQueue::Open(folder, {1000000, 100});
    const std::string line(230, 'x');
    // 7 + 230 + 2 = 239 bytes with the JSON around the filler.
    const std::string record = "{\"id\":\"" + line + "\"}";
    for (auto _ : state) queue.value()->Append(record);
    state.SetItemsProcessed(state.iterations());
    // Closes the queue before its folder is deleted.
    queue.value().reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_QueueAppends)->Unit(benchmark::kMicrosecond);

// Delivery to a collector on 127.0.0.1: events per second from a full queue to an empty one.
void BM_SenderThroughputToALocalCollector(benchmark::State& state) {
    httplib::Server server;
    std::atomic<long> received{0};
    server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        received += static_cast<long>(std::count(req.body.begin(), req.body.end(), '\n') + 1);
        res.status = 200;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server stops, so it needs its own thread. The port is
    // already known from the bind, and the wait below keeps the sender from starting before the
    // server runs.
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto folder = Scratch("halcyra_bench_sender");
    const std::string record(230, 'x');
    std::int64_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto queue = AnalyticsQueue::Open(folder, {1000000, 100});
        // Filled with the timer paused. The index in front makes each id different.
        for (int i = 0; i < 10000; ++i)
            queue.value()->Append("{\"id\":\"" + std::to_string(i) + record + "\"}");
        state.ResumeTiming();
        {
            // The inner scope ends the sender while its queue is still open. Starting and stopping
            // the sender are therefore part of the timed work.
            AnalyticsSenderSettings s;
            s.url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
            s.idleSeconds = 0.001;
            AnalyticsSender sender(*queue.value(), s);
            while (queue.value()->queued() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        events += 10000;
    }
    state.SetItemsProcessed(events);
    // Stopping makes the listener's call return; without it the join would wait forever.
    server.stop();
    listener.join();
    std::filesystem::remove_all(folder);
}
// Real time is used because this thread mostly sleeps while others deliver, which CPU time would
// miss. Five rounds send 50,000 events.
BENCHMARK(BM_SenderThroughputToALocalCollector)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
