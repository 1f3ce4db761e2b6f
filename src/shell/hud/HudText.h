#pragma once
// Localized texts and grouped numbers for the screens' widgets: the key itself and plain digits
// when no localization manager is up (tests without tables, early start-up).
#include <cstdint>
#include <string>
#include <string_view>

#include "src/localization/LocalizationManager.h"

namespace Quorbit::HudText {

inline std::string Get(std::string_view key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : std::string(key);
}

// "N0": grouped digits in the active language's culture.
inline std::string Number(std::int64_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (manager && value >= INT32_MIN && value <= INT32_MAX)
    return manager->FormatInt(static_cast<std::int32_t>(value), "N0");
  return std::to_string(value);
}

// The key's text with "{0}" replaced by one already formatted argument.
inline std::string Format(std::string_view key, const std::string& argument) {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (manager) return manager->FormatWith(key, argument);
  return std::string(key) + " " + argument;
}

}  // namespace Quorbit::HudText
