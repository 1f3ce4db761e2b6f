/*
 * Forwards the static calls to one shared backend in g_backend, opening the default file store on
 * first use. The calls get it through Current, which holds g_mutex only to create the store or
 * copy the pointer; the operation itself runs outside that lock and relies on the store's own
 * locking.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <mutex>

#include "engine/core/DataFolder.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

namespace {

std::mutex g_mutex;
std::shared_ptr<IPreferences> g_backend;

// Returns an owning copy, so a store replaced by another thread stays alive until the call using
// it ends.
std::shared_ptr<IPreferences> Current() {
  std::lock_guard lock(g_mutex);
  // Creating under the lock keeps two first calls from each opening a store, where changes made in
  // one would be lost.
  if (!g_backend) g_backend = std::make_shared<FilePreferences>(PlayerPrefs::DefaultFilePath());
  return g_backend;
}

}  // namespace

std::filesystem::path PlayerPrefs::DefaultFilePath() { return DefaultPersistentDataFolder() / "prefs.json"; }

bool PlayerPrefs::HasKey(std::string_view key) { return Current()->HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current()->DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current()->DeleteAll(); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Current()->GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current()->SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Current()->GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current()->SetFloat(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current()->GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current()->SetString(key, value); }

bool PlayerPrefs::Save() { return Current()->Save(); }

void PlayerPrefs::Open(const std::filesystem::path& path) {
  auto store = std::make_shared<FilePreferences>(path);  // read outside the lock
  std::lock_guard lock(g_mutex);
  g_backend = std::move(store);
}

std::shared_ptr<MemoryPreferences> PlayerPrefs::UseMemory() {
  auto store = std::make_shared<MemoryPreferences>();
  std::lock_guard lock(g_mutex);
  // Copied rather than moved, since the caller gets the same store back.
  g_backend = store;
  return store;
}

void PlayerPrefs::SetBackend(std::shared_ptr<IPreferences> backend) {
  std::lock_guard lock(g_mutex);
  g_backend = std::move(backend);
}

std::shared_ptr<IPreferences> PlayerPrefs::Backend() { return Current(); }

}  // namespace engine
