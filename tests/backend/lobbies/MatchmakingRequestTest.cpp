// What the matchmaking and channel operations post: path and exact argument text, one row each.
#include <functional>

#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/endpoints/PubSubEndpoints.h"
#include "src/foundation/Exceptions.h"
#include "tests/backend/endpoints/EndpointTestSupport.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using Quorbit::TimeSpan;

// Drops the task without waiting for its result. The request is already recorded when the
// operation returns, so the tests can read it without pumping first.
template <class T>
void Start(engine::Task<T> task) {
  (void)task.IsFaulted();  // only the request matters here
}

// The team-event parameters the game searches and creates with.
MatchMakingParameters TeamParameters() {
  MatchMakingParameters p;
  p.ExpiresIn = TimeSpan::FromHours(8);
  p.MaxPlayers = 10;
  p.AlsoJoinMatchmakingGroup = true;
  // Sets the bucket for a create and the search bucket for a find in one call. That is why the
  // same parameters give "bucket" in the create row and "buckets" in the find row.
  p.SetBucket("quorbit:teams:ev1");
  return p;
}

// One operation call together with the request it must produce. The calls capture nothing and get
// their client and account as arguments, so the table can be built once and each row run on a new
// client.
struct Row {
  const char* name;
  bool loggedIn;  // the client's authority carries a session (after a login)
  // The account pointer is null in rows without a login, so those calls must use the client alone.
  std::function<void(Api&, VantuAccount*)> call;
  const char* path;
  // Compared as exact text, so the order of the keys counts, and so does whether an unset value is
  // sent as null or left out.
  const char* data;
};

// The rows come in pairs or groups that differ in one thing. A session moves join and create off
// their "anon" paths and drops the userID from a find. Leave depends on more: naming a player uses
// the "anon" path even with a session, and only a leave without a player id uses the plain path
// when logged in. Times are sent in milliseconds, so 1.5 seconds becomes 1500. A create without a
// bucket sends null, while quick play leaves unset options out.
const Row kRows[] = {
    {"find", false, [](Api& a, VantuAccount*) { auto p = TeamParameters(); Start(a.Matchmaking->Find->Call(p)); },
     "/matchmaking/find",
     R"({"buckets":["quorbit:teams:ev1"],"maxPlayers":10,"maxRetries":4,"retryDelay":25,"excludeMatches":[],"metadataFilter":[]})"},
    {"find with user, anonymous", false,
     [](Api& a, VantuAccount*) { auto p = TeamParameters(); Start(a.Matchmaking->Find->Call(p, "u1")); },
     "/matchmaking/find",
     R"({"buckets":["quorbit:teams:ev1"],"maxPlayers":10,"maxRetries":4,"retryDelay":25,"excludeMatches":[],"metadataFilter":[],"userID":"u1"})"},
    {"find with user and session", true,
     [](Api& a, VantuAccount*) { auto p = TeamParameters(); Start(a.Matchmaking->Find->Call(p, "u1")); },
     "/matchmaking/find",
     R"({"buckets":["quorbit:teams:ev1"],"maxPlayers":10,"maxRetries":4,"retryDelay":25,"excludeMatches":[],"metadataFilter":[]})"},
    {"find with rules and exclusions", false,
     [](Api& a, VantuAccount*) {
       MatchMakingParameters p;
       // Both conditions on "lvl" end up in one filter entry, with one list for excluded and one
       // for allowed values. A search bucket alone is enough for a find, and maxPlayers falls back
       // to 2.
       p.MustMatch("lvl", {"1"}).MustNotMatch("lvl", {"2"}).AddSearchBuckets({"b"});
       p.ExcludeLobbyIDs = {"x"};
       Start(a.Matchmaking->Find->Call(p));
     },
     "/matchmaking/find",
     R"({"buckets":["b"],"maxPlayers":2,"maxRetries":4,"retryDelay":25,"excludeMatches":["x"],"metadataFilter":[{"parameter":"lvl","excludedValues":["2"],"allowedValues":["1"]}]})"},
    {"join", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Join->Call("m1", TeamParameters())); },
     "/matchmaking/anon/join",
     R"({"matchID":"m1","maxPlayers":10,"expiresIn":28800000,"leaveMatchIn":120000,"joinGroup":true})"},
    {"join with session", true, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Join->Call("m1", 3)); },
     "/matchmaking/join",
     R"({"matchID":"m1","maxPlayers":3,"expiresIn":120000,"leaveMatchIn":120000,"joinGroup":false})"},
    {"create", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Create->Call(TeamParameters())); },
     "/matchmaking/anon/create",
     R"({"maxPlayers":10,"bucket":"quorbit:teams:ev1","metadata":{},"expiresIn":28800000,"unique":false,"prettyName":false,"enforcePlayerCount":true,"onCellConnection":false,"joinGroup":true})"},
    {"create fresh, with session", true,
     [](Api& a, VantuAccount*) { Start(a.Matchmaking->Create->Call(MatchMakingParameters{})); },
     "/matchmaking/create",
     R"({"maxPlayers":2,"bucket":null,"metadata":{},"expiresIn":120000,"unique":false,"prettyName":false,"enforcePlayerCount":true,"onCellConnection":false,"joinGroup":false})"},
    {"create short form with metadata", false,
     [](Api& a, VantuAccount*) { Start(a.Matchmaking->Create->Call("b", 4, TimeSpan::FromSeconds(1.5))); },
     "/matchmaking/anon/create",
     R"({"maxPlayers":4,"bucket":"b","metadata":{},"expiresIn":1500,"unique":false,"prettyName":false,"enforcePlayerCount":true,"onCellConnection":false,"joinGroup":false})"},
    {"leave with player id and session", true, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Leave->Call("m1", "p9")); },
     "/matchmaking/anon/leave", R"({"matchID":"m1","playerGlobalID":"p9"})"},
    {"leave without player id, anonymous", false,
     [](Api& a, VantuAccount*) { Start(a.Matchmaking->Leave->Call("m1")); }, "/matchmaking/anon/leave",
     R"({"matchID":"m1","playerGlobalID":"no_vantu0123456789abcdef"})"},
    {"leave without player id, session", true, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Leave->Call("m1")); },
     "/matchmaking/leave", R"({"matchID":"m1","playerGlobalID":"no_vantu0123456789abcdef"})"},
    {"purge", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Purge->Call("m1")); }, "/matchmaking/purge",
     R"({"matchID":"m1"})"},
    {"migrate", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Migrate->Call("m1", "a", "b")); },
     "/matchmaking/migrate", R"({"matchID":"m1","previousBucket":"a","newBucket":"b"})"},
    {"region", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Region->Call()); }, "/matchmaking/region", "{}"},
    {"find local", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->FindLocal->Call()); },
     "/matchmaking/find/local", "{}"},
    {"delete", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->Delete->Call("m1")); }, "/matchmaking/remove",
     R"({"matchID":"m1"})"},
    {"get info", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->GetInfo->Call("m1")); }, "/matchmaking/get",
     R"({"matchID":"m1"})"},
    {"get groups", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking->GetGroups->Call({"t1"})); },
     "/matchmaking/group/get", R"({"groups":["t1"]})"},
    {"send invites, one recipient", false,
     [](Api& a, VantuAccount*) {
       // A single recipient is still sent as a list with one entry. No expiry is given, so the
       // default of 300000 ms, five minutes, is sent.
       Start(a.Matchmaking->SendInvites->Call("m1", "hi", "r1", LobbyInviteModel::InviteType::PUBLIC));
     },
     "/matchmaking/invite/set",
     R"({"matchID":"m1","providerIds":["r1"],"type":"public","metadata":"hi","expiresIn":300000})"},
    {"send invites, list and expiry", false,
     [](Api& a, VantuAccount*) {
       // Metadata that is not given is sent as null and not left out. The expiry of one second
       // replaces the default and becomes 1000.
       Start(a.Matchmaking->SendInvites->Call("m1", std::nullopt, std::vector<std::string>{"r1", "r2"},
                                              LobbyInviteModel::InviteType::PRIVATE, TimeSpan::FromSeconds(1)));
     },
     "/matchmaking/invite/set",
     R"({"matchID":"m1","providerIds":["r1","r2"],"type":"private","metadata":null,"expiresIn":1000})"},
    {"get invites", false,
     [](Api& a, VantuAccount*) { Start(a.Matchmaking->GetInvites->Call("r1", LobbyInviteModel::InviteType::PRIVATE)); },
     "/matchmaking/invite/get", R"({"providerIds":["r1"],"type":"private"})"},
    {"remove invites", false,
     [](Api& a, VantuAccount*) {
       // Removal works on one recipient at a time: the key is providerId with a plain text, not
       // the providerIds list used for sending and reading.
       Start(a.Matchmaking->RemoveInvites->Call("m1", "r1", LobbyInviteModel::InviteType::PUBLIC));
     },
     "/matchmaking/invite/remove", R"({"matchID":"m1","providerId":"r1","type":"public"})"},
    {"quick play, required only", false, [](Api& a, VantuAccount*) { Start(a.Matchmaking_Quick->Play->Call("b", 5, "p")); },
     "/matchmaking/play", R"({"bucket":"b","score":5,"identifier":"p"})"},
    {"quick play, max players 0", false,
     [](Api& a, VantuAccount*) {
       // A maximum of 0 is treated like no maximum, so the text equals that of the row with
       // required values only. The logged-in cancel row shows the same for -1.
       Start(a.Matchmaking_Quick->Play->Call("b", 5, "p", std::nullopt, std::nullopt, 0));
     },
     "/matchmaking/play", R"({"bucket":"b","score":5,"identifier":"p"})"},
    {"quick play, every option", false,
     [](Api& a, VantuAccount*) {
       // The optional arguments are, in order, restrictions, filter, maximum of players and
       // faction. Each one appears in the text only because it is given here.
       Start(a.Matchmaking_Quick->Play->Call("b", 5, "p", std::vector<std::string>{"r"},
                                             std::map<std::string, std::vector<std::string>>{{"k", {"v"}}}, 4, "f"));
     },
     "/matchmaking/play",
     R"({"bucket":"b","score":5,"identifier":"p","restrictions":["r"],"filter":{"k":["v"]},"maxPlayers":4,"faction":"f"})"},
    {"quick cancel", false,
     [](Api& a, VantuAccount*) { Start(a.Matchmaking_Quick->Cancel->Call("b", "p", std::nullopt, 3)); },
     "/matchmaking/play/cancel", R"({"bucket":"b","identifier":"p","maxPlayers":3})"},
    {"logged-in quick play", true, [](Api&, VantuAccount* v) { Start(v->Matchmaking_Quick->Play->Call("b", 5)); },
     "/matchmaking/play", R"({"bucket":"b","score":5})"},
    {"logged-in quick cancel", true,
     [](Api&, VantuAccount* v) { Start(v->Matchmaking_Quick->Cancel->Call("b", std::nullopt, -1, "f")); },
     "/matchmaking/play/cancel", R"({"bucket":"b","faction":"f"})"},
    {"channel read", true, [](Api&, VantuAccount* v) { Start(v->PubSub_Read->Call("inbox")); }, "/pubsub/user/read",
     R"({"channel":"inbox","lastUpdated":0})"},
    {"channel send", true, [](Api&, VantuAccount* v) { Start(v->PubSub_Send->Call("inbox", "p")); }, "/pubsub/user/send",
     R"({"channels":["inbox"],"messageData":{"payload":"p"},"expiresIn":3600000,"isPublic":true,"type":1000})"},
    {"channel remove", true, [](Api&, VantuAccount* v) { Start(v->PubSub_Remove->Call("id1")); },
     "/pubsub/user/remove", R"({"message":"id1"})"},
    {"global read", true, [](Api&, VantuAccount* v) { Start(v->PubSub_Global_Read->Call("news", 77)); },
     "/pubsub/global/read", R"({"channel":"news","lastUpdated":77})"},
    {"global send, list, other data", true,
     [](Api&, VantuAccount* v) {
       // The map already has a "payload". The payload argument must win over it, so "old" does not
       // appear in the expected text, while "a" is sent along unchanged.
       PubSubMessageData other{{"a", 1}, {"payload", "old"}};
       // The last two arguments replace the defaults seen in the channel send row: 2 seconds give
       // 2000 instead of 3600000, and type 7 is sent instead of 1000.
       Start(v->PubSub_Global_Send->Call(std::vector<std::string>{"x", "y"}, "p", &other, TimeSpan::FromSeconds(2), 7));
     },
     "/pubsub/global/send",
     R"({"channels":["x","y"],"messageData":{"a":1,"payload":"p"},"expiresIn":2000,"isPublic":true,"type":7})"},
    {"global wipe", true, [](Api&, VantuAccount* v) { Start(v->PubSub_Global_Wipe->Call("news")); },
     "/pubsub/global/wipe", R"({"channel":"news"})"},
};

class MatchmakingRequestTest : public EndpointTest {};

// Runs each row on its own and checks the one request it leaves behind. The row's name is put into
// the trace, since a failure would otherwise not tell which row it belongs to.
TEST_F(MatchmakingRequestTest, EachOperationPostsItsPathAndArguments) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    factory_->Clear();
    // A new client for each row keeps the session of a logged-in row from reaching the next one,
    // which would change paths and arguments there.
    auto api = MakeApi();
    // The account has to stay alive while the call runs, because the row gets only a plain pointer
    // to it.
    std::unique_ptr<VantuAccount> account = row.loggedIn ? Login(*api) : nullptr;
    row.call(*api, account.get());
    // Has to stop the test on failure, because the next line reads the first request. Pumping
    // comes only after the loop, so replies play no part in this count.
    ASSERT_EQ(factory_->Requests().size(), 1u);
    const Posted p = Request(0);
    EXPECT_EQ(p.path, row.path);
    EXPECT_EQ(p.data, row.data);
    EXPECT_TRUE(p.signatureValid);
    // The session must be present exactly in the logged-in rows. That includes the leave with a
    // player id, which goes to an "anon" path and still carries the session.
    EXPECT_EQ(p.session.has_value(), row.loggedIn);
  }
  // Lets the dropped tasks run what they have queued on the main thread before the fixture is
  // taken down.
  engine::MainThread::Pump();
}

// Find corrects a number of attempts below one in the caller's own object, not in a copy, so the
// caller sees the changed value after the call.
TEST_F(MatchmakingRequestTest, FindRaisesNonPositiveAttemptsInTheCallersObject) {
  // Zero and a negative number have to end the same way: -3 is raised to 1, not turned into 3.
  for (int attempts : {0, -3}) {
    factory_->Clear();
    MatchMakingParameters p;
    p.MaxAttempts = attempts;
    Start(api_->Matchmaking->Find->Call(p));
    // The service is told the number of repeats after the first try, so one attempt is sent as 0
    // retries.
    EXPECT_NE(Request(0).data.find(R"("maxRetries":0)"), std::string::npos);
    EXPECT_EQ(p.MaxAttempts, 1);
  }
  engine::MainThread::Pump();
}

// Send writes the payload into the map it is given by pointer. A caller that uses the map again
// will find the entry there, and the next send replaces its value.
TEST_F(MatchmakingRequestTest, SendKeepsThePayloadInTheCallersMap) {
  auto account = Login(*api_);
  PubSubMessageData other{{"k", "v"}};
  Start(account->PubSub_Send->Call("inbox", "gift", &other));
  // Stops the test if the entry is missing, since at() on the next line would then throw.
  ASSERT_EQ(other.count("payload"), 1u);
  EXPECT_EQ(other.at("payload"), "gift");
  engine::MainThread::Pump();
}

// An invite type without a name must be noticed while the request is being put together, for
// sending, reading and removing alike.
TEST_F(MatchmakingRequestTest, AnUndefinedInviteTypeFailsBeforeSending) {
  const auto undefined = static_cast<LobbyInviteModel::InviteType>(7);
  const std::function<void()> calls[] = {
      [&] { Start(api_->Matchmaking->SendInvites->Call("m1", "hi", "r1", undefined)); },
      [&] { Start(api_->Matchmaking->GetInvites->Call("r1", undefined)); },
      [&] { Start(api_->Matchmaking->RemoveInvites->Call("m1", "r1", undefined)); },
  };
  for (const auto& call : calls) {
    try {
      // The error has to come out of the call itself. Start ignores a failed task, so an error
      // kept inside the task would not be caught here and the next line would report it.
      call();
      ADD_FAILURE() << "no argument error";
    } catch (const Quorbit::ArgumentException& e) {
      // The type has no name to print, so the message shows its number, 7.
      EXPECT_STREQ(e.what(), "invalid invite type: \"7\"");
    }
  }
  // Checked once after the loop, so it covers all three operations: none of them may have sent
  // anything.
  EXPECT_TRUE(factory_->Requests().empty());
}

}  // namespace
