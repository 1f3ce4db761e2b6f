/*
 * Tests the preference wrappers against the process-wide PlayerPrefs store, backed by a file or by
 * memory. Each test selects its store first, then builds wrappers with a key and a default and
 * compares what they return with what the store holds. The save counter shows whether a write
 * reached the store.
 */
#include "src/foundation/PlayerPrefFloat.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Quorbit {
namespace {

TEST(PlayerPrefTest, FloatSurvivesARestart) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "h-foundA-prefs";
  std::filesystem::create_directories(dir);
  const auto file = dir / "prefs.json";
  // A file left by an earlier run could already hold 0.75 and hide a lost write.
  std::filesystem::remove(file);
  engine::PlayerPrefs::Open(file);
  {
    PlayerPrefFloat volume("musicVolume", 1.0f);
    volume.SetValue(0.75f);
  }
  engine::PlayerPrefs::Open(file);  // a fresh start reads the file again
  PlayerPrefFloat volume("musicVolume", 1.0f);
  EXPECT_EQ(volume.Value(), 0.75f);
  // The store is process-wide, so it is moved off the file before the folder goes.
  engine::PlayerPrefs::UseMemory();
  std::filesystem::remove_all(dir);
}

TEST(PlayerPrefTest, EqualWriteDoesNotSave) {
  auto store = engine::PlayerPrefs::UseMemory();
  PlayerPrefFloat volume("sfx", 0.5f);
  volume.SetValue(0.75f);
  EXPECT_EQ(store->saveCount(), 1u);
  volume.SetValue(0.75f);
  EXPECT_EQ(store->saveCount(), 1u);
  PlayerPrefInt level("level", 3);
  level.SetValue(3);  // the default: nothing stored
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("level"));
  level.SetValue(4);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 4);
  // One save came from sfx and one from level 4; the equal writes added none.
  EXPECT_EQ(store->saveCount(), 2u);
}

TEST(PlayerPrefTest, StoreIsReadOnTheFirstReadOnly) {
  engine::PlayerPrefs::UseMemory();
  engine::PlayerPrefs::SetInt("count", 9);
  PlayerPrefInt count("count", 1);
  PlayerPrefInt absent("absent", 5);
  EXPECT_EQ(count.Value(), 9);
  EXPECT_EQ(absent.Value(), 5);
  engine::PlayerPrefs::SetInt("count", 10);  // changed behind the wrapper's back
  EXPECT_EQ(count.Value(), 9);

  engine::PlayerPrefs::SetInt("mixed", 2);  // an int where a float is expected
  // The stored int 2 is not converted to 2.0; the default is returned.
  PlayerPrefFloat mixed("mixed", 0.25f);
  EXPECT_EQ(mixed.Value(), 0.25f);
}

}  // namespace
}  // namespace Quorbit
