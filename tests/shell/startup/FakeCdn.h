#pragma once
// A loopback content server for the start-up tests: cpp-httplib on 127.0.0.1 at a free port,
// serving the remote settings' redirect and settings documents (signed and scrambled as the
// service serves them) from its own thread; stopped when the object goes.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "src/backend/settings/SkuDocumentWriter.h"
#include "src/backend/transport/BackendSettings.h"

namespace startup_test {

class FakeCdn {
 public:
  static constexpr std::int32_t kAppId = 1234;
  static constexpr std::int32_t kSkuId = 5678;
  static constexpr const char* kSecret = "STARTUPTESTKEY01";

  FakeCdn() {
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++requests_[req.path];
      auto it = documents_.find(req.path);
      if (it == documents_.end()) {
        res.status = 404;
        return;
      }
      res.set_header("ETag", "\"v1\"");
      res.set_content(it->second, "application/octet-stream");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeCdn() {
    server_.stop();
    thread_.join();
  }
  FakeCdn(const FakeCdn&) = delete;
  FakeCdn& operator=(const FakeCdn&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Backend settings with this server as the content server of both environments (no API).
  Tessaro::BackendSettings Settings() const {
    Tessaro::BackendSettings s;
    s.appID = kAppId;
    s.skuID = kSkuId;
    s.skuSignature = kSecret;
    s.production.Cdn = BaseUrl();
    s.staging.Cdn = BaseUrl();
    return s;
  }
  // Serves the default branch's redirect and these settings.
  void ServeSettings(const std::string& settingsJson) {
    const std::string redirect = Tessaro::SkuDocumentWriter::RedirectDocument(R"({"Default":{"branch":""}})", kSecret);
    const auto bytes = Tessaro::SkuDocumentWriter::SettingsDocument(settingsJson, kSecret);
    std::lock_guard<std::mutex> lock(mutex_);
    documents_["/appdocs/" + std::to_string(kAppId) + "/appdocs/skuBranch"] = redirect;
    documents_[SettingsPath()] = std::string(bytes.begin(), bytes.end());
  }
  static std::string SettingsPath() {
    return "/txapi/skusettings/" + Tessaro::SkuDocumentWriter::FileName(kAppId, kSkuId, "");
  }
  int RequestsTo(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_[path];
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::string> documents_;
  std::map<std::string, int> requests_;
};

}  // namespace startup_test
