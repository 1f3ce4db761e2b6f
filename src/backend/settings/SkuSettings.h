#pragma once
// The game's current remote settings. None until the start-up sequence has loaded them; after
// that only ever replaced by a complete new record, never changed in place, so a reader that kept
// the record it was given keeps seeing consistent values.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"

#include "src/backend/settings/Sku.h"
#include "src/foundation/TimeUtil.h"

namespace Tessaro {
class SkuSettingsHelper;
}

namespace Quorbit {

// A settings document that could not be read: "SKU Deserialisation failed", with the reader's
// message of the first error (naming the member) among the inner messages.
class SkuDeserialisationException : public std::runtime_error {
 public:
  explicit SkuDeserialisationException(std::vector<std::string> inner)
      : std::runtime_error("SKU Deserialisation failed"), inner_(std::move(inner)) {}
  const std::vector<std::string>& InnerMessages() const { return inner_; }

 private:
  std::vector<std::string> inner_;
};

class SkuSettings {
 public:
  // The current settings, or null before the first load.
  static std::shared_ptr<const Sku> Instance();
  // Installs a complete record (start-up and refresh; tests install their own).
  static void SetInstance(std::shared_ptr<const Sku> sku);

  // Reads a settings document. Missing members keep their defaults and unknown members are
  // ignored; unreadable JSON or a member of the wrong type throws SkuDeserialisationException
  // whose inner message names the member.
  static Sku Parse(std::string_view json);
  // The same, with the JSON literal null giving no record.
  static std::shared_ptr<const Sku> ParseDocument(std::string_view json);

  // The fetch helper of this build (app and sku ids and secret from the backend settings,
  // PRODUCTION), made on first use.
  static Tessaro::SkuSettingsHelper& Helper();
  // Loads the settings, retrying every 5 s while the network is down; any other failure ends it
  // with that error after reporting "Task failed". Texts go through the text lookup.
  static engine::Task<> Initialise(std::function<void(const std::string&)> loadingCallback = {});
  // Corrects the clock against the service, then reloads a changed document; never fails.
  static engine::Task<> Refresh();
  static engine::Task<std::optional<std::string>> Download(bool returnNullIfUnchanged);
  static TimeSpan GetCacheLife();
  // The service's current time (anonymous client, device id "no_vantu" + this device's id).
  static engine::Task<DateTime> GetVantuTime();
  // Localised texts for the loading messages; without one, the key itself.
  static void SetTextLookup(std::function<std::string(std::string_view)> lookup);
  // The build names asked for (the application version); settable for tests.
  static void SetBuildName(std::string buildName);
  // Gives every document key without a stored copy one made from the shipped settings, so the
  // first start works without a service. False when none ship or a copy could not be stored.
  static bool SeedStoredCopies();

  // The first event of class T (derived classes included) that ended more than `cooldown` before
  // the online time, read once; when eventId is not empty its id must also match. Null without
  // settings.
  template <class T>
  static std::shared_ptr<const T> GetEndedEvent(std::string_view eventId, TimeSpan cooldown) {
    const std::shared_ptr<const Sku> sku = Instance();
    if (!sku) return nullptr;
    const DateTime now = TimeUtil::OnlineTime();
    for (const auto& event : sku->events) {
      const auto typed = std::dynamic_pointer_cast<const T>(event);
      if (!typed || !GameEventExtensions::IsEnded(*typed, now, cooldown)) continue;
      if (!eventId.empty() && typed->id != eventId) continue;
      return typed;
    }
    return nullptr;
  }

  // The first event of class T (derived classes included) with that id, whatever its dates.
  template <class T>
  static std::shared_ptr<const T> GetEvent(std::string_view eventID) {
    const std::shared_ptr<const Sku> sku = Instance();
    if (!sku) return nullptr;
    for (const auto& event : sku->events)
      if (auto typed = std::dynamic_pointer_cast<const T>(event); typed && typed->id == eventID) return typed;
    return nullptr;
  }
  // The first event of class T running at the online time.
  template <class T>
  static std::shared_ptr<const T> GetActiveEvent() {
    const std::shared_ptr<const Sku> sku = Instance();
    if (!sku) return nullptr;
    const DateTime now = TimeUtil::OnlineTime();
    for (const auto& event : sku->events)
      if (auto typed = std::dynamic_pointer_cast<const T>(event); typed && GameEventExtensions::IsActive(*typed, now)) return typed;
    return nullptr;
  }
  template <class T>
  static bool HasActive() {
    return GetActiveEvent<T>() != nullptr;
  }
  // Every event of class T running now (never null; empty without settings).
  template <class T>
  static std::vector<std::shared_ptr<const T>> GetActiveEvents() {
    std::vector<std::shared_ptr<const T>> out;
    const std::shared_ptr<const Sku> sku = Instance();
    if (!sku) return out;
    const DateTime now = TimeUtil::OnlineTime();
    for (const auto& event : sku->events)
      if (auto typed = std::dynamic_pointer_cast<const T>(event); typed && GameEventExtensions::IsActive(*typed, now)) out.push_back(typed);
    return out;
  }
  // Every event of class T that ended more than `cooldown` before the online time, read once.
  template <class T>
  static std::vector<std::shared_ptr<const T>> GetEndedEvents(TimeSpan cooldown) {
    std::vector<std::shared_ptr<const T>> out;
    const std::shared_ptr<const Sku> sku = Instance();
    if (!sku) return out;
    const DateTime now = TimeUtil::OnlineTime();
    for (const auto& event : sku->events)
      if (auto typed = std::dynamic_pointer_cast<const T>(event); typed && GameEventExtensions::IsEnded(*typed, now, cooldown)) out.push_back(typed);
    return out;
  }

  // Back to the state of a fresh process (no settings, no helper, default texts).
  static void ResetForTests();
};

}  // namespace Quorbit
