/*
 * Fetches asset bundles and adds their files to the game's asset catalogue. Initialise reads the
 * bundle catalogue into shared static state, which the size query, the download and the mounting
 * then consult. A download picks the bundles that hold a wanted key and are not cached, checks
 * each against the shipped list, and sends one request per bundle. Each reply must match the
 * expected size and hash before it is unpacked into the cache. MountCachedBundles then has to be
 * called to make the cached files addressable; a finished download does not do so itself.
 */
#include "src/assets/bundles/AddressableBundles.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_set>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "src/assets/bundles/BundleArchive.h"
#include "src/assets/bundles/BundleCache.h"

namespace Quorbit {

namespace {

using Json = nlohmann::json;

struct CatalogueState {
  std::optional<BundleCatalogue> catalogue;
};

CatalogueState& State() {
  static CatalogueState s;
  return s;
}

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

bool BundleCatalogue::IsAllowedRemote(std::string_view url) { return engine::IsSecureOrLoopbackUrl(url); }

// Blank text gives an empty catalogue; otherwise the first malformed entry throws, and no partial
// catalogue is returned.
BundleCatalogue BundleCatalogue::Parse(std::string_view json, std::string_view source) {
  BundleCatalogue out;
  if (IsBlank(json)) return out;
  const std::string where(source);
  // The last argument turns parse exceptions off; bad JSON comes back as a discarded value, so the
  // error below can name the source.
  Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(where + ": not a JSON object");
  if (auto it = doc.find("remoteRoot"); it != doc.end() && !it->is_null()) {
    if (!it->is_string()) throw std::runtime_error(where + ": \"remoteRoot\" is not a string");
    out.remoteRoot = it->get<std::string>();
    while (!out.remoteRoot.empty() && out.remoteRoot.back() == '/') out.remoteRoot.pop_back();
  }
  auto bundles = doc.find("bundles");
  // A catalogue without bundles is valid and keeps the remote root read above.
  if (bundles == doc.end() || bundles->is_null()) return out;
  if (!bundles->is_object()) throw std::runtime_error(where + ": \"bundles\" is not an object");
  for (const auto& [name, value] : bundles->items()) {
    const std::string at = where + ": bundle \"" + name + "\"";
    // The name becomes part of the download URL and is used to find the cache folder, so it has to
    // be a plain file name.
    if (!BundleCache::IsBundleName(name)) throw std::runtime_error(at + " is not a plain file name");
    if (!value.is_object()) throw std::runtime_error(at + " is not an object");
    BundleDefinition def;
    def.name = name;
    auto hash = value.find("hash");
    if (hash == value.end() || !hash->is_string() || !BundleCache::IsVersionHash(hash->get<std::string>()))
      throw std::runtime_error(at + ": \"hash\" is not 32 lower-case hex digits");
    def.hash = hash->get<std::string>();
    auto size = value.find("size");
    // Only whole numbers pass: 12 is accepted, while 12.5, "12" and -1 are refused.
    if (size == value.end() || !size->is_number_integer() || size->get<std::int64_t>() < 0)
      throw std::runtime_error(at + ": \"size\" is not a byte count");
    def.size = size->get<std::int64_t>();
    // Keys are optional, but a bundle without them is never picked for download, because bundles
    // are chosen by key.
    if (auto keys = value.find("keys"); keys != value.end() && !keys->is_null()) {
      if (!keys->is_array()) throw std::runtime_error(at + ": \"keys\" is not an array");
      for (const auto& k : *keys) {
        if (!k.is_string()) throw std::runtime_error(at + ": a key is not a string");
        def.keys.push_back(k.get<std::string>());
      }
    }
    out.bundles.push_back(std::move(def));
  }
  return out;
}

std::string AddressableBundles::RuntimePath() { return engine::Assets::Catalog()->dataRoot().string(); }

// Before Initialise or SetCatalogue this creates an empty catalogue. Replacing or resetting the
// catalogue invalidates what was read through the reference.
const BundleCatalogue& AddressableBundles::Catalogue() {
  auto& s = State();
  if (!s.catalogue) s.catalogue.emplace();
  return *s.catalogue;
}

void AddressableBundles::SetCatalogue(BundleCatalogue catalogue) { State().catalogue = std::move(catalogue); }

// Returns each known address once: first those of the asset catalogue, in its order, then the
// bundle keys not seen yet. Problems with the bundle catalogue are logged and not thrown, so the
// game's own addresses are still returned.
std::vector<std::string> AddressableBundles::Initialise() {
  const auto catalog = engine::Assets::Catalog();
  BundleCatalogue bundles;
  // Having no bundle catalogue is no error; the bundle list is then simply empty.
  if (const auto* entry = catalog->Find(BundleCatalogue::kAddress)) {
    const std::string file = catalog->FullPath(*entry).string();
    try {
      auto text = engine::Assets::TryLoadText(BundleCatalogue::kAddress);
      if (!text) throw std::runtime_error(file + ": cannot be read");
      bundles = BundleCatalogue::Parse(*text, file);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Bundle catalogue: ") + e.what() + "; no bundles are fetched");
      bundles = BundleCatalogue{};
    }
    if (!bundles.remoteRoot.empty() && !BundleCatalogue::IsAllowedRemote(bundles.remoteRoot)) {
      engine::Debug::LogError("Bundle catalogue " + file + ": the remote root \"" + bundles.remoteRoot +
                              "\" is not https; no bundles are fetched");
      // Only the root is dropped. The bundles and their keys stay, so cached ones can still be
      // mounted, while fetching a missing one fails for want of a root.
      bundles.remoteRoot.clear();
    }
  }
  std::vector<std::string> keys;
  std::unordered_set<std::string> seen;
  for (const auto& e : catalog->entries())
    if (seen.insert(e.address).second) keys.push_back(e.address);
  for (const auto& b : bundles.bundles)
    for (const auto& k : b.keys)
      if (seen.insert(k).second) keys.push_back(k);
  // Moved only after the loop above has read the bundle keys.
  State().catalogue = std::move(bundles);
  return keys;
}

// The pointers lead into the shared catalogue, so they must not be kept past a SetCatalogue,
// Initialise or reset. A bundle appears once, however many of its keys are wanted.
std::vector<const BundleDefinition*> AddressableBundles::MissingBundles(const std::vector<std::string>& keys) {
  const std::unordered_set<std::string> wanted(keys.begin(), keys.end());
  std::vector<const BundleDefinition*> out;
  for (const auto& b : Catalogue().bundles) {
    const bool needed = std::any_of(b.keys.begin(), b.keys.end(), [&](const std::string& k) { return wanted.count(k); });
    // The cache is asked for this exact hash, so a bundle whose catalogue hash has changed counts
    // as missing until that version is stored.
    if (needed && !BundleCache::IsCached(b.name, b.hash)) out.push_back(&b);
  }
  return out;
}

// Adds up the sizes from the bundle catalogue; two missing bundles of 100 and 300 bytes give 400,
// and 0 means nothing needs fetching.
std::int64_t AddressableBundles::GetDownloadSize(const std::vector<std::string>& keys) {
  std::int64_t total = 0;
  for (const auto* b : MissingBundles(keys)) total += b->size;
  return total;
}

// All or nothing at the start: every missing bundle is checked before the first request goes out,
// and one bad entry fails the whole download. With nothing missing, the result is already done and
// has no error.
std::shared_ptr<BundleDownload> AddressableBundles::DownloadDependencies(const std::vector<std::string>& keys,
                                                                        const BundleInfoMap& shipped) {
  auto download = std::make_shared<BundleDownload>();
  const std::string& remote = Catalogue().remoteRoot;
  for (const auto* b : MissingBundles(keys)) {
    auto it = shipped.find(b->name);
    if (it == shipped.end()) {
      // Emptying the list makes the failed download count as done, so a caller waiting on isDone
      // is not left hanging.
      download->items_.clear();
      download->Fail("Bundle \"" + b->name + "\" is not in the shipped bundle list");
      return download;
    }
    if (it->second.hash != b->hash) {
      download->items_.clear();
      download->Fail("Bundle \"" + b->name + "\": the catalogue and the shipped bundle list name different versions");
      return download;
    }
    if (remote.empty()) {
      download->items_.clear();
      download->Fail("Bundle \"" + b->name + "\": no remote root to fetch it from");
      return download;
    }
    // The definition and the shipped entry are copied, so a later change of catalogue does not
    // disturb a running download.
    download->items_.push_back({*b, it->second, nullptr, false});
  }
  // Sent once the list is complete: items are not moved after their requests hold them.
  std::weak_ptr<BundleDownload> weak = download;
  for (std::size_t i = 0; i < download->items_.size(); ++i) {
    auto& item = download->items_[i];
    item.request = engine::WebRequest::Get(remote + "/" + item.bundle.name + "/" + item.bundle.hash + ".tar");
    // No more than the shipped list's size is kept: anything longer would be refused anyway.
    if (item.expected.size > 0) item.request->SetMaxReplyBytes(static_cast<std::uint64_t>(item.expected.size));
    auto op = item.request->SendWebRequest();
    // The download owns the requests, so a strong pointer here could keep it alive through its own
    // callback. If the caller drops the download, a late completion does nothing.
    op->OnCompleted([weak, i](engine::WebRequestAsyncOperation&) {
      if (auto d = weak.lock()) d->Finish(d->items_[i]);
    });
  }
  return download;
}

// Returns how many files were newly added, so a second call with nothing new in the cache gives 0.
std::size_t AddressableBundles::MountCachedBundles() {
  namespace fs = std::filesystem;
  const auto current = engine::Assets::Catalog();
  // The additions go into a copy, and the current catalogue stays as it is until the finished one
  // replaces it.
  engine::AssetCatalog next = *current;
  std::size_t added = 0;
  for (const auto& b : Catalogue().bundles) {
    if (!BundleCache::IsCached(b.name, b.hash)) continue;
    const fs::path folder = BundleCache::VersionFolder(b.name, b.hash);
    std::vector<std::string> files;
    std::error_code ec;
    // Links are neither followed nor taken: only the files unpacked here count.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->symlink_status().type() == fs::file_type::regular)
        files.push_back(it->path().lexically_relative(folder).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the order of the new entries
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
      if (!engine::AssetCatalog::IsSafeRelativePath(rel)) continue;
      if (const auto* taken = next.Find(rel)) {
        // The same root means an earlier call mounted this file, so it is skipped silently. Any
        // other root is a real clash: the entry already there wins, and a warning is logged.
        if (taken->root != folder)
          engine::Debug::LogWarning("Bundle \"" + b.name + "\": \"" + rel + "\" is already in the catalogue; kept");
        continue;
      }
      try {
        // The path within the bundle serves as both address and file path. The GUID is made from
        // the bundle name as well, so equal paths in two bundles do not share the same input.
        next.Add({rel, rel, engine::AssetCatalog::GuidFor(b.name + "/" + rel), engine::AssetCatalog::TypeFor(rel), {}, folder});
        ++added;
      } catch (const std::exception& e) {
        engine::Debug::LogWarning("Bundle \"" + b.name + "\": \"" + rel + "\" not added: " + e.what());
      }
    }
  }
  if (added > 0) engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(std::move(next)));
  return added;
}

void AddressableBundles::ResetForTests() { State() = CatalogueState{}; }

// Failed items count as finished too, so done does not mean successful.
bool BundleDownload::isDone() const {
  if (!error_.empty() && items_.empty()) return true;
  return std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.finished; });
}

// Measured in bytes: with bundles of 100 and 300, the first finished and 150 bytes of the second
// received, it gives 250 / 400 = 0.625.
float BundleDownload::percentComplete() const {
  std::int64_t total = 0;
  std::int64_t received = 0;
  for (const auto& i : items_) {
    total += i.expected.size;
    if (i.finished) {
      received += i.expected.size;
    } else if (i.request) {
      // Capped at the expected size, so an overlong reply cannot push the total past 1.
      received += std::min<std::int64_t>(static_cast<std::int64_t>(i.request->downloadedBytes()), i.expected.size);
    }
  }
  // Avoids dividing by zero when there are no items or their sizes add up to 0.
  if (total <= 0) return isDone() ? 1.0f : 0.0f;
  return static_cast<float>(static_cast<double>(received) / static_cast<double>(total));
}

// Every failure is logged, but only the first is kept as the download's error.
void BundleDownload::Fail(std::string error) {
  engine::Debug::LogWarning(error);
  if (error_.empty()) error_ = std::move(error);
}

void BundleDownload::Finish(Item& item) {
  // Set before any check, so every early return below still leaves the item finished and isDone
  // can become true.
  item.finished = true;
  const std::string& name = item.bundle.name;
  const auto& request = *item.request;
  if (request.result() != engine::WebRequest::Result::Success) {
    Fail("Bundle \"" + name + "\": download failed: " + request.error());
    return;
  }
  const std::string& file = request.downloadedText();
  // The length is compared first, which spares hashing a truncated reply.
  if (static_cast<std::int64_t>(file.size()) != item.expected.size) {
    Fail("Bundle \"" + name + "\": " + std::to_string(file.size()) + " bytes arrived, " +
         std::to_string(item.expected.size) + " expected; discarded");
    return;
  }
  if (BundleCache::HashOf(file) != item.expected.hash) {
    Fail("Bundle \"" + name + "\": its hash does not match the shipped list; discarded");
    return;
  }
  // Unpacking and storing may throw; the error is turned into a failed download here instead of
  // escaping from the request's callback.
  try {
    BundleCache::Store(name, item.expected.hash, ReadBundleArchive(file));
  } catch (const std::exception& e) {
    Fail("Bundle \"" + name + "\": " + e.what());
  }
  item.request.reset();  // the body is no longer needed
}

}  // namespace Quorbit
