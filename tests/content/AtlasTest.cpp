// The pomble atlas "Rederer" holds a picture for every name the sprite-name rule gives the
// pombles levels use (every type, every attribute combination, every damage stage the level
// counts) and the shield; each picture is its own drawing (attribute looks differ).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "src/model/PombleType.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "tests/content/ContentFiles.h"

namespace {

using namespace Quorbit;

using content_files::kData;

// The highest damage stage the level counts for each type that has stages: ceramics lose 10
// health in halves, golden and pombletonium pombles have one damaged look, powerup pombles two.
const std::map<PombleType, int> kMaxStage = {
    {PombleType::Ceramic, 5}, {PombleType::Golden, 1}, {PombleType::Powerup, 2}, {PombleType::Pombletonium, 1}};

TEST(AtlasTest, EveryNameOfTheRuleAndTheShieldHaveTheirOwnPicture) {
  engine::Application::SetDataPath(kData);
  engine::SdlImageDecoder::Install();
  engine::AssetStore::Initialise(kData);
  auto atlas = engine::SpriteAtlas::ReadFile(kData + "/Sprites/Pombles/Rederer.atlas.json", "Rederer");
  ASSERT_NE(atlas, nullptr);
  const auto names = atlas->spriteNames();
  const std::set<std::string> have(names.begin(), names.end());

  std::set<std::string> wanted{RedereRpriteLoader::SHIELD_SPRITE_NAME};
  for (int t = static_cast<int>(PombleType::Vuvi); t <= static_cast<int>(PombleType::Pombletonium); ++t) {
    const auto type = static_cast<PombleType>(t);
    const int stages = kMaxStage.count(type) ? kMaxStage.at(type) : 0;
    for (int stage = 0; stage <= stages; ++stage) {
      for (int flags = 0; flags < 8; ++flags) {
        const auto name = RedereRpriteLoader::GetSpriteName(type, stage, flags & 1, flags & 2, flags & 4);
        ASSERT_TRUE(name.has_value()) << "type " << t;
        wanted.insert(*name);
      }
    }
  }
  for (const auto& name : wanted) EXPECT_TRUE(have.count(name)) << "the atlas has no \"" << name << "\"";

  // Each name decodes, and no two names share a file: camo, regrow and fortified look different.
  std::map<std::string, std::string> byFile;
  for (const auto& name : names) {
    auto sprite = atlas->GetSprite(name);
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_NE(sprite->texture(), nullptr) << name;
    EXPECT_GT(sprite->texture()->width(), 0) << name;
    const auto [it, fresh] = byFile.emplace(sprite->texture()->name(), name);
    EXPECT_TRUE(fresh) << name << " and " << it->second << " share their picture";
  }
}

}  // namespace
