/*
 * Turns a pomble's type, stage and flags into a sprite in two separate steps: NameOf gives the
 * cached name, and SpriteNamed looks it up among the sprites Init has indexed. Both maps live in
 * the one State behind S(), without a lock. Names need no atlas and can be asked for before Init;
 * sprite lookups give null then, but a miss is not remembered, so the same call succeeds once Init
 * has filled the index.
 */
#include "src/presentation/RedereRpriteLoader.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "src/assets/AtlasManager.h"
#include "src/assets/ResourceLoader.h"

namespace Quorbit {

namespace {

// Slot 0 belongs to type value 1, so the order must follow the type values: Ceramic, value 4,
// reads slot 3 and gets 1.1. An entry inserted in the middle would shift the scale of every type
// after it.
constexpr std::array<float, 18> kGlueScales = {
    1.0f,  // Vuvi
    1.0f,  // Vez
    1.0f,  // Doze
    1.1f,  // Ceramic
    1.1f,  // Rainbow
    1.1f,  // Zebra
    1.1f,  // Lead
    1.1f,  // Purple
    0.9f,  // Black
    0.9f,  // White
    1.1f,  // Pink
    0.9f,  // Yellow
    0.9f,  // Green
    0.9f,  // Blue
    0.9f,  // Red
    0.9f,  // Golden
    1.1f,  // Powerup
    1.1f,  // Pombletonium
};

// The range is checked on the signed value before 1 is subtracted, so 0 and negative values take
// the fallback instead of wrapping to a huge index. With 18 entries, 18 reads the last slot and 19
// falls back.
template <std::size_t N>
float Lookup(const std::array<float, N>& table, PombleType type, float fallback) {
  const auto v = static_cast<std::int32_t>(type);
  if (v < 1 || v > static_cast<std::int32_t>(N)) return fallback;
  return table[static_cast<std::size_t>(v - 1)];
}

// Indexed by type value: the names of the eleven plain colours, empty for the others.
constexpr std::array<const char*, 19> kPlainNames = {
    "", "", "", "", "", "Rainbow", "Zebra", "Lead", "Purple", "Black", "White", "Pink",
    "Yellow", "Green", "Blue", "Red", "", "", ""};

// Init fills sprites and NameOf fills names; neither map is trimmed, and only ResetForTests
// empties them.
struct State {
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  std::unordered_map<std::uint32_t, std::optional<std::string>> names;
  bool loggedAtlasFailure = false;
};

// Constructed on the first call, so it is ready even for a caller that runs during static
// initialisation.
State& S() {
  static State s;
  return s;
}

// Stage 0 adds no suffix: "GoldenPomble" stays as it is at 0 and becomes "GoldenPomble2" at 2.
std::string WithStage(std::string name, std::int32_t stage) {
  if (stage != 0) name += std::to_string(stage);
  return name;
}

// Inputs that a type's name does not use are dropped: Vuvi, Vez and Doze ignore stage and flags,
// and the WithStage types ignore the flags.
std::optional<std::string> BuildName(PombleType type, std::int32_t stage, bool regrow, bool fortified, bool camo) {
  switch (type) {
    case PombleType::Vuvi: return std::string("Black");
    case PombleType::Vez: return std::string("Red");
    case PombleType::Doze: return std::string("Doze");
    case PombleType::Ceramic: {
      // The attributes come before the damage part: regrow and camo at stage 2 give
      // "CeramicRegrowCamoDamage2".
      std::string name = "Ceramic" + RedereRpriteLoader::GetAttributeString(regrow, fortified, camo);
      if (stage != 0) name += "Damage" + std::to_string(stage);
      return name;
    }
    case PombleType::Golden: return WithStage("GoldenPomble", stage);
    case PombleType::Powerup: return WithStage("PowerPomble", stage);
    case PombleType::Pombletonium: return WithStage("PombletoniumPomble", stage);
    default: break;
  }
  const auto v = static_cast<std::int32_t>(type);
  // The last test finds the empty slots by their first character, which is how None ends up
  // without a name.
  if (v < 0 || v >= static_cast<std::int32_t>(kPlainNames.size()) || *kPlainNames[static_cast<std::size_t>(v)] == 0)
    return std::nullopt;
  // The stage plays no part here, so a camo Red is "RedCamo" at every stage, though each stage has
  // its own cache entry.
  return std::string(kPlainNames[static_cast<std::size_t>(v)]) +
         RedereRpriteLoader::GetAttributeString(regrow, fortified, camo);
}

// The cached name of a combination, built on first use. A type outside the named ones has no
// name; it is answered without the cache because its value would overlap the flag bits of the key
// (type 79 would read Red's camo entry).
const std::optional<std::string>& NameOf(PombleType type, std::int32_t stage, bool regrow, bool fortified,
                                         bool camo) {
  static const std::optional<std::string> none;
  const auto v = static_cast<std::int32_t>(type);
  if (v < 0 || v > static_cast<std::int32_t>(PombleType::Pombletonium)) return none;
  auto& names = S().names;
  // Ceramic (4) with camo and regrow at stage 2 packs to 4 + 64 + 128 + 1024 = 1220.
  const std::uint32_t key = RedereRpriteLoader::encode(type, stage, regrow, fortified, camo);
  auto it = names.find(key);
  if (it != names.end()) return it->second;
  // An unordered_map does not move its elements when it grows, so the returned reference lasts
  // until ResetForTests clears the map. The empty answer for None is cached and counted too.
  return names.emplace(key, BuildName(type, stage, regrow, fortified, camo)).first->second;
}

std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& sprites = S().sprites;
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

void LogAtlasFailure(const std::string& why) {
  // Reads the flag and sets it in one step, so later failures stay silent whatever their reason.
  if (std::exchange(S().loggedAtlasFailure, true)) return;
  engine::Debug::LogError(std::string("The pomble atlas \"") + RedereRpriteLoader::ATLAS_NAME +
                          "\" could not be loaded" + (why.empty() ? std::string() : ": " + why));
}

}  // namespace

engine::Task<> RedereRpriteLoader::Init() {
  AtlasManager* manager = AtlasManager::Instance();
  if (manager == nullptr) {
    LogAtlasFailure("no atlas manager");
    co_return;
  }
  auto handle = manager->TryLoadAtlas(ATLAS_NAME, nullptr);
  std::shared_ptr<engine::SpriteAtlas> atlas;
  // A load that throws ends here, so the task still completes normally for whoever awaits it.
  // Exceptions not derived from std::exception pass through.
  try {
    auto wait = handle.Task();  // named first: see Task.h
    atlas = co_await wait;
  } catch (const std::exception& e) {
    LogAtlasFailure(e.what());
    co_return;
  }
  // A load may also end without an exception and without an atlas.
  if (!atlas) {
    LogAtlasFailure("");
    co_return;
  }
  for (std::shared_ptr<engine::Sprite>& sprite : atlas->GetSprites()) {
    std::string name = sprite->name();
    // Repeats until no mark is left, so "Red(Clone)(Clone)" is indexed as "Red", the form
    // BuildName produces.
    for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
      name.erase(at, 7);
    // If two sprites end up with the same name, the later one replaces the earlier.
    S().sprites[std::move(name)] = std::move(sprite);
  }
}

std::shared_ptr<engine::Sprite> RedereRpriteLoader::GetSprite(PombleType type, std::int32_t healthStage, bool regrow,
                                                              bool fortified, bool camo) {
  const auto& name = NameOf(type, healthStage, regrow, fortified, camo);
  return name ? SpriteNamed(*name) : nullptr;
}

std::optional<std::string> RedereRpriteLoader::GetSpriteName(PombleType type, std::int32_t healthStage, bool regrow,
                                                             bool fortified, bool camo) {
  // Returns a copy, which stays valid after ResetForTests, unlike the reference from NameOf.
  return NameOf(type, healthStage, regrow, fortified, camo);
}

std::string RedereRpriteLoader::GetAttributeString(bool regrow, bool fortified, bool camo) {
  std::string out;
  if (regrow) out += "Regrow";
  if (fortified) out += "Fortified";
  if (camo) out += "Camo";
  return out;
}

std::uint32_t RedereRpriteLoader::encode(PombleType type, std::int32_t healthStage, bool regrow, bool fortified,
                                         bool camo) {
  // The fields do not overlap only while the type stays below 64, which NameOf ensures before it
  // calls this.
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(type)) | (camo ? 64u : 0u) | (regrow ? 128u : 0u) |
         (fortified ? 256u : 0u) | (static_cast<std::uint32_t>(healthStage) << 9);
}

std::shared_ptr<engine::Sprite> RedereRpriteLoader::GetShieldSprite() {
  static const std::string name = SHIELD_SPRITE_NAME;
  return SpriteNamed(name);
}

std::size_t RedereRpriteLoader::SpriteCount() { return S().sprites.size(); }
std::size_t RedereRpriteLoader::CachedNameCount() { return S().names.size(); }

void RedereRpriteLoader::ResetForTests() {
  S().sprites.clear();
  S().names.clear();
  // Lets the next failed load log again.
  S().loggedAtlasFailure = false;
}

float RedereRpriteLoader::GetGlueScale(PombleType type) { return Lookup(kGlueScales, type, 0.9f); }

}  // namespace Quorbit
