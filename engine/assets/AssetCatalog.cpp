/*
 * Builds the table that turns an asset's address or GUID into its entry. Build reads the catalogue
 * file if the data folder has one, through Load and Parse, then scans the folder and adds the
 * files the catalogue did not mention, with address, GUID and type derived from their paths.
 * Listed and scanned entries both go through Add, which checks them and keeps the three indexes in
 * step with entries_. Errors in the catalogue file throw, while a scanned file whose address or
 * GUID is taken is only logged and left out.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct TypeName {
  AssetType type;
  const char* name;
};

// Read in both directions, by AssetTypeName and ParseAssetType. A type without a row here could
// not be named in a catalogue and would print as "TextAsset".
constexpr TypeName kTypeNames[] = {
    {AssetType::TextAsset, "TextAsset"},
    {AssetType::Json, "Json"},
    {AssetType::Scene, "Scene"},
    {AssetType::Prefab, "Prefab"},
    {AssetType::Sprite, "Sprite"},
    {AssetType::SpriteAtlas, "SpriteAtlas"},
    {AssetType::Texture, "Texture"},
    {AssetType::AudioClip, "AudioClip"},
    {AssetType::Font, "Font"},
    {AssetType::AnimatorController, "AnimatorController"},
    {AssetType::AnimationClip, "AnimationClip"},
    {AssetType::Material, "Material"},
    {AssetType::Video, "Video"},
};

// Upper-case digits fail, so callers lower the text first.
bool IsLowerHex32(std::string_view s) {
  return s.size() == 32 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Changes A to Z only and ignores the locale; bytes of UTF-8 characters pass through untouched.
std::string ToLowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string FileNameOf(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Gives error messages their position, counted from 0, such as: catalog.json: entry 3 ("ui/logo").
// The address is added only when it is present and a string, since this also runs on malformed
// entries.
std::string Describe(std::string_view source, std::size_t index, const Json& e) {
  std::string s = std::string(source) + ": entry " + std::to_string(index);
  if (e.is_object()) {
    auto a = e.find("address");
    if (a != e.end() && a->is_string()) s += " (\"" + a->get<std::string>() + "\")";
  }
  return s;
}

// A missing key and an explicit null both give an empty string, and what empty means is left to
// the later steps: Add rejects an empty address or path and generates a GUID, and Parse picks the
// type from the path.
std::string OptionalString(const Json& e, const char* key, const std::string& where) {
  auto it = e.find(key);
  if (it == e.end() || it->is_null()) return {};
  if (!it->is_string()) throw AssetCatalogException(where + ": \"" + key + "\" is not a string");
  return it->get<std::string>();
}

}  // namespace

const char* AssetTypeName(AssetType t) {
  for (const auto& n : kTypeNames) {
    if (n.type == t) return n.name;
  }
  return "TextAsset";
}

// The match is exact, case included: "sprite" is not "Sprite".
std::optional<AssetType> ParseAssetType(std::string_view name) {
  for (const auto& n : kTypeNames) {
    if (name == n.name) return n.type;
  }
  return std::nullopt;
}

bool AssetCatalog::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // The explicit length of 3 keeps the NUL in the set; without it the literal would end before
  // that character.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    auto end = path.find('/', start);
    auto seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Each segment must be a real name, so "a/../b", "a//b" and a trailing slash as in "a/" are
    // all refused.
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string AssetCatalog::AddressFor(std::string_view relativePath) {
  // A file not listed in the catalogue is addressed by its path under data/, extension
  // included, which is how game code names level files and sprites.
  return std::string(relativePath);
}

std::string AssetCatalog::GuidFor(std::string_view relativePath) {
  // Two 64-bit FNV-1a hashes with different seeds: stable across runs and machines, which is
  // all a generated GUID needs.
  auto fnv = [&](std::uint64_t h) {
    for (unsigned char c : relativePath) {
      h ^= c;
      h *= 0x100000001b3ULL;
    }
    return h;
  };
  std::uint64_t a = fnv(0xcbf29ce484222325ULL);
  // The path length is mixed into the second seed. Changing either seed or the hash would change
  // every generated GUID, and anything that stored one would no longer find its asset.
  std::uint64_t b = fnv(0x84222325cbf29ce4ULL ^ relativePath.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  // Writes four bits per turn from the low end, so each half reads most significant digit first:
  // if a ends in 2c, out[15] is 'c' and out[14] is '2'.
  for (int i = 0; i < 16; ++i) {
    out[static_cast<std::size_t>(15 - i)] = kHex[(a >> (4 * i)) & 0xF];
    out[static_cast<std::size_t>(31 - i)] = kHex[(b >> (4 * i)) & 0xF];
  }
  return out;
}

AssetType AssetCatalog::TypeFor(std::string_view relativePath) {
  std::string name = ToLowerAscii(FileNameOf(relativePath));
  struct Suffix {
    const char* suffix;
    AssetType type;
  };
  // The first match wins, so the compound suffixes must stay above ".json": "level1.scene.json" is
  // a Scene, "level1.json" plain Json. Names are lowered beforehand, so "Logo.PNG" is a Sprite.
  // Texture and Video have no suffix here and must be given in the catalogue.
  static constexpr Suffix kSuffixes[] = {
      {".scene.json", AssetType::Scene},          {".prefab.json", AssetType::Prefab},
      {".atlas.json", AssetType::SpriteAtlas},    {".controller.json", AssetType::AnimatorController},
      {".anim.json", AssetType::AnimationClip},   {".mat.json", AssetType::Material},
      {".json", AssetType::Json},                 {".svg", AssetType::Sprite},
      {".png", AssetType::Sprite},                {".wav", AssetType::AudioClip},
      {".ogg", AssetType::AudioClip},             {".ttf", AssetType::Font},
      {".otf", AssetType::Font},
  };
  for (const auto& s : kSuffixes) {
    if (EndsWith(name, s.suffix)) return s.type;
  }
  return AssetType::TextAsset;
}

// All checks come before the first change, so an entry that is refused leaves the catalogue as it
// was.
void AssetCatalog::Add(AssetEntry entry) {
  if (entry.address.empty()) throw AssetCatalogException("asset entry without an address");
  if (!IsSafeRelativePath(entry.path)) {
    throw AssetCatalogException("asset \"" + entry.address + "\": path \"" + entry.path +
                                "\" is not a relative path inside the data folder");
  }
  // The GUID is filled in and lowered before it is checked and indexed, which is what lets
  // FindByGuid accept either case.
  if (entry.guid.empty()) entry.guid = GuidFor(entry.path);
  entry.guid = ToLowerAscii(entry.guid);
  if (!IsLowerHex32(entry.guid)) {
    throw AssetCatalogException("asset \"" + entry.address + "\": guid \"" + entry.guid + "\" is not 32 hex digits");
  }
  if (byAddress_.count(entry.address)) throw AssetCatalogException("duplicate asset address \"" + entry.address + "\"");
  if (byGuid_.count(entry.guid)) {
    throw AssetCatalogException("asset \"" + entry.address + "\": guid " + entry.guid + " is already used by \"" +
                                entries_[byGuid_.at(entry.guid)].address + "\"");
  }
  std::size_t index = entries_.size();
  byAddress_.emplace(entry.address, index);
  byGuid_.emplace(entry.guid, index);
  // A path may repeat, unlike an address or GUID; the index then keeps the first entry. The second
  // needs its own explicit GUID, because a generated one would be the same.
  byPath_.emplace(entry.path, index);
  entries_.push_back(std::move(entry));
}

const AssetEntry* AssetCatalog::Find(std::string_view address) const {
  auto it = byAddress_.find(std::string(address));
  return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

const AssetEntry* AssetCatalog::FindByGuid(std::string_view guid) const {
  auto it = byGuid_.find(ToLowerAscii(std::string(guid)));  // hex digits: case does not matter
  return it == byGuid_.end() ? nullptr : &entries_[it->second];
}

// An address wins over a GUID when the key could be either.
const AssetEntry* AssetCatalog::Resolve(std::string_view key) const {
  if (const auto* e = Find(key)) return e;
  return FindByGuid(key);
}

// Results follow the order in which entries were added; labels must match exactly.
std::vector<const AssetEntry*> AssetCatalog::ListByLabel(std::string_view label) const {
  std::vector<const AssetEntry*> out;
  for (const auto& e : entries_) {
    if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(&e);
  }
  return out;
}

// All or nothing: the first bad entry throws and no partial catalogue is returned.
AssetCatalog AssetCatalog::Parse(std::string_view text, fs::path dataRoot, std::string_view source) {
  // With exceptions turned off, a syntax error gives a discarded value, which is reported below as
  // this module's own exception type.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw AssetCatalogException(std::string(source) + ": not valid JSON");
  if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
    throw AssetCatalogException(std::string(source) + ": expected an object with an \"entries\" array");
  }
  AssetCatalog catalog(std::move(dataRoot));
  std::size_t index = 0;
  for (const auto& e : doc["entries"]) {
    const std::string where = Describe(source, index++, e);
    if (!e.is_object()) throw AssetCatalogException(where + ": not an object");
    AssetEntry entry;
    entry.address = OptionalString(e, "address", where);
    entry.path = OptionalString(e, "path", where);
    entry.guid = OptionalString(e, "guid", where);
    std::string type = OptionalString(e, "type", where);
    if (type.empty()) {
      entry.type = TypeFor(entry.path);
    } else if (auto t = ParseAssetType(type)) {
      entry.type = *t;
    } else {
      throw AssetCatalogException(where + ": unknown type \"" + type + "\"");
    }
    if (auto labels = e.find("labels"); labels != e.end() && !labels->is_null()) {
      if (!labels->is_array()) throw AssetCatalogException(where + ": \"labels\" is not an array");
      for (const auto& l : *labels) {
        if (!l.is_string()) throw AssetCatalogException(where + ": a label is not a string");
        entry.labels.push_back(l.get<std::string>());
      }
    }
    // Add knows nothing of the source text, so its message is rethrown with the file and entry
    // number in front.
    try {
      catalog.Add(std::move(entry));
    } catch (const AssetCatalogException& ex) {
      throw AssetCatalogException(where + ": " + ex.what());
    }
  }
  return catalog;
}

AssetCatalog AssetCatalog::Load(const fs::path& catalogFile) {
  std::ifstream in(catalogFile, std::ios::binary);
  if (!in) throw AssetCatalogException("cannot open the asset catalogue \"" + catalogFile.string() + "\"");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw AssetCatalogException("cannot read the asset catalogue \"" + catalogFile.string() + "\"");
  // The folder holding the catalogue becomes the data root.
  return Parse(buf.str(), catalogFile.parent_path(), catalogFile.string());
}

AssetCatalog AssetCatalog::Build(const fs::path& dataRoot) {
  const fs::path catalogFile = dataRoot / kFileName;
  std::error_code ec;
  // Without a catalogue file the scan starts from an empty catalogue; one that exists but is
  // malformed throws out of Build.
  AssetCatalog catalog = fs::is_regular_file(catalogFile, ec) ? Load(catalogFile) : AssetCatalog(dataRoot);

  std::vector<std::string> files;
  fs::recursive_directory_iterator it(dataRoot, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    Debug::LogWarning("Asset catalogue: cannot scan \"" + dataRoot.string() + "\": " + ec.message());
    return catalog;
  }
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const auto name = it->path().filename().string();
    if (!name.empty() && name.front() == '.') {
      // A dot folder is not entered at all, so nothing beneath it is listed; a dot file is merely
      // skipped.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    // Forward slashes on every platform keep addresses and generated GUIDs the same everywhere.
    std::string rel = it->path().lexically_relative(dataRoot).generic_string();
    // Only the catalogue at the root is left out; a file of that name in a subfolder has a longer
    // relative path and is listed.
    if (rel == kFileName) continue;
    files.push_back(std::move(rel));
  }
  std::sort(files.begin(), files.end());  // the same addresses whatever order the disk lists

  for (const auto& rel : files) {
    // A file the catalogue already lists by path keeps that entry, even under another address.
    // Names that Add would refuse, such as one with a colon, are passed over quietly.
    if (catalog.byPath_.count(rel) || !IsSafeRelativePath(rel)) continue;
    AssetEntry entry{AddressFor(rel), rel, GuidFor(rel), TypeFor(rel), {}, {}};
    // Checked here because Add would throw on a clash and end the whole build over one file.
    // Listed entries went in first, so they win.
    if (catalog.Find(entry.address) || catalog.FindByGuid(entry.guid)) {
      Debug::LogWarning("Asset catalogue: \"" + rel + "\" not added, its address \"" + entry.address +
                        "\" is already taken");
      continue;
    }
    catalog.Add(std::move(entry));
  }
  return catalog;
}

}  // namespace engine
