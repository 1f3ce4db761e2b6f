// The lobby records and the matchmaking and channel replies, read through the operations.
#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/endpoints/PubSubEndpoints.h"
#include "tests/backend/endpoints/EndpointTestSupport.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using J = nlohmann::ordered_json;

// Covers how the chained setters combine: some replace earlier values and others add to them, so
// the order of calls matters.
TEST(MatchMakingParametersTest, BucketsAndRules) {
  MatchMakingParameters p;
  // SetBucket throws away the search buckets gathered so far, so "x" and "y" are gone and only "b"
  // is left. Buckets added after it are appended, which gives "b", "c" further down.
  p.AddSearchBuckets({"x", "y"}).SetBucket("b");
  EXPECT_EQ(p.SearchBuckets, std::vector<std::string>{"b"});
  EXPECT_EQ(p.Bucket, "b");
  p.AddSearchBuckets({"c"});
  EXPECT_EQ(p.SearchBuckets, (std::vector<std::string>{"b", "c"}));

  // Rules are merged by parameter name. The three calls for "n" fill one rule, with allowed values
  // "a" and "b" and excluded value "c", and "m" opens a second rule.
  p.MustMatch("n", {"a"}).MustMatch("n", {"b"}).MustNotMatch("n", {"c"}).MustNotMatch("m", {"d"});
  ASSERT_EQ(p.SearchRules.size(), 2u);
  EXPECT_EQ(p.SearchRules[0].ParameterName, "n");
  EXPECT_EQ(p.SearchRules[0].MustMatch, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.SearchRules[0].MustNotMatch, std::vector<std::string>{"c"});
  // The rule for "m" was made by MustNotMatch alone, so its list of allowed values stays empty.
  EXPECT_TRUE(p.SearchRules[1].MustMatch.empty());

  p.SetParameter("k", "1").SetParameter("k", "2");
  EXPECT_EQ(p.LobbyParameters.at("k"), "2");
}

TEST(MatchMakingParametersTest, CompatibilityCheckOfASubclass) {
  struct OnlyFull : MatchMakingParameters {
    // The override returns a text to refuse the lobby and nothing to accept it.
    // ThrowIfNotCompatible turns that text into the message of the exception.
    std::optional<std::string> CheckCompatible(const LobbyModel& lobby) const override {
      if (lobby.PlayerCount < 2) return std::string("too empty");
      return std::nullopt;
    }
  };
  LobbyModel lobby;
  // Without an override there is no check, so even an empty lobby is accepted.
  EXPECT_NO_THROW(MatchMakingParameters().ThrowIfNotCompatible(lobby));
  try {
    OnlyFull().ThrowIfNotCompatible(lobby);
    // Reached only when nothing was thrown, so a missing exception cannot pass unnoticed.
    ADD_FAILURE();
  } catch (const MatchMakingParameters::NotCompatibleException& e) {
    EXPECT_STREQ(e.what(), "too empty");
  }
}

// A version has two to four numeric parts. Parts that are not given stay unset instead of becoming
// zero, so "1.2" and "1.2.0" can be told apart.
TEST(BinaryVersionTest, StrictForms) {
  EXPECT_EQ(BinaryVersionNumber::Parse("1.2")->Build, std::nullopt);
  EXPECT_EQ(BinaryVersionNumber::Parse("1.2.3.4")->Revision, 4);
  // The bad forms cover empty text, too few and too many parts, an empty part at the end or in the
  // middle, a letter, a sign and a leading space.
  for (const char* bad : {"", "1", "1.", "1.x", "1.2.3.4.5", "-1.2", "1..2", " 1.2"})
    EXPECT_FALSE(BinaryVersionNumber::Parse(bad)) << bad;
}

// Feeds one scripted reply at a time to a real operation and checks the record that comes out, so
// the parsing is tested through the same calls the game uses.
class LobbyReplyTest : public EndpointTest {
 protected:
  // Gets the lobby through a Create call whose reply carries the given metadata. A null argument
  // leaves the key out altogether, which is different from sending an empty object.
  LobbyModel Lobby(const J& metadata) {
    J data{{"matchID", "m1"}, {"playerCount", 2}, {"playerGlobalID", "g"}, {"playerLocalID", 1}};
    if (!metadata.is_null()) data["metadata"] = metadata;
    ReplyWith(data.dump());
    return ResultOf(api_->Matchmaking->Create->Call(MatchMakingParameters{}));
  }
};

TEST_F(LobbyReplyTest, MetadataSplitsIntoRelayAndLobbyParameters) {
  // The relay's own metadata travels as JSON text inside the JSON, hence the dump() below, and has
  // to be parsed a second time. Its known keys move into fields of RelayDetails, and only "k"
  // stays behind.
  const J relayMeta{{"playerCount", 3}, {"k", "v"}, {"binaryVersion", "2.1.7"}, {"hostname", "h"}};
  // Two addresses are given on purpose. The relay_server_ keys fill RelayInfo, while the nested
  // "relay" object fills its Details, and neither overwrites the other.
  const LobbyModel m = Lobby(J{{"relay_server_ip", "1.2.3.4"},
                               {"relay_server_port", 7777},
                               {"relay_server_protocol", "udp"},
                               {"relay", {{"ip", "5.6.7.8"}, {"port", 9}, {"draining", true}, {"metadata", relayMeta.dump()}}},
                               {"x", "1"}});
  EXPECT_EQ(m.ID, "m1");
  EXPECT_EQ(m.PlayerLocalID, 1);
  ASSERT_TRUE(m.RelayInfo);
  EXPECT_EQ(m.RelayInfo->Ip, "1.2.3.4");
  EXPECT_EQ(m.RelayInfo->Port, 7777);
  EXPECT_EQ(m.RelayInfo->Protocol, "udp");
  ASSERT_TRUE(m.RelayInfo->Details);
  const RelayDetails& d = *m.RelayInfo->Details;
  EXPECT_EQ(d.Ip, "5.6.7.8");
  EXPECT_TRUE(d.Draining);
  EXPECT_EQ(d.PlayerCount, 3);
  EXPECT_EQ(d.HostName, "h");
  // Three parts were sent, so the fourth must be unset and not 0.
  EXPECT_EQ(d.BinaryVersion, (BinaryVersionNumber{2, 1, 7, std::nullopt}));
  EXPECT_EQ(*d.Metadata, (J{{"k", "v"}}));
  // The relay keys are taken out of the lobby's metadata, so only the lobby's own "x" is left.
  EXPECT_EQ(*m.Metadata, (J{{"x", "1"}}));
}

// Bad relay data must not fail the whole reply. The damage stays at the smallest level: a fault
// inside "relay" loses only Details, and a fault in the address keys loses RelayInfo.
TEST_F(LobbyReplyTest, BadRelayDataOnlyUnsetsTheRelay) {
  struct Case {
    const char* name;
    J metadata;
    bool relaySet;
    bool detailsSet;
  };
  // In the last row "relay" itself is fine, but the port is text, so the whole RelayInfo is unset.
  // The first row has no relay keys at all and still yields a RelayInfo, one without an address.
  const Case cases[] = {
      {"no relay keys", J{{"x", 1}}, true, false},
      {"relay text not JSON", J{{"relay_server_ip", "ip"}, {"relay", {{"metadata", "{nope"}}}}, true, false},
      {"bad binary version", J{{"relay_server_ip", "ip"}, {"relay", {{"metadata", R"({"binaryVersion":"1"})"}}}},
       true, false},
      {"relay not an object", J{{"relay_server_ip", "ip"}, {"relay", 5}}, true, false},
      {"relay without metadata", J{{"relay_server_ip", "ip"}, {"relay", {{"port", 1}}}}, true, true},
      {"address of the wrong kind", J{{"relay_server_port", "x"}, {"relay", {{"port", 1}}}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LobbyModel m = Lobby(c.metadata);
    EXPECT_EQ(m.RelayInfo.has_value(), c.relaySet);
    // The row with the bad address has no RelayInfo to look into, so its detailsSet value is not
    // checked.
    if (m.RelayInfo) {
      EXPECT_EQ(m.RelayInfo->Details.has_value(), c.detailsSet);
    }
    ASSERT_TRUE(m.Metadata);
    // The relay keys are removed even when reading them failed, so broken relay data does not turn
    // up among the lobby's parameters.
    EXPECT_FALSE(m.Metadata->contains("relay"));
    EXPECT_FALSE(m.Metadata->contains("relay_server_ip"));
  }
  // Metadata without relay keys gives a RelayInfo with no address and port 0. A reply without
  // metadata leaves both the metadata and the RelayInfo unset, so callers must check for each.
  const LobbyModel none = Lobby(J{{"x", 1}});
  EXPECT_FALSE(none.RelayInfo->Ip);
  EXPECT_EQ(none.RelayInfo->Port, 0);
  const LobbyModel absent = Lobby(nullptr);
  EXPECT_FALSE(absent.Metadata);
  EXPECT_FALSE(absent.RelayInfo);
}

// Unlike bad relay data, a wrong shape in the main part of a reply makes the operation fail. Only
// the presence of a refusal text is checked, not its wording.
TEST_F(LobbyReplyTest, RefusedReplies) {
  const std::pair<const char*, const char*> createReplies[] = {
      {"metadata a number", R"({"matchID":"m","metadata":5})"},
      {"reply an array", R"([1])"},
  };
  for (const auto& [name, reply] : createReplies) {
    SCOPED_TRACE(name);
    ReplyWith(reply);
    EXPECT_FALSE(RefusalOf(api_->Matchmaking->Create->Call(MatchMakingParameters{})).empty());
  }
  // The third row shows that type names are matched with regard to case: "Public" is refused,
  // while "public" is read in the next test.
  const std::pair<const char*, const char*> inviteReplies[] = {
      {"no invites", R"({})"},
      {"no inner invites", R"({"invites":[{"providerId":"p","type":"private"}]})"},
      {"type Public", R"({"invites":[{"providerId":"p","type":"Public","invites":[]}]})"},
      {"invites not a list", R"({"invites":{}})"},
  };
  for (const auto& [name, reply] : inviteReplies) {
    SCOPED_TRACE(name);
    ReplyWith(reply);
    EXPECT_FALSE(RefusalOf(api_->Matchmaking->GetInvites->Call("p", LobbyInviteModel::InviteType::PRIVATE)).empty());
  }
}

// Each provider entry holds its own list of invites. The lists are joined in reply order, two from
// "a" and then one from "b", and each invite takes the provider and type of its entry.
TEST_F(LobbyReplyTest, InviteReplyFlattensProvidersInOrder) {
  ReplyWith(R"({"invites":[)"
            R"({"providerId":"a","type":"private","invites":[{"createdAt":1000,"memberData":{"matchID":"m1","metadata":"x"}},{"createdAt":0,"memberData":{"matchID":"m2"}}]},)"
            R"({"providerId":"b","type":"public","invites":[{"createdAt":0,"memberData":{"matchID":"m3"}}]}]})");
  const auto invites = ResultOf(api_->Matchmaking->GetInvites->Call("a", LobbyInviteModel::InviteType::PRIVATE));
  ASSERT_EQ(invites.size(), 3u);
  EXPECT_EQ(invites[0].LobbyID, "m1");
  EXPECT_EQ(invites[0].Metadata, "x");
  EXPECT_EQ(invites[0].RecipientProviderID, "a");
  // A tick is 100 nanoseconds, so a millisecond has 10,000 of them and 1000 ms adds 10,000,000
  // ticks, one second after the start of 1970.
  EXPECT_EQ(invites[0].CreatedAt.Ticks(), LobbyInviteModel::Jan1970.Ticks() + 1000 * 10'000);
  EXPECT_EQ(invites[1].LobbyID, "m2");
  // The type comes from the reply and not from the call, which asked for PRIVATE.
  EXPECT_EQ(invites[2].Type, LobbyInviteModel::InviteType::PUBLIC);
  EXPECT_EQ(invites[2].RecipientProviderID, "b");
}

TEST_F(LobbyReplyTest, ChannelMessages) {
  auto account = Login(*api_);
  // The three messages differ in their payload: a text, an object and none at all.
  ReplyWith(R"({"channel":{"channel":"inbox","messages":[)"
            R"({"id":"1","sender":"ops","createdAt":1000,"expiresIn":5000,"messageData":{"payload":"gift","k":1}},)"
            R"({"id":"2","messageData":{"payload":{"a":[1,2]}}},)"
            R"({"id":"3","messageData":{"k":2}}],"serverTime":9}})");
  const PubSubChannelModel channel = ResultOf(account->PubSub_Read->Call("inbox"));
  ASSERT_TRUE(channel.messages);
  const auto& m = *channel.messages;
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].Payload, "gift");
  EXPECT_EQ(m[0].Sender, "ops");
  // The payload is lifted out of the message data, so only the remaining keys are left there.
  EXPECT_EQ(*m[0].MessageData, (J{{"k", 1}}));
  EXPECT_EQ(m[0].ExpiresIn.TotalMilliseconds(), 5000);
  EXPECT_EQ(m[0].CreatedAt->Ticks(), Quorbit::DateTime::UnixEpoch.Ticks() + 1000 * 10'000);
  // A payload that is not text is handed over as its JSON text, so the caller has to parse it.
  EXPECT_EQ(m[1].Payload, R"({"a":[1,2]})");
  EXPECT_FALSE(m[2].Payload);
  EXPECT_EQ(*m[2].MessageData, (J{{"k", 2}}));
  EXPECT_EQ(channel.serverTime, 9);

  // A channel without "messages" leaves the list unset instead of empty, and a reply without
  // "channel" gives no channel at all. Message data of the wrong kind, as in the last reply, is
  // refused.
  ReplyWith(R"({"channel":{"channel":"inbox"}})");
  EXPECT_FALSE(ResultOf(account->PubSub_Read->Call("inbox")).messages);
  ReplyWith(R"({})");
  EXPECT_FALSE(ResultOf(account->PubSub_Global_Wipe->Call("news")));
  ReplyWith(R"({"channel":{"messages":[{"messageData":5}]}})");
  EXPECT_FALSE(RefusalOf(account->PubSub_Read->Call("inbox")).empty());
}

TEST_F(LobbyReplyTest, GroupsAndOtherFields) {
  // The time-out is set on the client and must be picked up by the next operation, here GetGroups,
  // whose request is the first one recorded.
  api_->SetTimeoutForNextRequest(Quorbit::TimeSpan::FromSeconds(5));
  // The second group has both "Players" and "players". The exact name wins, so "no" must not
  // appear in the result.
  ReplyWith(R"({"groups":[{"id":"t0","players":["z"]},{"ID":"t1","Players":["a","b"],"players":["no"]}]})");
  const auto groups = ResultOf(api_->Matchmaking->GetGroups->Call({"t1"}));
  EXPECT_EQ(factory_->Requests().at(0).timeout, Quorbit::TimeSpan::FromSeconds(5));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].ID, "t0");  // by name without regard to case
  EXPECT_EQ(groups[0].Players, std::vector<std::string>{"z"});
  EXPECT_EQ(groups[1].Players, (std::vector<std::string>{"a", "b"}));  // the exact name first

  ReplyWith(R"({"matches":[{"id":"l1","displayName":"Ann","createdAt":2000,"fromNow":30,"metadata":{"a":1}}]})");
  const auto local = ResultOf(api_->Matchmaking->FindLocal->Call());
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].CreatorName, "Ann");
  EXPECT_EQ(local[0].AgeWhenFound.TotalMilliseconds(), 30);
  EXPECT_EQ(local[0].CreatedAt.Ticks(), LocalNetworkLobby::UnixEpoch.Ticks() + 2000 * 10'000);

  ReplyWith(R"({"removed":["p1"]})");
  EXPECT_EQ(ResultOf(api_->Matchmaking->Purge->Call("m")), std::vector<std::string>{"p1"});
  ReplyWith(R"({"region":"eu"})");
  EXPECT_EQ(ResultOf(api_->Matchmaking->Region->Call()), "eu");
  ReplyWith(R"({"foundMatch":true,"matchID":"m9"})");
  // Find needs a named object because it may write to the parameters it is given.
  MatchMakingParameters p;
  const auto found = ResultOf(api_->Matchmaking->Find->Call(p));
  EXPECT_TRUE(found.Success);
  EXPECT_EQ(found.LobbyID, "m9");
  // An answer without "matches" counts as nothing found, whereas a missing list of invites is
  // refused.
  ReplyWith(R"({"createdAt":1})");
  EXPECT_TRUE(ResultOf(api_->Matchmaking->FindLocal->Call()).empty());  // no "matches": none
}

}  // namespace
