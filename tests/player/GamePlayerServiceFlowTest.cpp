// The game's player service over the loopback stand-in of the backend: the load's promotion flags
// from the account wallet, this build's login providers, the new-account handling (merge, device
// wallet copy, the one login gift), and the two session notices on a recording screen fake.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/TXTimer.h"
#include "engine/async/TaskCompletionSource.h"
#include "src/model/AchievableEvent.h"
#include "src/player/accounts/VantuAccountController.h"
#include "src/player/files/FileSaveStrategy.h"
#include "src/player/profile/DataConflictHandler.h"
#include "src/player/profile/IPlayerUi.h"
#include "src/player/service/PlayerService.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "tests/player/sdk/SdkTestSupport.h"

namespace SdkTests {
namespace {

using namespace Quorbit;
using Answer = TessaroTest::FakeVantuService::Answer;
using Recorded = TessaroTest::FakeVantuService::Recorded;

// What the player layer asked of the screens, in order; clicks are played by the test.
class RecordingPlayerUi : public IPlayerUi {
 public:
  // Each entry is one formatted string in call order, so a test can compare a whole sequence,
  // arguments included, with a single vector.
  std::vector<std::string> calls;
  // The buttons of the latest popup. A test plays a click by calling one of them, so they are
  // valid only after a popup call has filled them.
  Action okay, cancel;
  // Runs inside GotoAddress, after the call is recorded and before the task is returned, so a test
  // can sample state at exactly that step. onLoadOut does the same for OnLoadOut.
  std::function<void()> onGoto;
  std::function<void()> onLoadOut;

  // Returns the key itself in angle brackets, so expectations name text keys and need no
  // translations: "Proceed" becomes "<Proceed>".
  std::string GetText(const std::string& key) override { return "<" + key + ">"; }
  void InitSessionIssuePopup(const std::string& title, const std::string& description, const std::string& okayText,
                             const std::string& cancelText, Action onOkay, Action onCancel) override {
    calls.push_back("popup " + title + " " + description + " " + okayText + " " + cancelText);
    okay = std::move(onOkay);
    cancel = std::move(onCancel);
  }
  void InitSessionIssuePopup(const std::string& title, const std::string& description, const std::string& okayText,
                             Action onOkay) override {
    calls.push_back("notice " + title + " " + description + " " + okayText);
    okay = std::move(onOkay);
    // Drops the cancel action of an earlier two-button popup, so that a test can tell from an
    // empty cancel that this notice has one button.
    cancel = nullptr;
  }
  engine::Task<> OnLoadIn() override {
    calls.push_back("OnLoadIn");
    // An already completed task, so the fake adds no waiting of its own between the caller's
    // steps.
    return engine::Task<>::CompletedTask();
  }
  engine::Task<> OnLoadOut() override {
    calls.push_back("OnLoadOut");
    if (onLoadOut) onLoadOut();
    return engine::Task<>::CompletedTask();
  }
  void UnloadLevel() override { calls.push_back("UnloadLevel"); }
  engine::Task<> GotoAddress(std::string address, bool addToBackQueue) override {
    calls.push_back("Goto " + address + (addToBackQueue ? " back" : " noback"));
    if (onGoto) onGoto();
    return engine::Task<>::CompletedTask();
  }
  // Both arguments are ignored: the request is recorded but the conflict gets no answer, which
  // leaves its choice open for the test to inspect.
  void ShowDataConflict(std::shared_ptr<Conflict>, std::function<std::string()>) override {
    calls.push_back("ShowDataConflict");
  }
};

Answer MakeAnswer(int status, std::string body) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}

// Takes the currencies as raw JSON and splices them into the one wallet these tests use, then
// signs the body. "{}" gives {"wallets":{"TX_ACCDATA":{"currencies":{}}}}.
std::string WalletReply(const std::string& currencies) {
  return TessaroTest::FakeVantuService::SignedReply(R"({"wallets":{"TX_ACCDATA":{"currencies":)" + currencies + "}}}");
}

class GamePlayerServiceFlowTest : public SdkTest {
 protected:
  // The resets clear static state that would carry over from an earlier test. The root path has to
  // be set after PlayerService::ResetForTests, because after that reset alone players stay in
  // memory and write no files.
  void SetUp() override {
    SdkTest::SetUp();
    engine::PlayerPrefs::UseMemory();
    SkuSettings::ResetForTests();
    AchievableEventRegistry::ResetForTests();
    RegisterAchievableEventTypes();
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(analytics_);
    // Wallet writes are accepted by default and counted through Sets(). Balances get no default
    // here, so a test chooses its reply with Wallet() before it loads.
    service_.On("/bank/set", [](const Recorded&) {
      return MakeAnswer(200, TessaroTest::FakeVantuService::SignedReply(R"({"wallets":true})"));
    });
    PlayerService::ResetForTests();
    PlayerService::SetPlayerDataRootPath(dir_);
  }
  void TearDown() override {
    // Ends the services first, while the settings, registries and analytics they were loaded with
    // are still in place.
    games_.clear();
    PlayerService::ResetForTests();
    AnalyticsManager::ResetForTests();
    AchievableEventRegistry::ResetForTests();
    SkuSettings::ResetForTests();
    SdkTest::TearDown();
  }
  // Tests call this again to change the reply between two loads or two steps of the same player.
  void Wallet(std::function<Answer(const Recorded&)> answer) { service_.On("/bank/balances", std::move(answer)); }
  void Wallet(const std::string& currencies) {
    Wallet([reply = WalletReply(currencies)](const Recorded&) { return MakeAnswer(200, reply); });
  }
  engine::Task<std::shared_ptr<RuzavevArededUdedur>> StartLoad() {
    // The service is kept in games_ because a player is deactivated when its service ends. Holding
    // it by pointer also keeps the reference below valid when a later load grows the vector.
    games_.push_back(std::make_unique<PlayerService>());
    PlayerService& game = *games_.back();
    game.ui = &ui_;
    game.Start();
    auto loading = game.LoadAndInitializePlayer();
    Finish(loading);
    // Handed back whether it succeeded or faulted, so a test that expects a failed load can
    // examine it; LoadGame is the variant that expects success.
    return loading;
  }
  std::shared_ptr<RuzavevArededUdedur> LoadGame() {
    auto loading = StartLoad();
    EXPECT_TRUE(loading.IsCompletedSuccessfully())
        << (loading.IsFaulted() ? Tessaro::DescribeException(loading.Exception()) : "");
    // Result is read only after success. A failed load is already recorded as a test failure above
    // and yields null, so callers assert on the pointer before using it.
    return loading.IsCompletedSuccessfully() ? loading.Result() : nullptr;
  }
  // Requests pile up over a whole test, so callers take the size before a step and compare the
  // growth, not the absolute count.
  std::vector<Recorded> Sets() const {
    std::vector<Recorded> out;
    for (const auto& r : service_.Requests())
      if (r.path == "/bank/set") out.push_back(r);
    return out;
  }

  std::vector<std::unique_ptr<PlayerService>> games_;
  RecordingPlayerUi ui_;
  // The same sink object is given to AnalyticsManager in SetUp, so events sent by the game can be
  // read back here by name.
  std::shared_ptr<RecordingAnalyticsSink> analytics_ = std::make_shared<RecordingAnalyticsSink>();
};

TEST_F(GamePlayerServiceFlowTest, AFirstStartGetsTheDefaultProfileAndThisBuildsProviders) {
  Wallet("{}");
  auto player = LoadGame();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Data().levelIndex, PlayerProfileData().levelIndex);
  EXPECT_FALSE(player->EventTeam());
  const auto& providers = player->VantuAccountController()->AuthenticationProviders;
  EXPECT_TRUE(providers.GooglePlay && providers.Facebook);
  EXPECT_FALSE(providers.Apple || providers.GameCenter);
  // Nothing is saved by the load itself.
  bool anyProfile = false;
  // Searches the whole tree because the player's folder is named by a generated GUID that the test
  // doesn't know.
  for (const auto& e : fs::recursive_directory_iterator(Storage()))
    anyProfile |= e.path().filename() == "Profile.Save";
  EXPECT_FALSE(anyProfile);
}

TEST_F(GamePlayerServiceFlowTest, PromotionFlagsComeFromTheAccountWallet) {
  struct Case {
    const char* name;
    std::function<Answer(const Recorded&)> answer;
    // The flags already in the saved profile before the tested load. Where they differ from the
    // expected ones, the change can only have come from the wallet reply.
    PlayerPromotion stored;
    PlayerPromotion expected;
    const char* written;  // the wallet written back, or nullptr for no write
    bool loads = true;    // only a network failure is passed over; any other ends the load
  };
  const PlayerPromotion none{false, false}, both{true, true};
  // Builds a handler that answers 200 with the signed wallet. The reply is captured by value
  // because the handler outlives this call.
  auto reply = [](const std::string& c) { return [r = WalletReply(c)](const Recorded&) { return MakeAnswer(200, r); }; };
  // In "social consumed" both stored flags are true; the reply's 2 keeps general on, its -1 turns
  // social off, and one write resets that currency to 0. "no flags" shows that an answered but
  // empty wallet clears stored flags, while "offline" leaves them alone. The keys "0x0A" and
  // "OxLDR" start differently, a zero and a letter O, and must be copied exactly.
  const Case cases[] = {
      {"general", reply(R"({"0x0A":1})"), none, {true, false}, nullptr},
      {"social consumed", reply(R"({"0x0A":2,"OxLDR":-1})"), both, {true, false}, R"("OxLDR":0)"},
      {"no flags", reply("{}"), both, none, nullptr},
      {"offline", [](const Recorded&) { return MakeAnswer(404, "gone"); }, both, both, nullptr},
      {"service error", [](const Recorded&) { return MakeAnswer(500, R"({"error":{"type":"X","msg":"boom"}})"); }, both,
       both, nullptr, false},
      {"no wallet in the reply",
       [](const Recorded&) { return MakeAnswer(200, TessaroTest::FakeVantuService::SignedReply(R"({"wallets":{}})")); },
       both, both, nullptr, false},
  };
  for (const auto& c : cases) {
    const std::size_t before = Sets().size();
    // The first load of each case sees an empty wallet and serves only to put the case's stored
    // flags into the profile on disk; the second load, by a new service, is the one under test.
    Wallet(reply("{}"));
    auto first = LoadGame();
    ASSERT_TRUE(first) << c.name;
    first->Data().promoId = c.stored;
    first->Save();
    Wallet(c.answer);
    auto loading = StartLoad();
    // A faulted load has no player to compare, so this branch checks only that nothing was written
    // to the wallet and goes on to the next case.
    if (!c.loads) {
      EXPECT_TRUE(loading.IsFaulted()) << c.name;
      EXPECT_EQ(Sets().size(), before) << c.name;
      continue;
    }
    // The streamed text is evaluated only if the assertion fails, so the exception isn't described
    // for a load that succeeded.
    ASSERT_TRUE(loading.IsCompletedSuccessfully()) << c.name << ": " << Tessaro::DescribeException(loading.Exception());
    auto player = loading.Result();
    EXPECT_EQ(player->Data().promoId.general, c.expected.general) << c.name;
    EXPECT_EQ(player->Data().promoId.social, c.expected.social) << c.name;
    const auto sets = Sets();
    if (c.written) {
      ASSERT_EQ(sets.size(), before + 1) << c.name;
      EXPECT_NE(sets.back().data.find(c.written), std::string::npos) << c.name << sets.back().data;
    } else {
      EXPECT_EQ(sets.size(), before) << c.name;
    }
  }
}

// The event is raised twice for one account. Merging and wallet copying repeat, giving two events
// and two writes, while the gift is held back the second time by seenLoginReward, giving one save.
TEST_F(GamePlayerServiceFlowTest, EveryNewAccountMergesAndCopiesTheWalletButTheGiftIsGivenOnce) {
  Wallet(R"({"coins":5})");
  auto player = LoadGame();
  ASSERT_TRUE(player);
  auto account = std::shared_ptr<Tessaro::VantuAccount>(player->Vantu()->CreateVantuAccount(Ann()));
  player->LoadVantuAccount(account);
  // Lets the work started by loading the account finish, so that its own saves and wallet writes
  // fall before the baselines taken below.
  Settle();
  const auto controller = player->VantuAccountController();
  const int saves = player->SaveCount();
  const std::size_t before = Sets().size();
  controller->NewVantuAccountEvent.Raise(account);
  controller->NewVantuAccountEvent.Raise(account);
  // The wallet copies finish asynchronously, so the test pumps until both have arrived before it
  // counts them exactly.
  PumpUntil([&] { return Sets().size() >= before + 2; });
  EXPECT_EQ(analytics_->Named("MergedAccount").size(), 2u);
  const auto sets = Sets();
  ASSERT_EQ(sets.size(), before + 2);
  // The copy has to name the account it goes to and carry the 5 coins that the balances reply
  // held.
  EXPECT_NE(sets.back().data.find("acc1"), std::string::npos);
  EXPECT_NE(sets.back().data.find(R"("coins":5)"), std::string::npos);
  EXPECT_TRUE(player->Data().seenLoginReward);
  EXPECT_TRUE(player->Data().giveLoginReward);
  EXPECT_EQ(player->SaveCount(), saves + 1);
}

TEST_F(GamePlayerServiceFlowTest, TheDeviceWalletIsCopiedOnlyWhenItHoldsSomething) {
  Wallet("{}");
  auto player = LoadGame();
  ASSERT_TRUE(player);
  // Taken after the load, so a write made by the load wouldn't be mistaken for one made by the
  // copy.
  const std::size_t before = Sets().size();
  auto copying = player->MigrateWalletFromNoVantuToVantuID("TX_ACCDATA");
  Finish(copying);
  EXPECT_TRUE(copying.IsCompletedSuccessfully());
  EXPECT_EQ(Sets().size(), before);
  // From here a 404 stands for being offline; the copy must end without a fault because it has
  // nothing it can read.
  Wallet([](const Recorded&) { return MakeAnswer(404, "gone"); });
  auto offline = player->MigrateWalletFromNoVantuToVantuID("TX_ACCDATA");
  Finish(offline);
  EXPECT_TRUE(offline.IsCompletedSuccessfully());  // offline ends quietly
}

TEST_F(GamePlayerServiceFlowTest, SaveStampsTheDeviceClockNotTheOnlineTime) {
  Wallet("{}");
  auto player = LoadGame();
  ASSERT_TRUE(player);
  // One hour is 36,000,000,000 ticks of 100 ns, so the online time is put five hours ahead. A save
  // stamped with it would miss the device time by far.
  TXTimer::ServerTimeSuccess(DateTime::UtcNow().AddTicks(36'000'000'000LL * 5));
  clock_->AdvanceSeconds(10);
  // The fake clock moves only when advanced, so this reading and the one taken inside Save are
  // equal to the tick.
  const DateTime device = DateTime::UtcNow();
  player->Save();
  EXPECT_EQ(player->Data().timeStamp, device);
  // The online time is static state that this fixture's own TearDown doesn't reset, so it is
  // cleared here before the next test.
  TXTimer::ResetForTests();
}

TEST_F(GamePlayerServiceFlowTest, TheDataInvalidNoticeProceedsOrGoesBackToTheTitle) {
  // The service is neither started nor loaded: the notices need only its ui pointer.
  PlayerService game;
  game.ui = &ui_;
  {
    // The notice is raised while this sync is still pending. The test completes it by hand at the
    // end, since no real sync runs behind it.
    engine::TaskCompletionSource<bool> sync;
    auto invalid = std::make_shared<Tessaro::Players::DataInvalid>(sync.Task());
    game.InvalidData(invalid);
    EXPECT_EQ(ui_.calls.back(), "popup <DataInvalidTitle> <DataInvalidDescription> <Proceed> <QuitTitle>");
    ui_.okay();
    // Checked without pumping: the click on Proceed must release the waiting side at once.
    EXPECT_TRUE(invalid->CanProceed().IsCompletedSuccessfully());
    sync.TrySetResult(true);
  }
  ui_.calls.clear();
  engine::TaskCompletionSource<bool> sync;
  auto invalid = std::make_shared<Tessaro::Players::DataInvalid>(sync.Task());
  game.InvalidData(invalid);
  // Both start at the opposite of the expected value, so a hook that isn't called fails the test
  // too.
  bool proceededBeforeTitle = true, proceededBeforeCurtainOut = false;
  // Together the two hooks pin down where the sync is released: after the move to the title has
  // been requested, but before the curtain opens again.
  ui_.onGoto = [&] { proceededBeforeTitle = invalid->CanProceed().IsCompleted(); };
  ui_.onLoadOut = [&] { proceededBeforeCurtainOut = invalid->CanProceed().IsCompleted(); };
  ui_.cancel();
  Settle(5);
  EXPECT_EQ(ui_.calls, (std::vector<std::string>{"popup <DataInvalidTitle> <DataInvalidDescription> <Proceed> <QuitTitle>",
                                                 "OnLoadIn", "UnloadLevel", "Goto +Title noback", "OnLoadOut"}));
  EXPECT_FALSE(proceededBeforeTitle);
  EXPECT_TRUE(proceededBeforeCurtainOut);
  sync.TrySetResult(true);
  // The hooks capture locals of this test by reference, while ui_ is a fixture member that
  // outlives them.
  ui_.onGoto = nullptr;
  ui_.onLoadOut = nullptr;
}

TEST_F(GamePlayerServiceFlowTest, ASessionConflictHasOneWayOut) {
  PlayerService game;
  game.ui = &ui_;
  auto conflict = std::make_shared<Tessaro::Players::PlaySessionConflict>();
  game.SessionConflict(conflict);
  EXPECT_EQ(ui_.calls.back(), "notice <SessionConflictTitle> <SessionConflictDescription> <Proceed>");
  // An empty cancel shows that the one-button overload was used, leaving Proceed as the only
  // answer.
  EXPECT_FALSE(ui_.cancel);
  ui_.okay();
  EXPECT_TRUE(conflict->PlayHereChoice().IsCompletedSuccessfully());
}

TEST_F(GamePlayerServiceFlowTest, TheLoginGiftIsMarkedOnce) {
  auto player = std::make_shared<RuzavevArededUdedur>();
  PlayerService::AwardLoginGift(*player);
  EXPECT_TRUE(player->Data().seenLoginReward && player->Data().giveLoginReward);
  EXPECT_EQ(player->SaveCount(), 1);
  // Only the give flag is lowered; seenLoginReward stays set, and that is what makes the second
  // call do nothing, not even save.
  player->Data().giveLoginReward = false;  // the hub showed it
  PlayerService::AwardLoginGift(*player);
  EXPECT_FALSE(player->Data().giveLoginReward);
  EXPECT_EQ(player->SaveCount(), 1);
}

// --- conflicts without the conflict screen: the cloud copy wins after a backup of the local one ---

class DataConflictHandlerTest : public GamePlayerServiceFlowTest {
 protected:
  // The base SetUp resets SkuSettings, so the instance must be set after it. The base TearDown
  // resets it again, so no override is needed for that.
  void SetUp() override {
    GamePlayerServiceFlowTest::SetUp();
    auto sku = std::make_shared<Sku>();
    sku->settings.conflictScreen = false;
    SkuSettings::SetInstance(sku);
    Wallet("{}");
  }
  using Conflict = Tessaro::Players::DataConflict<PlayerProfileData>;
  // Both sides are default profiles, so the tests judge the outcome by the choice and the backup,
  // not by profile contents.
  std::shared_ptr<Conflict> NewConflict() {
    return std::make_shared<Conflict>(PlayerProfileData(), PlayerProfileData(), sync_.Task());
  }
  static std::function<std::string()> LocalText() { return [] { return std::string("LOCAL-BINARY"); }; }
  // False both when the cloud has no such file and when its content isn't the marker from
  // LocalText.
  bool BackedUp() const {
    const auto file = cloud_.Get("Profile.Save.Stomped");
    return file && file->data == "LOCAL-BINARY";
  }
  engine::TaskCompletionSource<bool> sync_;
};

TEST_F(DataConflictHandlerTest, ALoggedInPlayersLocalCopyIsBackedUpPrivatelyFirst) {
  // Must come before the load, which picks the account up from the prepared folder.
  LoggedInFolder();
  auto player = LoadGame();
  ASSERT_TRUE(player && player->VantuAccount());
  auto conflict = NewConflict();
  bool backedUpBeforeChoice = false;
  // Registered before the conflict is handled, so it looks at the cloud at the moment the choice
  // is made. Checking only afterwards couldn't tell a backup made before the choice from one made
  // after it.
  conflict->LocalOrRemoteChoice().ContinueWith([&](const engine::Task<bool>&) { backedUpBeforeChoice = BackedUp(); }).Forget();
  DataConflictHandler::HandleConflict(games_.back().get(), conflict, LocalText());
  PumpUntil([&] { return conflict->LocalOrRemoteChoice().IsCompleted(); });
  ASSERT_TRUE(conflict->LocalOrRemoteChoice().IsCompleted());
  EXPECT_TRUE(conflict->LocalOrRemoteChoice().Result());
  EXPECT_TRUE(backedUpBeforeChoice);
  // Starts false so that the check also fails if no save request names the backup file.
  bool privately = false;
  for (const auto& sent : cloud_.Requests(kSave))
    if (sent.data.find("Profile.Save.Stomped") != std::string::npos)
      privately = sent.data.find(R"("isPublic":false)") != std::string::npos;
  EXPECT_TRUE(privately);
  // No screen was involved: with conflictScreen off the handler decides alone.
  EXPECT_TRUE(ui_.calls.empty());
  sync_.TrySetResult(true);
}

TEST_F(DataConflictHandlerTest, AnAnonymousPlayerKeepsNoBackup) {
  auto player = LoadGame();
  ASSERT_TRUE(player);
  auto conflict = NewConflict();
  DataConflictHandler::HandleConflict(games_.back().get(), conflict, LocalText());
  PumpUntil([&] { return conflict->LocalOrRemoteChoice().IsCompleted(); });
  EXPECT_TRUE(conflict->LocalOrRemoteChoice().IsCompleted());
  // Gives a late backup time to reach the cloud, so its absence below means something.
  Settle();
  EXPECT_FALSE(cloud_.Get("Profile.Save.Stomped"));
  sync_.TrySetResult(true);
}

TEST_F(DataConflictHandlerTest, WhileThePlayerLoadsTheChoiceComesFirstAndTheBackupAfter) {
  LoggedInFolder();
  // Built by hand instead of through StartLoad, which would run the load to its end; this test
  // needs it still under way.
  games_.push_back(std::make_unique<PlayerService>());
  PlayerService& game = *games_.back();
  game.EnsureCreated();
  auto loading = game.LoadAndInitializePlayer();
  ASSERT_FALSE(game.LoadedPlayer());
  auto conflict = NewConflict();
  auto answering = DataConflictHandler::UseRemote(&game, conflict, LocalText());
  // Checked without pumping: with no loaded player to back up through, the choice is made within
  // the call and the backup is left for later.
  EXPECT_TRUE(conflict->LocalOrRemoteChoice().IsCompleted());
  EXPECT_FALSE(BackedUp());
  sync_.TrySetResult(true);
  // The load has to finish first, because the rest of the answer waits for the loaded player
  // before it writes the backup.
  Finish(loading);
  Finish(answering);
  EXPECT_TRUE(answering.IsCompletedSuccessfully());
  EXPECT_TRUE(BackedUp());
}

TEST_F(DataConflictHandlerTest, AFailedBackupIsKeptBesideTheSaveAndTheCloudCopyStillWins) {
  LoggedInFolder();
  auto player = LoadGame();
  ASSERT_TRUE(player && player->GetDataFile());
  // Save requests fail from here on, after the load, so only the backup is affected.
  cloud_.FailNetwork(kSave);
  auto conflict = NewConflict();
  auto answering = DataConflictHandler::UseRemote(games_.back().get(), conflict, LocalText());
  PumpUntil([&] { return conflict->LocalOrRemoteChoice().IsCompleted(); });
  ASSERT_TRUE(conflict->LocalOrRemoteChoice().IsCompleted());
  EXPECT_TRUE(conflict->LocalOrRemoteChoice().Result());
  sync_.TrySetResult(true);
  Finish(answering);
  // The fallback copy uses the same name as the cloud file and lies in the folder of the profile's
  // main save.
  const auto beside = player->GetDataFile()->SaveStrategy().MainPath().parent_path() / "Profile.Save.Stomped";
  std::ifstream in(beside, std::ios::binary);
  // The extra parentheses keep the line from being parsed as a function declaration. A missing
  // file reads as an empty string and fails the comparison.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "LOCAL-BINARY");
}

TEST_F(DataConflictHandlerTest, TheConflictScreenIsAskedWhenTheSettingsSaySo) {
  auto sku = std::make_shared<Sku>();
  sku->settings.conflictScreen = true;
  // Replaces the settings from SetUp, which turn the conflict screen off.
  SkuSettings::SetInstance(sku);
  PlayerService game;
  game.ui = &ui_;
  auto conflict = NewConflict();
  DataConflictHandler::HandleConflict(&game, conflict, LocalText());
  EXPECT_EQ(ui_.calls, (std::vector<std::string>{"ShowDataConflict"}));
  // The screen fake doesn't answer, so an open choice proves that the handler left the decision to
  // the player.
  EXPECT_FALSE(conflict->LocalOrRemoteChoice().IsCompleted());
  sync_.TrySetResult(true);
}

}  // namespace
}  // namespace SdkTests
