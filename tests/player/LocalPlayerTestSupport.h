#pragma once
// Shared set-up of the local player file tests: the save-file fixture's fresh folder (the data
// root), fake clock, main thread and recording analytics, plus the profile's goal registry, no
// remote settings and captured logs. A "start" is a new player service loading over the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/files/File.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/sdk/PlayerIndex.h"
#include "src/player/service/PlayerService.h"
#include "tests/player/SaveAnswers.h"
#include "tests/player/files/SaveTestSupport.h"

namespace LocalPlayerTests {

namespace fs = std::filesystem;
using namespace Quorbit;
using Tessaro::Players::PlayerIndexContent;
namespace Files = Tessaro::Players::Files;

class LocalPlayerTest : public SaveTests::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine::PlayerPrefs::UseMemory();
    SkuSettings::ResetForTests();
    AchievableEventRegistry::ResetForTests();
    RegisterAchievableEventTypes();
    logs_ = std::make_shared<engine::CapturingLogSink>();
    previousLogs_ = engine::Debug::SetSink(logs_);
    PlayerService::ResetForTests();
    PlayerService::SetPlayerDataRootPath(dir_);
  }
  void TearDown() override {
    PlayerService::ResetForTests();
    engine::Debug::SetSink(previousLogs_);
    AchievableEventRegistry::ResetForTests();
    SkuSettings::ResetForTests();
    SaveTest::TearDown();
  }

  fs::path Storage() const { return dir_ / "vantu"; }
  fs::path IndexPath() const { return Storage() / "player-index-PRODUCTION"; }
  fs::path Folder(const Guid& id) const { return Storage() / id.ToString(); }
  fs::path ProfilePath(const Guid& id) const { return Folder(id) / "Profile.Save"; }

  // Loads through the service and expects success.
  std::shared_ptr<RuzavevArededUdedur> Start(PlayerService& service) {
    auto loading = service.LoadAndInitializePlayer();
    // The promotion check asks the service (refused at once without one) and ends a frame later.
    for (int i = 0; i < 20 && !loading.IsCompleted(); ++i) engine::MainThread::Pump();
    EXPECT_TRUE(loading.IsCompletedSuccessfully());
    return loading.IsCompletedSuccessfully() ? loading.Result() : nullptr;
  }

  // The index as stored, read without ignoring damage.
  PlayerIndexContent StoredIndex() const {
    auto file = Files::FileStorage::Load<PlayerIndexContent>(IndexPath(), JsonSettings::DefaultJsonSettingsForSkuSettings,
                                                             Files::SaveStrategy::ReplaceOnDispose, false);
    return file.Content.value_or(PlayerIndexContent());
  }
  Guid StoredCurrent() const {
    const PlayerIndexContent index = StoredIndex();
    const Guid* id = index.Find("current");
    return id ? *id : Guid::Empty;
  }
  void StoreIndex(const PlayerIndexContent& index) const {
    Files::FileStorage::Load<PlayerIndexContent>(IndexPath(), JsonSettings::DefaultJsonSettingsForSkuSettings,
                                                 Files::SaveStrategy::ReplaceOnDispose, true)
        .SetContentAndSave(index);
  }

  static std::shared_ptr<const Files::PasswordGenerator> Generator() {
    return std::make_shared<Files::PlayerSavePasswordGenerator>();
  }
  // The profile file as stored, read without ignoring damage.
  Files::File<PlayerProfileData> StoredProfile(const Guid& id) const {
    return Files::FileStorage::Load<PlayerProfileData>(ProfilePath(id), Generator(),
                                                       JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage,
                                                       Files::SaveStrategy::ReplaceOnDispose, false);
  }
  // A profile file written the way the game writes one, with the given level.
  void StoreProfile(const Guid& id, std::int32_t levelIndex) const {
    auto file = Files::FileStorage::Load<PlayerProfileData>(ProfilePath(id), Generator(),
                                                            JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage,
                                                            Files::SaveStrategy::ReplaceOnDispose, true);
    PlayerProfileData profile;
    profile.levelIndex = levelIndex;
    file.SetContentAndSave(std::move(profile));
  }

  std::shared_ptr<engine::CapturingLogSink> logs_;
  std::shared_ptr<engine::ILogSink> previousLogs_;
};

}  // namespace LocalPlayerTests
