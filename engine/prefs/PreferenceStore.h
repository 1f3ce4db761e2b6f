#pragma once
// The typed key-value map behind every preferences implementation. Keys keep their insertion
// order so a written file lists them in the order they were first set.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Ordered.h"

namespace engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

class PreferenceStore {
 public:
  using Map = OrderedMap<std::string, PreferenceValue>;

  PreferenceStore() = default;
  explicit PreferenceStore(Map values) : values_(std::move(values)) {}
  PreferenceStore(const PreferenceStore& o);
  PreferenceStore& operator=(const PreferenceStore& o);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void Set(std::string_view key, PreferenceValue value);

  // A copy of every entry, in order (for writing and for tests).
  Map Snapshot() const;
  // Calls read(entries) with the entries under the store's lock, without copying them; read
  // must not use the store.
  template <typename Reader>
  void Read(Reader&& read) const {
    std::lock_guard lock(mutex_);
    read(static_cast<const Map&>(values_));
  }
  void Replace(Map values);
  std::size_t Count() const;

 private:
  template <typename T>
  T GetTyped(std::string_view key, T defaultValue) const;

  mutable std::mutex mutex_;
  Map values_;
};

}  // namespace engine
