#pragma once
// The game's stored preferences, reached through static calls (PlayerPrefs::SetInt("k", 1)).
//
// Values are typed: an int, a float or a string per key. Reading a key through a getter of another
// type gives the default, as on the device: after SetInt("k", 1), GetFloat("k", 0.5f) is 0.5f and
// GetString("k") is "". Setting a key with another type replaces its value and type.
//
// Set values are visible at once; only Save writes them to storage. Until Open, UseMemory or
// SetBackend is called, the first use opens the default file, prefs.json in the user's data
// folder ($XDG_DATA_HOME/quorbit, else ~/.local/share/quorbit). Start-up should call
// Open(Application::persistentDataPath() / "prefs.json") so a configured folder is followed.
//
// Main thread by design; the calls are nevertheless safe to make from other threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/IPreferences.h"

namespace engine {

class MemoryPreferences;

class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  // Writes the values to storage (atomically for a file). False when that failed; the failure
  // is logged and the values stay in memory.
  static bool Save();

  // Uses the JSON file at `path` (read now; created by the first Save). Unsaved changes of the
  // previous store are dropped.
  static void Open(const std::filesystem::path& path);
  // Uses a fresh in-memory store with no file (tests); returns it so a test can inspect saves.
  static std::shared_ptr<MemoryPreferences> UseMemory();
  // Uses any store (a fake in tests); nullptr goes back to the default file on next use.
  static void SetBackend(std::shared_ptr<IPreferences> backend);
  static std::shared_ptr<IPreferences> Backend();

  // $XDG_DATA_HOME/quorbit/prefs.json, else $HOME/.local/share/quorbit/prefs.json.
  static std::filesystem::path DefaultFilePath();
};

}  // namespace engine
