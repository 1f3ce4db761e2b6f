// Every address the game names loads from the shipped data folder: the addresses the code builds
// (portraits, powerup and obstacle icons, reward and objective icons), and every string in the
// shipped data assets that looks like an address (loadouts naming their templates and portraits,
// projectiles, obstacles, themes). Each failure names the address and who named it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/Store.h"
#include "src/model/PowerupIconNames.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "tests/content/ContentFiles.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using content_files::kData;

class AddressesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::MainThread::Bind();
    engine::Application::SetDataPath(kData);
    quorbit_app::RegisterGame();
    engine::SdlImageDecoder::Install();
  }
  void SetUp() override {
    catalog_ = std::make_shared<engine::AssetCatalog>(engine::AssetCatalog::Build(kData));
    engine::AssetStore::SetCatalog(catalog_);
  }
  void TearDown() override { engine::AssetStore::ResetForTests(); }

  // Empty when the sprite loads with a decoded texture; else why not.
  static std::string SpriteProblem(const std::string& address) {
    if (!engine::AssetStore::IsKnownKey(address)) return "does not resolve";
    try {
      auto sprite = engine::AssetStore::LoadNow<engine::Sprite>(address);
      if (!sprite->texture() || sprite->texture()->width() <= 0) return "has no decoded texture";
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  static std::string LoadProblem(const std::string& address) {
    if (!engine::AssetStore::IsKnownKey(address)) return "does not resolve";
    const auto* entry = catalog_->Find(address);
    try {
      if (entry && (entry->type == engine::AssetType::Sprite || entry->type == engine::AssetType::Texture))
        return SpriteProblem(address);
      // Scenes are loaded by the scene checks; other kinds read as text is enough to resolve.
      if (entry && entry->type == engine::AssetType::Prefab) engine::AssetStore::LoadNow<engine::GameObject>(address);
      else if (entry && entry->type == engine::AssetType::SpriteAtlas)
        engine::AssetStore::LoadNow<engine::SpriteAtlas>(address);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  static inline std::shared_ptr<engine::AssetCatalog> catalog_;
};

// The addresses the code itself builds, each with what asks for it.
std::vector<std::pair<std::string, std::string>> CodeAddresses() {
  std::vector<std::pair<std::string, std::string>> out;
  for (int v = 0; v <= static_cast<int>(VirezeType::MegaKurvoVireze); ++v) {
    if (VirezeSpriteLoader::GetSpriteName(static_cast<VirezeType>(v)))
      out.emplace_back(VirezeSpriteLoader::GetSpritePath(static_cast<VirezeType>(v)),
                       "portrait of loadout type " + std::to_string(v));
  }
  for (int v = 0; v <= 104; ++v) {
    for (bool large : {false, true}) {
      if (auto key = PowerupSpriteLoader::GetPowerupSpriteKey(static_cast<PowerUpType>(v), large))
        out.emplace_back(*key, std::string(large ? "large" : "small") + " icon of powerup " + std::to_string(v));
    }
  }
  for (int v = 0; v <= static_cast<int>(ObstacleType::Explosive); ++v) {
    const auto key = ObstacleSpriteLoader::GetSpriteAddress(static_cast<ObstacleType>(v));
    if (!key.empty()) out.emplace_back(key, "obstacle material " + std::to_string(v));
  }
  for (const char* reward : {"Lives", "VirezeMoney", "Rederertones", "Pombletonium", "RemoveAds"})
    out.emplace_back(RewardPackage::GetRewardSpriteKey(reward), std::string("reward icon ") + reward);
  out.emplace_back("Sprites/UI/AllRedererIcon.png", "objective display");
  out.emplace_back("Sprites/UI/Clock.png", "lives popup");
  out.emplace_back("Sprites/UI/CurrencyIconsSmall/LivesBrokenIconSmall.png", "lives popup");
  return out;
}

TEST_F(AddressesTest, EveryAddressTheCodeBuildsLoadsAsASprite) {
  for (const auto& [address, who] : CodeAddresses()) {
    const std::string problem = SpriteProblem(address);
    EXPECT_TRUE(problem.empty()) << address << " (" << who << "): " << problem;
  }
}

// Every powerup the game can build (it has a data asset) shows an icon wherever it is offered:
// its small icon in the tray and the bundles, and for a full powerup the store's large one, each
// a picture that loads (a missing one is a white square in the store, a grey disc in a bundle).
TEST_F(AddressesTest, EveryPowerupTheGameBuildsHasItsIcons) {
  int built = 0;
  for (PowerUpType type : PowerupsEnumUtil::Types) {
    const std::string name = PowerupsEnumUtil::AsString(type);
    if (!fs::exists(fs::path(kData) / "Data/PowerUps" / (name + ".asset"))) continue;
    ++built;
    for (bool large : {false, true}) {
      if (large && PowerupsEnumUtil::IsMiniPowerUp(type)) continue;
      const auto key = PowerupSpriteLoader::GetPowerupSpriteKey(type, large);
      ASSERT_TRUE(key) << name << " has no " << (large ? "store" : "small") << " icon";
      const std::string problem = SpriteProblem(*key);
      EXPECT_TRUE(problem.empty()) << name << ": " << *key << " " << problem;
    }
  }
  EXPECT_GT(built, 10);
}

// Every product of the shipped store catalogue shows its picture: in the store's lists (bundles,
// the insta-mega pack, the canister) and on the purchase's completion popup; a product the lists
// show is in the catalogue.
TEST_F(AddressesTest, EveryStoreProductHasItsPicture) {
  std::ifstream in(kData + "/Data/Settings/SkuSettings.json");
  const auto sku = nlohmann::json::parse(in);
  std::set<std::string> catalogue;
  for (const char* list : {"consumableStoreItems", "nonConsumableStoreItems"})
    for (const auto& item : sku.at("store").at(list)) catalogue.insert(item.at("id").get<std::string>());
  ASSERT_GT(catalogue.size(), 10u);
  for (const std::string& id : Store::PicturedProducts()) {
    EXPECT_TRUE(catalogue.count(id)) << id << " is listed by the store but not sold";
    const std::string problem = SpriteProblem(Store::IconAddress(id));
    EXPECT_TRUE(problem.empty()) << id << ": " << Store::IconAddress(id) << " " << problem;
  }
  for (const std::string& id : catalogue) {
    const std::string icon = PurchasePopups::CompletionIcon(id);
    ASSERT_FALSE(icon.empty()) << id;
    const std::string problem = SpriteProblem(icon);
    EXPECT_TRUE(problem.empty()) << id << " (completion popup): " << icon << " " << problem;
  }
}

// The templates and scenes the code loads by a name of its own: the level's effects and views,
// the hub's markers, the screens.
TEST_F(AddressesTest, EveryTemplateAndSceneTheCodeNamesResolvesAndLoads) {
  const char* const kNamed[] = {
      "DisplayFactory", "Doze", "DozeDamage1", "DozeDamage2", "DozeDamage3", "DozeDamage4", "BeachVine",
      "CollectedPomblePrefab", "OnFireBurst", "VirezeMoney", "PombletoniumPop", "PhoenixPrefab", "PowerUpLightning",
      "ShieldEffect", "CeramicBreak", "PowerUpPop", "MiniPowerUpPop", "Effects/MainMenu/SlotPositionFx",
      "Effects/MainMenu/SlotPositionSmallFx", "Rederer", "UiMain", "ApplicationInitScreen", "TXSplashScreen", "Level",
      "GamePlay", "Title", "MainMenu", "MainMenuTutorial", "Options", "SceneIntro", "Store", "SceneStore",
      "ThemeSelect", "Dedoreziziza", "Goals", "Events"};
  for (const char* address : kNamed) {
    const std::string problem = LoadProblem(address);
    EXPECT_TRUE(problem.empty()) << address << ": " << problem;
  }
}

// Strings in data assets that name other content.
bool LooksLikeAddress(const std::string& s) {
  for (const char* prefix : {"Prefabs/", "Sprites/", "Data/", "Effects/", "Animations/", "Audio/", "Backgrounds/"})
    if (s.starts_with(prefix)) return true;
  return false;
}

void CollectAddresses(const nlohmann::json& j, const std::string& file, std::map<std::string, std::string>& out) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (LooksLikeAddress(s)) out.emplace(s, file);
  } else if (j.is_array() || j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "_notes") continue;
      CollectAddresses(value, file, out);
    }
  }
}

TEST_F(AddressesTest, EveryAddressTheDataAssetsNameResolvesAndLoads) {
  std::map<std::string, std::string> named;  // address -> the first file naming it
  for (const char* folder : {"Data/Virezes", "Data/Projectiles", "Data/Obstacles", "Data/Themes", "Data/PowerUps"}) {
    const fs::path dir = fs::path(kData) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".asset" && ext != ".json")) continue;
      std::ifstream in(entry.path());
      const auto j = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << entry.path() << " is not JSON";
      CollectAddresses(j, fs::relative(entry.path(), kData).string(), named);
    }
  }
  ASSERT_FALSE(named.empty());
  for (const auto& [address, file] : named) {
    const std::string problem = LoadProblem(address);
    EXPECT_TRUE(problem.empty()) << address << " (named by " << file << "): " << problem;
  }
}

// Every explicit catalogue entry points at a file that loads as its type says.
TEST_F(AddressesTest, EveryCatalogueEntryLoads) {
  std::ifstream in(kData + "/catalog.json");
  const auto j = nlohmann::json::parse(in);
  for (const auto& e : j.at("entries")) {
    const std::string address = e.at("address");
    const std::string problem = LoadProblem(address);
    EXPECT_TRUE(problem.empty()) << address << " -> " << e.value("path", "") << ": " << problem;
  }
}

}  // namespace
