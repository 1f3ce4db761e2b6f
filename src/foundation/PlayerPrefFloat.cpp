/*
 * Caches one preference entry per object: Value loads it on first use, and SetValue compares
 * against Value before storing and saving.
 */
#include "src/foundation/PlayerPrefFloat.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Quorbit {

float PlayerPrefFloat::Value() {
  if (!initialised) {
    initialised = true;
    // A value stored under another type reads as the cached default.
    if (engine::PlayerPrefs::HasKey(key)) _accessor_value = engine::PlayerPrefs::GetFloat(key, _accessor_value);
  }
  return _accessor_value;
}

void PlayerPrefFloat::SetValue(float value) {
  // Going through Value loads the stored entry first. With default 1 and 2 stored, SetValue(1)
  // compares with 2 and writes, instead of being skipped as equal to the default.
  if (value == Value()) return;
  _accessor_value = value;
  engine::PlayerPrefs::SetFloat(key, value);
  engine::PlayerPrefs::Save();
}

std::int32_t PlayerPrefInt::Value() {
  if (!initialised) {
    initialised = true;
    if (engine::PlayerPrefs::HasKey(key)) _accessor_value = engine::PlayerPrefs::GetInt(key, _accessor_value);
  }
  return _accessor_value;
}

void PlayerPrefInt::SetValue(std::int32_t value) {
  if (value == Value()) return;
  _accessor_value = value;
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace Quorbit
