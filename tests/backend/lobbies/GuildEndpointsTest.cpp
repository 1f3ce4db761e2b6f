// Guilds: the status and permission rules, what the operations post and how replies are read.
#include <functional>

#include "src/backend/endpoints/GuildEndpoints.h"
#include "src/foundation/Exceptions.h"
#include "tests/backend/endpoints/EndpointTestSupport.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using S = GuildStatus;
using M = GuildMembershipState;
using GS = GuildStatusExtensions;
using GM = GuildMembershipStateExtensions;

template <class T>
void Start(engine::Task<T> task) {
  (void)task.IsFaulted();
}

TEST(GuildRulesTest, StatusAndMembership) {
  struct Case {
    S status;
    bool active, join, autoJoin;
  };
  const Case cases[] = {{S::OPEN, true, true, true},
                        {S::FILTERED, true, true, false},
                        {S::CLOSED, true, false, false},
                        {S::DISBANDED, false, false, false},
                        {static_cast<S>(0), true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    EXPECT_EQ(GS::isActive(c.status), c.active);
    EXPECT_EQ(GS::canJoin(c.status), c.join);
    EXPECT_EQ(GS::canAutoJoin(c.status), c.autoJoin);
  }
  EXPECT_EQ(GM::minus(M::JOIN_PENDING, M::IS_MEMBER), GM::plus(M::JOIN_PENDING, M::IS_MEMBER));
  EXPECT_EQ(GM::minus(GM::plus(M::JOIN_PENDING, M::IS_MEMBER), M::IS_MEMBER), M::JOIN_PENDING);
  EXPECT_TRUE(GM::includes(M::IS_MEMBER, GM::plus(M::JOIN_PENDING, M::IS_MEMBER)));
  EXPECT_FALSE(GM::includes(M::IS_MEMBER, M::JOIN_PENDING));
}

class GuildEndpointsTest : public EndpointTest {};

TEST_F(GuildEndpointsTest, Requests) {
  struct Row {
    const char* name;
    std::function<void(Api&, VantuAccount&)> call;
    const char* path;
    const char* data;
  };
  const Row rows[] = {
      {"info", [](Api& a, VantuAccount&) { Start(a.Guild_GetInfo->Call("g1")); }, "/guild/get/id/multi",
       R"({"guildIDs":["g1"]})"},
      {"by name", [](Api& a, VantuAccount&) { Start(a.Guild_GetInfoByName->Call("Ants")); }, "/guild/get/name",
       R"({"name":"Ants"})"},
      {"list", [](Api& a, VantuAccount&) { Start(a.Guild_ListAll->Call({S::OPEN, S::CLOSED}, true, 5)); },
       "/guild/list", R"({"validStatus":["OPEN","CLOSED"],"showFull":true,"maximumGuilds":5})"},
      {"search", [](Api& a, VantuAccount&) { Start(a.Guild_Search->Call("an", 10, 20)); }, "/guild/search",
       R"({"searchQuery":"an","limit":10,"offset":20})"},
      {"check name", [](Api& a, VantuAccount&) { Start(a.Guild_CheckName->Call("Ants")); }, "/guild/valid/name",
       R"({"name":"Ants"})"},
      {"create", [](Api&, VantuAccount& v) { Start(v.Guild_Create->Call("Ants", S::FILTERED, 20, std::nullopt)); },
       "/guild/create", R"({"name":"Ants","status":"FILTERED","maximumMembers":20,"tagline":null})"},
      {"update", [](Api&, VantuAccount& v) { Start(v.Guild_Update->Call("g1", "B", S::DISBANDED, 3, "t")); },
       "/guild/update", R"({"guildID":"g1","name":"B","status":"DISBANDED","maximumMembers":3,"tagline":"t"})"},
      {"join", [](Api&, VantuAccount& v) { Start(v.Guild_Join->Call("g1")); }, "/guild/members/join",
       R"({"guildID":"g1"})"},
      {"accept", [](Api&, VantuAccount& v) { Start(v.Guild_AcceptMember->Call("g1", "p", false)); },
       "/guild/members/accept", R"({"guildID":"g1","txapiID":"p","accept":false})"},
      {"remove", [](Api&, VantuAccount& v) { Start(v.Guild_RemoveMember->Call("g1", "p")); }, "/guild/members/remove",
       R"({"guildID":"g1","txapiID":"p"})"},
      {"find members", [](Api&, VantuAccount& v) { Start(v.Guild_FindMembers->Call("g1", {"a", "b"})); },
       "/guild/members/find", R"({"guildID":"g1","txapiIDs":["a","b"]})"},
      {"list members", [](Api&, VantuAccount& v) { Start(v.Guild_ListMembers->Call("g1", 10, 0)); },
       "/guild/members/list", R"({"guildID":"g1","limit":10,"offset":0})"},
      {"list members filtered",
       [](Api&, VantuAccount& v) { Start(v.Guild_ListMembers->Call("g1", 10, 0, M::IS_MEMBER, M::CAN_MODIFY_GUILD_INFO)); },
       "/guild/members/list/filter",
       R"({"guildID":"g1","limit":10,"offset":0,"permissionMin":8,"permissionMax":512})"},
      {"permissions",
       [](Api&, VantuAccount& v) {
         Start(v.Guild_UpdatePermissions->Call("g1", "p", GM::plus(M::JOIN_PENDING, M::IS_MEMBER)));
       },
       "/guild/members/permissions", R"({"guildID":"g1","txapiID":"p","permissions":12})"},
      {"add permissions", [](Api&, VantuAccount& v) { Start(v.Guild_Member_AddPermissions->Call("g1", "p", M::IS_MEMBER)); },
       "/guild/members/permissions/add", R"({"guildID":"g1","txapiID":"p","permissions":8})"},
      {"remove permissions",
       [](Api&, VantuAccount& v) { Start(v.Guild_Member_RemovePermissions->Call("g1", "p", M::JOIN_BLOCKED)); },
       "/guild/members/permissions/remove", R"({"guildID":"g1","txapiID":"p","permissions":2})"},
  };
  auto account = Login(*api_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    factory_->Clear();
    row.call(*api_, *account);
    ASSERT_EQ(factory_->Requests().size(), 1u);
    EXPECT_EQ(Request(0).path, row.path);
    EXPECT_EQ(Request(0).data, row.data);
  }
  engine::MainThread::Pump();
}

constexpr const char* kGuild =
    R"({"guildID":"g1","name":"Ants","numMembers":3,"full":true,"maximumMembers":9,"status":"x","statusInfo":{"id":2}})";

TEST_F(GuildEndpointsTest, Replies) {
  ReplyWith(std::string(R"({"guilds":[)") + kGuild + R"(,)" + kGuild + R"(],"scores":[7,8,9]})");
  const auto rows = ResultOf(api_->Guild_ListAll->Call({}, false, 2));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Score, 8);
  EXPECT_EQ(rows[0].Guild.maxMembers, 9);
  EXPECT_EQ(rows[0].Guild.status, S::FILTERED);
  EXPECT_TRUE(rows[0].Guild.full);

  ReplyWith(R"({"guild":{"guildID":"g","statusInfo":{}}})");
  EXPECT_EQ(ResultOf(api_->Guild_GetInfoByName->Call("g")).status, static_cast<S>(0));

  struct Name {
    const char* reply;
    GuildNameAvailability expected;
  };
  for (const Name& n : {Name{R"({"isAvailable":true,"isProfane":true})", GuildNameAvailability::PROFANE},
                        Name{R"({"isAvailable":false,"isProfane":false})", GuildNameAvailability::TAKEN},
                        Name{R"({"isAvailable":true})", GuildNameAvailability::AVAILABLE}}) {
    ReplyWith(n.reply);
    EXPECT_EQ(ResultOf(api_->Guild_CheckName->Call("x")), n.expected) << n.reply;
  }

  auto account = Login(*api_);
  ReplyWith(R"({"result":{"offset":20,"limit":10,"total":45,"members":[{"txapiID":"a","permissions":8}]}})");
  const auto page = ResultOf(account->Guild_ListMembers->Call("g1", 10, 20));
  EXPECT_EQ(page.nextOffset, 30);
  EXPECT_EQ(page.totalItems, 45);
  ASSERT_EQ(page.items().size(), 1u);
  EXPECT_EQ(page.items()[0].VantuID(), "a");

  ReplyWith(R"({"members":{"z":{"txapiID":"z","permissions":1},"a":{"txapiID":"a"}}})");
  const auto found = ResultOf(account->Guild_FindMembers->Call("g1", {"z", "a"}));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].txapiID, "z");  // the reply's order

  ReplyWith(R"({"success":true,"newPermission":12})");
  EXPECT_EQ(ResultOf(account->Guild_UpdatePermissions->Call("g1", "p", M::IS_MEMBER)), GM::plus(M::IS_MEMBER, M::JOIN_PENDING));
  ReplyWith(R"({})");
  EXPECT_EQ(ResultOf(account->Guild_Join->Call("g1")), M::NONE);
}

TEST_F(GuildEndpointsTest, RefusedReplies) {
  auto account = Login(*api_);
  ReplyWith(R"({"success":false,"newPermission":12})");
  EXPECT_NE(RefusalOf(account->Guild_Member_AddPermissions->Call("g", "p", M::IS_MEMBER))
                .find("Vantu couldnt change guild permissions."),
            std::string::npos);
  ReplyWith(R"({"guilds":[{"guildID":"g"}]})");
  EXPECT_FALSE(RefusalOf(api_->Guild_GetInfo->Call("g")).empty());  // no "statusInfo"
  ReplyWith(std::string(R"({"guilds":[)") + kGuild + R"(],"scores":[]})");
  EXPECT_FALSE(RefusalOf(api_->Guild_ListAll->Call({}, true, 1)).empty());  // fewer scores
  ReplyWith(R"({"total":0})");
  EXPECT_FALSE(RefusalOf(api_->Guild_Search->Call("x", 1, 0)).empty());  // no "guilds"
  ReplyWith(R"({})");
  EXPECT_FALSE(RefusalOf(account->Guild_ListMembers->Call("g", 1, 0)).empty());  // no "result"
  ReplyWith(R"({"result":{"offset":2147483647,"limit":1}})");
  EXPECT_FALSE(RefusalOf(account->Guild_ListMembers->Call("g", 1, 0)).empty());  // next offset overflows
  ReplyWith(R"({"result":{"offset":0,"limit":2147483647,"total":1}})");
  EXPECT_EQ(ResultOf(account->Guild_ListMembers->Call("g", 1, 0)).pageLimit, 2147483647);  // nothing reserved
  EXPECT_THROW(Start(account->Guild_Create->Call("A", static_cast<S>(9), 1, std::nullopt)), Quorbit::ArgumentException);
}

}  // namespace
