// Level files on disk: the fixtures and the fuzz target's seed corpus, which this also runs under
// the ordinary (gcc) build so the seeds cannot rot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"

namespace Quorbit {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelDataFilesTest, LevelFileIsInTheEncodersOwnForm) {
  const fs::path path = fs::path(QUORBIT_FIXTURES_DIR) / "levels" / LevelData::GetLevelFileName(37);
  const std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty()) << path;
  const auto level = DataEncoder::Decode<LevelData>(text);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->numberOfAttempts, 8);
  EXPECT_EQ(level->rederer.size(), 11u);
  EXPECT_EQ(level->obstacles.size(), 4u);
  ASSERT_TRUE(level->metaData.has_value());
  EXPECT_EQ(level->metaData->difficulty, "Medium");
  EXPECT_EQ(level->rederer[2].containedPowerUp, PowerUpType::ArcaneBlasts);
  EXPECT_EQ(DataEncoder::Encode(*level), text);
}

TEST(LevelDataFilesTest, HandEditedFileReadsWhatItCanAndIgnoresTheRest) {
  const auto level = DataEncoder::Decode<LevelData>(
      ReadFile(fs::path(QUORBIT_FIXTURES_DIR) / "levels" / "hand_edited_level.json"));
  ASSERT_TRUE(level.has_value());
  ASSERT_EQ(level->rederer.size(), 4u);
  EXPECT_EQ(level->rederer[0].type, PombleType::Red);
  EXPECT_EQ(level->rederer[1].type, PombleType::None);
  EXPECT_EQ(level->rederer[1].position, engine::Vector2(12.0f, -34.5f));
  // Types above the named ones are kept as read; the pomble tables give them nothing.
  EXPECT_EQ(level->rederer[2].type, static_cast<PombleType>(63));
  EXPECT_EQ(level->rederer[3].containedPowerUp, static_cast<PowerUpType>(4194303));
  EXPECT_EQ(level->obstacles[0].type, static_cast<ObstacleType>(9));
  EXPECT_EQ(level->obstacles[0].data, nullptr);
  EXPECT_FALSE(level->metaData.has_value());
}

// Every seed either decodes to a record that writes back stably, or fails with the reader's error.
TEST(LevelDataFilesTest, FuzzSeedsDecodeOrFailCleanly) {
  const fs::path corpus = fs::path(QUORBIT_SOURCE_DIR) / "fuzz" / "corpus" / "leveldata";
  std::vector<fs::path> seeds;
  for (const auto& entry : fs::directory_iterator(corpus))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  ASSERT_FALSE(seeds.empty()) << corpus;
  int decoded = 0;
  for (const fs::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    try {
      const auto level = DataEncoder::Decode<LevelData>(ReadFile(seed));
      if (!level) continue;
      ++decoded;
      const std::string once = DataEncoder::Encode(*level);
      const auto again = DataEncoder::Decode<LevelData>(once);
      ASSERT_TRUE(again.has_value());
      EXPECT_EQ(DataEncoder::Encode(*again), once);
    } catch (const nlohmann::json::exception& e) {
      EXPECT_TRUE(seed.filename().string() == "data_too_large.json" ||
                  seed.filename().string() == "truncated.json")
          << e.what();
    }
  }
  EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace Quorbit
