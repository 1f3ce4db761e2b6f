#pragma once
// Shared set-up of the SDK player tests: the save tests' fresh folder (the data root), fake clock
// and main thread, a loopback stand-in of the service with its cloud files, and an SDK player
// service over a small record (or the game's own service), configured like the game's.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/sdk/Player.h"
#include "src/player/service/SdkPlayerService.h"
#include "tests/backend/transport/FakeVantuService.h"
#include "tests/player/files/SaveTestSupport.h"
#include "tests/player/sdk/FakeCloud.h"

namespace SdkTests {

namespace fs = std::filesystem;
using Quorbit::Guid;
using SaveTests::Record;
using Tessaro::Players::PlayerIndex;
namespace Files = Tessaro::Players::Files;

using RecordPlayer = Tessaro::Players::Player<Record>;
using RecordService = Tessaro::Players::PlayerService<RecordPlayer, Record>;

inline Tessaro::Identity Ann() {
  return Tessaro::Identity("acc1", std::string(kAccountSession), "Ann", "SC1", std::nullopt, 2, 0, std::nullopt,
                           std::nullopt, 0, true, 0, std::nullopt);
}

class SdkTest : public SaveTests::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Tessaro::BackendSettings s;
    s.appID = TessaroTest::kAppId;
    s.skuID = TessaroTest::kSkuId;
    s.skuSignature = TessaroTest::kTestSecret;
    s.production.Api = service_.BaseUrl();
    s.production.Cdn = service_.BaseUrl();
    s.staging.Api = "";
    Tessaro::BackendSettings::Set(s);
  }
  // The fake cloud's scripts run on the service's thread and refer to the cloud, a member
  // destroyed before the service: the service stops first.
  ~SdkTest() override { service_.Stop(); }

  void TearDown() override {
    service_.Release();
    cloud_.ReleaseAll();
    services_.clear();
    for (int i = 0; i < 50; ++i) {
      clock_->AdvanceSeconds(60);
      engine::MainThread::Pump();
    }
    engine::WebRequest::ResetForTests();
    engine::MainThread::Pump();
    Tessaro::BackendSettings::ResetForTests();
    SaveTest::TearDown();
  }

  // The game's configuration over the test folder and the fake service.
  void Configure(Tessaro::Players::PlayerServiceConfiguration& c) const {
    c.AppID = TessaroTest::kAppId;
    c.SkuID = TessaroTest::kSkuId;
    c.SkuSignature = TessaroTest::kTestSecret;
    c.Environment = Tessaro::Environments::PRODUCTION;
    c.IgnoreUnreadableFiles = true;
    c.PlayerDataRootPath = dir_.string();
    c.NoVantuIDOverride = "no_vantu_test_device";
    c.PasswordGeneratorForPlayerSaves = std::make_shared<Files::PlayerSavePasswordGenerator>();
  }
  RecordService& NewService(const std::function<void(Tessaro::Players::PlayerServiceConfiguration&)>& adjust = nullptr) {
    auto s = std::make_unique<RecordService>();
    Configure(s->Configuration);
    if (adjust) adjust(s->Configuration);
    services_.push_back(std::move(s));
    return *services_.back();
  }

  // Frames with a little real time between them (the loopback service answers), bounded.
  void PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::MainThread::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  template <class T>
  void Finish(const engine::Task<T>& task) {
    PumpUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsCompleted()) << "never finished";
  }
  // A few frames for work that should not happen to show up.
  void Settle(int frames = 40) { PumpUntil([] { return false; }, frames); }

  fs::path Storage() const { return dir_ / "vantu"; }
  fs::path Folder(const Guid& id) const { return Storage() / id.ToString(); }

  // A folder whose identity file holds Ann's account, indexed as "current".
  Guid LoggedInFolder() {
    const Guid id = Guid::NewGuid();
    StoreIdentity(id, Ann());
    Files::FileStorage::Load<Tessaro::Players::PlayerIndexContent>(
        Storage() / "player-index-PRODUCTION", Quorbit::JsonSettings::DefaultJsonSettingsForSkuSettings,
        Files::SaveStrategy::ReplaceOnDispose, true)
        .SetContentAndSave([&] {
          Tessaro::Players::PlayerIndexContent index;
          index.Set("current", id);
          return index;
        }());
    return id;
  }
  void StoreIdentity(const Guid& folder, const Tessaro::Identity& identity) const {
    Files::FileStorage::Load<Tessaro::Identity>(Folder(folder) / "identity",
                                                std::make_shared<Files::PlayerSavePasswordGenerator>(),
                                                Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage,
                                                Files::SaveStrategy::ReplaceOnDispose, true)
        .SetContentAndSave(identity);
  }

  // Loads and expects a player.
  std::shared_ptr<RecordPlayer> Loaded(RecordService& s) {
    auto loading = s.Load(nullptr);
    Finish(loading);
    EXPECT_TRUE(loading.IsCompletedSuccessfully()) << (loading.IsFaulted() ? Tessaro::DescribeException(loading.Exception()) : "");
    return loading.IsCompletedSuccessfully() ? loading.Result() : nullptr;
  }

  // Another device's save of `record`: its binary and its GUID.
  std::pair<std::string, Guid> OtherDevicesBinary(const Record& record) const {
    auto file = Files::FileStorage::Load<Record>(dir_ / "other-device" / "Profile.Save",
                                                 std::make_shared<Files::PlayerSavePasswordGenerator>(),
                                                 Quorbit::JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage,
                                                 Files::SaveStrategy::ReplaceOnDispose, true);
    file.SetContentAndSave(record);
    return {file.GetBinary(), *file.Guid()};
  }
  static std::string DeviceMetadata(const Guid& id) { return R"({"deviceID":")" + id.ToString() + R"("})"; }
  // The paths the service saw from the n-th request on, without the account refresh.
  std::vector<std::string> PathsFrom(std::size_t n) const {
    std::vector<std::string> out;
    const auto all = cloud_.Paths();
    for (std::size_t i = n; i < all.size(); ++i) {
      if (all[i] != kCurrent) out.push_back(all[i]);
    }
    return out;
  }

  TessaroTest::FakeVantuService service_;
  FakeCloud cloud_{service_};
  std::vector<std::unique_ptr<RecordService>> services_;
};

}  // namespace SdkTests
