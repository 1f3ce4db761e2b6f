/*
 * Loads character portraits and powerup icons into three maps keyed by sprite name, and answers
 * lookups from them. Init starts an AddSprite for each type and joins them with WhenAll; AddSprite
 * turns the type into a name and an address, and LoadInto awaits the sprite and stores it.
 * GetSprite goes through the same type-to-name step and never starts a load, so it gives null
 * until the matching load has finished.
 */
#include "src/presentation/display/CharacterSpriteLoaders.h"

#include <unordered_map>
#include <vector>

#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/model/PowerupIconNames.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {

namespace {

using SpriteMap = std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>;

// The maps are function-local statics, built on first use; they outlive the loads that hold a
// pointer to them.
SpriteMap& Portraits() {
  static SpriteMap m;
  return m;
}
SpriteMap& SmallIcons() {
  static SpriteMap m;
  return m;
}
SpriteMap& LargeIcons() {
  static SpriteMap m;
  return m;
}

// Loads one sprite into the map; a failure is logged with its address and leaves no entry.
engine::Task<> LoadInto(SpriteMap* into, std::string name, std::string address) {
  // The name and address are parameters by value, so the coroutine keeps its own copies while it
  // waits, after the caller's strings are gone. A std::exception ends here, which lets the other
  // loads under the same WhenAll carry on.
  auto handle = ResourceLoader::LoadAsync<engine::Sprite>(address);
  try {
    auto wait = handle.Task();  // named first: see Task.h
    std::shared_ptr<engine::Sprite> sprite = co_await wait;
    if (sprite) {
      (*into)[name] = std::move(sprite);
      co_return;
    }
    engine::Debug::LogError("The sprite \"" + address + "\" could not be loaded");
  } catch (const std::exception& e) {
    engine::Debug::LogError("The sprite \"" + address + "\" could not be loaded: " + e.what());
  }
}

std::shared_ptr<engine::Sprite> Lookup(const SpriteMap& map, const std::optional<std::string>& name) {
  if (!name) return nullptr;
  auto it = map.find(*name);
  return it == map.end() ? nullptr : it->second;
}

// Indexed by the numeric value of VirezeType, so the order must follow that enum: 0 is
// DartVireze_V1, 10 is Arbelo and 16 is DartVireze_V2. The count is derived from the array, and
// both the range check and Init follow it.
constexpr const char* kPortraits[] = {
    "DartVireze_V1",      "BoomerangVireze_V1", "BombShooter_V1",  "IceVireze_V1",       "GlueVireze_V1",
    "SniperVireze_V1",    "MortarVireze_V1",    "WizardVireze_V1", "DodezIdodid_V1",     "KurvoVireze_V1",
    "Arbelo",             "Sefrine",            "Brakkor",         "Ilveth",             "Nuvessa",
    "Dromwald",           "DartVireze_V2",      "BoomerangVireze_V2", "BombShooter_V2",  "IceVireze_V2",
    "GlueVireze_V2",      "SniperVireze_V2",    "MortarVireze_V2", "WizardVireze_V2",    "DodezIdodid_V2",
    "KurvoVireze_V2",
};
constexpr int kPortraitCount = static_cast<int>(sizeof(kPortraits) / sizeof(kPortraits[0]));

}  // namespace

std::optional<std::string> VirezeSpriteLoader::GetSpriteName(VirezeType type) {
  const int v = static_cast<int>(type);
  if (v < 0 || v >= kPortraitCount) return std::nullopt;
  return std::string(kPortraits[v]);
}

std::string VirezeSpriteLoader::GetSpritePath(VirezeType type) {
  return "Sprites/Virezes/Portraits/" + GetSpriteName(type).value_or("") + ".png";
}

engine::Task<> VirezeSpriteLoader::AddSprite(VirezeType type) {
  const auto name = GetSpriteName(type);
  // A type without a name counts as done at once, so no path is built or requested for it.
  if (!name) return engine::Task<>::CompletedTask();
  return LoadInto(&Portraits(), *name, GetSpritePath(type));
}

engine::Task<> VirezeSpriteLoader::Init() {
  std::vector<engine::Task<>> loads;
  for (int v = 0; v < kPortraitCount; ++v) loads.push_back(AddSprite(static_cast<VirezeType>(v)));
  return engine::WhenAll(std::move(loads));
}

std::shared_ptr<engine::Sprite> VirezeSpriteLoader::GetSprite(VirezeType type) {
  return Lookup(Portraits(), GetSpriteName(type));
}

void VirezeSpriteLoader::ResetForTests() { Portraits().clear(); }

// The names are shared with the reward texts, which sit below the presentation layer.
std::optional<std::string> PowerupSpriteLoader::GetSpriteName(PowerUpType type) { return PowerupIconName(type); }

std::optional<std::string> PowerupSpriteLoader::GetPowerupSpriteKey(PowerUpType type, bool large) {
  const auto name = GetSpriteName(type);
  if (!name) return std::nullopt;
  // A mini powerup gets the small icon's path even when large is asked for.
  const bool store = large && !PowerupsEnumUtil::IsMiniPowerUp(type);
  return std::string("Sprites/") + (store ? "UI/PowerupIconsStore/" : "PowerupIcons/") + *name + ".png";
}

engine::Task<> PowerupSpriteLoader::AddSprite(PowerUpType type) {
  const auto name = GetSpriteName(type);
  if (!name) co_return;
  // Dereferencing the key is valid because it is empty only when the name is, which was checked
  // above. If the small icon fails, LoadInto logs it and returns normally, so the large one is
  // still tried.
  auto small = LoadInto(&SmallIcons(), *name, *GetPowerupSpriteKey(type, false));
  co_await small;
  if (PowerupsEnumUtil::IsMiniPowerUp(type)) co_return;
  auto large = LoadInto(&LargeIcons(), *name, *GetPowerupSpriteKey(type, true));
  co_await large;
}

engine::Task<> PowerupSpriteLoader::Init() {
  std::vector<engine::Task<>> loads;
  for (PowerUpType type : PowerupsEnumUtil::Types)
    if (type != PowerUpType::None) loads.push_back(AddSprite(type));
  return engine::WhenAll(std::move(loads));
}

std::shared_ptr<engine::Sprite> PowerupSpriteLoader::GetSprite(PowerUpType type, bool large) {
  // Answered before the lookup, so a mini powerup asked for its large icon gives null rather than
  // the small one.
  if (large && PowerupsEnumUtil::IsMiniPowerUp(type)) return nullptr;
  return Lookup(large ? LargeIcons() : SmallIcons(), GetSpriteName(type));
}

void PowerupSpriteLoader::ResetForTests() {
  SmallIcons().clear();
  LargeIcons().clear();
}

}  // namespace Quorbit
