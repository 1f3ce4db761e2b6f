#pragma once
// The game's current remote settings. None until the start-up sequence has loaded them; after
// that only ever replaced by a complete new record, never changed in place, so a reader that kept
// the record it was given keeps seeing consistent values.
#include <memory>
#include <string_view>

#include "src/backend/settings/Sku.h"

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

  // Back to the state of a fresh process (no settings).
  static void ResetForTests();
};

}  // namespace Quorbit
