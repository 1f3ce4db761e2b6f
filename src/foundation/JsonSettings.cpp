/*
 * Keeps a per-thread pointer to the settings in use, which nested scopes replace and restore in
 * turn.
 */
#include "src/foundation/JsonSettings.h"

namespace Quorbit {

namespace {
thread_local const JsonSettings* t_current = nullptr;
}  // namespace

const JsonSettings& JsonSettings::Current() {
  return t_current ? *t_current : DefaultJsonSettingsForSkuSettings;
}

// Only the address is kept, so the settings must outlive the scope.
JsonSettings::Scope::Scope(const JsonSettings& settings) : previous_(t_current) { t_current = &settings; }

JsonSettings::Scope::~Scope() { t_current = previous_; }

}  // namespace Quorbit
