/*
 * Notes each call as text and keeps its data in plain members that the getters return; only the
 * dependency check answers through a callback.
 */
#include "engine/platform/FakeCrashReporting.h"

namespace engine {

void FakeCrashReporting::SetCrashCollectionEnabled(bool enabled) {
  Record(std::string("SetCrashCollectionEnabled ") + (enabled ? "1" : "0"));
  crashCollection_ = enabled;
}

void FakeCrashReporting::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  Record("CheckAndFixDependencies");
  DeliverWhenReady(dependencyChecks.Next(), Life(), [this, onDone = std::move(onDone)](DependencyStatus status) {
    // Follows the latest answer, so a later one other than Available turns it back to false; it is
    // set before onDone, which can read it.
    initialized_ = status == DependencyStatus::Available;
    if (onDone) onDone(status);
  });
}

void FakeCrashReporting::SetAnalyticsCollectionEnabled(bool enabled) {
  Record(std::string("SetAnalyticsCollectionEnabled ") + (enabled ? "1" : "0"));
  analyticsCollection_ = enabled;
}

void FakeCrashReporting::Log(const std::string& message) {
  Record("Log " + message);
  // Kept whatever the collection switches say.
  logLines_.push_back(message);
}

void FakeCrashReporting::RecordException(const std::string& type, const std::string& message) {
  Record("RecordException " + type + ": " + message);
  exceptions_.push_back(type + ": " + message);
}

void FakeCrashReporting::SetUserId(const std::string& userId) {
  Record("SetUserId " + userId);
  userId_ = userId;
}

void FakeCrashReporting::SetCustomKey(const std::string& key, const std::string& value) {
  Record("SetCustomKey " + key + "=" + value);
  // A repeated key keeps the last value.
  keys_[key] = value;
}

}  // namespace engine
