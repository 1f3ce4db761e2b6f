// The SDK player service, its factory and index over the test folder and the loopback service:
// loads without and with a login token, waiting for the player, loads overtaking loads, clearing,
// deleting, logging out, the creation step's checks and handlers set at any time.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "src/player/accounts/VantuAccountController.h"
#include "tests/player/sdk/SdkTestSupport.h"

namespace SdkTests {
namespace {

using Json = nlohmann::ordered_json;
// The session ID equals kAccountSession, the value FakeCloud reports while this device holds the
// session.
constexpr const char* kLoginReply = R"({"user":{"txapiID":"acc1","displayName":"Ann"},"session":{"sessionID":"S3SSION-OF-ANN","expires":0}})";

class SdkPlayerServiceTest : public SdkTest {
 protected:
  // Google Play logins: the account exists already, the login answers for "acc1".
  void ScriptGooglePlayLogin() {
    // The create call is answered with an error saying the provider account is already used, which
    // sends the client on to the login call. Error bodies go out unsigned; the successful login
    // reply is signed.
    service_.On("/user/create/googleplay", [](const TessaroTest::FakeVantuService::Recorded&) {
      TessaroTest::FakeVantuService::Answer a;
      a.status = 500;
      a.body = R"({"error":{"type":"ERR_ACCOUNT_PROVIDER_ALREADY_USED","account":null,"description":"used"}})";
      return a;
    });
    service_.On("/user/login/googleplay", [](const TessaroTest::FakeVantuService::Recorded&) {
      TessaroTest::FakeVantuService::Answer a;
      a.body = TessaroTest::FakeVantuService::SignedReply(kLoginReply);
      return a;
    });
  }
  static std::shared_ptr<const Tessaro::AuthenticationProviderToken> Token() {
    return std::make_shared<Tessaro::GooglePlayToken>("gp-ann", "Ann");
  }
};

TEST_F(SdkPlayerServiceTest, AFirstLoadGivesAnAnonymousPlayerInANewIndexedFolder) {
  auto& s = NewService();
  auto player = Loaded(s);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->HasData());
  EXPECT_EQ(player->VantuAccount(), nullptr);
  EXPECT_EQ(player->ID(), "no_vantu_test_device");
  const auto& index = s.Factory()->PlayerIndex().Index();
  // Without an account there is one entry, "current", whose value names the player's folder.
  ASSERT_EQ(index.Entries().size(), 1u);
  EXPECT_EQ(index.Entries()[0].first, "current");
  EXPECT_EQ(player->DataFile()->File.SaveStrategy().MainPath(), Folder(index.Entries()[0].second) / "Profile.Save");
  EXPECT_TRUE(cloud_.Paths().empty());  // an anonymous player never calls the service
  EXPECT_EQ(s.LoadedPlayer(), player);
}

TEST_F(SdkPlayerServiceTest, WaitersGetThePlayerAndALaterLoadReplacesItOverTheSameFiles) {
  auto& s = NewService();
  LoggedInFolder();
  // The waiter is registered before any load has started, and the load that follows has to
  // complete it with the same player.
  auto waiting = s.WaitForPlayer();
  auto loading = s.Load(nullptr);
  EXPECT_FALSE(waiting.IsCompleted());
  Finish(loading);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  ASSERT_TRUE(waiting.IsCompletedSuccessfully());
  auto first = loading.Result();
  EXPECT_EQ(waiting.Result(), first);
  // Saved through the first player so that the second can show it reads the same files.
  first->SetData(Record{"Ada", 1, {}});
  first->Save();

  auto second = Loaded(s);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->Deactivated());
  // A replaced player refuses to save, because its files now belong to the new one and a late
  // write would overwrite newer data.
  EXPECT_THROW(first->Save(), Quorbit::InvalidOperationException);
  EXPECT_EQ(second->Data(), (Record{"Ada", 1, {}}));
  EXPECT_FALSE(s.LoadInProgress());
}

TEST_F(SdkPlayerServiceTest, ClearingDuringALoadCancelsItAndItsWaiters) {
  auto& s = NewService();
  LoggedInFolder();
  // The stored account makes the load sync with the service, and the hold keeps it there, so that
  // the clear below surely meets a load in progress.
  service_.Hold();
  auto waiting = s.WaitForPlayer();
  auto loading = s.Load(nullptr);
  PumpUntil([&] { return service_.RequestCount() > 0; });
  s.Clear();
  // The waiter is canceled within Clear itself, while the service is still held.
  EXPECT_TRUE(waiting.IsCanceled());
  service_.Release();
  Finish(loading);
  EXPECT_TRUE(loading.IsCanceled());
  EXPECT_EQ(s.LoadedPlayer(), nullptr);
  EXPECT_FALSE(s.LoadInProgress());
  s.Clear();  // a second clear touches nothing released
  auto again = Loaded(s);
  EXPECT_TRUE(again);
}

TEST_F(SdkPlayerServiceTest, DeletingAllDataRemovesTheRootAndTheNextLoadStartsFresh) {
  auto& s = NewService();
  auto player = Loaded(s);
  ASSERT_TRUE(player);
  player->SetData(Record{"Ada", 1, {}});
  player->Save();
  s.DeleteAllData();
  EXPECT_FALSE(fs::exists(Storage()));
  // The old player has to be out of use too, or a later save could write into the deleted root.
  EXPECT_TRUE(player->Deactivated());
  EXPECT_EQ(s.LoadedPlayer(), nullptr);
  auto fresh = Loaded(s);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->HasData());
}

TEST_F(SdkPlayerServiceTest, LoggingOutDetachesCurrentOnlyFromAnAccount) {
  auto& anonymous = NewService();
  ASSERT_TRUE(Loaded(anonymous));
  // A copy, not a reference, so that the comparison after LogOut is against the earlier state.
  const auto before = anonymous.Factory()->PlayerIndex().Index();
  anonymous.LogOut();
  EXPECT_EQ(anonymous.Factory()->PlayerIndex().Index(), before);

  // The second half needs an empty storage root, or the anonymous player's index would carry over.
  fs::remove_all(Storage());
  auto& account = NewService();
  LoggedInFolder();
  ASSERT_TRUE(Loaded(account));
  ASSERT_NE(account.Factory()->PlayerIndex().Index().Find("acc1"), nullptr);
  account.LogOut();
  const auto& after = account.Factory()->PlayerIndex().Index();
  EXPECT_EQ(after.Find("current"), nullptr);
  // Logging out removes "current" alone. The account's entry stays, so a later login can find its
  // folder.
  EXPECT_NE(after.Find("acc1"), nullptr);
}

TEST_F(SdkPlayerServiceTest, AKnownAccountsTokenOpensItsFolderAndMakesItCurrentAfterTheSync) {
  ScriptGooglePlayLogin();
  const Guid accountFolder = Guid::NewGuid();
  StoreIdentity(accountFolder, Ann());
  {
    auto index = Files::FileStorage::Load<Tessaro::Players::PlayerIndexContent>(
        Storage() / "player-index-PRODUCTION", Quorbit::JsonSettings::DefaultJsonSettingsForSkuSettings,
        Files::SaveStrategy::ReplaceOnDispose, true);
    Tessaro::Players::PlayerIndexContent content;
    // Both entries point to folders other than the account's, so the test can see "current" move
    // to the account's folder and "guest" disappear.
    content.Set("current", Guid::NewGuid());
    content.Set("guest", Guid::NewGuid());
    content.Set("acc1", accountFolder);
    index.SetContentAndSave(content);
  }
  auto& s = NewService();
  // The token leads through the scripted login to "acc1", the index leads from there to the
  // folder, and the identity stored in that folder has to match.
  auto loading = s.Load(Token());
  Finish(loading);
  ASSERT_TRUE(loading.IsCompletedSuccessfully()) << Tessaro::DescribeException(loading.Exception());
  auto player = loading.Result();
  EXPECT_EQ(player->ID(), "acc1");
  EXPECT_EQ(player->DataFile()->File.SaveStrategy().MainPath(), Folder(accountFolder) / "Profile.Save");
  const auto& index = s.Factory()->PlayerIndex().Index();
  EXPECT_EQ(*index.Find("current"), accountFolder);
  EXPECT_EQ(index.Find("guest"), nullptr);
}

TEST_F(SdkPlayerServiceTest, AFolderHoldingAnotherAccountsIdentityRefusesTheToken) {
  ScriptGooglePlayLogin();
  const Guid accountFolder = Guid::NewGuid();
  Tessaro::Identity other = Ann();
  // The index maps "acc1" to this folder and the login answers "acc1", but the identity inside
  // says "acc2". The load has to fail here, since going on would mix two accounts' files.
  other.VantuID = "acc2";
  StoreIdentity(accountFolder, other);
  auto index = Files::FileStorage::Load<Tessaro::Players::PlayerIndexContent>(
      Storage() / "player-index-PRODUCTION", Quorbit::JsonSettings::DefaultJsonSettingsForSkuSettings,
      Files::SaveStrategy::ReplaceOnDispose, true);
  Tessaro::Players::PlayerIndexContent content;
  content.Set("acc1", accountFolder);
  index.SetContentAndSave(content);
  auto& s = NewService();
  auto loading = s.Load(Token());
  Finish(loading);
  ASSERT_TRUE(loading.IsFaulted());
  EXPECT_NE(Tessaro::DescribeException(loading.Exception()).find("player file ID clash!"), std::string::npos);
  EXPECT_EQ(s.LoadedPlayer(), nullptr);
}

TEST_F(SdkPlayerServiceTest, AnInvalidStoredIdentityIsDroppedAndThePlayerStartsAnonymous) {
  Tessaro::Identity broken = Ann();
  // An identity without a session ID does not count as valid. The load still succeeds, but with no
  // account and so without any request.
  broken.SessionID.reset();
  const Guid id = LoggedInFolder();
  StoreIdentity(id, broken);
  auto& s = NewService();
  auto player = Loaded(s);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->VantuAccount(), nullptr);
  EXPECT_TRUE(cloud_.Paths().empty());
}

TEST_F(SdkPlayerServiceTest, PeriodsOfZeroOrLessFailTheCreationStepNamingTheField) {
  struct Case {
    int check, sync;
    const char* field;
  };
  // One case has a zero check period and the other a negative sync period. The other value is
  // valid each time, so the message has to name the right field.
  for (const Case c : {Case{0, 600, "AutoCheckPlaySessionPeriodSeconds"}, Case{30, -5, "AutoSyncPeriodSeconds"}}) {
    SCOPED_TRACE(c.field);
    auto& s = NewService([&](auto& config) {
      config.AutoCheckPlaySessionPeriodSeconds = c.check;
      config.AutoSyncPeriodSeconds = c.sync;
    });
    try {
      s.EnsureCreated();
      ADD_FAILURE() << "created";
    } catch (const Quorbit::ArgumentException& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos);
    }
    // A failed creation step must not leave the service marked as created.
    EXPECT_FALSE(s.Created());
  }
}

TEST_F(SdkPlayerServiceTest, HandlersReachTheLoadedPlayerAtOnceAndTheDeviceIdMayBeEmpty) {
  const std::string device = engine::Application::deviceUniqueIdentifier();
  engine::Application::SetDeviceUniqueIdentifier("");
  // Without the override the player takes its ID from the device identifier, which is empty here.
  auto& s = NewService([](auto& c) { c.NoVantuIDOverride.reset(); });
  auto player = Loaded(s);
  // Restored before the assertion, which may leave the test early, because the identifier is
  // global to the process and other tests would see the change.
  engine::Application::SetDeviceUniqueIdentifier(device);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->NoVantuID(), "");
  // No handler is set yet, so the expectations below show that the setters reach a player that is
  // already loaded, not just later ones.
  EXPECT_FALSE(player->DataFile()->OnDataConflict);
  s.SetDataConflictAction([](auto, auto) {});
  s.SetDataInvalidAction([](auto) {});
  s.SetPlaySessionConflictAction([](auto) {});
  EXPECT_TRUE(player->DataFile()->OnDataConflict);
  EXPECT_TRUE(player->DataFile()->OnDataInvalid);
  EXPECT_TRUE(player->PlaySessionConflictAction);
}

TEST_F(SdkPlayerServiceTest, AConflictHandlerMayClearOrLoadAgainAndAPendingChoiceEndsWithThePlayer) {
  enum class Action { Clear, Load, Deactivate };
  for (Action action : {Action::Clear, Action::Load, Action::Deactivate}) {
    SCOPED_TRACE(static_cast<int>(action));
    auto& s = NewService();
    LoggedInFolder();
    auto player = Loaded(s);
    ASSERT_TRUE(player);
    player->SetData(Record{"Local", 1, {}});
    player->Save();
    const auto [binary, otherGuid] = OtherDevicesBinary(Record{"Remote", 2, {}});
    cloud_.Put("Profile.Save", binary, DeviceMetadata(otherGuid));
    std::shared_ptr<Tessaro::Players::DataConflict<Record>> pending;
    engine::Task<std::shared_ptr<RecordPlayer>> reload;
    // The handler runs inside the sync it may end. With Load, the new player meets the same
    // foreign copy and calls the handler again; that conflict stays open, so the reload cannot
    // finish before the Clear near the end of the round cancels it.
    s.SetDataConflictAction([&](std::shared_ptr<Tessaro::Players::DataConflict<Record>> c, std::function<std::string()>) {
      if (pending) return;  // the reloaded player's own conflict waits until the end
      pending = c;
      if (action == Action::Clear) s.Clear();
      if (action == Action::Load) reload = s.Load(nullptr);
    });
    const std::size_t saves = cloud_.Requests(kSave).size();
    auto sync = player->Sync();
    PumpUntil([&] { return pending != nullptr; });
    ASSERT_TRUE(pending);
    // Clear and Load have already deactivated the player from inside the handler. This case does
    // it from outside, while the choice is open.
    if (action == Action::Deactivate) player->Deactivate();
    Finish(sync);
    EXPECT_FALSE(sync.IsCompletedSuccessfully());
    EXPECT_TRUE(player->Deactivated());
    // The choice comes after the player has ended. Its task still has to complete, with false, so
    // that a dialog left open gets an answer and does not hang.
    auto parent = pending->UseRemote();
    Finish(parent);
    EXPECT_FALSE(parent.Result());  // the sync stopped: nothing taken, nothing sent
    EXPECT_EQ(player->Data().name, "Local");
    EXPECT_EQ(cloud_.Requests(kSave).size(), saves);
    s.Clear();
    // The task is empty except in the Load case, so it is tested before use.
    if (reload) {
      Finish(reload);
      EXPECT_TRUE(reload.IsCanceled());
    }
    // The store is shared by all rounds, so the foreign copy is replaced before the next round's
    // first sync can meet it.
    cloud_.Put("Profile.Save", "", std::nullopt);
  }
}

TEST_F(SdkPlayerServiceTest, ALoginAttachesTheAccountToTheLoadedPlayerAlsoWhenItsSyncFails) {
  for (bool syncFails : {false, true}) {
    SCOPED_TRACE(syncFails);
    // Each round has to start with an anonymous player, so the folder the previous round tied to
    // the account is removed.
    fs::remove_all(Storage());
    auto& s = NewService();
    auto player = Loaded(s);
    ASSERT_TRUE(player);
    int told = 0;
    player->VantuAccountController()->NewVantuAccountEvent.Add([&](auto) { ++told; });
    // An anonymous load sends no requests, so the one scripted failure is left for the sync that
    // the login starts.
    if (syncFails) cloud_.FailWith(kLoad, "ERR_SERVICE");
    // The reply is built by hand and passed straight in, so the test needs no login request.
    Tessaro::LoginResponseModel reply;
    reply.user.emplace();
    reply.user->txapiID = "acc1";
    reply.user->displayName = "Ann";
    reply.session.emplace();
    reply.session->sessionID = kAccountSession;
    auto login = player->VantuAccountController()->LogPlayerIn(reply);
    Finish(login);
    EXPECT_EQ(login.IsFaulted(), syncFails);
    EXPECT_EQ(told, syncFails ? 0 : 1) << "a login whose sync failed is not announced";
    // The account is attached and its identity stored before the sync's outcome matters, so these
    // expectations hold in both rounds. The event and the index entry depend on a completed sync.
    ASSERT_NE(player->VantuAccount(), nullptr);
    EXPECT_EQ(player->ID(), "acc1");
    EXPECT_EQ(player->DataFileBase()->VantuAccount, player->VantuAccount());
    EXPECT_EQ(player->IdentityFile()->Content->VantuID, "acc1");
    EXPECT_TRUE(fs::exists(player->IdentityFile()->SaveStrategy().MainPath()));
    // The index names the folder under the account once a sync completed.
    EXPECT_EQ(s.Factory()->PlayerIndex().Index().Find("acc1") != nullptr, !syncFails);
    s.Clear();
  }
}

}  // namespace
}  // namespace SdkTests
