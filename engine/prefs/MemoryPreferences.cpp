/*
 * Records a save by copying the store's values under the mutex.
 */
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

bool MemoryPreferences::Save() {
  std::lock_guard lock(mutex_);
  saved_ = store_.Snapshot();
  ++saveCount_;
  dirty_ = false;
  return true;
}

}  // namespace engine
