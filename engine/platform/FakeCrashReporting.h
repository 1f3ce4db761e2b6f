/*
 * Stands in for a crash reporting service and lets a test read back what the program reported.
 * Calls through the interface write the private members, and the lower-case getters expose them
 * with no delivery step between; only CheckAndFixDependencies goes through a scripted answer.
 */
#pragma once
// Crash reporting that keeps its reports in memory. The dependency check answers as scripted
// (Available by default).
//
// Calls recorded: "SetCrashCollectionEnabled 1", "CheckAndFixDependencies",
// "SetAnalyticsCollectionEnabled 1", "Log <message>", "RecordException <type>: <message>",
// "SetUserId <id>", "SetCustomKey <key>=<value>".
#include <map>
#include <string>
#include <vector>

#include "engine/platform/FakeService.h"
#include "engine/platform/ICrashReporting.h"

namespace engine {

class FakeCrashReporting final : public ICrashReporting, public FakeService {
 public:
  // One answer is drawn per CheckAndFixDependencies call, at the call and not at delivery.
  ScriptedReplies<DependencyStatus> dependencyChecks{DependencyStatus::Available};

  void SetCrashCollectionEnabled(bool enabled) override;
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  bool IsInitialized() const override { return initialized_; }
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void Log(const std::string& message) override;
  void RecordException(const std::string& type, const std::string& message) override;
  void SetUserId(const std::string& userId) override;
  void SetCustomKey(const std::string& key, const std::string& value) override;

  bool crashCollectionEnabled() const { return crashCollection_; }
  bool analyticsCollectionEnabled() const { return analyticsCollection_; }
  // A reference into the live object: it shows later entries too, and must not outlive the fake.
  const std::vector<std::string>& logLines() const { return logLines_; }
  const std::vector<std::string>& exceptions() const { return exceptions_; }
  const std::string& userId() const { return userId_; }
  const std::map<std::string, std::string>& customKeys() const { return keys_; }

 private:
  // False until a check has answered Available.
  bool initialized_ = false;
  bool crashCollection_ = false;
  bool analyticsCollection_ = false;
  std::vector<std::string> logLines_;
  std::vector<std::string> exceptions_;
  std::string userId_;
  // One value per key, sorted by key.
  std::map<std::string, std::string> keys_;
};

}  // namespace engine
