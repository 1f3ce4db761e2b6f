// The game's player service over the backend SDK's: its configuration, the default profile of a
// first start, and progress written before the SDK layer (same files, passwords and settings)
// loading unchanged and keeping its GUID and created date at the next save.
#include "src/backend/transport/BackendSettings.h"
#include "tests/player/LocalPlayerTestSupport.h"

namespace LocalPlayerTests {
namespace {

using GamePlayerServiceTest = LocalPlayerTest;

TEST_F(GamePlayerServiceTest, TheConfigurationIsTheGamesAndThePeriodsStayAtTheirDefaults) {
  PlayerService service;
  service.EnsureCreated();
  const auto& c = service.Configuration;
  EXPECT_EQ(c.PlayerSaveFileName, "Profile.Save");
  EXPECT_EQ(c.AutoCheckPlaySessionPeriodSeconds, 30);
  EXPECT_EQ(c.AutoSyncPeriodSeconds, 600);
  EXPECT_EQ(c.Environment, Tessaro::Environments::PRODUCTION);
  EXPECT_TRUE(c.IgnoreUnreadableFiles);
  EXPECT_EQ(c.AppID, Tessaro::BackendSettings::Current().appID);
  EXPECT_EQ(service.Options().PlayerDataRootPath, dir_.string());
  EXPECT_EQ(service.Options().AutoSyncPeriodSeconds, 600);
  // The frozen save key of the files written before: version 2's password of key 7777.
  EXPECT_EQ(service.Options().PasswordGeneratorForPlayerSaves->LatestVersion(), 2);
  EXPECT_EQ(service.Options().PasswordGeneratorForPlayerSaves->GetPassword(2),
            Files::PlayerSavePasswordGenerator::Version2(Files::PlayerSavePasswordGenerator::DEFAULT_SAVE_KEY_ID));
}

TEST_F(GamePlayerServiceTest, AFirstStartGetsADefaultProfileThatIsNotSaved) {
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->HasData());
  EXPECT_EQ(player->Data().levelIndex, PlayerProfileData().levelIndex);
  EXPECT_FALSE(fs::exists(ProfilePath(StoredCurrent())));
  EXPECT_EQ(service.LoadedPlayer(), player);
}

TEST_F(GamePlayerServiceTest, ProgressWrittenBeforeTheSdkLayerLoadsAndKeepsItsGuidAndCreatedDate) {
  // The fixture: a folder and index as the earlier local service wrote them.
  const Guid folder = Guid::NewGuid();
  PlayerIndexContent index;
  index.Set("current", folder);
  StoreIndex(index);
  StoreProfile(folder, 17);
  const auto before = StoredProfile(folder);
  ASSERT_TRUE(before.Guid());

  clock_->AdvanceSeconds(3600);
  PlayerService service;
  auto player = Start(service);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Data().levelIndex, 17);
  player->Data().levelIndex = 18;
  player->Save();

  const auto after = StoredProfile(folder);
  EXPECT_EQ(after.Content->levelIndex, 18);
  EXPECT_EQ(after.Guid(), before.Guid());
  EXPECT_EQ(after.DateCreated(), before.DateCreated());
  EXPECT_EQ(after.SaveCount(), before.SaveCount() + 1);
  EXPECT_EQ(StoredCurrent(), folder);
}

}  // namespace
}  // namespace LocalPlayerTests
