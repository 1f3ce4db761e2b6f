// What each operation posts: path, exact argument text and signing session, one row per case.
#include <functional>

#include "EndpointTestSupport.h"
#include "src/backend/endpoints/ScoresEndpoints.h"
#include "src/backend/endpoints/SocialEndpoints.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/UtilsEndpoints.h"
#include "src/foundation/Exceptions.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using Quorbit::TimeSpan;
using J = nlohmann::ordered_json;

struct Row {
  const char* name;
  // Starts the call on the client (anonymous) or the account; the task is only observed.
  std::function<void(Api&, VantuAccount&)> call;
  const char* path;
  const char* data;
  bool signedWithSession;
};

template <class T>
void Start(engine::Task<T> task) {
  (void)task.IsFaulted();  // the recorded reply is not the point here
}

const TimeSpan kMs15 = TimeSpan::FromTicks(15'000);  // 1.5 ms

const Row kRows[] = {
    // Users and logins (anonymous).
    {"CreateApple", [](Api& a, VantuAccount&) { Start(a.User_CreateApple->Call("i", "c", "Ann")); },
     "/user/create/apple", R"({"username":"Ann","identifier":"i","confirmation":"c"})", false},
    {"CreateFacebook", [](Api& a, VantuAccount&) { Start(a.User_CreateFacebook->Call("t", std::nullopt)); },
     "/user/create/facebook", R"({"displayName":null,"accessToken":"t"})", false},
    {"CreateGameCentre", [](Api& a, VantuAccount&) { Start(a.User_CreateGameCentre->Call("i", "c", "Ann")); },
     "/user/create/gamecenter", R"({"username":"Ann","identifier":"i","confirmation":"c"})", false},
    {"CreateGooglePlay", [](Api& a, VantuAccount&) { Start(a.User_CreateGooglePlay->Call("i", "c", std::nullopt)); },
     "/user/create/googleplay", R"({"username":null,"identifier":"i","confirmation":"c"})", false},
    {"CreateKong", [](Api& a, VantuAccount&) { Start(a.User_CreateKong->Call("u", "g", "Ann")); },
     "/user/create/kongregate", R"({"displayName":"Ann","userid":"u","token":"g"})", false},
    {"CreateVantu", [](Api& a, VantuAccount&) { Start(a.User_CreateVantu->Call("e@x", "pw", "Ann")); },
     "/user/create/quillo", R"({"username":"Ann","email":"e@x","password":"pw"})", false},
    {"CreateVuRO", [](Api& a, VantuAccount&) { Start(a.User_CreateVuRO->Call("u", "t", "Ann")); }, "/user/create/vuro",
     R"({"userid":"u","displayName":"Ann","token":"t"})", false},
    {"CreateSteam", [](Api& a, VantuAccount&) { Start(a.User_CreateSteam->Call("s", "c", "Ann")); },
     "/user/create/steam", R"({"username":"Ann","identifier":"s","confirmation":"c"})", false},
    {"CreateXbox", [](Api& a, VantuAccount&) { Start(a.User_CreateXbox->Call("x", "c", "Ann")); }, "/user/create/xbox",
     R"({"username":"Ann","identifier":"x","confirmation":"c"})", false},
    {"CreateGameCircle",
     [](Api& a, VantuAccount&) {
       auto e = std::make_shared<User_CreateGameCircle>(a.RequestFactory(), a.MasterAuthority(),
                                                        std::make_shared<ApiOptions>());
       Start(e->Call("i", "c", "Ann"));
     },
     "/user/create/gamecircle", R"({"username":"Ann","identifier":"i","confirmation":"c"})", false},
    {"LoginApple", [](Api& a, VantuAccount&) { Start(a.User_LoginApple->Call("i", "c")); }, "/user/login/apple",
     R"({"identifier":"i","confirmation":"c"})", false},
    {"LoginFacebook", [](Api& a, VantuAccount&) { Start(a.User_LoginFacebook->Call("t")); }, "/user/login/facebook",
     R"({"accessToken":"t"})", false},
    {"LoginGameCentre", [](Api& a, VantuAccount&) { Start(a.User_LoginGameCentre->Call("i", "c")); },
     "/user/login/gamecenter", R"({"identifier":"i","confirmation":"c"})", false},
    {"LoginGooglePlay", [](Api& a, VantuAccount&) { Start(a.User_LoginGooglePlay->Call("i", std::nullopt)); },
     "/user/login/googleplay", R"({"identifier":"i","confirmation":null})", false},
    {"LoginKong", [](Api& a, VantuAccount&) { Start(a.User_LoginKong->Call("u", "g")); }, "/user/login/kongregate",
     R"({"userid":"u","token":"g"})", false},
    {"LoginVantu", [](Api& a, VantuAccount&) { Start(a.User_LoginVantu->Call("e@x", "pw")); }, "/user/login/quillo",
     R"({"email":"e@x","password":"pw"})", false},
    {"LoginVuRO", [](Api& a, VantuAccount&) { Start(a.User_LoginVuRO->Call("u", "t")); }, "/user/login/vuro",
     R"({"userid":"u","token":"t"})", false},
    {"LoginSteam", [](Api& a, VantuAccount&) { Start(a.User_LoginSteam->Call("s", "c")); }, "/user/login/steam",
     R"({"identifier":"s","confirmation":"c"})", false},
    {"LoginXbox", [](Api& a, VantuAccount&) { Start(a.User_LoginXbox->Call("x", "c")); }, "/user/login/xbox",
     R"({"identifier":"x","confirmation":"c"})", false},
    {"Find", [](Api& a, VantuAccount&) { Start(a.User_Find->Call(User_Find::Method::EMAIL, {{"a@x", "b@x"}})); },
     "/user/search", R"({"method":"email","keys":["a@x","b@x"],"includeOnlineStatus":false})", false},
    {"FindByName",
     [](Api& a, VantuAccount&) { Start(a.User_Find->Call(User_Find::Method::DISPLAY_NAME, std::nullopt, true)); },
     "/user/search", R"({"method":"displayName","keys":null,"includeOnlineStatus":true})", false},
    // Users (logged in).
    {"LinkEmail", [](Api&, VantuAccount& v) { Start(v.User_LinkEmail->Call("e@x", "pw")); },
     "/user/link/quillo/session", R"({"email":"e@x","password":"pw"})", true},
    {"LinkFacebook", [](Api&, VantuAccount& v) { Start(v.User_LinkFacebook->Call("t")); },
     "/user/link/facebook/session", R"({"accessToken":"t"})", true},
    {"LinkSteam", [](Api&, VantuAccount& v) { Start(v.User_LinkPlatform->Call(AuthProviderType::STEAM, "i", "c")); },
     "/user/link/provider/session", R"({"provider":"steam","identifier":"i","confirmation":"c"})", true},
    {"LinkGameCentre",
     [](Api&, VantuAccount& v) { Start(v.User_LinkPlatform->Call(AuthProviderType::GAMECENTRE, "i", "c")); },
     "/user/link/provider/session", R"({"provider":"gc","identifier":"i","confirmation":"c"})", true},
    {"LinkGooglePlay",
     [](Api&, VantuAccount& v) { Start(v.User_LinkPlatform->Call(AuthProviderType::GOOGLEPLAY, "i", "c")); },
     "/user/link/provider/session", R"({"provider":"gp","identifier":"i","confirmation":"c"})", true},
    {"LinkApple", [](Api&, VantuAccount& v) { Start(v.User_LinkPlatform->Call(AuthProviderType::APPLE, "i", "c")); },
     "/user/link/provider/session", R"({"provider":"apl","identifier":"i","confirmation":"c"})", true},
    {"MergeGameCenterIDs", [](Api&, VantuAccount& v) { Start(v.User_LinkGameCenterPlayerIDs->Call("old", "new")); },
     "/user/link/gamecenter/merge", R"({"identifiers":["old","new"]})", true},
    {"Current", [](Api&, VantuAccount& v) { Start(v.User_Current->Call()); }, "/user/current", "{}", true},
    {"UpdateName", [](Api&, VantuAccount& v) { Start(v.User_Update->Call(std::nullopt, std::nullopt, std::nullopt, "Ann")); },
     "/user/update", R"({"age":null,"gender":null,"country":null,"displayName":"Ann","continent":null,"avatar":null})",
     true},
    {"UpdateAll", [](Api&, VantuAccount& v) { Start(v.User_Update->Call(1, 4, "f", "Ann", "EU", "FR")); },
     "/user/update", R"({"age":1,"gender":"f","country":"FR","displayName":"Ann","continent":"EU","avatar":4})", true},
    {"GetGamestates", [](Api&, VantuAccount& v) { Start(v.User_GetGamestates->Call()); }, "/user/online/gamestate",
     "{}", true},
    {"GetOnline", [](Api&, VantuAccount& v) { Start(v.User_GetOnline->Call("acc2")); }, "/user/online/check",
     R"({"txapiID":"acc2"})", true},
    {"SetOnline", [](Api&, VantuAccount& v) { Start(v.User_SetOnline->Call("p", kMs15)); }, "/user/online",
     R"({"sessionID":"p","duration":1,"gamestate":null})", true},
    {"SetOnlineNegative", [](Api&, VantuAccount& v) { Start(v.User_SetOnline->Call("p", -kMs15, "g")); },
     "/user/online", R"({"sessionID":"p","duration":-1,"gamestate":"g"})", true},
    {"PlaySession", [](Api&, VantuAccount& v) { Start(v.User_CheckAndSetPlaySession->Call(60, "test", false)); },
     "/user/online/singleSession", R"({"duration":60000,"gamestate":"test","makeCurrent":false})", true},
    // Storage.
    {"SaveDefaults", [](Api&, VantuAccount& v) { Start(v.Storage_Save->Call("Profile.Save", "QUJD")); },
     "/storage/save/buffer",
     R"({"filename":"Profile.Save","data":"QUJD","options":{"metadata":null,"isPublic":true,"compress":false,"decode":false,"reducedRedundancy":false,"expiresIn":3600000,"render":"plain","contentType":"text/plain","dorvek":false}})",
     true},
    {"SaveEveryOption",
     [](Api&, VantuAccount& v) {
       Start(v.Storage_Save->Call("f", "d", "{\"deviceID\":\"x\"}", false, false, true, true, true,
                                  TimeSpan::FromTicks(25'009'999), "json", "application/json", true));
     },
     "/storage/save",
     R"({"filename":"f","data":"d","options":{"metadata":"{\"deviceID\":\"x\"}","isPublic":false,"compress":true,"decode":true,"reducedRedundancy":true,"expiresIn":2500,"render":"json","contentType":"application/json","dorvek":true}})",
     true},
    {"LoadMeta", [](Api&, VantuAccount& v) { Start(v.Storage_Load->Call("Profile.Save", "acc1")); }, "/storage/load",
     R"({"filename":"Profile.Save","owner":"acc1","includeBody":false})", true},
    {"LoadBody", [](Api&, VantuAccount& v) { Start(v.Storage_Load->Call("Profile.Save", std::nullopt, false)); },
     "/storage/load", R"({"filename":"Profile.Save","owner":null,"includeBody":true})", true},
    {"SaveTemp", [](Api& a, VantuAccount&) { Start(a.Storage_SaveTemp->Call("id", "f", "d")); }, "/storage/save/temp",
     R"({"identifier":"id","filename":"f","data":"d","expiresIn":1209600000})", false},
    {"SaveTemp90s", [](Api& a, VantuAccount&) { Start(a.Storage_SaveTemp->Call("id", "f", "d", TimeSpan(0, 1, 30))); },
     "/storage/save/temp", R"({"identifier":"id","filename":"f","data":"d","expiresIn":90000})", false},
    // Wallets.
    {"GetWallet", [](Api& a, VantuAccount&) { Start(a.Bank_GetWallet->Call("h", "TX_ACCDATA")); }, "/bank/balances",
     R"({"accountHolder":"h","wallets":["TX_ACCDATA"]})", false},
    {"SetWallet",
     [](Api& a, VantuAccount&) {
       Currencies c;
       c.emplace("zeta", 5);
       c.emplace("alpha", -2);
       Start(a.Bank_SetWallet->Call("h", "W", c));
     },
     "/bank/set", R"({"accountHolder":"h","wallets":{"W":{"zeta":5,"alpha":-2}}})", false},
    {"AddToWallet", [](Api& a, VantuAccount&) { Start(a.Bank_AddToWallet->Call("h", "W", Currencies{})); },
     "/bank/update", R"({"accountHolder":"h","wallets":{"W":{}}})", false},
    {"Purchase", [](Api& a, VantuAccount&) { Start(a.Bank_PurchaseItem->Call("h", "W", "sword", 2)); },
     "/bank/purchase/item", R"({"accountHolder":"h","wallet":"W","item":"sword","quantity":2})", false},
    {"PurchaseWithReference", [](Api& a, VantuAccount&) { Start(a.Bank_PurchaseItem->Call("h", "W", "sword", 2, "R1")); },
     "/bank/purchase/item", R"({"accountHolder":"h","wallet":"W","item":"sword","quantity":2,"referenceCode":"R1"})",
     false},
    // Friends and social (logged in).
    {"FriendRequest", [](Api&, VantuAccount& v) { Start(v.Friends_Request->Call("f1")); }, "/friends/request",
     R"({"friendtxapiID":"f1"})", true},
    {"FriendAccept", [](Api&, VantuAccount& v) { Start(v.Friends_Accept->Call("f1")); }, "/friends/accept",
     R"({"friendtxapiID":"f1"})", true},
    {"FriendCancel", [](Api&, VantuAccount& v) { Start(v.Friends_Cancel->Call("f1")); }, "/friends/reject",
     R"({"friendtxapiID":"f1"})", true},
    {"FriendBlock", [](Api&, VantuAccount& v) { Start(v.Friends_Block->Call("f1")); }, "/friends/block",
     R"({"friendtxapiID":"f1"})", true},
    {"FriendList", [](Api&, VantuAccount& v) { Start(v.Friends_List->Call()); }, "/friends/list", "{}", true},
    {"FriendUpdate", [](Api&, VantuAccount& v) { Start(v.Friends_Update->Call("f1", FriendStatus::BLOCKED)); },
     "/friends/update", R"({"friendtxapiID":"f1","status":4})", true},
    {"FriendGameState",
     [](Api&, VantuAccount& v) {
       GameStateValues state;
       state.emplace("level", 5);
       state.emplace("area", "cave");
       Start(v.Friends_SetGameState->Call(state));
     },
     "/friends/status", R"({"status":{"level":5,"area":"cave"},"expiresIn":120000})", true},
    {"FriendSettingsOff", [](Api&, VantuAccount& v) { Start(v.Friends_Settings->Call("invites", FriendSetting::off)); },
     "/friends/settings", R"({"setting":"invites","value":"off"})", true},
    {"SocialStatus", [](Api&, VantuAccount& v) { Start(v.Social_Status->Call()); }, "/social/status", "{}", true},
    {"SocialReconnect",
     [](Api&, VantuAccount& v) { Start(v.Social_Reconnect->Call(SocialLeaderboardProvider::TWITCH, "t")); },
     "/social/reconnect", R"({"provider":"tw","accessToken":"t"})", true},
    {"SocialLeaderboard", [](Api&, VantuAccount& v) { Start(v.Social_GetLeaderboard->Call("fb", "weekly")); },
     "/social/leaderboard/get", R"({"type":"fb","leaderboard":"weekly"})", true},
    // Documents.
    {"ESCreate", [](Api&, VantuAccount& v) { Start(v.Utils_ESCreate->Call("idx", J{{"a", 1}})); }, "/utility/es/create",
     R"({"index":"idx","payload":{"a":1}})", true},
    {"ESCreateWithData", [](Api&, VantuAccount& v) { Start(v.Utils_ESCreate->Call("idx", nullptr, J("x"))); },
     "/utility/es/create", R"({"index":"idx","payload":null,"data":"x"})", true},
    {"ESUpdate", [](Api&, VantuAccount& v) { Start(v.Utils_ESUpdate->Call("idx", "d1", TextMap{{"k", "v"}})); },
     "/utility/es/update", R"({"index":"idx","id":"d1","modify":{"k":"v"},"skipQueue":false})", true},
    {"ESSearch", [](Api& a, VantuAccount&) { Start(a.Utils_ESSearch->Call("idx", "q", 10, 20, std::nullopt)); },
     "/utility/es/search", R"({"index":"idx","query":"q","limit":10,"offset":20,"hint":null,"options":{}})", false},
    {"ESSearchOptions",
     [](Api& a, VantuAccount&) { Start(a.Utils_ESSearch->Call("idx", "q", 1, 0, "h", TextMap{{"sort", "asc"}})); },
     "/utility/es/search", R"({"index":"idx","query":"q","limit":1,"offset":0,"hint":"h","options":{"sort":"asc"}})",
     false},
    {"ESFullSearch",
     [](Api& a, VantuAccount&) { Start(a.Utils_ESFullSearch->Call("idx", J{{"m", 1}}, J::object(), 5, 0, "h")); },
     "/utility/es/search/full", R"({"index":"idx","query":{"m":1},"options":{},"limit":5,"offset":0,"hint":"h"})",
     false},
    {"Time", [](Api& a, VantuAccount&) { Start(a.Utils_GetTime->Call()); }, "/utility/time", "{}", false},
};

class RequestTableTest : public EndpointTest {};

TEST_F(RequestTableTest, EveryOperationPostsItsPathArgumentsAndSession) {
  // The client stays anonymous while the account signs, so each row shows which authority signs.
  ApiOptions separate;
  separate.copySessionIDToAPI = false;
  auto api = MakeApi(separate);
  auto account = Login(*api);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    factory_->Clear();
    row.call(*api, *account);
    ASSERT_EQ(factory_->Requests().size(), 1u);
    const Posted p = Request();
    EXPECT_EQ(p.path, row.path);
    EXPECT_EQ(p.data, row.data);
    EXPECT_EQ(p.session, row.signedWithSession ? std::optional<std::string>(kSession) : std::nullopt);
    EXPECT_TRUE(p.signatureValid);
  }
  engine::MainThread::Pump();
}

TEST_F(RequestTableTest, LeaderboardsTakeTheAnonPathsUntilALoginSignsTheClient) {
  struct Case {
    const char* name;
    std::function<void(Api&)> call;
    const char* path;  // after "/leaderboard/" or "/leaderboard/anon/"
    const char* data;
  };
  const Case cases[] = {
      {"Set", [](Api& a) { Start(a.Scores_Set->Call("lb", 7, "Ann", "NO_DECREASE", TimeSpan(7, 0, 0, 0))); }, "set",
       R"({"leaderboardID":"lb","score":7,"metadata":"Ann","setModifier":"NO_DECREASE","expiresIn":604800000,"userID":"no_vantu0123456789abcdef"})"},
      {"SetForUser", [](Api& a) { Start(a.Scores_Set->Call("lb", -1, std::nullopt, std::nullopt, TimeSpan(), "u9")); },
       "set",
       R"({"leaderboardID":"lb","score":-1,"metadata":null,"setModifier":null,"expiresIn":0,"userID":"u9"})"},
      {"Neighbours", [](Api& a) { Start(a.Scores_GetNeighbours->Call("lb", 3)); }, "neighbours",
       R"({"leaderboardID":"lb","limit":3,"userID":"no_vantu0123456789abcdef"})"},
      {"Rank", [](Api& a) { Start(a.Scores_GetRank->Call("lb", "u9")); }, "rank",
       R"({"leaderboardID":"lb","userID":"u9"})"},
      {"Ranks", [](Api& a) { Start(a.Scores_GetRanks->Call("lb", {{"u1", "u2"}})); }, "ranks",
       R"({"leaderboardID":"lb","userIDs":["u1","u2"]})"},
      {"Scores", [](Api& a) { Start(a.Scores_GetScores->Call("lb", {{"u1"}}, "not needed")); }, "scores",
       R"({"leaderboardID":"lb","userIDs":["u1"],"userID":"not needed"})"},
      {"Top", [](Api& a) { Start(a.Scores_GetTopX->Call("lb", 10)); }, "top", R"({"leaderboardID":"lb","limit":10})"},
  };
  for (bool loggedIn : {false, true}) {
    auto api = MakeApi();
    std::unique_ptr<VantuAccount> account;
    if (loggedIn) account = Login(*api);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (loggedIn ? " logged in" : " anonymous"));
      factory_->Clear();
      c.call(*api);
      const Posted p = Request();
      EXPECT_EQ(p.path, std::string(loggedIn ? "/leaderboard/" : "/leaderboard/anon/") + c.path);
      EXPECT_EQ(p.data, c.data) << "an absent user is the device id, also after a login";
      EXPECT_EQ(p.session, loggedIn ? std::optional<std::string>(kSession) : std::nullopt);
      EXPECT_TRUE(p.signatureValid);
    }
  }
  engine::MainThread::Pump();
}

TEST_F(RequestTableTest, ArgumentErrorsFailBeforeAnyRequest) {
  auto account = Login(*api_);
  struct Case {
    const char* name;
    std::function<std::exception_ptr()> call;
    const char* message;
  };
  const Case cases[] = {
      {"find method 7",
       [&] { return api_->User_Find->Call(static_cast<User_Find::Method>(7), std::nullopt).Exception(); },
       "User_Find:: method parameter can't be null"},
      {"link xbox",
       [&] { return account->User_LinkPlatform->Call(AuthProviderType::XBOX, "i", "c").Exception(); },
       "invalid auth provider for linking: XBOX"},
      {"link facebook",
       [&] { return account->User_LinkPlatform->Call(AuthProviderType::FACEBOOK, "i", "c").Exception(); },
       "invalid auth provider for linking: FACEBOOK"},
      {"link email",
       [&] { return account->User_LinkPlatform->Call(AuthProviderType::EMAIL, "i", "c").Exception(); },
       "invalid auth provider for linking: EMAIL"},
      {"reconnect 5",
       [&] {
         return account->Social_Reconnect->Call(static_cast<SocialLeaderboardProvider>(5), "t").Exception();
       },
       "Social_Reconnect:: undefined provider: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::exception_ptr error = c.call();
    ASSERT_TRUE(error);
    try {
      std::rethrow_exception(error);
    } catch (const Quorbit::ArgumentException& e) {
      EXPECT_STREQ(e.what(), c.message);
    } catch (...) {
      ADD_FAILURE() << "not an argument error";
    }
  }
  EXPECT_TRUE(factory_->Requests().empty());
}

}  // namespace
