#pragma once
// Events the backend client reports about the health of local player data, straight to the
// analytics service (apart from the game's own analytics). Each event is itself the web form that
// is posted, its own fields first.
#include <cstdint>
#include <string>

#include "src/backend/settings/WebForm.h"

namespace Tessaro {

class AnalyticsEvent : public WebForm {
 public:
  virtual std::string Name() const = 0;

  AnalyticsEvent& Add(std::string name, std::int32_t value) {
    AddField(std::move(name), value);
    return *this;
  }
  AnalyticsEvent& Add(std::string name, std::string value) {
    AddField(std::move(name), std::move(value));
    return *this;
  }
};

// A save file that could not be read: its name without the extension, and the extension with the
// dot ("Profile", ".bak").
class DataCorruptionEvent final : public AnalyticsEvent {
 public:
  DataCorruptionEvent(std::string fileName, std::string extension) {
    Add("filename", std::move(fileName));
    Add("filetype", std::move(extension));
  }
  std::string Name() const override { return "unityreadfile"; }
};

// No candidate of a save file was readable and the loader started a new one instead.
class IgnoreFailedReadEvent final : public AnalyticsEvent {
 public:
  explicit IgnoreFailedReadEvent(std::string fileName) { Add("filename", std::move(fileName)); }
  std::string Name() const override { return "ignorefailedread"; }
};

// The local player index could not be read and was rebuilt from the player folders; fail when
// no folder looked like a player's.
class IndexFileRegenEvent final : public AnalyticsEvent {
 public:
  explicit IndexFileRegenEvent(bool success) { Add("outcome", std::string(success ? "success" : "fail")); }
  std::string Name() const override { return "unityregenindexfile"; }
};

}  // namespace Tessaro
