/*
 * Keeps typed values in an ordered map, with mutex_ held for each read or change of an existing
 * store. The typed getters share GetTyped, and results leave as copies, so callers hold no
 * reference into the map after the lock is released.
 */
#include "engine/prefs/PreferenceStore.h"

namespace engine {

PreferenceStore::PreferenceStore(const PreferenceStore& o) : values_(o.Snapshot()) {}

PreferenceStore& PreferenceStore::operator=(const PreferenceStore& o) {
  // Snapshot releases the other store's lock before Replace takes this one's, so a = b and b = a
  // on two threads cannot deadlock.
  if (this != &o) Replace(o.Snapshot());
  return *this;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(std::string(key)) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  values_.erase(std::string(key));
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

template <typename T>
T PreferenceStore::GetTyped(std::string_view key, T defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return defaultValue;
  // No conversion between types: an int 3 read as a float yields the default, not 3.0.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;  // stored with another type
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return GetTyped<std::int32_t>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return GetTyped<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return GetTyped<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(std::string(key));
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Assigning in place keeps the key's position in the order; erasing and adding it again would
    // move it to the end.
    it.value() = std::move(value);
  }
}

PreferenceStore::Map PreferenceStore::Snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

void PreferenceStore::Replace(Map values) {
  std::lock_guard lock(mutex_);
  values_ = std::move(values);
}

std::size_t PreferenceStore::Count() const {
  std::lock_guard lock(mutex_);
  return values_.size();
}

}  // namespace engine
