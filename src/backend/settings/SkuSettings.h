#pragma once
// The game's current remote settings. None until the start-up sequence has loaded them; after
// that only ever replaced by a complete new record, never changed in place, so a reader that kept
// the record it was given keeps seeing consistent values.
#include <memory>
#include <string_view>

#include "src/backend/settings/Sku.h"
#include "src/foundation/TimeUtil.h"

namespace Quorbit {

class SkuSettings {
 public:
  // The current settings, or null before the first load.
  static std::shared_ptr<const Sku> Instance();
  // Installs a complete record (start-up and refresh; tests install their own).
  static void SetInstance(std::shared_ptr<const Sku> sku);

  // Reads a settings document. Missing members keep their defaults and unknown members are
  // ignored; a member of the wrong JSON type throws nlohmann::json::exception naming it.
  static Sku Parse(std::string_view json);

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

  // Back to the state of a fresh process (no settings).
  static void ResetForTests();
};

}  // namespace Quorbit
