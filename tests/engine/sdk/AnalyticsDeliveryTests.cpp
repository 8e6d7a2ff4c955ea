#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsQueue.h"
#include "engine/sdk/AnalyticsSender.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

/// A collector on 127.0.0.1: records every posted event and answers with a chosen status.
/// Given a port it listens there (to come back on the address a sender already uses).
class Collector {
public:
    explicit Collector(int port = 0) {
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++posts_;
            res.status = status_;
            if (status_ / 100 != 2) return;
            const auto body = nlohmann::json::parse(req.body);
            for (const auto& e : body.at("events")) ids_.push_back(e.at("id").get<std::string>());
            ++batches_;
        });
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the loop runs is lost, and the loop would never end.
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~Collector() {
        server_.stop();
        thread_.join();
    }
    void Answer(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    std::vector<std::string> ids() const {
        std::lock_guard lock(mutex_);
        return ids_;
    }
    int posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    int batches() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    int port() const { return port_; }
    std::string Url(const std::string& userInfo = "", const std::string& query = "") const {
        return "http://" + userInfo + "127.0.0.1:" + std::to_string(port_) + "/collect" + query;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    int status_ = 200;
    int posts_ = 0;
    int batches_ = 0;
    std::vector<std::string> ids_;
};

std::string Record(int n) {
    return "{\"id\":\"e" + std::to_string(n) + "\",\"seq\":" + std::to_string(n) + "}";
}

template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = 10s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

AnalyticsSenderSettings Fast(const std::string& url) {
    AnalyticsSenderSettings s;
    s.url = url;
    s.timeoutSeconds = 2;
    s.idleSeconds = 0.02;
    s.firstBackoff = 0.02;
    s.maxBackoff = 0.1;
    return s;
}

class AnalyticsDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("halcyra_queue_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::unique_ptr<AnalyticsQueue> Open(AnalyticsQueueSettings settings = {}) {
        auto q = AnalyticsQueue::Open(folder, settings);
        EXPECT_TRUE(q) << (q ? "" : q.error());
        return q ? std::move(q.value()) : nullptr;
    }
    std::filesystem::path folder;
};

TEST_F(AnalyticsDelivery, EveryRecordArrivesOnceInOrderInBatchesAndLeavesTheQueue) {
    Collector collector;
    auto queue = Open({1000, 100});
    for (int i = 1; i <= 250; ++i) ASSERT_TRUE(queue->Append(Record(i)));
    AnalyticsSender sender(*queue, Fast(collector.Url()));
    // The sender counts a batch just after the queue lets it go: wait for both.
    ASSERT_TRUE(WaitFor([&] { return queue->queued() == 0 && sender.stats().eventsSent == 250u; }));
    const auto ids = collector.ids();
    ASSERT_EQ(ids.size(), 250u);
    for (int i = 1; i <= 250; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i - 1)], "e" + std::to_string(i));
    EXPECT_EQ(collector.batches(), 3);
    EXPECT_EQ(queue->segments(), 0u) << "acknowledged segments are deleted";
    EXPECT_EQ(sender.stats().eventsSent, 250u);

    // Records appended while the sender runs follow without a wake-up.
    for (int i = 251; i <= 255; ++i) queue->Append(Record(i));
    ASSERT_TRUE(WaitFor([&] { return collector.ids().size() == 255u; }));
}

TEST_F(AnalyticsDelivery, ACollectorThatWasDownGetsEverythingOnceItIsBack) {
    int port = 0;
    {
        Collector probe;  // an address where nobody listens once it is gone
        port = probe.port();
    }
    auto queue = Open();
    for (int i = 1; i <= 5; ++i) queue->Append(Record(i));
    LogCapture log;
    AnalyticsSender sender(*queue, Fast("http://127.0.0.1:" + std::to_string(port) + "/collect"));
    ASSERT_TRUE(WaitFor([&] { return sender.stats().failures >= 3; }));
    EXPECT_EQ(queue->queued(), 5u) << "nothing is lost while the collector is down";
    int warnings = 0;
    for (const auto& r : log.Records()) warnings += r.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1) << "one line per outage, not one per try";

    Collector back(port);
    ASSERT_EQ(back.port(), port);
    sender.Wake();
    ASSERT_TRUE(WaitFor([&] { return queue->queued() == 0; }));
    EXPECT_EQ(back.ids().size(), 5u);
}

TEST_F(AnalyticsDelivery, StatusesDecideBetweenRetryAndRefusal) {
    struct Case {
        int status;
        bool retried;
    };
    for (const Case c : {Case{503, true}, Case{500, true}, Case{429, true}, Case{408, true}, Case{400, false},
                         Case{404, false}, Case{413, false}}) {
        std::filesystem::remove_all(folder);
        Collector collector;
        collector.Answer(c.status);
        auto queue = Open();
        queue->Append(Record(1));
        LogCapture log;
        AnalyticsSender sender(*queue, Fast(collector.Url()));
        if (c.retried) {
            ASSERT_TRUE(WaitFor([&] { return collector.posts() >= 3; })) << c.status;
            EXPECT_EQ(queue->queued(), 1u) << c.status;
            collector.Answer(200);
            ASSERT_TRUE(WaitFor([&] { return queue->queued() == 0; })) << c.status;
            EXPECT_EQ(collector.ids().size(), 1u) << c.status;
        } else {
            ASSERT_TRUE(WaitFor([&] { return queue->queued() == 0; })) << c.status;
            EXPECT_EQ(collector.posts(), 1) << c.status << " is not tried again";
            EXPECT_EQ(sender.stats().refused, 1u) << c.status;
        }
    }
}

TEST_F(AnalyticsDelivery, CredentialsInTheAddressNeverReachTheLog) {
    int port = 0;
    {
        Collector probe;
        port = probe.port();
    }
    LogCapture log;
    auto queue = Open();
    queue->Append(Record(1));
    {
        AnalyticsSender sender(*queue, Fast("http://agent:s3cr3tpw@127.0.0.1:" + std::to_string(port) +
                                            "/collect?key=t0ken42#frag"));
        ASSERT_TRUE(WaitFor([&] { return sender.stats().failures >= 1; }));
    }
    {
        Collector refusing(port);
        refusing.Answer(400);
        AnalyticsSender sender(*queue, Fast(refusing.Url("agent:s3cr3tpw@", "?key=t0ken42")));
        ASSERT_TRUE(WaitFor([&] { return sender.stats().refused >= 1; }));
    }
    ASSERT_FALSE(log.Records().empty());
    for (const auto& r : log.Records()) {
        EXPECT_EQ(r.message.find("s3cr3tpw"), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find("t0ken42"), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find("agent"), std::string::npos) << r.message;
    }
}

TEST_F(AnalyticsDelivery, TheCapDropsTheOldestAndCountsThem) {
    auto queue = Open({8, 100});
    EXPECT_EQ(queue->segmentEvents(), 2u) << "a quarter of the cap";
    for (int i = 1; i <= 21; ++i) queue->Append(Record(i));
    EXPECT_LE(queue->queued(), 8u);
    EXPECT_EQ(queue->queued() + queue->dropped(), 21u);
    EXPECT_LE(queue->segments(), 5u) << "the files are bounded too";
    std::vector<std::string> kept;
    while (auto batch = queue->TakeBatch()) {
        for (const auto& line : batch->lines) kept.push_back(nlohmann::json::parse(line)["id"]);
        queue->Acknowledge(*batch);
    }
    ASSERT_EQ(kept.size(), queue->dropped() == 14 ? 7u : 8u);
    EXPECT_EQ(kept.back(), "e21") << "the newest stay";
    EXPECT_EQ(kept.front(), "e" + std::to_string(21 - kept.size() + 1));

    // A cap lowered between runs applies when the queue opens.
    for (int i = 1; i <= 8; ++i) queue->Append(Record(i));
    queue.reset();
    auto smaller = Open({4, 100});
    EXPECT_LE(smaller->queued(), 4u);
}

TEST_F(AnalyticsDelivery, AKillLosesNoRecordAndReSendsAtMostTheBatchInFlight) {
    auto queue = Open({1000, 3});
    for (int i = 1; i <= 7; ++i) queue->Append(Record(i));
    // The sender took the first batch and the collector had it, but the process died before the
    // acknowledgement deleted it; the last write was torn half way.
    auto inFlight = queue->TakeBatch();
    ASSERT_TRUE(inFlight);
    ASSERT_EQ(inFlight->lines.size(), 3u);
    queue.reset();  // the files are what a kill leaves: every complete write is in them
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::ofstream(files.back(), std::ios::app) << "{\"id\":\"torn";

    auto reopened = Open({1000, 3});
    EXPECT_EQ(reopened->queued(), 7u);
    for (int i = 8; i <= 9; ++i) reopened->Append(Record(i));
    std::vector<std::string> order;
    while (auto batch = reopened->TakeBatch()) {
        for (const auto& line : batch->lines) order.push_back(nlohmann::json::parse(line)["id"]);
        reopened->Acknowledge(*batch);
    }
    const std::vector<std::string> expected{"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"};
    EXPECT_EQ(order, expected) << "the unacknowledged batch first, then the rest, the torn line skipped";
    EXPECT_EQ(reopened->queued(), 0u);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 0);
}

TEST_F(AnalyticsDelivery, ABatchThatFailedIsSentAgainBeforeNewerOnes) {
    auto queue = Open({1000, 2});
    for (int i = 1; i <= 4; ++i) queue->Append(Record(i));
    auto first = queue->TakeBatch();
    ASSERT_TRUE(first);
    queue->Release(*first);
    auto again = queue->TakeBatch();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->segment, first->segment);
    EXPECT_EQ(again->lines, first->lines);
}

}  // namespace
}  // namespace Engine
