/*
 * Maps each dependency status to its enumerator name.
 */
#include "engine/platform/ICrashReporting.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Invalid: return "Invalid";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::PermissionDenied: return "PermissionDenied";
    case DependencyStatus::Updating: return "Updating";
    case DependencyStatus::UpdateRequired: return "UpdateRequired";
    case DependencyStatus::Other: return "Other";
  }
  // Reached only by a value outside the enumerators. With no default label, compilers can warn
  // when a new status lacks a case.
  return "Other";
}

}  // namespace engine
