#pragma once
// Preferences kept only in memory: the store for tests, and a fake that records saves so a test
// can check that code saved after changing a value. Safe to use from several threads, like the
// file store.
#include <cstddef>
#include <mutex>

#include "engine/prefs/IPreferences.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferences final : public IPreferences {
 public:
  MemoryPreferences() = default;
  explicit MemoryPreferences(PreferenceStore::Map initial) : store_(std::move(initial)) {}

  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  void DeleteKey(std::string_view key) override {
    std::lock_guard lock(mutex_);
    store_.DeleteKey(key);
    dirty_ = true;
  }
  void DeleteAll() override {
    std::lock_guard lock(mutex_);
    store_.DeleteAll();
    dirty_ = true;
  }

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override {
    return store_.GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, std::int32_t value) override {
    std::lock_guard lock(mutex_);
    store_.Set(key, value);
    dirty_ = true;
  }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return store_.GetFloat(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) override {
    std::lock_guard lock(mutex_);
    store_.Set(key, value);
    dirty_ = true;
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    return store_.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mutex_);
    store_.Set(key, std::string(value));
    dirty_ = true;
  }

  bool Save() override;

  // How many times Save was called, and whether anything changed since the last one.
  std::size_t saveCount() const {
    std::lock_guard lock(mutex_);
    return saveCount_;
  }
  bool HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
  }
  // The values as of the last Save (what a file store would have written).
  PreferenceStore::Map saved() const {
    std::lock_guard lock(mutex_);
    return saved_;
  }
  PreferenceStore::Map values() const { return store_.Snapshot(); }

 private:
  // Held across a change and its dirty mark, and across a save, so a change is either in the
  // saved snapshot or still marked unsaved.
  mutable std::mutex mutex_;
  PreferenceStore store_;
  PreferenceStore::Map saved_;
  std::size_t saveCount_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
