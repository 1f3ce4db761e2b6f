// The portable identity (validity, equality, its file JSON) and the logged-in account made of it.
#include "EndpointTestSupport.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/foundation/Exceptions.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;

TEST(IdentityTest, ValidityNeedsIdSessionAndDisplayNamePresent) {
  struct Case {
    const char* name;
    std::function<void(Identity&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"complete", [](Identity&) {}, true},
      {"empty display name", [](Identity& i) { i.DisplayName = ""; }, true},
      {"empty id and session", [](Identity& i) { i.VantuID = ""; i.SessionID = ""; }, true},
      {"no display name", [](Identity& i) { i.DisplayName.reset(); }, false},
      {"no session", [](Identity& i) { i.SessionID.reset(); }, false},
      {"no id", [](Identity& i) { i.VantuID.reset(); }, false},
      {"no email or providers", [](Identity& i) { i.Email.reset(); i.ProvidersAvailable.reset(); }, true},
  };
  for (const Case& c : cases) {
    Identity identity = SampleIdentity();
    c.change(identity);
    EXPECT_EQ(identity.IsValid(), c.valid) << c.name;
  }
}

TEST(IdentityTest, EqualityComparesEveryFieldAndProviderListsByPresenceAndLength) {
  using List = OptionalTextList;
  struct Case {
    const char* name;
    std::function<void(Identity&)> change;
    bool equal;
  };
  const Case cases[] = {
      {"same values", [](Identity&) {}, true},
      {"other provider entries, same count", [](Identity& i) { i.ProvidersAvailable = List({{"fb", "kg"}}); }, true},
      {"one provider fewer", [](Identity& i) { i.ProvidersAvailable = List({{"gp"}}); }, false},
      {"absent provider list", [](Identity& i) { i.ProvidersAvailable.reset(); }, false},
      {"session", [](Identity& i) { i.SessionID = "other"; }, false},
      {"display name", [](Identity& i) { i.DisplayName = "Bo"; }, false},
      {"short code", [](Identity& i) { i.ShortCode = "SC2"; }, false},
      {"email absent", [](Identity& i) { i.Email.reset(); }, false},
      {"age", [](Identity& i) { i.Age = 1; }, false},
      {"clan", [](Identity& i) { i.Clan = 0; }, false},
      {"country", [](Identity& i) { i.Country = "AU"; }, false},
      {"continent", [](Identity& i) { i.Continent = "EU"; }, false},
      {"avatar", [](Identity& i) { i.Avatar = 0; }, false},
      {"online", [](Identity& i) { i.Online = false; }, false},
      {"online app", [](Identity& i) { i.OnlineApp = 0; }, false},
  };
  const Identity base = SampleIdentity();
  for (const Case& c : cases) {
    Identity other = SampleIdentity();
    c.change(other);
    EXPECT_EQ(base.Equals(other), c.equal) << c.name;
    EXPECT_EQ(other.Equals(&base), c.equal) << c.name;
  }
  EXPECT_FALSE(base.Equals(nullptr));
  EXPECT_TRUE(base.Equals(&base));
  EXPECT_TRUE(Identity::ProviderArraysAreEqual(std::nullopt, std::nullopt));
  EXPECT_FALSE(Identity::ProviderArraysAreEqual(std::nullopt, List(std::vector<std::string>{})));
  EXPECT_TRUE(Identity::ProviderArraysAreEqual(List(std::vector<std::string>{}), List(std::vector<std::string>{})));
}

TEST(IdentityTest, TheFileJsonRoundTripsWithKeysInFieldOrder) {
  const std::string golden =
      R"({"VantuID":"acc1","SessionID":"S3SSION","DisplayName":"Ann","ShortCode":"SC1","Email":"ann@example.com",)"
      R"("Age":2,"Clan":7,"Country":"NZ","Continent":"OC","Avatar":3,"Online":true,"OnlineApp":42,)"
      R"("ProvidersAvailable":["gp","steam"]})";
  EXPECT_EQ(SampleIdentity().ToJson(), golden);
  const Identity back = Identity::FromJson(golden);
  EXPECT_TRUE(back.Equals(SampleIdentity()));
  EXPECT_EQ(back.ProvidersAvailable, SampleIdentity().ProvidersAvailable);

  const std::string sparse = Identity().ToJson();
  EXPECT_EQ(sparse,
            R"({"VantuID":null,"SessionID":null,"DisplayName":null,"ShortCode":null,"Email":null,"Age":0,"Clan":0,)"
            R"("Country":null,"Continent":null,"Avatar":0,"Online":false,"OnlineApp":0,"ProvidersAvailable":null})");
  const Identity missing = Identity::FromJson(R"({"VantuID":"a","extra":[1]})");
  EXPECT_EQ(missing.VantuID, "a");
  EXPECT_FALSE(missing.SessionID);
  EXPECT_EQ(missing.Age, 0);
  EXPECT_FALSE(missing.ProvidersAvailable);
}

TEST(IdentityTest, TheFileReaderNamesTheKeyOfABadValue) {
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {R"({"Age":null})", "Age"},
      {R"({"Age":"2"})", "Age"},
      {R"({"OnlineApp":99999999999})", "OnlineApp"},
      {R"({"Online":1})", "Online"},
      {R"({"SessionID":12})", "SessionID"},
      {R"({"ProvidersAvailable":{}})", "ProvidersAvailable"},
      {R"({"ProvidersAvailable":["gp",3]})", "ProvidersAvailable[1]"},
  };
  for (const Case& c : cases) {
    try {
      Identity::FromJson(c.text);
      ADD_FAILURE() << c.text << " accepted";
    } catch (const nlohmann::json::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Identity::FromJson("[]"), nlohmann::json::exception);
  EXPECT_THROW(Identity::FromJson("{\"VantuID\":"), nlohmann::json::exception);
}

TEST(IdentityTest, CreateNewCarriesTheUserRecordAndTheSessionButNotAccess) {
  UserModel user;
  user.txapiID = "a1";
  user.displayName = "Ann";
  user.shortcode = "SC";
  user.country = "FR";
  user.continent = "OC";  // differs from the country's own: both are kept as given
  user.age = 1;
  user.access = 9;
  user.providersAvailable = std::vector<std::string>{"gp"};
  const Identity identity = Identity::CreateNew(user, "S");
  EXPECT_EQ(identity.VantuID, "a1");
  EXPECT_EQ(identity.SessionID, "S");
  EXPECT_EQ(identity.ShortCode, "SC");
  EXPECT_EQ(identity.Country, "FR");
  EXPECT_EQ(identity.Continent, "OC");
  LoginResponseModel login;
  login.user = user;
  EXPECT_THROW(Identity::CreateNew(login), Quorbit::ArgumentNullException) << "no session record";
  login.session = SessionModel{"S2", 0};
  EXPECT_EQ(Identity::CreateNew(login).SessionID, "S2");
}

class AccountTest : public EndpointTest {};

TEST_F(AccountTest, TheAccountKeepsTheIdentitysDetailsAndGivesThemBack) {
  Identity identity = SampleIdentity();
  identity.Country = "FR";
  identity.Continent = "OC";
  auto account = api_->CreateVantuAccount(identity);
  EXPECT_EQ(account->ID, "acc1");
  EXPECT_EQ(account->SessionID(), kSession);
  EXPECT_EQ(account->DisplayName(), "Ann");
  EXPECT_EQ(account->Info.Country, "FR");
  EXPECT_EQ(account->Info.Continent, "OC");
  EXPECT_TRUE(Identity::CreateNew(*account).Equals(identity));
}

TEST_F(AccountTest, UpdateIdentityFollowsTheSameAccountExceptItsShortCode) {
  auto account = api_->CreateVantuAccount(SampleIdentity());
  Identity fresh("acc1", "S2", "Bo", "NEWCODE", std::nullopt, 1, 8, "AU", "OC", 4, false, 0, std::nullopt);
  account->UpdateIdentity(fresh);
  EXPECT_EQ(account->Info.ShortCode, "SC1");
  EXPECT_EQ(account->SessionID(), "S2");
  EXPECT_EQ(account->DisplayName(), "Bo");
  EXPECT_FALSE(account->Info.Email);
  EXPECT_EQ(account->Info.Age, 1);
  EXPECT_EQ(account->Info.Clan, 8);
  EXPECT_EQ(account->Info.Country, "AU");
  EXPECT_EQ(account->Info.Avatar, 4);
  EXPECT_FALSE(account->Info.Online);
  EXPECT_FALSE(account->Info.ProvidersAvailable);
  EXPECT_EQ(account->Authority()->Session(), kSession) << "requests keep the session the account was made with";

  Identity stranger = SampleIdentity();
  stranger.VantuID = "acc2";
  stranger.DisplayName = "Eve";
  try {
    account->UpdateIdentity(stranger);
    ADD_FAILURE() << "another account's identity accepted";
  } catch (const Quorbit::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Mistmatched Vantu Account ID");
  }
  EXPECT_EQ(account->DisplayName(), "Bo") << "nothing changed";
}

TEST_F(AccountTest, OnlyAgeCodeOneIsAPersonalAccount) {
  for (const auto& [age, personal] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
    Identity identity = SampleIdentity();
    identity.Age = age;
    EXPECT_EQ(api_->CreateVantuAccount(identity)->IsPersonalAccount(), personal) << age;
  }
}

TEST_F(AccountTest, CopyingTheSessionToTheClientIsAnOption) {
  for (bool copy : {true, false}) {
    SCOPED_TRACE(copy ? "copied" : "kept apart");
    ApiOptions options;
    options.copySessionIDToAPI = copy;
    auto api = MakeApi(options);
    auto account = Login(*api);
    factory_->Clear();
    (void)api->Bank_GetWallet->Call("h", "w").IsFaulted();
    (void)account->Storage_Load->Call("f", "acc1").IsFaulted();
    const Posted client = Request(0);
    const Posted own = Request(1);
    EXPECT_EQ(client.session, copy ? std::optional<std::string>(kSession) : std::nullopt);
    EXPECT_TRUE(client.signatureValid);
    EXPECT_EQ(own.session, kSession);
    EXPECT_TRUE(own.signatureValid);
    EXPECT_EQ(api->Bank_GetWallet->HasVantuAccount(), copy);
  }
  engine::MainThread::Pump();
}

TEST_F(AccountTest, AnIdentityWithoutSessionSignsAnonymously) {
  auto account = api_->CreateVantuAccount(SampleIdentity(std::nullopt));
  FixNonce(*account->Authority());
  (void)account->User_Current->Call().IsFaulted();
  EXPECT_FALSE(Request().session);
  EXPECT_TRUE(Request().signatureValid);
  engine::MainThread::Pump();
}

TEST_F(AccountTest, DroppingTheAccountMidCallStillCompletesTheCall) {
  auto account = Login(*api_);
  ReplyWith(R"({"user":{"txapiID":"acc1"}})");
  auto call = account->User_Current->Call();
  account.reset();
  api_.reset();
  EXPECT_EQ(ResultOf(call).txapiID, "acc1");
}

}  // namespace
