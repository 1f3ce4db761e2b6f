/*
 * Registers four request handlers on a loopback service and answers them from state in memory that
 * a test can change between or during requests. A handler may first take a scripted failure or
 * wait for a held path; it then parses the argument JSON, reads or updates the state and returns a
 * signed reply. One mutex guards the files, failure script, held paths, session flag and display
 * name, and it is not recursive. Request history is not kept here but read back from the service.
 */
#include "tests/player/sdk/FakeCloud.h"

#include <nlohmann/json.hpp>

#include "src/backend/transport/HashUtilities.h"

namespace SdkTests {

using TessaroTest::FakeVantuService;
using Json = nlohmann::ordered_json;

// The handlers capture this, so the object has to outlive the requests that reach them.
FakeCloud::FakeCloud(FakeVantuService& service) : service_(service) {
  service_.On(kLoad, [this](const FakeVantuService::Recorded& r) {
    std::string type;
    // The failure is taken before the hold, so a load scripted to fail answers at once even while
    // the path is held, and a load without a body uses up a count too.
    if (TakeFailure(kLoad, type)) return Error(type);
    const Json args = Json::parse(r.data);
    const std::string name = args.at("filename").get<std::string>();
    const bool body = args.at("includeBody").get<bool>();
    // Has to come before the lock below, because WaitIfHeld takes the same mutex. The file is
    // looked up after the release, so a Put made during the hold shows in the reply.
    if (body) WaitIfHeld(kLoad);
    Json storage{{"success", true}, {"filename", name}};
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(name); it != files_.end()) {
      if (body) storage["data"] = it->second.data;
      storage["etag"] = "\"" + Md5(it->second.data) + "\"";
      // A stored file without metadata answers null, while a missing file answers an empty string
      // and has no etag.
      storage["storageOptions"] = Json{{"metadata", it->second.metadata ? Json(*it->second.metadata) : Json(nullptr)}};
    } else {
      storage["storageOptions"] = Json{{"metadata", ""}};
    }
    FakeVantuService::Answer a;
    a.body = FakeVantuService::SignedReply(Json{{"storage", storage}}.dump());
    return a;
  });
  service_.On(kSave, [this](const FakeVantuService::Recorded& r) {
    std::string type;
    // Here the hold comes before the failure, so a failure scripted while an upload waits still
    // applies to it. The file is stored after the release, so until then Get returns the old copy.
    WaitIfHeld(kSave);
    if (TakeFailure(kSave, type)) return Error(type);
    const Json args = Json::parse(r.data);
    const std::string name = args.at("filename").get<std::string>();
    const std::string data = args.at("data").get<std::string>();
    const Json& metadata = args.at("options").at("metadata");
    {
      std::lock_guard lock(mutex_);
      // Metadata that is not a string, such as null, is stored as nullopt, and a later load
      // answers null for it.
      files_[name] = CloudFile{data, metadata.is_string() ? std::optional(metadata.get<std::string>()) : std::nullopt};
    }
    FakeVantuService::Answer a;
    a.body = FakeVantuService::SignedReply(
        Json{{"storage", {{"success", true}, {"filename", name}, {"etag", "\"" + Md5(data) + "\""}}}}.dump());
    return a;
  });
  service_.On(kSession, [this](const FakeVantuService::Recorded& r) {
    std::string type;
    if (TakeFailure(kSession, type)) return Error(type);
    const Json args = Json::parse(r.data);
    const bool claim = args.at("makeCurrent").get<bool>();
    bool active = true;
    {
      std::lock_guard lock(mutex_);
      // The flag is cleared before active is computed, so a claim is answered as active at once. A
      // plain check leaves the flag as it was.
      if (claim) heldElsewhere_ = false;
      active = !heldElsewhere_;
    }
    Json online{{"sessionID", active ? kAccountSession : kOtherSession},
                {"expiresIn", 60000},
                {"currentSessionIsActive", active},
                {"hasSession", true},
                {"gamestate", "test"}};
    FakeVantuService::Answer a;
    a.body = FakeVantuService::SignedReply(Json{{"online", online}}.dump());
    return a;
  });
  service_.On(kCurrent, [this](const FakeVantuService::Recorded&) {
    std::string type;
    if (TakeFailure(kCurrent, type)) return Error(type);
    std::string name;
    {
      std::lock_guard lock(mutex_);
      name = displayName_;
    }
    FakeVantuService::Answer a;
    a.body = FakeVantuService::SignedReply(Json{{"user", {{"txapiID", "acc1"}, {"displayName", name}}}}.dump());
    return a;
  });
}

// Wakes handlers still blocked in WaitIfHeld, which would otherwise wait on for a release.
FakeCloud::~FakeCloud() { ReleaseAll(); }

void FakeCloud::FailNetwork(const std::string& path, int count) {
  std::lock_guard lock(mutex_);
  // The empty type is the mark for a network failure, which Error turns into a 503. Assigning
  // replaces an earlier script for the path instead of adding to its count.
  failures_[path] = {"", count};
}

void FakeCloud::HoldPath(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_.insert(path);
}

void FakeCloud::ReleasePath(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    held_.erase(path);
  }
  released_.notify_all();
}

void FakeCloud::ReleaseAll() {
  {
    std::lock_guard lock(mutex_);
    held_.clear();
  }
  released_.notify_all();
}

void FakeCloud::WaitIfHeld(const std::string& path) {
  std::unique_lock lock(mutex_);
  // All held paths share one condition variable, so each waiter wakes on every release and checks
  // its own path again.
  released_.wait(lock, [&] { return !held_.count(path); });
}

void FakeCloud::Put(const std::string& name, const std::string& data, std::optional<std::string> metadata) {
  std::lock_guard lock(mutex_);
  files_[name] = CloudFile{data, std::move(metadata)};
}

std::optional<FakeCloud::CloudFile> FakeCloud::Get(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

void FakeCloud::FailWith(const std::string& path, const std::string& type, int count) {
  std::lock_guard lock(mutex_);
  failures_[path] = {type, count};
}

void FakeCloud::SetSessionHeldElsewhere(bool held) {
  std::lock_guard lock(mutex_);
  heldElsewhere_ = held;
}

void FakeCloud::SetDisplayName(std::string name) {
  std::lock_guard lock(mutex_);
  displayName_ = std::move(name);
}

bool FakeCloud::TakeFailure(const std::string& path, std::string& type) {
  std::lock_guard lock(mutex_);
  auto it = failures_.find(path);
  // A used-up entry stays in the map with count 0 and means no failure. With a count of 2, two
  // requests take it to 1 and then 0, and the third is served normally.
  if (it == failures_.end() || it->second.second <= 0) return false;
  type = it->second.first;
  --it->second.second;
  return true;
}

FakeVantuService::Answer FakeCloud::Error(const std::string& type) const {
  FakeVantuService::Answer a;
  if (type.empty()) {
    a.status = 503;
    a.body = "unavailable";
    return a;
  }
  a.status = 500;
  a.body = Json{{"error", {{"type", type}, {"account", nullptr}, {"description", "scripted"}}}}.dump();
  return a;
}

std::vector<FakeCloud::Sent> FakeCloud::Requests(const std::string& path) const {
  std::vector<Sent> out;
  for (const auto& r : service_.Requests()) {
    if (path.empty() || r.path == path) out.push_back({r.path, r.data});
  }
  return out;
}

std::vector<std::string> FakeCloud::Paths() const {
  std::vector<std::string> out;
  for (const auto& r : service_.Requests()) out.push_back(r.path);
  return out;
}

std::string FakeCloud::Md5(const std::string& text) { return Tessaro::HashUtilities::HexMD5(text); }

}  // namespace SdkTests
