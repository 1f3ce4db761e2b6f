#pragma once
// Preferences kept in a JSON file. The file is read once when the store is opened; changes are
// visible at once and reach the file only on Save, which replaces it atomically.
//
// A file that cannot be read or does not hold a preferences document is treated as empty, with
// one warning in the log. It stays on disk untouched until the next Save; that Save first keeps a
// copy of it next to the file ("<name>.corrupt") so its contents can still be recovered. When the
// copy cannot be made, Save logs an error and returns false, and the file stays as it is.
//
// Saves may come from several threads: they run one at a time, each writing the values as of its
// own start, so the file always ends with the newest snapshot. A new file is created readable by
// its owner only (preferences may hold tokens); an existing one keeps its permissions.
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/prefs/IPreferences.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

class FilePreferences final : public IPreferences {
 public:
  explicit FilePreferences(std::filesystem::path path);

  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
  void DeleteAll() override { store_.DeleteAll(); }
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override {
    return store_.GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, std::int32_t value) override { store_.Set(key, value); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return store_.GetFloat(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) override { store_.Set(key, value); }
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
    return store_.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override { store_.Set(key, std::string(value)); }
  bool Save() override;

  const std::filesystem::path& path() const { return path_; }
  // True when the file existed but could not be used (until the next successful Save).
  bool loadedCorruptFile() const;

  // The document text for a set of values, and the reverse; Parse throws std::runtime_error
  // with the reason when the text is not a preferences document.
  static std::string Serialize(const PreferenceStore::Map& values);
  // The same text written into `out` (replacing what it held), in its existing storage: the
  // periodic save writes the document once a minute and keeps its buffer between saves.
  static void SerializeInto(const PreferenceStore::Map& values, std::string& out);
  static PreferenceStore::Map Parse(const std::string& text);

 private:
  void Load();
  bool BackUpCorruptFile();  // under saveMutex_

  std::filesystem::path path_;
  PreferenceStore store_;
  mutable std::mutex saveMutex_;
  bool corrupt_ = false;  // guarded by saveMutex_ once the constructor is done
  std::string saveText_;  // the last document saved; guarded by saveMutex_
};

}  // namespace engine
