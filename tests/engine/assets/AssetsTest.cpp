/*
 * Tests the static Assets interface, which resolves a key through the installed catalogue and
 * reads the file as text, JSON or a cached TextAsset. The tasks are complete on return, so the
 * tests read Result without pumping, and errors are stored in the task and thrown by Result. The
 * catalogue and cache are shared state, so each test installs a catalogue first and takes it out
 * at the end.
 */
#include "engine/assets/Assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/JsonAssets.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::AssetLoadException;
using engine::AssetNotFoundException;
using engine::Assets;
using engine::Task;
using ::testing::HasSubstr;

namespace {

const fs::path kFixture = fs::path(QUORBIT_FIXTURES_DIR) / "assets";

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::Initialise(kFixture); }
  void TearDown() override { Assets::SetCatalog(nullptr); }

  // Works for a task of any result type. It rethrows the stored exception to get at its message,
  // so it expects a faulted task.
  template <typename T>
  static std::string FailureText(const Task<T>& task) {
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    try {
      std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
      return e.what();
    }
  }
};

// The flag is set right after the await, so the caller can tell whether the coroutine got past it
// within the call.
Task<int> ReadLives(bool& resumed) {
  nlohmann::json config = co_await Assets::LoadJsonAsync("Config");
  resumed = true;
  co_return config.at("lives").get<int>();
}

TEST_F(AssetsTest, JsonAssetLoadsAndTheAwaitContinuesInline) {
  bool resumed = false;
  auto task = ReadLives(resumed);
  EXPECT_TRUE(resumed);  // no pump needed
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 5);
}

TEST_F(AssetsTest, TextLoadsByAddressOrGuid) {
  auto task = Assets::LoadTextAsync("Texts/Hello");
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), "Hello, asset.\n");
  EXPECT_EQ(Assets::LoadTextAsync("0123456789abcdef0123456789abcdef").Result(), "Hello, asset.\n");
  EXPECT_EQ(Assets::TryLoadText("Texts/Hello"), "Hello, asset.\n");

  auto asset = Assets::LoadTextAssetAsync("Texts/Hello").Result();
  EXPECT_EQ(asset->name(), "Hello");
  EXPECT_EQ(asset->bytes().size(), asset->text().size());
  EXPECT_EQ(asset->bytes()[0], 'H');
}

// Keys match exactly, so another case or a file path finds nothing, and the message quotes the key
// as given. TryLoadText turns the same failure into nullopt.
TEST_F(AssetsTest, UnknownAddressFailsWithTheAddressQuoted) {
  for (const char* key : {"Nope", "config", "Data/Config.json", "../assets/Data/Config.json", ""}) {
    auto task = Assets::LoadTextAsync(key);
    EXPECT_EQ(FailureText(task), "Asset not found: \"" + std::string(key) + "\"");
    EXPECT_THROW(task.Result(), AssetNotFoundException);
    EXPECT_EQ(Assets::TryLoadText(key), std::nullopt);
  }
  EXPECT_THROW(Assets::LoadJsonAsync("Nope").Result(), AssetNotFoundException);
}

TEST_F(AssetsTest, UnreadableOrMalformedAssetsNameTheFile) {
  // The file is cut-off JSON: parsing it fails, while loading the same address as text gives its
  // contents unchanged.
  auto broken = Assets::LoadJsonAsync("Broken");
  EXPECT_THAT(FailureText(broken), HasSubstr("Data/Broken.json"));
  EXPECT_THROW(broken.Result(), AssetLoadException);
  EXPECT_EQ(Assets::LoadTextAsync("Broken").Result(), "{ \"lives\": \n");  // fine as text

  // This address is in the catalogue but its file can't be read, so the error is a load failure
  // naming the file instead of an unknown address.
  auto missing = Assets::LoadTextAsync("Missing");
  EXPECT_THAT(FailureText(missing), HasSubstr("Data/Missing.json"));
  EXPECT_THROW(missing.Result(), AssetLoadException);

  // Starts after the failed load above, so the captured warning can only come from TryLoadText.
  engine::ScopedLogCapture log;
  EXPECT_EQ(Assets::TryLoadText("Missing"), std::nullopt);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "Data/Missing.json"));
}

TEST_F(AssetsTest, CacheKeepsOneCopyPerAddressUntilReleased) {
  auto first = Assets::LoadTextAssetAsync("Texts/Hello").Result();
  EXPECT_TRUE(Assets::IsLoaded("Texts/Hello"));
  // The GUID leads to the same cache slot as the address, so the same object comes back and the
  // count stays 1.
  EXPECT_EQ(Assets::LoadTextAssetAsync("0123456789abcdef0123456789abcdef").Result(), first);  // same entry
  EXPECT_EQ(Assets::LoadedCount(), 1u);
  Assets::Release("Texts/Hello");
  EXPECT_FALSE(Assets::IsLoaded("Texts/Hello"));
  auto second = Assets::LoadTextAssetAsync("Texts/Hello").Result();
  // `first` is still held here, so its memory can't have been reused and a different pointer
  // proves a fresh load.
  EXPECT_NE(second, first);
  EXPECT_EQ(first->text(), "Hello, asset.\n");  // a released asset stays usable by its holders
  Assets::Release("Nope");                       // unknown keys are ignored
  Assets::SetCatalog(std::make_shared<engine::AssetCatalog>(kFixture));
  EXPECT_EQ(Assets::LoadedCount(), 0u);  // a new catalogue drops the cache
}

// Doesn't use the fixture, so it installs and removes the catalogue itself. The path "link.txt"
// has no ".." and looks ordinary; only following the link shows that the file lies outside the
// data folder.
TEST(AssetsSymlink, FileReachedThroughALinkOutOfTheDataFolderIsRefused) {
  auto base = fs::temp_directory_path() / ("quorbit-assets-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "data");
  std::ofstream(base / "secret.txt") << "secret";
  fs::create_symlink(base / "secret.txt", base / "data" / "link.txt");
  Assets::Initialise(base / "data");
  auto task = Assets::LoadTextAsync("link.txt");
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), AssetLoadException);
  Assets::SetCatalog(nullptr);
  fs::remove_all(base);
}

}  // namespace
