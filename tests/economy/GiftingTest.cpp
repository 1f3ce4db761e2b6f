// The gift inbox and its popup: which message of a channel is taken (received ones, untrusted
// senders, a payload that is no gift), how items and their contents become rewards (amounts,
// advertisements switched back on, store products with checked counts, the third canister, scene
// props), the read's preconditions and a read over the recording transport, and the popup's close
// (twice, or with its owner gone).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/platform/FakePingService.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/Identity.h"
#include "src/backend/endpoints/MatchmakingModels.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/economy/GiftPopup.h"
#include "src/economy/Gifting.h"
#include "src/player/files/ReplaceStrategies.h"
#include "tests/economy/HubRewardsFixture.h"
#include "tests/player/team/TeamTestSupport.h"

namespace hub_rewards_test {
namespace {

using Tessaro::PubSubChannelModel;
using Tessaro::PubSubMessageModel;

// The default sender is the backend's own system sender, so a message built from two arguments is
// one the inbox accepts. Pass std::nullopt as payload or sender to leave that field empty.
PubSubMessageModel Message(std::string id, std::optional<std::string> payload,
                           std::optional<std::string> sender = std::string(Tessaro::BackendSettings::kSystemSender)) {
  PubSubMessageModel m;
  m.Id = std::move(id);
  m.Payload = std::move(payload);
  m.Sender = std::move(sender);
  return m;
}

// One item's pack: {"currencies":[{"name":..,"value":{"amount":..,"contents":..}}]}.
std::string Pack(const std::string& name, int amount, std::optional<std::string> contents = std::nullopt,
                 const std::string& powerup = "") {
  // Optional keys are written only when given, so the inbox sees a missing key and not an empty
  // one. Pack("Lives", 1) gives {"currencies":[{"name":"Lives","value":{"amount":1}}]}.
  nlohmann::json value = {{"amount", amount}};
  if (contents) value["contents"] = *contents;
  if (!powerup.empty()) value["powerupType"] = powerup;
  // The explicit array() keeps the single item inside a list; the inner pairs of name and value
  // become one object.
  return nlohmann::json{{"currencies", nlohmann::json::array({{{"name", name}, {"value", value}}})}}.dump();
}

// Drives the inbox directly with channels built in memory. OnGiftReceived picks a message and
// raises NewGift, and Apply then pays it into the profile, so a test can look at the state between
// the two.
class GiftingTest : public HubRewardsTest {
 protected:
  // The base runs first because the code below uses the sku, host, player and profile it sets up.
  void SetUp() override {
    HubRewardsTest::SetUp();
    Tessaro::BackendSettings s;
    s.appID = TessaroTest::kAppId;
    s.skuID = TessaroTest::kSkuId;
    s.skuSignature = TessaroTest::kTestSecret;
    Tessaro::BackendSettings::Set(s);
    // The amounts the product tests expect come from this entry: one pack pays 100 money and 2
    // Radar, so two packs pay 200 and 4.
    sku->store.consumableStoreItems.push_back({"qorb_starterpack", "1", {{"VirezeMoney", 100}, {"PowerUp:Radar", 2}}});
    Profile().levelIndex = 8;
    gifting = std::make_unique<Gifting>();
    gifting->Bind(&host);
    gifting->SetPlayer(player);
    // Only counts. The handler does not call Apply, so raising a gift and granting it stay
    // separate steps in these tests.
    gifting->NewGift = [this] { ++raised; };
  }
  // The inbox was given the address of the host and the player, so it goes before the base takes
  // its own state down. The backend settings are static and must be reset, or they would carry
  // over into later tests.
  void TearDown() override {
    gifting.reset();
    Tessaro::BackendSettings::ResetForTests();
    HubRewardsTest::TearDown();
  }
  static PubSubChannelModel Channel(std::vector<PubSubMessageModel> messages) {
    PubSubChannelModel channel;
    channel.messages = std::move(messages);
    return channel;
  }
  // Takes the gift of one message and grants it.
  bool Receive(const std::string& payload) {
    // Each call uses a new id (m1, m2, ...). A repeated id would already be in giftsReceived and
    // would be passed over. Apply runs only when a gift was raised, so a false result means
    // nothing was granted by this call.
    const bool shown = gifting->OnGiftReceived(Channel({Message("m" + std::to_string(++ids), payload)}));
    if (shown) gifting->Apply();
    return shown;
  }

  // Held by pointer so that tests can destroy the inbox in the middle of a call or a read, or
  // replace it to stand for a new run.
  std::unique_ptr<Gifting> gifting;
  int raised = 0;
  int ids = 0;
};

// One call takes one message. With "a" already received, the first call takes "b" (7) and the
// second takes "c" (9), although the same channel is passed each time.
TEST_F(GiftingTest, TheFirstUnreceivedMessageIsTakenAndTheRestWait) {
  Profile().giftsReceived.insert("a");
  const auto channel = Channel({Message("a", Pack("VirezeMoney", 5)), Message("b", Pack("VirezeMoney", 7)),
                                Message("c", Pack("VirezeMoney", 9))});
  const int money = Profile().virezeMoney;
  ASSERT_TRUE(gifting->OnGiftReceived(channel));
  gifting->Apply();
  EXPECT_EQ(Profile().virezeMoney, money + 7);
  EXPECT_EQ(gifting->from, "gifting");
  EXPECT_EQ(raised, 1);
  // The next read takes the next one; then nothing is left.
  ASSERT_TRUE(gifting->OnGiftReceived(channel));
  gifting->Apply();
  // 7 from "b" and 9 from "c"; the 5 of "a" is not paid.
  EXPECT_EQ(Profile().virezeMoney, money + 16);
  EXPECT_FALSE(gifting->OnGiftReceived(channel));
  // A channel whose messages were never assigned must also answer false.
  EXPECT_FALSE(gifting->OnGiftReceived(PubSubChannelModel{}));
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(Items(Profile().giftsReceived), (std::vector<std::string>{"a", "b", "c"}));
}

// Passing over a message still records its id. "x" and "y" pay nothing but end up in giftsReceived
// beside "z", so they are not looked at again on the next read.
TEST_F(GiftingTest, OnlyListedSendersGiveAndAPayloadThatIsNoGiftIsConsumed) {
  const int money = Profile().virezeMoney;
  // A stranger's message, one without a sender, and then the operators' gift.
  const auto channel = Channel({Message("x", Pack("VirezeMoney", 500), std::string("someone")),
                                Message("y", Pack("VirezeMoney", 500), std::nullopt), Message("z", Pack("Lives", 1))});
  ASSERT_TRUE(gifting->OnGiftReceived(channel));
  gifting->Apply();
  // The gift taken was one life, so unchanged money shows that neither 500 was paid.
  EXPECT_EQ(Profile().virezeMoney, money);
  EXPECT_EQ(Items(Profile().giftsReceived), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "\"x\" from sender \"someone\""));

  // Four ways to be no gift: text that does not parse, an array where an object is needed,
  // currencies that is no list, and an item with no name and a string for its amount. Each must
  // answer false without throwing.
  for (const char* payload : {"not json", "[1,2]", R"({"currencies":5})", R"({"currencies":[{"value":{"amount":"9"}}]})"}) {
    SCOPED_TRACE(payload);
    EXPECT_FALSE(Receive(payload));
  }
  EXPECT_FALSE(gifting->OnGiftReceived(Channel({Message("none", std::nullopt)})));
  // Still the one gift from "z"; none of the unusable payloads raised the handler.
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Profile().giftsReceived.contains("none"));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "holds no gift pack"));
}

// An item whose amount is dropped does not drop the gift: the zero and negative cases still raise
// it and return true, they just pay nothing.
TEST_F(GiftingTest, ItemAmountsAndTheAdvertisementSwitch) {
  Profile().removeInterstitialAds = true;
  const int money = Profile().virezeMoney;
  ASSERT_TRUE(Receive(Pack("RemoveAds", 0)));
  EXPECT_TRUE(Profile().removeInterstitialAds);  // 0 is dropped
  ASSERT_TRUE(Receive(Pack("RemoveAds", -1)));
  EXPECT_FALSE(Profile().removeInterstitialAds);  // a negative amount switches them back on
  ASSERT_TRUE(Receive(Pack("VirezeMoney", 0)));
  ASSERT_TRUE(Receive(Pack("VirezeMoney", -3)));
  EXPECT_EQ(Profile().virezeMoney, money);
  // For a powerup the item name is only "PowerUp"; the kind comes from powerupType inside the
  // value.
  ASSERT_TRUE(Receive(Pack("PowerUp", 2, std::nullopt, "Radar")));
  EXPECT_EQ(Profile().powerUpsCount[PowerUpType::Radar], 2);
  // A powerup the grammar does not know is dropped alone.
  ASSERT_TRUE(Receive(R"({"currencies":[{"name":"PowerUp","value":{"amount":1,"powerupType":"Nope"}},)"
                      R"({"name":"VirezeMoney","value":{"amount":4}}]})"));
  EXPECT_EQ(Profile().virezeMoney, money + 4);
}

// Each row grants one contents string to a cleared profile. The advertisement flag tells a product
// that was accepted with count 0 from one that was skipped: both pay nothing, but only the
// accepted one sets the flag.
TEST_F(GiftingTest, StoreProductsAreGrantedByCheckedCounts) {
  struct Case {
    const char* contents;
    int money, radar;
    bool adsOff;
  };
  const Case cases[] = {
      {"product:qorb_starterpack,1", 100, 2, true},
      {"product:qorb_starterpack,2", 200, 4, true},
      {"product:qorb_starterpack,0", 0, 0, true},      // no products, advertisements still off
      {"product:qorb_starterpack,x", 0, 0, false},     // not a whole number: skipped
      {"product:qorb_starterpack,1000", 0, 0, false},  // above the setting: skipped
      {"product:qorb_starterpack", 0, 0, false},       // no count: nothing
      {"product:qorb_unknown,1", 0, 0, false},         // not in the catalogue: skipped
      {"other:thing,1", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    // All three values are reset for each row, because rewards add up and the flag would stay set
    // from the row before.
    Profile().virezeMoney = 0;
    Profile().powerUpsCount.clear();
    Profile().removeInterstitialAds = false;
    // The item's own amount is 0 and so is dropped, which leaves the contents string as the only
    // source of rewards.
    Receive(Pack("Lives", 0, std::string(c.contents)));
    EXPECT_EQ(Profile().virezeMoney, c.money);
    // The map was cleared, so operator[] adds a zero entry when no Radar was paid and the
    // comparison with 0 holds.
    EXPECT_EQ(Profile().powerUpsCount[PowerUpType::Radar], c.radar);
    EXPECT_EQ(Profile().removeInterstitialAds, c.adsOff);
  }
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "\"product:qorb_starterpack,x\" skipped"));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "above 100"));

  // Decoded rewards come first, then the item's own, in one package; several entries are joined.
  Profile().virezeMoney = 0;
  // '#' separates entries and ',' separates a product from its count. Two packs of 100 and the
  // item's own 5 make 205.
  Receive(Pack("VirezeMoney", 5, std::string("product:qorb_starterpack,1#product:qorb_starterpack,1")));
  EXPECT_EQ(Profile().virezeMoney, 205);
  EXPECT_EQ(gifting->rewards->virezeMoney, 205);
}

// This product is written without a count, unlike the starter pack, which grants nothing when its
// count is missing.
TEST_F(GiftingTest, TheThirdCanisterIsFilledAndShownWithoutARewardList) {
  ASSERT_TRUE(Receive(Pack("VirezeMoney", 0, std::string("product:qorb_3rdcanister"))));
  EXPECT_TRUE(Profile().purchasedSecondExtraCanister);
  // Canisters are indexed from 0, so index 2 is the third one, and it must be full and not merely
  // unlocked.
  EXPECT_EQ(Profile().pombletoniumCanisters[2], PlayerProfileData::CANISTER_CAPACITY);
  EXPECT_TRUE(gifting->rewards->canister);
  // With an amount beside it the animation still shows the canister.
  ASSERT_TRUE(Receive(Pack("VirezeMoney", 3, std::string("product:qorb_3rdcanister"))));
  EXPECT_TRUE(gifting->rewards->canister);
  EXPECT_EQ(gifting->rewards->virezeMoney, 3);
}

// Contents of the form sceneItem:theme,scene,prop grant a prop. Owning it already must not add a
// second purchase, yet the prop is still placed.
TEST_F(GiftingTest, AGiftedMainPropStandsInTheMainSlotEvenWhenOwned) {
  Buy(2);  // the starting object and the main prop
  // Counted after the purchases, so the one extra entry expected below can only come from the
  // gift.
  const std::size_t placed = Profile().savedMainProps[kScene].size();
  const std::string entry = std::string("sceneItem:Jungle,") + kScene + ",RepairedObject";
  ASSERT_TRUE(Receive(Pack("Lives", 0, entry)));
  // Two props were bought and the gifted one is among them, so the purchased list does not grow.
  EXPECT_EQ(Profile().purchasedProps[kScene].size(), 2u);
  ASSERT_EQ(Profile().savedMainProps[kScene].size(), placed + 1);
  EXPECT_EQ(Profile().savedMainProps[kScene].back(), (ThemeScenePropSaveData{"RepairedObject", host.mainSlot}));
  EXPECT_EQ(gifting->rewards->genericItem, 1);
  // A new large prop is bought, not placed; unknown scenes and props are skipped.
  ASSERT_TRUE(Receive(Pack("Lives", 0, std::string("sceneItem:Jungle,") + kScene + ",Prop2#sceneItem:Jungle,Nowhere,Prop2#"
                                                                                     "sceneItem:Beach," + kScene + ",Prop2")));
  EXPECT_EQ(Profile().purchasedProps[kScene].back(), "Prop2");
  EXPECT_EQ(Profile().savedMainProps[kScene].size(), placed + 1);
  EXPECT_EQ(gifting->rewards->genericItem, 1);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "no such scene"));
}

// This gift comes from no message: SetLoginGift prepares it and Apply pays it, with a single save
// and its own reason in the analytics event.
TEST_F(GiftingTest, TheLoginGiftIsGrantedWithItsOwnReason) {
  gifting->SetLoginGift(75, "Thanks for logging in! -TX Team");
  const int money = Profile().virezeMoney;
  const int saves = player->SaveCount();
  gifting->Apply();
  EXPECT_EQ(Profile().virezeMoney, money + 75);
  EXPECT_EQ(player->SaveCount(), saves + 1);
  const auto gained = analytics->Named("GainedVirezeMoney");
  ASSERT_EQ(gained.size(), 1u);
  EXPECT_EQ(gained[0].Get("gained_by"), "login gift");
}

TEST_F(GiftingTest, AGiftHandlerThatDestroysTheInboxEndsCleanly) {
  // The handler destroys the object that is calling it, so OnGiftReceived must not use its members
  // once the handler has run. The id still has to be recorded and the answer still has to be true.
  gifting->NewGift = [this] { gifting.reset(); };
  EXPECT_TRUE(gifting->OnGiftReceived(Channel({Message("m", Pack("Lives", 1))})));
  EXPECT_EQ(gifting, nullptr);
  EXPECT_TRUE(Profile().giftsReceived.contains("m"));
}

// Reads over the recording transport: the team fake answers everything but the inbox.
class GiftReadTest : public GiftingTest {
 protected:
  // Replaces the base's player with one connected to a recorded backend, so that LoadGifts runs
  // through the request, the signed reply and the parsing.
  void SetUp() override {
    GiftingTest::SetUp();
    backend = std::make_unique<team_test::TeamBackend>();
    // The reply is built from inbox at the time of each request, so a test can change the messages
    // between reads. reads counts inbox requests only.
    backend->factory->Reply = [this](const Tessaro::RecordingHttpRequestFactory::Recorded& r) {
      if (r.url.ends_with("/pubsub/user/read")) {
        ++reads;
        return Signed(inbox.dump());
      }
      return backend->service.Answer(r);
    };
    player = std::make_shared<RuzavevArededUdedur>();
    const auto settings = JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage;
    // The account's identity is written when it is loaded: into a file of the test's own.
    identityPath = std::filesystem::temp_directory_path() /
                   ("gift_read_identity_" + std::to_string(::getpid()) + ".json");
    player->Initialise(backend->Client("device1"), {},
                       RuzavevArededUdedur::DataFile(PlayerProfileData(), "Profile.Save", nullptr, settings, nullptr),
                       RuzavevArededUdedur::IdentityFileType(
                           std::nullopt, "identity", nullptr, settings,
                           std::make_shared<Tessaro::Players::Files::BasicStrategy>(identityPath)));
    // The new player starts with a fresh profile, so the level, theme and scene have to be set
    // again.
    Profile().levelIndex = 8;
    Profile().activeTheme = "Jungle";
    Profile().activeScene = kScene;
    account = std::shared_ptr<Tessaro::VantuAccount>(player->Vantu()->CreateVantuAccount(Tessaro::Identity(
        "acc1", std::string("session1"), "Ann", "SC1", std::nullopt, 2, 0, std::nullopt, std::nullopt, 0, true, 0,
        std::nullopt)));
    player->LoadVantuAccount(account);
    // The inbox still holds the base's player from GiftingTest::SetUp and must be pointed at the
    // new one.
    gifting->SetPlayer(player);
    Online(true);
  }
  // Users go before what they use: the inbox, the player, the account, then the backend. The
  // identity file is removed after the player is gone, and the error_code overload keeps a missing
  // file from throwing.
  void TearDown() override {
    gifting.reset();
    player.reset();
    account.reset();
    backend.reset();
    std::error_code ignored;
    std::filesystem::remove(identityPath, ignored);
    GiftingTest::TearDown();
  }
  // data is sent as a string of JSON, and the signature covers exactly that string, so the same
  // text is used for both. The key is the one SetUp stored in the backend settings.
  static Tessaro::RecordingHttpRequestFactory::Scripted Signed(const std::string& data) {
    nlohmann::ordered_json reply;
    reply["error"] = nullptr;
    reply["sig"] = Tessaro::HashUtilities::HexHmacSha1(TessaroTest::kTestSecret, data);
    reply["data"] = data;
    Tessaro::RecordingHttpRequestFactory::Scripted s;
    s.response = Tessaro::HttpResponse(200, std::nullopt, reply.dump());
    return s;
  }
  // Sets both the ping service and the last recorded check. Going offline also clears the record,
  // since the positive result left by SetUp could otherwise still answer.
  static void Online(bool online) {
    auto ping = std::make_shared<engine::FakePingService>();
    if (!online) ping->replies.SetDefault(std::nullopt);  // no echo comes back
    engine::PlatformServices::SetPing(ping);
    if (online)
      OnlineUtil::lastInternetCheck = std::make_pair(DateTime::UtcNow(), true);
    else
      OnlineUtil::lastInternetCheck.reset();
  }
  // The loop stops after 100 pumps, so a stuck read is reported as a failure instead of looping
  // forever here. Tests that act during a read or expect it to fail call LoadGifts themselves.
  bool Load(bool force = false) {
    auto loading = gifting->LoadGifts(force);
    for (int i = 0; i < 100 && !loading.IsCompleted(); ++i) Pump();
    EXPECT_TRUE(loading.IsCompleted());
    return loading.Result();
  }
  // Replaces the whole inbox. Each payload is itself JSON text inside a string, so it is encoded
  // twice: once by Pack and once when the inbox is dumped.
  void Messages(std::initializer_list<std::pair<const char*, std::string>> messages) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, payload] : messages)
      list.push_back({{"id", id}, {"sender", "system"}, {"messageData", {{"payload", payload}}}});
    inbox = {{"channel", {{"channel", "inbox"}, {"messages", list}}}};
  }

  std::unique_ptr<team_test::TeamBackend> backend;
  // The path contains the process id, so test processes running side by side do not share the
  // file.
  std::filesystem::path identityPath;
  std::shared_ptr<Tessaro::VantuAccount> account;
  // Starts as a channel with no messages key at all, not with an empty list.
  nlohmann::json inbox = {{"channel", {{"channel", "inbox"}}}};
  int reads = 0;
};

TEST_F(GiftReadTest, TheInboxIsReadOncePerRunAndAnswersWhetherAGiftWasRaised) {
  Messages({{"1", Pack("VirezeMoney", 5)}, {"2", Pack("VirezeMoney", 6)}});
  EXPECT_TRUE(Load());
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(gifting->loaded);
  EXPECT_FALSE(Load());  // read once per run
  EXPECT_EQ(reads, 1);

  // The next run takes the second; one more finds only received messages and answers false.
  gifting = std::make_unique<Gifting>();
  // A new Gifting on the same player stands for a restart: loaded starts over, but giftsReceived
  // lives in the profile and still holds "1".
  gifting->SetPlayer(player);
  gifting->NewGift = [this] { ++raised; };
  EXPECT_TRUE(Load());
  EXPECT_EQ(raised, 2);
  gifting = std::make_unique<Gifting>();
  gifting->SetPlayer(player);
  EXPECT_FALSE(Load());
  // One request for each of the three inboxes; the second Load on the first inbox sent none. The
  // third read found both ids received, so raised stays at 2.
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(raised, 2);
}

// Each call fails one condition while the other two are met: level 4, then offline at level 5,
// then no account at level 9.
TEST_F(GiftReadTest, NothingIsReadBelowLevelFiveWithoutAnAccountOrOffline) {
  Messages({{"1", Pack("VirezeMoney", 5)}});
  Profile().levelIndex = 4;
  EXPECT_FALSE(Load());
  // Exactly 5, the lowest level that reads: the last call of this test succeeds with it.
  Profile().levelIndex = 5;
  Online(false);
  EXPECT_FALSE(Load());
  // A refused call must leave loaded false, or the later call that meets all conditions would be
  // turned away.
  EXPECT_FALSE(gifting->loaded);
  auto bare = std::make_shared<RuzavevArededUdedur>();
  bare->Data().levelIndex = 9;
  gifting->SetPlayer(bare);
  Online(true);
  EXPECT_FALSE(Load());
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(raised, 0);
  // A later call, with all three met, reads.
  gifting->SetPlayer(player);
  EXPECT_TRUE(Load());
  EXPECT_EQ(reads, 1);
}

TEST_F(GiftReadTest, ASecondReadWhileOneRunsReadsNothingAndAnInboxGoneMidReadGrantsNothing) {
  Messages({{"1", Pack("VirezeMoney", 5)}});
  auto first = gifting->LoadGifts(false);
  // force does not get past a read that is still running; the second call completes at once with
  // false and sends no request.
  auto second = gifting->LoadGifts(true);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
  for (int i = 0; i < 100 && !first.IsCompleted(); ++i) Pump();
  EXPECT_TRUE(first.Result());
  EXPECT_EQ(reads, 1);

  Messages({{"2", Pack("VirezeMoney", 5)}});
  // Forced because the first read already set loaded. The inbox is then destroyed before the reply
  // is handled, and the id must stay unreceived so that the gift is not lost.
  auto orphan = gifting->LoadGifts(true);
  gifting.reset();
  for (int i = 0; i < 100 && !orphan.IsCompleted(); ++i) Pump();
  ASSERT_TRUE(orphan.IsCompleted());
  EXPECT_FALSE(orphan.Result());
  EXPECT_FALSE(Profile().giftsReceived.contains("2"));
}

// The handler is removed after the read starts and before its reply is handled. With nobody to
// show the gift, neither the id nor loaded may be set, and the same message is raised by the next
// plain Load.
TEST_F(GiftReadTest, AGiftReadWhileNothingShowsItStaysForTheNextRead) {
  Messages({{"1", Pack("VirezeMoney", 5)}});
  auto reading = gifting->LoadGifts(false);
  gifting->NewGift = nullptr;  // the hub hides while the inbox is read
  for (int i = 0; i < 100 && !reading.IsCompleted(); ++i) Pump();
  ASSERT_TRUE(reading.IsCompleted());
  EXPECT_FALSE(reading.Result());
  EXPECT_FALSE(Profile().giftsReceived.contains("1"));
  EXPECT_FALSE(gifting->loaded);
  gifting->NewGift = [this] { ++raised; };
  EXPECT_TRUE(Load());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Profile().giftsReceived.contains("1"));
}

TEST_F(GiftReadTest, AFailedReadEndsTheCallWithItsErrorAndALaterCallReadsAgain) {
  Messages({{"1", Pack("VirezeMoney", 5)}});
  // Keeps a copy of the normal handler: the replacement below forwards every other request to it,
  // and it is put back before the second read.
  const auto reply = backend->factory->Reply;
  backend->factory->Reply = [&](const Tessaro::RecordingHttpRequestFactory::Recorded& r) {
    if (!r.url.ends_with("/pubsub/user/read")) return reply(r);
    Tessaro::RecordingHttpRequestFactory::Scripted s;
    s.response = Tessaro::HttpResponse(500, std::nullopt, R"({"error":{"type":"ERR_TEST","details":{}}})");
    return s;
  };
  auto failing = gifting->LoadGifts(false);
  for (int i = 0; i < 100 && !failing.IsCompleted(); ++i) Pump();
  ASSERT_TRUE(failing.IsCompleted());
  EXPECT_FALSE(failing.IsCompletedSuccessfully());
  // The failed read leaves loaded false, which is why the later Load reads again without force.
  EXPECT_FALSE(gifting->loaded);
  EXPECT_TRUE(Profile().giftsReceived.empty());
  backend->factory->Reply = reply;
  EXPECT_TRUE(Load());
  EXPECT_EQ(raised, 1);
}

// Runs the popup over a small hand-built tree with the two buttons and an animator in place of the
// shipped layout.
class GiftPopupTest : public GiftingTest {
 protected:
  void SetUp() override {
    GiftingTest::SetUp();
    root = Child("GiftingPopup", nullptr);
    animator = root->AddComponent<engine::Animator>();
    Child("CloseBg", root->transform())->AddComponent<RedererBallButton>();
    Child("ClaimButton", root->transform())->AddComponent<RedererBallButton>();
    popup = std::make_unique<GiftPopup>();
    popup->Init(root->transform(), &host);
    popup->SetPlayer(player);
    // Starts hidden, so the first back key in the test finds nothing to close and returns false.
    popup->Hide();
  }
  // The popup works on the tree and holds the host's address, so it goes before the base is taken
  // down.
  void TearDown() override {
    popup.reset();
    GiftingTest::TearDown();
  }
  engine::GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  std::unique_ptr<GiftPopup> popup;
};

TEST_F(GiftPopupTest, BackAndButtonsCloseOnceAndTheSecondCloseIsIgnored) {
  EXPECT_FALSE(popup->OnGoBack());
  ASSERT_TRUE(popup->Reveal(gifting.get()));
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(popup->OnGoBack());
  EXPECT_TRUE(popup->IsClosing());
  auto again = popup->Close();
  EXPECT_TRUE(again.IsCompleted());  // ignored while the first runs
  // 30 steps of 20 ms are 600 ms, still inside the one-second fade. The 40 steps after it bring
  // the total to 1400 ms, past its end.
  Pump(30, 20.0);
  EXPECT_TRUE(root->activeSelf());  // hidden only after a second
  Pump(40, 20.0);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(popup->IsClosing());

  // A popup taken down while it fades ends without touching it.
  ASSERT_TRUE(popup->Reveal(gifting.get()));
  // The task is dropped, so the close is still running when the popup is destroyed on the next
  // line. The 70 steps (1400 ms) then carry it past the point where it would have hidden the
  // panel.
  popup->Close().Forget();
  popup.reset();
  Pump(70, 20.0);
}

}  // namespace
}  // namespace hub_rewards_test
