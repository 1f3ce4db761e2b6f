// The two local key-value stores: absent keys, replacement, the folder made on first use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/prefs/PlayerPrefs.h"
#include "src/backend/settings/KeyValueStorage.h"

namespace Tessaro {
namespace {

TEST(KeyValueStorage, FileStoreLoadsWhatWasSavedLast) {
  // A random suffix keeps runs at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("quorbit-kv-" + std::to_string(std::random_device{}()));
  {
    FileKeyValueStorage store("www-cache", root.string());
    EXPECT_EQ(store.RelativePath(), "/kvs/www-cache/");
    // An absent key gives no value instead of an error, and even this read creates the folder, as
    // the next line checks.
    EXPECT_FALSE(store.Load("never"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "kvs" / "www-cache"));
    const std::vector<std::uint8_t> one{1, 2, 3}, two{0, 255};
    store.Save("k", one);
    store.Save("k", two);
    // The second value is shorter than the first, so this also shows that no byte of the old one
    // is left behind.
    EXPECT_EQ(store.Load("k"), two);
    store.Save("empty", std::vector<std::uint8_t>{});
    // A stored empty value is not the same as an absent key.
    EXPECT_EQ(store.Load("empty"), std::vector<std::uint8_t>{});
    // A key becomes a file name, so one that would lead out of the folder is refused before
    // anything is written.
    EXPECT_THROW(store.Save("../escape", one), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(root / "kvs" / "escape"));
  }
  std::filesystem::remove_all(root);
}

TEST(KeyValueStorage, FileStoreRefusesANamedPipeInAKeysPlace) {
  const auto root = std::filesystem::temp_directory_path() / ("quorbit-kvp-" + std::to_string(std::random_device{}()));
  FileKeyValueStorage store("www-cache", root.string());
  EXPECT_FALSE(store.Load("k"));  // makes the folder
  ASSERT_EQ(::mkfifo((root / "kvs" / "www-cache" / "k").c_str(), 0600), 0);
  // Opening a pipe for reading normally waits until a writer appears; the store has to throw here
  // instead of hanging.
  EXPECT_THROW(store.Load("k"), std::system_error);
  std::filesystem::remove_all(root);
}

TEST(KeyValueStorage, FileStoreReportsAFolderItCannotMake) {
  const auto root = std::filesystem::temp_directory_path() / ("quorbit-kvf-" + std::to_string(std::random_device{}()));
  { std::ofstream(root.string()) << "a file, not a folder"; }
  FileKeyValueStorage store("www-cache", root.string());
  // The root is a plain file, so no folder can be made under it. The constructor does not notice;
  // the first use reports it.
  EXPECT_THROW(store.Save("k", std::vector<std::uint8_t>{1}), std::system_error);
  std::filesystem::remove(root);
}

TEST(KeyValueStorage, PreferenceStoreKeepsBase64) {
  engine::PlayerPrefs::UseMemory();
  PlayerPrefsKeyValueStorage store;
  EXPECT_FALSE(store.Load("k"));
  store.Save("k", std::vector<std::uint8_t>{'h', 'i'});
  // The bytes 0x68 0x69 encode to "aGk=", the text form in which the preferences hold binary
  // values.
  EXPECT_EQ(engine::PlayerPrefs::GetString("k"), "aGk=");
  EXPECT_EQ(store.Load("k"), (std::vector<std::uint8_t>{'h', 'i'}));
  store.Save("k", std::vector<std::uint8_t>{});
  // An empty value still counts as present, as in the file store.
  EXPECT_EQ(store.Load("k"), std::vector<std::uint8_t>{});
}

}  // namespace
}  // namespace Tessaro
