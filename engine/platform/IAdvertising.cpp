/*
 * Gives ad kinds their names and searches a request's extras.
 */
#include "engine/platform/IAdvertising.h"

namespace engine {

const char* AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "Rewarded" : "Interstitial"; }

// The pointer refers into extras, so a later AddExtra can invalidate it.
const std::string* AdRequest::Extra(std::string_view key) const {
  const std::string* found = nullptr;
  for (const auto& [k, v] : extras)
    if (k == key) found = &v;
  return found;
}

}  // namespace engine
