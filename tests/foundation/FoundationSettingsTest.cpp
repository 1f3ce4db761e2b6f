/*
 * Loads the network settings from the shipped data folder, from temporary files with faulty or
 * valid JSON, and from a catalog without the file. The settings and the asset catalog are static
 * state, so the helper that writes a file resets the settings after pointing the assets at it, and
 * TearDown clears both.
 */
#include "src/foundation/FoundationSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace {

using Quorbit::FoundationSettings;
using Quorbit::NetworkSettings;

class FoundationSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FoundationSettings::ResetForTests();
    engine::Assets::SetCatalog(nullptr);
    // The root stays empty in a test that wrote no file, and then there is nothing to delete.
    if (!root.empty()) std::filesystem::remove_all(root);
  }
  // A data folder holding only the network settings file with this text.
  void UseSettingsFile(const std::string& text) {
    // The test name keeps the folders of different tests apart. Within one test the path is the
    // same each time, so a new text overwrites the last.
    root = std::filesystem::temp_directory_path() /
           ("quorbit-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "Data" / "Settings");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // assets are initialised.
    std::ofstream(root / "Data" / "Settings" / "Network.json") << text;
    engine::Assets::Initialise(root);
    FoundationSettings::ResetForTests();
  }
  std::filesystem::path root;
};

TEST_F(FoundationSettingsTest, ShippedDataNamesAServer) {
  engine::Assets::Initialise(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data");
  const NetworkSettings& s = FoundationSettings::Network();
  EXPECT_FALSE(s.ntpServerHost.empty());
  EXPECT_EQ(s.ntpServerPort, 123);
}

TEST_F(FoundationSettingsTest, BadOrMissingSettingsTurnQueriesOffWithoutQuotingTheFile) {
  const char* bad[] = {
      R"({"ntpServerHost": "secret-host.example", })",  // not JSON
      R"({"ntpServerHost": 5})",
      R"({"ntpServerHost": "secret-host.example", "ntpServerPort": 0})",
      R"({"ntpServerHost": "secret-host.example", "ntpServerPort": 65536})",
      R"({"ntpServerHost": "secret-host.example", "ntpServerPort": "123"})",
      R"(["secret-host.example"])",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    UseSettingsFile(text);
    // A fresh capture for each text makes the count of one warning apply to that text alone.
    engine::ScopedLogCapture logs;
    EXPECT_TRUE(FoundationSettings::Network().ntpServerHost.empty());
    EXPECT_EQ(logs.sink().Count(engine::LogType::Warning), 1u);
    EXPECT_FALSE(logs.sink().Contains("secret-host"));
  }

  // This catalog has no files at all, which tests a missing file as opposed to a malformed one.
  engine::Assets::SetCatalog(std::make_shared<engine::AssetCatalog>());
  FoundationSettings::ResetForTests();
  engine::ScopedLogCapture logs;
  EXPECT_TRUE(FoundationSettings::Network().ntpServerHost.empty());
  EXPECT_TRUE(logs.sink().Contains("missing"));
}

TEST_F(FoundationSettingsTest, PortIsOptionalAndSetSettingsWin) {
  UseSettingsFile(R"({"ntpServerHost": "time.example", "other": true})");
  EXPECT_EQ(FoundationSettings::Network().ntpServerHost, "time.example");
  EXPECT_EQ(FoundationSettings::Network().ntpServerPort, 123);
  // Values set in code replace those already read from the file.
  FoundationSettings::SetNetwork({"127.0.0.1", 10123});
  EXPECT_EQ(FoundationSettings::Network().ntpServerHost, "127.0.0.1");
  EXPECT_EQ(FoundationSettings::Network().ntpServerPort, 10123);
}

}  // namespace
