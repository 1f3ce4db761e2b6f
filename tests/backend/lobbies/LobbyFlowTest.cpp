// The lobby flows: find and join, create, find-or-create, join a known lobby, rejoin and migrate,
// against scripted replies and, end to end, against the loopback stand-in service.
#include <map>

#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/lobbies/VantuLobby.h"
#include "tests/backend/endpoints/EndpointTestSupport.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using Quorbit::TimeSpan;
using Scripted = RecordingHttpRequestFactory::Scripted;

// Serves as the reply to both a join and a create. Its playerGlobalID "g1" comes back later as the
// player named in the leave request of RejoinAndMigrate.
constexpr const char* kLobby = R"({"matchID":"m1","playerGlobalID":"g1","playerLocalID":2,"playerCount":1})";

// Callers give only the inner data. SignedReply puts it into the signed form that a successful
// reply needs, so a route without this wrapper would not stand for a success.
Scripted Ok(const std::string& data) {
  Scripted s;
  s.response = HttpResponse(200, std::nullopt, FakeVantuService::SignedReply(data));
  return s;
}
// The error body is sent as it is, without a signature. Both arguments are pasted straight into
// JSON text, so they must not contain quotes or backslashes. Without a reason the details still
// carry an empty one.
Scripted ServiceError(const std::string& type, const std::string& reason = "") {
  Scripted s;
  s.response = HttpResponse(500, std::nullopt,
                            R"({"error":{"type":")" + type + R"(","details":{"reason":")" + reason + R"("}}})");
  return s;
}
// Sets an error in place of a response, so the request ends in a NetworkException and the flow
// never sees a status or a body.
Scripted Offline() {
  Scripted s;
  s.error = std::make_exception_ptr(NetworkException("u", "offline"));
  return s;
}

// Answers requests by path instead of by order, so a test describes the service as a table in
// routes_ and then reads from counts_ how often each path was asked. A flow moves on only while
// the main thread is pumped, so a test starts the flow, calls Pump and then looks at the outcome.
// Both maps last for the whole test, so tests that run several flows reset them in between.
class LobbyFlowTest : public EndpointTest {
 protected:
  void SetUp() override {
    EndpointTest::SetUp();
    // The path is what remains after cutting the length of kHost from the URL. The count goes up
    // before the route lookup, so a request without a route is counted as well, and it is answered
    // with a service error. That is why a test can check for zero creates without routing the
    // create path.
    factory_->Reply = [this](const RecordingHttpRequestFactory::Recorded& r) {
      const std::string path = r.url.substr(std::string(kHost).size());
      ++counts_[path];
      auto it = routes_.find(path);
      return it == routes_.end() ? ServiceError("ERR_TEST_NO_ROUTE") : it->second;
    };
  }
  // Builds a new object on every call, so changes that a flow makes to its parameters do not reach
  // the next case.
  VantuLobby::Parameters Team() {
    auto p = std::make_shared<MatchMakingParameters>();
    p->ExpiresIn = TimeSpan::FromHours(8);
    p->MaxPlayers = 10;
    p->AlsoJoinMatchmakingGroup = true;
    p->SetBucket("quorbit:teams:ev1");
    return p;
  }
  template <class T>
  void Pump(const engine::Task<T>& task) {
    // The limit of 40 rounds turns a stuck flow into a test failure instead of an endless loop. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    for (int i = 0; i < 40 && !task.IsCompleted(); ++i) engine::MainThread::Pump();
    ASSERT_TRUE(task.IsCompleted());
  }
  // The index operator adds a zero entry for a path that was never asked, so the result is 0 there
  // and the method cannot be const.
  int Count(const std::string& path) { return counts_[path]; }

  std::map<std::string, Scripted> routes_;
  std::map<std::string, int> counts_;
};

TEST_F(LobbyFlowTest, FindOrCreateJoinsAFoundLobbyElseCreatesOnce) {
  struct Case {
    const char* name;
    Scripted find;
    Scripted join;
    // Expected number of join requests and, below it, of create requests for the case.
    int joins;
    int creates;
  };
  // In the second row the find succeeds but the lobby is full, so the flow sends one join and then
  // one create. In the third row nothing is found, so the join route stays unused.
  const Case cases[] = {
      {"found and joined", Ok(R"({"foundMatch":true,"matchID":"m1"})"), Ok(kLobby), 1, 0},
      {"join refused", Ok(R"({"foundMatch":true,"matchID":"m1"})"), ServiceError("ERR_MATCHMAKING_FULL"), 1, 1},
      {"nothing found", Ok(R"({"foundMatch":false})"), Ok(kLobby), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counts_.clear();
    // Drops the requests of the previous case, so that the last recorded request further down
    // belongs to this one.
    factory_->Clear();
    routes_ = {{"/matchmaking/find", c.find},
               {"/matchmaking/anon/join", c.join},
               {"/matchmaking/anon/create", Ok(R"({"matchID":"new"})")}};
    auto params = Team();
    auto flow = VantuLobby::FindOrCreate(*api_, params);
    Pump(flow);
    ASSERT_TRUE(flow.IsCompletedSuccessfully()) << DescribeException(flow.Exception());
    EXPECT_EQ(Count("/matchmaking/find"), 1);
    EXPECT_EQ(Count("/matchmaking/anon/join"), c.joins);
    EXPECT_EQ(Count("/matchmaking/anon/create"), c.creates);
    const auto lobby = flow.Result();
    // The create route answers with "new" and the join route with "m1", so the ID shows which of
    // the two replies the lobby was built from.
    EXPECT_EQ(lobby->ID(), c.creates ? "new" : "m1");
    EXPECT_EQ(lobby->MatchmakingParameters(), params);  // the same object
    if (c.creates) {
      // The create is the last request of the flow, hence back(). The quotes are escaped because
      // the arguments travel as JSON text inside a string of the body.
      EXPECT_NE(factory_->Requests().back().body.find(R"(\"bucket\":\"quorbit:teams:ev1\")"), std::string::npos);
    }
  }
}

// A create may follow only when the search ends without a lobby. A network failure or an unknown
// service error says nothing about whether a lobby exists, so the flow must end faulted and pass
// the error on.
TEST_F(LobbyFlowTest, FailuresOtherThanNotFoundCreateNothing) {
  struct Case {
    const char* name;
    Scripted find;
    Scripted join;
  };
  const Case cases[] = {
      {"network failure during the find", Offline(), Ok(kLobby)},
      {"service error of the find", ServiceError("ERR_X"), Ok(kLobby)},
      {"network failure of the join", Ok(R"({"foundMatch":true,"matchID":"m1"})"), Offline()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counts_.clear();
    routes_ = {{"/matchmaking/find", c.find}, {"/matchmaking/anon/join", c.join}};
    auto flow = VantuLobby::FindOrCreate(*api_, Team());
    Pump(flow);
    EXPECT_TRUE(flow.IsFaulted());
    EXPECT_EQ(Count("/matchmaking/anon/create"), 0);
  }
}

// A refused join does not by itself start a second search. The ExpandSearchBuckets callback
// decides that: true asks for another round with the changed buckets, false ends the search as not
// found.
TEST_F(LobbyFlowTest, ExpandSearchBucketsDecidesOnAnotherRound) {
  routes_ = {{"/matchmaking/find", Ok(R"({"foundMatch":true,"matchID":"m1"})")},
             {"/matchmaking/anon/join", ServiceError("ERR_MATCHMAKING_ADD_PLAYER_REASON_-5")}};
  auto plain = VantuLobby::Find(*api_, Team());
  Pump(plain);
  EXPECT_TRUE(FaultOf<VantuLobby::NotFoundException>(plain));
  EXPECT_EQ(Count("/matchmaking/find"), 1);
  EXPECT_EQ(Count("/matchmaking/anon/join"), 1);

  counts_.clear();
  factory_->Clear();
  auto params = Team();
  int asked = 0;
  // The first call adds a bucket and returns true, the second returns false, so there are exactly
  // two finds. The counter is captured by reference and has to live until the flow is done, which
  // the Pump below sees to.
  params->ExpandSearchBuckets = [&asked](std::vector<std::string>& buckets) {
    if (asked++ > 0) return false;
    buckets.push_back("quorbit:teams:ev1:1");
    return true;
  };
  auto widened = VantuLobby::Find(*api_, params);
  Pump(widened);
  EXPECT_TRUE(FaultOf<VantuLobby::NotFoundException>(widened));
  ASSERT_EQ(Count("/matchmaking/find"), 2);
  // The requests run find, join, find, so index 2 is the second find. It must carry the old bucket
  // and the added one, in that order.
  EXPECT_NE(Request(2).data.find(R"("buckets":["quorbit:teams:ev1","quorbit:teams:ev1:1"])"), std::string::npos);
}

TEST_F(LobbyFlowTest, CancelledBeforeTheFindReplyJoinsNothing) {
  routes_ = {{"/matchmaking/find", Ok(R"({"foundMatch":true,"matchID":"m1"})")},
             {"/matchmaking/anon/join", Ok(kLobby)}};
  engine::CancellationTokenSource source;
  auto flow = VantuLobby::FindOrCreate(*api_, Team(), source.Token());
  // The flow has started, but no pump has run yet, so the find reply has not been handled.
  // Cancelling now must stop the flow before it acts on the match in that reply.
  source.Cancel();
  Pump(flow);
  EXPECT_TRUE(flow.IsCanceled());
  EXPECT_EQ(Count("/matchmaking/anon/join"), 0);
  EXPECT_EQ(Count("/matchmaking/anon/create"), 0);
}

// Join first asks for the lobby's info and then sends the join. The error type and the reason text
// both take part in choosing the lobby error, and an error that fits neither kind stays an
// InvalidRequestException.
TEST_F(LobbyFlowTest, JoinTurnsServiceErrorsIntoLobbyErrors) {
  struct Case {
    const char* name;
    Scripted join;
    int kind;  // 0 full, 1 not found, 2 unchanged service error
  };
  const Case cases[] = {
      {"type reason -5", ServiceError("ERR_MATCHMAKING_ADD_PLAYER_REASON_-5"), 0},
      {"reason match is full", ServiceError("ERR_OTHER", "match is full"), 0},
      {"no match and full: not found first", ServiceError("ERR_MATCHMAKING_NO_MATCH", "match is full"), 1},
      {"reason doesn't exist", ServiceError("ERR_OTHER", "lobby doesn't exist"), 1},
      {"missing player", ServiceError("ERR_MATCHMAKING_ADD_PLAYER_ERROR_MISSING"), 1},
      {"any other", ServiceError("ERR_OTHER", "busy"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The info request succeeds in each case, so the fault can come only from the join.
    routes_ = {{"/matchmaking/get", Ok(R"({"match":{"matchID":"m1"}})")}, {"/matchmaking/anon/join", c.join}};
    auto flow = VantuLobby::Join("m1", *api_, Team());
    Pump(flow);
    // The three checks together demand exactly one kind of fault. For kind 1, NotFoundException
    // must be there and the other two must be absent.
    EXPECT_EQ(FaultOf<VantuLobby::FullException>(flow).has_value(), c.kind == 0);
    EXPECT_EQ(FaultOf<VantuLobby::NotFoundException>(flow).has_value(), c.kind == 1);
    EXPECT_EQ(FaultOf<InvalidRequestException>(flow).has_value(), c.kind == 2);
  }
  // Here the info request itself reports no match. That already gives the not-found error, and no
  // join may be sent. The counts are reset because the loop above did send joins.
  routes_ = {{"/matchmaking/get", ServiceError("ERR_MATCHMAKING_NO_MATCH")}};
  counts_.clear();
  auto gone = VantuLobby::Join("m1", *api_, Team());
  Pump(gone);
  EXPECT_TRUE(FaultOf<VantuLobby::NotFoundException>(gone));
  EXPECT_EQ(Count("/matchmaking/anon/join"), 0);
}

TEST_F(LobbyFlowTest, RejoinAndMigrate) {
  routes_ = {{"/matchmaking/anon/create", Ok(kLobby)}};
  // No bucket is set on purpose for the later steps: the migrate request shows what is sent when
  // the previous bucket is not known.
  auto params = std::make_shared<MatchMakingParameters>();
  auto created = VantuLobby::Create(*api_, params);
  Pump(created);
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  const auto lobby = created.Result();

  // A failed leave: no join, the model kept; the leave carried the short one-shot time-out.
  factory_->Clear();
  routes_ = {{"/matchmaking/anon/leave", ServiceError("ERR_X")}, {"/matchmaking/anon/join", Ok(R"({"matchID":"m2"})")}};
  // The join route would succeed if it were asked, so a count of zero shows that the failed leave
  // stopped the flow before the join.
  auto failed = lobby->Rejoin();
  Pump(failed);
  EXPECT_TRUE(FaultOf<InvalidRequestException>(failed));
  EXPECT_EQ(Count("/matchmaking/anon/join"), 0);
  EXPECT_EQ(lobby->ID(), "m1");
  ASSERT_EQ(factory_->Requests().size(), 1u);
  EXPECT_EQ(factory_->Requests()[0].timeout, TimeSpan::FromSeconds(2));
  // The player comes from the create reply, kLobby, and not from an argument of Rejoin.
  EXPECT_EQ(Request(0).data, R"({"matchID":"m1","playerGlobalID":"g1"})");

  // A leave that answers leftMatch false still counts as done, so the join follows. Its reply
  // replaces the model, which moves the ID from "m1" to "m2".
  routes_["/matchmaking/anon/leave"] = Ok(R"({"leftMatch":false})");
  auto rejoined = lobby->Rejoin();
  Pump(rejoined);
  EXPECT_TRUE(rejoined.IsCompletedSuccessfully());
  EXPECT_EQ(lobby->ID(), "m2");

  factory_->Clear();
  // A reply with success false does not fault the migration, and the parameters change all the
  // same.
  routes_ = {{"/matchmaking/migrate", Ok(R"({"success":false})")}};
  auto migrated = lobby->Migrate("b2");
  Pump(migrated);
  EXPECT_TRUE(migrated.IsCompletedSuccessfully());
  // The match is "m2" from the rejoin, and "unknown" stands in for the bucket that was never set.
  EXPECT_EQ(Request(0).data, R"({"matchID":"m2","previousBucket":"unknown","newBucket":"b2"})");
  // The lobby works on the caller's own parameter object, so the new bucket shows up here. The
  // search buckets are replaced by it, not extended.
  EXPECT_EQ(params->Bucket, "b2");
  EXPECT_EQ(params->SearchBuckets, std::vector<std::string>{"b2"});
}

TEST_F(LobbyFlowTest, ALobbyOutlivesItsClient) {
  routes_ = {{"/matchmaking/anon/create", Ok(kLobby)}, {"/matchmaking/remove", Ok(R"({"removed_match":true})")}};
  auto created = VantuLobby::Create(*api_, std::make_shared<MatchMakingParameters>());
  Pump(created);
  const auto lobby = created.Result();
  // Destroys the client before the lobby is used again. The lobby therefore has to hold on to
  // whatever its own requests need.
  api_.reset();
  auto removed = lobby->Delete();
  Pump(removed);
  EXPECT_TRUE(removed.IsCompletedSuccessfully() && removed.Result());
}

TEST_F(LobbyFlowTest, AClientDroppedMidFlowIsNotTouched) {
  routes_ = {{"/matchmaking/find", Ok(R"({"foundMatch":false})")}, {"/matchmaking/anon/create", Ok(kLobby)}};
  auto flow = VantuLobby::FindOrCreate(*api_, Team());
  // The find is still waiting for its reply when the client goes away, and the create comes after
  // that. FindOrCreate takes the client by reference, so the flow must not use that reference once
  // it has been suspended.
  api_.reset();
  Pump(flow);
  ASSERT_TRUE(flow.IsCompletedSuccessfully()) << DescribeException(flow.Exception());
  EXPECT_EQ(flow.Result()->ID(), "m1");
  EXPECT_EQ(Count("/matchmaking/anon/create"), 1);
}

// End to end over loopback HTTP: the service checks every signature.
class LobbyServiceTest : public MainThreadTest {
 protected:
  // The service is a member and exists before SetUp runs, so its address can go into the
  // production settings. The client is then made for PRODUCTION, and its requests end up at the
  // loopback service.
  void SetUp() override {
    MainThreadTest::SetUp();
    BackendSettings s;
    s.appID = kAppId;
    s.skuID = kSkuId;
    s.skuSignature = kTestSecret;
    s.production.Api = service_.BaseUrl();
    BackendSettings::Set(s);
    api_ = std::make_unique<Api>(kDevice, kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
  }
  // The client goes first and the settings are reset last, so they stay in place while the client
  // and the base fixture are taken down.
  void TearDown() override {
    api_.reset();
    MainThreadTest::TearDown();
    BackendSettings::ResetForTests();
  }
  FakeVantuService service_;
  std::unique_ptr<Api> api_;
};

TEST_F(LobbyServiceTest, TeamEventFindRefusedJoinThenCreate) {
  // Makes a handler that keeps its status and body by value, because it is called long after this
  // lambda has returned. A request with a bad signature gets 403 instead of the planned status,
  // which would break the expected flow. Only a 200 body is wrapped as a signed reply; the 500 of
  // the join goes out as plain error text.
  const auto answer = [](int status, std::string body) {
    return [status, body](const FakeVantuService::Recorded& r) {
      FakeVantuService::Answer a;
      a.status = r.signatureValid ? status : 403;
      a.body = status == 200 ? FakeVantuService::SignedReply(body) : body;
      return a;
    };
  };
  service_.On("/matchmaking/find", answer(200, R"({"foundMatch":true,"matchID":"m1"})"));
  service_.On("/matchmaking/anon/join", answer(500, R"({"error":{"type":"ERR_MATCHMAKING_ADD_PLAYER_REASON_-5"}})"));
  service_.On("/matchmaking/anon/create", answer(200, R"({"matchID":"team7","playerGlobalID":"g"})"));
  auto params = std::make_shared<MatchMakingParameters>();
  params->ExpiresIn = TimeSpan::FromHours(8);
  params->MaxPlayers = 10;
  params->AlsoJoinMatchmakingGroup = true;
  params->SetBucket("quorbit:teams:ev1");
  auto flow = VantuLobby::FindOrCreate(*api_, params);
  PumpUntilDone(flow);
  ASSERT_TRUE(flow.IsCompletedSuccessfully()) << DescribeException(flow.Exception());
  EXPECT_EQ(flow.Result()->ID(), "team7");
  const auto requests = service_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  // The eight hours become 8 * 3600 * 1000 = 28800000 milliseconds. The test never sets
  // leaveMatchIn, so 120000 is the default.
  EXPECT_EQ(requests[1].data,
            R"({"matchID":"m1","maxPlayers":10,"expiresIn":28800000,"leaveMatchIn":120000,"joinGroup":true})");
  EXPECT_EQ(requests[2].path, "/matchmaking/anon/create");
}

}  // namespace
