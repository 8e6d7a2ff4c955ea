#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/log/Log.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/RemoteConfigService.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

/// A small HTTP server on 127.0.0.1 with a chosen answer per path. "/slow" holds its
/// answer until the test ends, to provoke the client's time-out.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        server_.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
            std::string body;
            {
                std::lock_guard lock(mutex_);
                body = body_;
            }
            res.set_chunked_content_provider("application/json", [body](size_t, httplib::DataSink& sink) {
                for (std::size_t at = 0; at < body.size(); at += 4096)
                    sink.write(body.data() + at, std::min<std::size_t>(4096, body.size() - at));
                sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 10s, [this] { return release_; });
            res.set_content("{}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs is lost and the loop would never end: wait for it.
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    int status_ = 200;
    std::string body_ = "{}";
};

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("halcyra-remote-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    RemoteConfigServiceSettings Settings(const std::string& url) const {
        RemoteConfigServiceSettings s;
        s.url = url;
        s.dataFolder = folder_;
        return s;
    }
    /// One run: Begin, wait for the worker, Poll. Returns how often OnConfigLoaded came.
    int Run(RemoteConfigService& service) {
        int raised = 0;
        service.OnConfigLoaded.Add(this, [&raised] { ++raised; });
        service.Begin();
        EXPECT_TRUE(service.WaitForFetch(10s));
        service.Poll();
        service.Poll();
        service.OnConfigLoaded.RemoveAllOf(this);
        EXPECT_TRUE(service.IsSettled());
        return raised;
    }
    void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    LocalServer server_;
    std::filesystem::path folder_;
};

TEST_F(RemoteConfigServiceTest, FetchesOverHttpRaisesOnceAndCachesTheDocument) {
    server_.Answer(200,
                   R"({"RateUsTimerDuration": 90, "BaseRoomPrices": "1,2", "EnableDebugButtons": true})");
    RemoteConfigService service(Settings(server_.Url("/config")));
    LogCapture log;
    EXPECT_EQ(Run(service), 1);
    EXPECT_TRUE(service.IsLoaded());
    EXPECT_EQ(service.SourceName(), server_.Url("/config"));
    EXPECT_EQ(service.GetInt("RateUsTimerDuration", 120), 90);
    EXPECT_EQ(service.Get("BaseRoomPrices", ""), "1,2");
    EXPECT_TRUE(service.GetBool("EnableDebugButtons", false));
    EXPECT_EQ(service.GetFloat("Missing", 0.5f), 0.5f);
    EXPECT_TRUE(log.Contains("Remote config loaded from " + server_.Url("/config") + " (3 keys)"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "remote-config-cache.json"));
}

TEST_F(RemoteConfigServiceTest, FailedFetchesLogOneLineAndKeepNothing) {
    struct Case {
        const char* name;
        std::string path;
        int status;
        std::string body;
        std::string reason;
    };
    const Case cases[] = {
        {"not found", "/config", 404, "{}", "the server answered HTTP 404"},
        {"server error", "/config", 503, "{}", "the server answered HTTP 503"},
        {"garbage body", "/config", 200, "<html>oops</html>", "invalid JSON"},
        {"flat object expected", "/config", 200, R"({"a": {"b": 1}})", "key \"a\" holds an object"},
        {"too large", "/config", 200, std::string((1 << 20) + 1, ' '), "answer is larger than 1048576 bytes"},
        {"too large, chunked", "/chunked", 200, std::string((1 << 20) + 10, ' '),
         "answer is larger than 1048576 bytes"},
        {"nobody listening", "", 0, "", "Couldn't connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Answer(c.status, c.body);
        const std::string url = c.path.empty() ? "http://127.0.0.1:1/config" : server_.Url(c.path);
        RemoteConfigService service(Settings(url));
        LogCapture log;
        EXPECT_EQ(Run(service), 0);
        EXPECT_FALSE(service.IsLoaded());
        ASSERT_EQ(log.Records().size(), 1u);
        const std::string& line = log.Records()[0].message;
        EXPECT_EQ(line.rfind("Remote config from " + url + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("; keeping the previous values"), std::string::npos) << line;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "remote-config-cache.json"));
        EXPECT_EQ(service.GetInt("anything", 7), 7);
    }
}

TEST_F(RemoteConfigServiceTest, TimesOutWithinTheSetTime) {
    RemoteConfigServiceSettings settings = Settings(server_.Url("/slow"));
    settings.timeoutSeconds = 0.3;
    RemoteConfigService service(settings);
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(service), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(log.ContainsFragment("no answer within 300 ms"));
}

TEST_F(RemoteConfigServiceTest, FallsBackToTheCacheOfTheLastGoodFetch) {
    server_.Answer(200, R"({"KingSuiteValue": 25})");
    {
        RemoteConfigService first(Settings(server_.Url("/config")));
        EXPECT_EQ(Run(first), 1);
    }
    for (auto [status, body] : {std::pair{500, std::string("{}")}, std::pair{200, std::string("not json")}}) {
        server_.Answer(status, body);
        RemoteConfigService later(Settings(server_.Url("/config")));
        LogCapture log;
        EXPECT_EQ(Run(later), 1);
        EXPECT_EQ(later.GetInt("KingSuiteValue", 20), 25);
        EXPECT_EQ(later.SourceName(), "cache " + (folder_ / "remote-config-cache.json").string());
        EXPECT_EQ(log.Records().size(), 2u);  // the failure, then the cache in use
        EXPECT_TRUE(log.ContainsFragment("using the cached document"));
    }
}

TEST_F(RemoteConfigServiceTest, LocalFileIsReadButNotCachedAndFallsBackWhenMissing) {
    WriteFile(folder_ / "designer.json", R"({"DayDuration": "2.5"})");
    RemoteConfigServiceSettings settings;
    settings.filePath = folder_ / "designer.json";
    settings.dataFolder = folder_;
    RemoteConfigService service(settings);
    EXPECT_EQ(Run(service), 1);
    EXPECT_EQ(service.GetFloat("DayDuration", 1.5f), 2.5f);
    EXPECT_EQ(service.SourceName(), "file " + settings.filePath.string());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "remote-config-cache.json"));

    WriteFile(folder_ / "remote-config-cache.json", R"({"DayDuration": 3})");
    settings.filePath = folder_ / "missing.json";
    RemoteConfigService missing(settings);
    LogCapture log;
    EXPECT_EQ(Run(missing), 1);
    EXPECT_EQ(missing.GetFloat("DayDuration", 1.5f), 3.0f);
    EXPECT_TRUE(
        log.ContainsFragment("Remote config from file " + settings.filePath.string() + ": cannot read"));
}

TEST_F(RemoteConfigServiceTest, NoSourceUsesTheCacheAndWithoutCacheSettlesSilently) {
    RemoteConfigServiceSettings settings;
    settings.dataFolder = folder_;
    {
        RemoteConfigService service(settings);
        LogCapture log;
        EXPECT_EQ(Run(service), 0);
        EXPECT_FALSE(service.IsLoaded());
        EXPECT_TRUE(log.Records().empty());
    }
    WriteFile(folder_ / "remote-config-cache.json", R"({"a": 1})");
    RemoteConfigService cached(settings);
    EXPECT_EQ(Run(cached), 1);
    EXPECT_TRUE(cached.HasKey("a"));
}

TEST_F(RemoteConfigServiceTest, BrokenCacheIsReportedAndIgnored) {
    WriteFile(folder_ / "remote-config-cache.json", "{\"a\": [1, 2");
    RemoteConfigServiceSettings settings;
    settings.dataFolder = folder_;
    RemoteConfigService service(settings);
    LogCapture log;
    EXPECT_EQ(Run(service), 0);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_NE(log.Records()[0].message.find("Remote config from cache "), std::string::npos);
    EXPECT_NE(log.Records()[0].message.find("holds an array"), std::string::npos);
}

TEST_F(RemoteConfigServiceTest, UnconvertibleValueGivesTheDefaultAndOneWarningPerKey) {
    server_.Answer(200, R"({"KingSuiteValue": "many", "DayDuration": "0,5"})");
    RemoteConfigService service(Settings(server_.Url("/config")));
    Run(service);
    LogCapture log;
    EXPECT_EQ(service.GetInt("KingSuiteValue", 20), 20);
    EXPECT_EQ(service.GetInt("KingSuiteValue", 20), 20);
    EXPECT_EQ(service.GetFloat("DayDuration", 1.5f), 1.5f);
    EXPECT_EQ(service.Get("KingSuiteValue", ""), "many");  // as text it is fine
    EXPECT_EQ(log.Records().size(), 2u);
    EXPECT_TRUE(log.Contains("Remote config from " + server_.Url("/config") +
                             ": key \"KingSuiteValue\": \"many\" is not a whole number in the 32-bit range; "
                             "using the default"));
}

TEST_F(RemoteConfigServiceTest, RepeatedKeyGivesOneWarningNamingItAndKeepsTheLastValue) {
    WriteFile(folder_ / "twice.json",
              R"({"DayDuration": 2, "KingSuiteValue": 1, "DayDuration": 3, "DayDuration": 4})");
    RemoteConfigServiceSettings settings;
    settings.filePath = folder_ / "twice.json";
    RemoteConfigService service(settings);
    LogCapture log;
    EXPECT_EQ(Run(service), 1);
    EXPECT_EQ(service.GetFloat("DayDuration", 1.5f), 4.0f);
    EXPECT_EQ(log.Records().size(), 2u);  // loaded, then the one warning
    EXPECT_TRUE(log.Contains("Remote config from file " + settings.filePath.string() +
                             ": key \"DayDuration\" is given more than once; its last value counts"));
}

TEST_F(RemoteConfigServiceTest, BrokenJsonIsPlacedButNotQuoted) {
    server_.Answer(200, "{\"RateUsTimerDuration\": 90,\n \"token\": hunter2}");
    RemoteConfigService service(Settings(server_.Url("/config")));
    LogCapture log;
    EXPECT_EQ(Run(service), 0);
    EXPECT_FALSE(log.ContainsFragment("hunter2"));
    EXPECT_TRUE(
        log.ContainsFragment(": invalid JSON: syntax error while parsing value - invalid literal at line 2, "
                             "column 11 (byte 38); keeping the previous values"));
}

TEST_F(RemoteConfigServiceTest, SecondBeginIsRefusedAndEndCancelsAFetchInFlight) {
    RemoteConfigService service(Settings(server_.Url("/slow")));
    service.Begin();
    LogCapture log;
    service.Begin();
    EXPECT_TRUE(log.Contains("Remote config: Begin called twice; the first run goes on"));
    const auto start = std::chrono::steady_clock::now();
    service.End();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(service.IsRunning());
    EXPECT_FALSE(service.IsSettled());
}

TEST_F(RemoteConfigServiceTest, AddressesAreRedactedInLogLines) {
    EXPECT_EQ(HttpClient::RedactForLog("https://user:secret@cdn.example/c.json?token=abc#x"),
              "https://cdn.example/c.json?...");
    EXPECT_EQ(HttpClient::RedactForLog("http://cdn.example/c.json"), "http://cdn.example/c.json");
    RemoteConfigService service(Settings("ftp://cdn.example/c.json"));
    LogCapture log;
    EXPECT_EQ(Run(service), 0);
    EXPECT_TRUE(log.ContainsFragment("not an http:// or https:// address"));
}

TEST(RemoteConfigServiceSettingsTest, ReadsTheGameSettingsAndToleratesOtherFields) {
    auto fromAsset = RemoteConfigServiceSettings::FromGameSettings();
    ASSERT_TRUE(fromAsset.ok()) << fromAsset.error();
    EXPECT_EQ(fromAsset.value().url, "");
    EXPECT_EQ(fromAsset.value().timeoutSeconds, 5.0);

    auto parsed = RemoteConfigServiceSettings::FromGameSettingsText(
        R"({"IsDebugBuild": true, "remoteConfigUrl": "https://cdn.example/c.json", "remoteConfigTimeoutSeconds": 2.5,
            "scenes": ["Splash", "Level"]})",
        "GameSettings");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value().url, "https://cdn.example/c.json");
    EXPECT_EQ(parsed.value().timeoutSeconds, 2.5);

    struct Case {
        const char* json;
        const char* error;
    };
    const Case bad[] = {
        {R"({"remoteConfigUrl": 5})", "GameSettings: \"remoteConfigUrl\" must be a text"},
        {R"({"remoteConfigTimeoutSeconds": 0})",
         "GameSettings: \"remoteConfigTimeoutSeconds\" must be a number above 0"},
        {R"({"remoteConfigTimeoutSeconds": "5"})",
         "GameSettings: \"remoteConfigTimeoutSeconds\" must be a number above 0"},
        {"[]", "GameSettings is not a JSON object"},
        {"{", "GameSettings is not valid JSON"},
    };
    for (const Case& c : bad) {
        auto result = RemoteConfigServiceSettings::FromGameSettingsText(c.json, "GameSettings");
        ASSERT_FALSE(result.ok()) << c.json;
        EXPECT_EQ(result.error(), c.error);
    }

    RemoteConfigServiceSettings s = parsed.value();
    s.SetSource("local/config.json");
    EXPECT_EQ(s.url, "");
    EXPECT_EQ(s.filePath, "local/config.json");
    s.SetSource("http://127.0.0.1:8080/c.json");
    EXPECT_EQ(s.url, "http://127.0.0.1:8080/c.json");
    EXPECT_TRUE(s.filePath.empty());
}

}  // namespace
}  // namespace Engine
