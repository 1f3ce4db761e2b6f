#pragma once
// The crash-reporting and analytics SDK started with the game: collection switches, the
// start-up dependency check, and what a report carries (log lines, recorded errors, the user id
// and custom keys). The check's answer may come on any thread; whoever handles it must only
// store the result or post to the main thread.
#include <functional>
#include <string>

namespace engine {

enum class DependencyStatus {
  Available = 0,
  Disabled,
  Invalid,
  Missing,
  PermissionDenied,
  Updating,
  UpdateRequired,
  Other,
};

// The enumerator's name, e.g. "Updating".
const char* DependencyStatusName(DependencyStatus s);

class ICrashReporting {
 public:
  virtual ~ICrashReporting() = default;

  virtual void SetCrashCollectionEnabled(bool enabled) = 0;
  // Checks (and where it can, fixes) what the SDK needs; with Available the service is ready.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;

  virtual void Log(const std::string& message) = 0;
  // A handled error, reported with its type name and message.
  virtual void RecordException(const std::string& type, const std::string& message) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

}  // namespace engine
