// End to end over the shipped assets: the analytics pipeline uploads to a cpp-httplib service on
// 127.0.0.1 that checks every signature with a test salt.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "AnalyticsTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAssets.h"
#include "engine/net/WebRequest.h"
#include "src/foundation/NetworkUtilities.h"

namespace Quorbit::analytics_test {
namespace {

constexpr const char* kTestSalt = "loopback-test-salt";

class LoopbackAnalyticsService {
 public:
  struct Recorded {
    std::string path;
    std::string signatureHeader;
    bool hasSignatureHeader = false;
    std::vector<bool> signaturesValid;  // the request's, or each bundle entry's
    std::vector<std::string> entryPaths;
  };

  LoopbackAnalyticsService() {
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    // A kept-alive connection would hold the server's stop for its whole idle timeout (5 s).
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackAnalyticsService() {
    server_.stop();
    thread_.join();
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Recorded> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    Recorded r;
    r.path = req.path;
    r.hasSignatureHeader = req.has_header("signature");
    nlohmann::json reply = nlohmann::json::object();
    if (req.path == "/multi") {
      const auto body = nlohmann::json::parse(req.body, nullptr, false);
      nlohmann::json responses = nlohmann::json::array();
      if (body.is_object() && body.contains("events")) {
        for (const auto& e : body["events"]) {
          const std::string data = e.value("data", "");
          r.signaturesValid.push_back(e.value("signature", "") == NetworkUtilities::Signature(kTestSalt, data));
          r.entryPaths.push_back(e.value("path", ""));
          responses.push_back({{"status", 200}, {"body", R"({"error":"disabled"})"}});
        }
      }
      reply["responses"] = responses;
    } else {
      r.signaturesValid.push_back(req.get_header_value("signature") == NetworkUtilities::Signature(kTestSalt, req.body));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(std::move(r));
    }
    res.set_content(reply.dump(), "application/json");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Recorded> requests_;
};

class RedshiftLoopbackTest : public AnalyticsWorldTest {
 protected:
  void TearDown() override {
    engine::WebRequest::ResetForTests();
    AnalyticsWorldTest::TearDown();
  }
  // Frames on the fake clock until the condition holds. While a request is out, the frames keep
  // the clock where it is and the test waits (real time, at most about 10 s in all) for the
  // loopback reply; otherwise each frame moves the clock on a tenth of a second, so the flush
  // intervals pass without waiting for them.
  bool FramesUntil(const TXAnalytics_Redshift& service, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      if (service.EventsInFlight()) {
        Frames(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else {
        Frames(1, 0.1f);
      }
    }
    return done();
  }
  void ShotStarted() {
    const std::array<std::string, 6> queue{"DartVireze", "", "", "", "", ""};
    AnalyticsManager::ShotStarted(1, "DartVireze", queue, 3.0f, false, 1, 0, 9, 10, 10, 10, 10, false);
  }
  LoopbackAnalyticsService server;
};

TEST_F(RedshiftLoopbackTest, EventsArriveSignedAndADisabledReplyMutes) {
  engine::AssetStore::Initialise(std::string(QUORBIT_SOURCE_DIR) + "/data");
  Tessaro::BackendSettings backend = Tessaro::BackendSettings::FromJson(engine::Assets::LoadJson(Tessaro::BackendSettings::kAddress));
  backend.analyticsProductionHost = server.BaseUrl();
  backend.analyticsSalt = kTestSalt;
  Tessaro::BackendSettings::Set(backend);
  ASSERT_TRUE(TXAnalytics::LoadShipped());
  TXAnalytics::Initialise(false, "1");
  AnalyticsManager::enabled = true;
  auto* service = TXAnalytics::GetService<TXAnalytics_Redshift>();
  ASSERT_NE(service, nullptr);

  AnalyticsManager::StartGame(1, 1, "progression_level_00000001", "null", 20, false, true, 10, 10, 5, 0, 100, 3);
  ASSERT_TRUE(FramesUntil(*service, [&] { return server.Requests().size() == 1 && !service->EventsInFlight(); }));
  for (int i = 0; i < 3; ++i) ShotStarted();
  Frames(1, 10.0f);  // the flush after the first waits the offline interval
  ASSERT_TRUE(FramesUntil(*service, [&] { return service->IsMuted("ShotStarted"); }));
  ShotStarted();
  EXPECT_TRUE(service->EventQueue().empty()) << "a muted name is dropped at queueing";

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/game/mobile/StartGame");
  EXPECT_TRUE(requests[0].hasSignatureHeader);
  EXPECT_EQ(requests[0].signaturesValid, (std::vector<bool>{true}));
  EXPECT_EQ(requests[1].path, "/multi");
  EXPECT_FALSE(requests[1].hasSignatureHeader);
  EXPECT_EQ(requests[1].signaturesValid, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(requests[1].entryPaths, (std::vector<std::string>(3, "game/mobile/ShotStarted")));
  for (const auto& e : capture->entries()) EXPECT_EQ(e.message.find(kTestSalt), std::string::npos) << e.message;
}

}  // namespace
}  // namespace Quorbit::analytics_test
