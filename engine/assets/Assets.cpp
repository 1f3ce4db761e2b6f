/*
 * Loads text and JSON by key: the key is resolved to a catalogue entry, the entry's file is read
 * whole, and the text object is cached by address. One process-wide state holds the catalogue and
 * the cache under a single mutex, which is not held while an asset's file is read. LoadTextAsset
 * does the work; the JSON, task and optional forms build on it and differ in how they report
 * failure.
 */
#include "engine/assets/Assets.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "engine/core/DataFolder.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct AssetsState {
  std::mutex mutex;
  std::shared_ptr<const AssetCatalog> catalog;
  // Keyed by the entry's address, not the caller's key, so lookups by address and by GUID share
  // one object.
  std::unordered_map<std::string, std::shared_ptr<TextAsset>> loaded;  // by address
};

AssetsState& State() {
  static AssetsState s;
  return s;
}

// As the application's data path: never the working folder's, the one beside the program.
fs::path DefaultDataRoot() {
  if (const char* env = std::getenv("QUORBIT_DATA"); env && *env) return fs::path(env);
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return DataFolderBesideExecutable(ec ? fs::path("quorbit") : self);
}

std::shared_ptr<const AssetCatalog> DefaultCatalog() {
  const fs::path root = DefaultDataRoot();
  try {
    return std::make_shared<const AssetCatalog>(AssetCatalog::Build(root));
  } catch (const std::exception& e) {
    // Every load will then report its address as not found; the cause is logged here.
    Debug::LogError(std::string("Asset catalogue of \"") + root.string() + "\" unusable: " + e.what());
    // Not null, because callers dereference the result unchecked. CurrentCatalog keeps it, so the
    // build is not retried until the catalogue is replaced.
    return std::make_shared<const AssetCatalog>(root);
  }
}

// Builds the default under the lock, so concurrent first callers share one build; that build must
// not call back into Assets, as the mutex is not recursive. The returned copy keeps the catalogue
// alive for its caller if SetCatalog replaces it.
std::shared_ptr<const AssetCatalog> CurrentCatalog() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.catalog) s.catalog = DefaultCatalog();
  return s.catalog;
}

// Refuses a file that a symbolic link inside the data folder leads out of it.
bool InsideRoot(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  auto r = fs::weakly_canonical(root, ec);
  if (ec) return false;
  auto f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  // Compares whole components after links are resolved: with root /data, the file /data2/x gives
  // "../data2/x" and is refused, although its text starts with the root's. A path that cannot be
  // resolved counts as outside.
  auto rel = f.lexically_relative(r);
  return !rel.empty() && *rel.begin() != "..";
}

// The asset's own name: its file name without the extension ("Scenes/Title.scene.json" ->
// "Title"), as the asset is named in the editor that made it.
std::string AssetName(const AssetEntry& entry) {
  const std::string& path = entry.path;
  auto slash = path.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // Searching from the second character keeps a leading dot in the name: "Scenes/.hidden.json"
  // gives ".hidden".
  auto dot = path.find('.', start + 1);
  return path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

std::shared_ptr<TextAsset> ReadAsset(const AssetCatalog& catalog, const AssetEntry& entry) {
  const fs::path file = catalog.FullPath(entry);
  auto fail = [&](const std::string& reason) {
    return AssetLoadException("Cannot read asset \"" + entry.address + "\" from \"" + file.string() + "\": " + reason);
  };
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (ec) throw fail(ec.message());
  if (!fs::is_regular_file(status)) throw fail("not a regular file");
  // The status check above follows links, so it cannot tell where the file really lies. An entry's
  // own root takes precedence over the catalogue's.
  if (!InsideRoot(entry.root.empty() ? catalog.dataRoot() : entry.root, file))
    throw fail("the file is outside the data folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fail(std::strerror(errno));
  std::ostringstream buf;
  buf << in.rdbuf();
  // Tests the file stream, not buf: inserting an empty file sets buf's failbit, yet it is a valid
  // asset with empty text.
  if (in.bad()) throw fail("read error");
  return std::make_shared<TextAsset>(AssetName(entry), buf.str());
}

// Runs the load before returning and turns a throw into a faulted task, so the async forms report
// errors through the task, not at the call.
template <typename T, typename F>
Task<T> Completed(F&& load) {
  try {
    return Task<T>::FromResult(load());
  } catch (...) {
    return Task<T>::FromException(std::current_exception());
  }
}

}  // namespace

AssetNotFoundException::AssetNotFoundException(std::string_view key)
    : std::runtime_error("Asset not found: \"" + std::string(key) + "\""), key_(key) {}

void Assets::Initialise(const fs::path& dataRoot) {
  // The build finishes before anything is replaced; if it throws, the current catalogue and cache
  // stay in use.
  SetCatalog(std::make_shared<const AssetCatalog>(AssetCatalog::Build(dataRoot)));
}

void Assets::SetCatalog(std::shared_ptr<const AssetCatalog> catalog) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.catalog = std::move(catalog);
  s.loaded.clear();
}

std::shared_ptr<const AssetCatalog> Assets::Catalog() { return CurrentCatalog(); }

std::shared_ptr<TextAsset> Assets::LoadTextAsset(std::string_view key) {
  auto catalog = CurrentCatalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) throw AssetNotFoundException(key);
  auto& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.loaded.find(entry->address); it != s.loaded.end()) return it->second;
  }
  auto asset = ReadAsset(*catalog, *entry);  // outside the lock: file reading
  std::lock_guard lock(s.mutex);
  if (s.catalog != catalog) return asset;  // the catalogue changed meanwhile: do not cache
  // If another thread cached this address during the read, emplace keeps that object and drops
  // this one, so both callers share it.
  return s.loaded.emplace(entry->address, std::move(asset)).first->second;
}

// Only the text is cached; each call parses it again. The entry is resolved here too, to name its
// address and file in a parse error.
nlohmann::json Assets::LoadJson(std::string_view key) {
  auto catalog = CurrentCatalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) throw AssetNotFoundException(key);
  auto asset = LoadTextAsset(key);
  try {
    return nlohmann::json::parse(asset->text());
  } catch (const nlohmann::json::exception& e) {
    throw AssetLoadException("Malformed JSON in asset \"" + entry->address + "\" (\"" +
                             catalog->FullPath(*entry).string() + "\"): " + e.what());
  }
}

Task<std::string> Assets::LoadTextAsync(std::string_view key) {
  return Completed<std::string>([&] { return LoadTextAsset(key)->text(); });
}

Task<std::shared_ptr<TextAsset>> Assets::LoadTextAssetAsync(std::string_view key) {
  return Completed<std::shared_ptr<TextAsset>>([&] { return LoadTextAsset(key); });
}

Task<nlohmann::json> Assets::LoadJsonAsync(std::string_view key) {
  return Completed<nlohmann::json>([&] { return LoadJson(key); });
}

// Catch order matters: AssetNotFoundException is a std::exception too, so with the general handler
// first a missing key would be logged.
std::optional<std::string> Assets::TryLoadText(std::string_view key) {
  try {
    return LoadTextAsset(key)->text();
  } catch (const AssetNotFoundException&) {
    return std::nullopt;
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
    return std::nullopt;
  }
}

void Assets::Release(std::string_view key) {
  // CurrentCatalog locks the same mutex, so the key is resolved before the lock is taken here;
  // nesting the two would deadlock.
  auto catalog = CurrentCatalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.loaded.erase(entry->address);
}

void Assets::ReleaseAll() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.loaded.clear();
}

bool Assets::IsLoaded(std::string_view key) {
  auto catalog = CurrentCatalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) return false;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.loaded.count(entry->address) != 0;
}

std::size_t Assets::LoadedCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.loaded.size();
}

}  // namespace engine
