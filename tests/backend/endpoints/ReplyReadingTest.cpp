// How the operations read replies: the wrappers they need, the reading rules, and the mapped
// results (etag check, play session, wallets, leaderboards, documents).
#include "EndpointTestSupport.h"
#include "src/backend/endpoints/ScoresEndpoints.h"
#include "src/backend/endpoints/SocialEndpoints.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/UtilsEndpoints.h"
#include "src/backend/transport/HashUtilities.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;

class ReplyReadingTest : public EndpointTest {
 protected:
  void SetUp() override {
    EndpointTest::SetUp();
    account_ = Login(*api_);
  }
  std::unique_ptr<VantuAccount> account_;
};

TEST_F(ReplyReadingTest, TheUserRecordFollowsTheReadingRules) {
  ReplyWith(R"({"user":{"txapiID":"a1","displayName":null,"email":"e","age":1,"clan":-3,"country":"NZ",
    "continent":"OC","avatar":9,"online":true,"onlineApp":77,"providersAvailable":["gp"],"access":5,
    "shortcode":"SC","unknown":{"deep":[1,2]}}})");
  const UserModel user = ResultOf(account_->User_Current->Call());
  EXPECT_EQ(user.txapiID, "a1");
  EXPECT_FALSE(user.displayName) << "null text reads absent";
  EXPECT_EQ(user.email, "e");
  EXPECT_EQ(user.age, 1);
  EXPECT_EQ(user.clan, -3);
  EXPECT_EQ(user.country, "NZ");
  EXPECT_EQ(user.continent, "OC");
  EXPECT_EQ(user.avatar, 9);
  EXPECT_TRUE(user.online);
  EXPECT_EQ(user.onlineApp, 77);
  EXPECT_EQ(user.providersAvailable, (std::vector<std::string>{"gp"}));
  EXPECT_EQ(user.access, 5);
  EXPECT_EQ(user.shortcode, "SC");

  ReplyWith(R"({"user":{}})");
  const UserModel empty = ResultOf(account_->User_Current->Call());
  EXPECT_FALSE(empty.txapiID);
  EXPECT_EQ(empty.age, 0);
  EXPECT_FALSE(empty.online);
  EXPECT_FALSE(empty.providersAvailable) << "a missing list is absent, not empty";
}

TEST_F(ReplyReadingTest, RepliesOfTheWrongShapeAreRefusedWhole) {
  struct Case {
    const char* data;
    const char* inner;  // a part of the refusal's text
  };
  const Case cases[] = {
      {R"({})", "\"user\""},
      {R"({"user":null})", "\"user\""},
      {R"({"user":"a1"})", "user: type must be object"},
      {R"({"user":{"age":null}})", "user.age"},
      {R"({"user":{"age":2147483648}})", "user.age"},
      {R"({"user":{"age":1.5}})", "user.age"},
      {R"({"user":{"online":0}})", "user.online"},
      {R"({"user":{"online":null}})", "user.online"},
      {R"({"user":{"txapiID":5}})", "user.txapiID"},
      {R"({"user":{"providersAvailable":"gp"}})", "user.providersAvailable"},
      {R"({"user":{"providersAvailable":[null]}})", "user.providersAvailable[0]"},
      {R"([])", "type must be object"},
      {R"(not json)", "JsonException"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    ReplyWith(c.data);
    const std::string refusal = RefusalOf(account_->User_Current->Call());
    EXPECT_NE(refusal.find(c.inner), std::string::npos) << refusal;
  }
}

TEST_F(ReplyReadingTest, ALoginReplyNeedsBothItsUserAndItsSession) {
  ReplyWith(R"({"user":{"txapiID":"a1"},"session":{"sessionID":"S","expires":99}})");
  const LoginResponseModel login = ResultOf(api_->User_LoginFacebook->Call("t"));
  ASSERT_TRUE(login.user && login.session);
  EXPECT_EQ(login.user->txapiID, "a1");
  EXPECT_EQ(login.session->sessionID, "S");
  EXPECT_EQ(login.session->expires, 99);
  for (const char* data : {R"({"user":{"txapiID":"a1"}})", R"({"session":{"sessionID":"S"}})",
                           R"({"user":{},"session":null})"}) {
    SCOPED_TRACE(data);
    ReplyWith(data);
    EXPECT_FALSE(RefusalOf(api_->User_LoginFacebook->Call("t")).empty());
  }
}

TEST_F(ReplyReadingTest, StorageLoadTakesContentOnlyWhenItsEtagHoldsTheMd5) {
  const std::string md5 = HashUtilities::HexMD5("hello");
  ASSERT_EQ(md5, "5d41402abc4b2a76b9719d911017c592");
  struct Case {
    std::string storage;
    bool accepted;
  };
  const Case cases[] = {
      {R"({"data":"hello","etag":"\")" + md5 + R"(\""})", true},
      {R"({"data":"hello","etag":"W/)" + md5 + R"(-1"})", true},
      {R"({"data":"hello","etag":")" + HashUtilities::HexMD5("hellO") + R"("})", false},
      {R"({"data":"hello","etag":"5D41402ABC4B2A76B9719D911017C592"})", false},
      {R"({"data":"hello"})", false},
      {R"({"data":"hello","etag":null})", false},
      {R"({"etag":"whatever","storageOptions":{"metadata":"m"}})", true},
      {R"({"data":"","etag":null})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storage);
    ReplyWith(R"({"storage":)" + c.storage + "}");
    auto call = account_->Storage_Load->Call("Profile.Save", "acc1", false);
    if (c.accepted) {
      ResultOf(call);
    } else {
      EXPECT_EQ(RefusalOf(call), "Exception: etag validation failed");
    }
  }
  ReplyWith(R"({"storage":{"success":true,"filename":"Profile.Save","url":"u","etag":"e",
    "storageOptions":{"metadata":"{}","isPublic":true,"compress":true,"decode":true,"reducedRedundancy":true,
    "dorvek":true,"expiresIn":3600000,"render":"plain","contentType":"text/plain"}}})");
  const StorageModel meta = ResultOf(account_->Storage_Load->Call("Profile.Save", "acc1"));
  EXPECT_TRUE(meta.success);
  EXPECT_FALSE(meta.data);
  ASSERT_TRUE(meta.storageOptions);
  EXPECT_EQ(meta.storageOptions->metadata, "{}");
  EXPECT_TRUE(meta.storageOptions->isPublic && meta.storageOptions->dorvek);
  EXPECT_EQ(meta.storageOptions->expiresIn, 3600000);
  ReplyWith(R"({"success":true})");
  EXPECT_FALSE(RefusalOf(account_->Storage_Save->Call("f", "d")).empty()) << "no \"storage\" record";
}

TEST_F(ReplyReadingTest, PlaySessionAndPresence) {
  struct Case {
    const char* online;
    bool success;
    std::optional<std::string> other;
    std::int32_t expiresIn;
  };
  const Case cases[] = {
      {R"({"currentSessionIsActive":true,"sessionID":"me","expiresIn":5})", true, std::nullopt, 0},
      {R"({"currentSessionIsActive":false,"sessionID":"X","expiresIn":9000,"hasSession":true,"gamestate":"g"})", false,
       "X", 9000},
      {R"({"sessionID":"X"})", false, "X", 0},
      {R"({})", false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.online);
    ReplyWith(std::string(R"({"online":)") + c.online + "}");
    const SetPlaySessionResponse r = ResultOf(account_->User_CheckAndSetPlaySession->Call(60, "test", true));
    EXPECT_EQ(r.Success, c.success);
    EXPECT_EQ(r.OtherSession.has_value(), !c.success);
    if (r.OtherSession) {
      EXPECT_EQ(r.OtherSession->SessionID, c.other);
      EXPECT_EQ(r.OtherSession->ExpiresIn, c.expiresIn);
    }
  }
  for (const char* bad : {R"({})", R"({"online":{"currentSessionIsActive":"yes"}})",
                          R"({"online":{"expiresIn":3000000000}})"}) {
    SCOPED_TRACE(bad);
    ReplyWith(bad);
    EXPECT_FALSE(RefusalOf(account_->User_CheckAndSetPlaySession->Call(60, "test", false)).empty());
  }
  ReplyWith(R"({"online":{"hasSession":true,"sessionID":"p","expiresIn":1500}})");
  const OnlineModel online = ResultOf(account_->User_SetOnline->Call("p", Quorbit::TimeSpan()));
  EXPECT_TRUE(online.IsOnline);
  EXPECT_EQ(online.PlaySession, "p");
  EXPECT_EQ(online.ExpiresIn, Quorbit::TimeSpan::FromTicks(1500 * Quorbit::TimeSpan::TicksPerMillisecond));
  ReplyWith(R"({"gamestate":{"a":1,"b":-2}})");
  const Gamestates states = ResultOf(account_->User_GetGamestates->Call());
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states.begin()->first, "a");
  EXPECT_EQ(states.at("b"), -2);
}

TEST_F(ReplyReadingTest, WalletsAndPurchases) {
  ReplyWith(R"({"wallets":{"zeta":{"currencies":{"x":3,"a":4}},"alpha":{"currencies":{"b":1}}}})");
  const Currencies first = ResultOf(api_->Bank_GetWallet->Call("h", "zeta"));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first.begin()->first, "x") << "currencies keep reply order";
  EXPECT_EQ(first.at("a"), 4);
  ReplyWith(R"({"wallets":{"w":{}}})");
  EXPECT_TRUE(ResultOf(api_->Bank_GetWallet->Call("h", "w")).empty());
  for (const char* bad : {R"({"wallets":{}})", R"({})", R"({"wallets":[]})", R"({"wallets":{"w":{"currencies":{"x":"1"}}}})"}) {
    SCOPED_TRACE(bad);
    ReplyWith(bad);
    EXPECT_FALSE(RefusalOf(api_->Bank_GetWallet->Call("h", "w")).empty());
  }
  ReplyWith(R"({"wallets":true})");
  EXPECT_TRUE(ResultOf(api_->Bank_SetWallet->Call("h", "w", Currencies{})));
  ReplyWith(R"({})");
  EXPECT_FALSE(ResultOf(api_->Bank_AddToWallet->Call("h", "w", Currencies{})));
  ReplyWith(R"({"purchaseSuccess":true,"wallet":{"currencies":{"gold":7}}})");
  const auto bought = ResultOf(api_->Bank_PurchaseItem->Call("h", "w", "sword", 1));
  EXPECT_TRUE(bought.Success);
  EXPECT_EQ(bought.NewBalances.at("gold"), 7);
}

TEST_F(ReplyReadingTest, LeaderboardsAndSocial) {
  const std::string scores = R"({"leaderboardID":"lb","scores":{"above":[{"userID":"u0","score":9}],
    "equal":[{"userID":"u1","score":5,"isNew":true,"metadata":"Ann"},{"userID":"u2","score":3}]}})";
  ReplyWith(scores);
  const ScoreList equal = ResultOf(api_->Scores_GetScores->Call("lb", {{"u1", "u2"}}));
  ASSERT_EQ(equal.size(), 2u);
  EXPECT_EQ(equal[0].userID, "u1");
  EXPECT_TRUE(equal[0].isNew);
  EXPECT_EQ(equal[0].metadata, "Ann");
  EXPECT_EQ(equal[1].score, 3);
  ReplyWith(scores);
  const LeaderboardModel board = ResultOf(api_->Scores_GetNeighbours->Call("lb", 1));
  ASSERT_TRUE(board.scores && board.scores->above);
  EXPECT_EQ(board.scores->above->at(0).userID, "u0");
  ReplyWith(R"({"scores":{}})");
  EXPECT_TRUE(ResultOf(api_->Scores_GetTopX->Call("lb", 5)).empty());
  ReplyWith(R"({})");
  EXPECT_FALSE(RefusalOf(api_->Scores_GetTopX->Call("lb", 5)).empty()) << "no \"scores\"";
  ReplyWith(R"({"rank":{"leaderboardID":"lb","userID":"u","rank":2,"total":10,"score":5}})");
  const RankModel rank = ResultOf(api_->Scores_GetRank->Call("lb"));
  EXPECT_EQ(rank.rank, 2);
  EXPECT_EQ(rank.total, 10);
  ReplyWith(R"({})");
  EXPECT_FALSE(RefusalOf(api_->Scores_GetRank->Call("lb")).empty()) << "no \"rank\"";
  ReplyWith(R"({"ranks":[{"rank":1},{"rank":4}]})");
  const RankList ranks = ResultOf(api_->Scores_GetRanks->Call("lb", std::nullopt));
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_EQ(ranks[1].rank, 4);
  ReplyWith(R"({"score":{"userID":"u","score":12,"isNew":false}})");
  EXPECT_EQ(ResultOf(api_->Scores_Set->Call("lb", 12, "m", "NO_DECREASE", Quorbit::TimeSpan())).score, 12);

  struct Social {
    const char* data;
    std::size_t count;
  };
  for (const Social& s : {Social{R"({"loaded":false,"scores":[{"score":1}]})", 0},
                          Social{R"({"loaded":true,"scores":[{"score":1},{"score":2}]})", 2},
                          Social{R"({"loaded":true})", 0}}) {
    SCOPED_TRACE(s.data);
    ReplyWith(s.data);
    EXPECT_EQ(ResultOf(account_->Social_GetLeaderboard->Call("fb", "lb")).size(), s.count);
  }
  ReplyWith(R"({"fb":"tokF","tw":null})");
  const OauthTokensModel tokens = ResultOf(account_->Social_Status->Call());
  EXPECT_EQ(tokens.Facebook, "tokF");
  EXPECT_FALSE(tokens.Twitch);
  ReplyWith("true");
  EXPECT_TRUE(ResultOf(account_->Social_Reconnect->Call(SocialLeaderboardProvider::FACEBOOK, "t")));
}

TEST_F(ReplyReadingTest, FriendsListAndSettings) {
  ReplyWith(R"({"friendsList":[{"txapiID":"f1","status":3,"displayName":"Bo","gameState":{"quorbit":{"level":5,"x":[1]}}}],
    "settings":{"invites":"off","mail":0}})");
  const FriendsListResponse list = ResultOf(account_->Friends_List->Call());
  ASSERT_TRUE(list.Friends && list.Friends->size() == 1);
  const FriendModel& f = list.Friends->at(0);
  EXPECT_EQ(f.VantuID, "f1");
  EXPECT_EQ(f.Status, FriendStatus::FRIENDS);
  ASSERT_TRUE(f.GameState);
  EXPECT_EQ(f.GameState->at("quorbit").at("level"), 5);
  ASSERT_TRUE(list.Settings);
  EXPECT_EQ(list.Settings->at("invites"), FriendSetting::off);
  EXPECT_EQ(list.Settings->at("mail"), FriendSetting::on);
  ReplyWith(R"({"success":{"success":true}})");
  EXPECT_TRUE(ResultOf(account_->Friends_Settings->Call("invites", FriendSetting::on)));
  ReplyWith(R"({"success":true})");
  EXPECT_FALSE(RefusalOf(account_->Friends_Settings->Call("invites", FriendSetting::on)).empty())
      << "the outer \"success\" is an object";
  ReplyWith(R"({"success":true})");
  EXPECT_TRUE(ResultOf(account_->Friends_Request->Call("f1")));
}

TEST_F(ReplyReadingTest, DocumentSearchKeepsOrderAndTheRawDocuments) {
  ReplyWith(R"({"total":42,"next":20,"found":2,"results":[
    {"id":"d1","createdAt":1700000000000,"z":1,"a":{"k":"v"}},{"id":7,"createdAt":5}]})");
  const DocumentPage page = ResultOf(api_->Utils_ESSearch->Call("idx", "q", 10, 10, std::nullopt));
  EXPECT_EQ(page.totalItems, 42);
  EXPECT_EQ(page.nextOffset, 20);
  EXPECT_EQ(page.pageLimit, 0);
  ASSERT_EQ(page.items().size(), 2u);
  const ESDocument& d1 = page.items()[0];
  EXPECT_EQ(d1.ID, "d1");
  EXPECT_EQ(d1.CreatedAt, 1700000000000);
  EXPECT_EQ(d1.Document.dump(), R"({"id":"d1","createdAt":1700000000000,"z":1,"a":{"k":"v"}})");
  EXPECT_EQ(page.items()[1].ID, "7");
  EXPECT_EQ(d1.GetDataURL(1234, Environments::PRODUCTION, "idx"), std::string(kCdn) + "/appdocs/1234/es/idx/d1");
  ReplyWith(R"({"results":[{"id":"d1","createdAt":"soon"}]})");
  EXPECT_FALSE(RefusalOf(api_->Utils_ESFullSearch->Call("idx", {}, {}, 1, 0, std::nullopt)).empty());
  ReplyWith(R"({"document":{"id":"n1","createdAt":3,"payload":{}}})");
  const ESDocument created = ResultOf(account_->Utils_ESCreate->Call("idx", {}));
  EXPECT_EQ(created.ID, "n1");
  EXPECT_TRUE(created.Document.contains("payload"));
  ReplyWith(R"({})");
  EXPECT_FALSE(RefusalOf(account_->Utils_ESCreate->Call("idx", {})).empty()) << "no \"document\"";
}

TEST_F(ReplyReadingTest, UserLookupKeepsReplyOrder) {
  ReplyWith(R"({"users":{"zed@x":{"txapiID":"z"},"amy@x":{"txapiID":"a"}}})");
  const UsersByKey users = ResultOf(api_->User_Find->Call(User_Find::Method::EMAIL, {{"zed@x", "amy@x"}}));
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users.begin()->first, "zed@x");
  EXPECT_EQ(users.at("amy@x").txapiID, "a");
  ReplyWith(R"({"done":true})");
  EXPECT_TRUE(ResultOf(account_->User_LinkGameCenterPlayerIDs->Call("o", "n")));
}

}  // namespace
