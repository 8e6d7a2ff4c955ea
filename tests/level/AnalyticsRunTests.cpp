#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/BoundedFile.h"
#include "support/AppRun.h"

namespace Halcyra::Level {
namespace {

using Testing::RunApp;
using Testing::RunCommand;
using Testing::ScratchFolder;

/// A collector on 127.0.0.1 that keeps the ids of every record it receives.
class Collector {
public:
    Collector() {
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            std::lock_guard lock(mutex_);
            if (body.is_object())
                for (const auto& e : body["events"]) records_.push_back(e);
            res.status = 200;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Collector() {
        server_.stop();
        thread_.join();
    }
    std::vector<nlohmann::json> records() const {
        std::lock_guard lock(mutex_);
        return records_;
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> records_;
};

std::vector<std::string> QueuedIds(const std::filesystem::path& data) {
    std::vector<std::string> ids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data / "analytics", ec)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto record = nlohmann::json::parse(line, nullptr, false);
            if (record.is_object()) ids.push_back(record["id"]);
        }
    }
    return ids;
}

std::string ReadAll(const std::filesystem::path& file) {
    auto text = Engine::BoundedFile::Read(file, std::size_t{64} << 20);
    return text ? text.value() : std::string{};
}

TEST(AnalyticsRun, AKilledRunLosesNoEventAndTheNextRunDeliversThemWithoutItsCredentialsInTheLog) {
    ScratchFolder data("halcyra_analytics_run");
    // Real-time pace without --seconds; killed outright a few seconds in, with events queued.
    RunCommand("timeout -s KILL 5 " + std::string(HALCYRA_APP_PATH) + " --headless --data-dir " +
               data.path.string() + " > /dev/null");
    const std::vector<std::string> queued = QueuedIds(data.path);
    ASSERT_FALSE(queued.empty()) << "the killed run had sent its first journey event";

    Collector collector;
    const std::string url =
        "http://courier:pa55word@127.0.0.1:" + std::to_string(collector.port()) + "/collect?key=t0k3n";
    const auto run =
        RunApp("--headless --seconds 120 --data-dir " + data.path.string() + " --analytics '" + url + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::set<std::string> delivered;
    for (const auto& r : collector.records()) delivered.insert(r["id"].get<std::string>());
    for (const std::string& id : queued) EXPECT_TRUE(delivered.count(id)) << id << " of the killed run";
    std::set<std::string> sessions;
    for (const auto& r : collector.records()) sessions.insert(r["session"].get<std::string>());
    EXPECT_GE(sessions.size(), 1u);

    const std::string log = ReadAll(data.path / "halcyra.log");
    for (const std::string_view secret : {"pa55word", "t0k3n", "courier"}) {
        EXPECT_EQ(run.output.find(secret), std::string::npos) << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST(AnalyticsRun, AnAddressThatIsNotHttpIsRefusedWithoutRepeatingIt) {
    const auto run = RunApp("--headless --seconds 1 --analytics 'ftp://user:s3cret@example.com/x'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--analytics: expected an http:// or https:// address"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("s3cret"), std::string::npos);
}

}  // namespace
}  // namespace Halcyra::Level
