#pragma once
// The service's cloud files, play session and account details, served by the loopback
// FakeVantuService: a file store keyed by name (a missing file answers with empty metadata),
// scripted error replies per path, a play session another device may hold, and the service's
// hold for replies that must wait.
#include <condition_variable>
#include <map>
#include <set>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/backend/transport/FakeVantuService.h"

namespace SdkTests {

inline constexpr const char* kLoad = "/storage/load";
inline constexpr const char* kSave = "/storage/save/buffer";
inline constexpr const char* kSession = "/user/online/singleSession";
inline constexpr const char* kCurrent = "/user/current";
inline constexpr const char* kAccountSession = "S3SSION-OF-ANN";
inline constexpr const char* kOtherSession = "OTHER-DEVICE-SESSION";

class FakeCloud {
 public:
  struct CloudFile {
    std::string data;
    std::optional<std::string> metadata;
  };
  struct Sent {
    std::string path;
    std::string data;  // the argument JSON
  };

  explicit FakeCloud(TessaroTest::FakeVantuService& service);
  ~FakeCloud();

  void Put(const std::string& name, const std::string& data, std::optional<std::string> metadata);
  std::optional<CloudFile> Get(const std::string& name) const;
  // The next `count` requests to `path` get the service error `type`.
  void FailWith(const std::string& path, const std::string& type, int count = 1);
  // The next `count` requests to `path` fail on the network (a 503 status).
  void FailNetwork(const std::string& path, int count = 1);
  // While held, requests to `path` (full loads only, for kLoad) wait after being recorded.
  void HoldPath(const std::string& path);
  void ReleasePath(const std::string& path);
  void ReleaseAll();
  // Another device holds the session until this device claims it.
  void SetSessionHeldElsewhere(bool held);
  // The display name /user/current reports.
  void SetDisplayName(std::string name);

  // Requests seen, in order, optionally only to one path.
  std::vector<Sent> Requests(const std::string& path = {}) const;
  std::vector<std::string> Paths() const;

  static std::string Md5(const std::string& text);

 private:
  TessaroTest::FakeVantuService::Answer Error(const std::string& type) const;
  bool TakeFailure(const std::string& path, std::string& type);
  void WaitIfHeld(const std::string& path);

  TessaroTest::FakeVantuService& service_;
  mutable std::mutex mutex_;
  std::map<std::string, CloudFile> files_;
  std::map<std::string, std::pair<std::string, int>> failures_;
  std::condition_variable released_;
  std::set<std::string> held_;
  bool heldElsewhere_ = false;
  std::string displayName_ = "Ann";
};

}  // namespace SdkTests
