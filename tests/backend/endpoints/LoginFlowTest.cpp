// Provider tokens and the login flows: what each token sends, validity, linking, and the flows
// end to end against the stand-in service.
#include "EndpointTestSupport.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/foundation/Exceptions.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;

using TokenPtr = std::shared_ptr<const AuthenticationProviderToken>;

std::string Md5(const std::string& s) { return HashUtilities::HexMD5(s); }

class TokenTest : public EndpointTest {};

TEST_F(TokenTest, EachTokenCreatesAndLogsInThroughItsProvidersEndpoints) {
  struct Case {
    TokenPtr token;
    const char* createPath;
    std::string createData;
    const char* loginPath;
    std::string loginData;
  };
  const std::string c = Md5("id1");
  const Case cases[] = {
      {std::make_shared<FacebookToken>("fbT", "Ann"), "/user/create/facebook",
       R"({"displayName":"Ann","accessToken":"fbT"})", "/user/login/facebook", R"({"accessToken":"fbT"})"},
      {std::make_shared<GameCenterToken>("id1", "Ann"), "/user/create/gamecenter",
       R"({"username":"Ann","identifier":"id1","confirmation":")" + c + R"("})", "/user/login/gamecenter",
       R"({"identifier":"id1","confirmation":")" + c + R"("})"},
      {std::make_shared<GooglePlayToken>("id1", "Ann"), "/user/create/googleplay",
       R"({"username":"Ann","identifier":"id1","confirmation":")" + c + R"("})", "/user/login/googleplay",
       R"({"identifier":"id1","confirmation":")" + c + R"("})"},
      {std::make_shared<TXWebsiteToken>("u", "t", "Ann"), "/user/create/vuro",
       R"({"userid":"u","displayName":"Ann","token":"t"})", "/user/login/vuro", R"({"userid":"u","token":"t"})"},
      {std::make_shared<KongToken>("u", "g", "Ann"), "/user/create/kongregate",
       R"({"displayName":"Ann","userid":"u","token":"g"})", "/user/login/kongregate", R"({"userid":"u","token":"g"})"},
      {std::make_shared<EmailToken>("e@x", "pw", "Ann"), "/user/create/quillo",
       R"({"username":"Ann","email":"e@x","password":"pw"})", "/user/login/quillo", R"({"email":"e@x","password":"pw"})"},
      {std::make_shared<SteamToken>("id1", "Ann"), "/user/create/steam",
       R"({"username":"Ann","identifier":"id1","confirmation":")" + c + R"("})", "/user/login/steam",
       R"({"identifier":"id1","confirmation":")" + c + R"("})"},
      {std::make_shared<AppleToken>("id1", "Ann"), "/user/create/apple",
       R"({"username":"Ann","identifier":"id1","confirmation":")" + c + R"("})", "/user/login/apple",
       R"({"identifier":"id1","confirmation":")" + c + R"("})"},
      {std::make_shared<XboxToken>("id1", "Ann"), "/user/create/xbox",
       R"({"username":"Ann","identifier":"id1","confirmation":")" + c + R"("})", "/user/login/xbox",
       R"({"identifier":"id1","confirmation":")" + c + R"("})"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.token->ToString());
    factory_->Clear();
    (void)k.token->CreateVantuAccount(*api_).IsFaulted();
    (void)k.token->LoginToVantuAccount(*api_).IsFaulted();
    ASSERT_EQ(factory_->Requests().size(), 2u);
    EXPECT_EQ(Request(0).path, k.createPath);
    EXPECT_EQ(Request(0).data, k.createData);
    EXPECT_EQ(Request(1).path, k.loginPath);
    EXPECT_EQ(Request(1).data, k.loginData);
  }
  engine::MainThread::Pump();
}

TEST_F(TokenTest, ValidityAndTextForm) {
  struct Case {
    TokenPtr token;
    bool valid;
  };
  const Case cases[] = {
      {std::make_shared<FacebookToken>(""), true},
      {std::make_shared<FacebookToken>(), false},
      {std::make_shared<EmailToken>("e@x", std::nullopt), false},
      {std::make_shared<EmailToken>("e@x", ""), true},
      {std::make_shared<KongToken>(std::nullopt, "g"), false},
      {std::make_shared<TXWebsiteToken>("u", "t"), true},
      {std::make_shared<GooglePlayToken>("g"), true},
      {std::make_shared<SteamToken>(), false},
      {std::make_shared<XboxToken>("x", std::nullopt), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.token->IsValid(), c.valid) << c.token->ToString();
  const EmailToken secret("ann@x", "hunter2", "Ann");
  EXPECT_EQ(secret.ToString(), "EmailToken (EMAIL, DisplayName: Ann)");
  EXPECT_EQ(FacebookToken("SECRETTOKEN").ToString().find("SECRET"), std::string::npos);
}

TEST_F(TokenTest, AnAbsentDisplayNameIsSentAsNullAndIdsHashOverUtf8) {
  (void)GooglePlayToken("g\xc3\xa9").CreateVantuAccount(*api_).IsFaulted();
  EXPECT_EQ(Request().data, R"({"username":null,"identifier":"gé","confirmation":")" + Md5("g\xc3\xa9") + R"("})");
  EXPECT_EQ(Md5("g\xc3\xa9"), "ba97ce2d83daecdbd8800353814445e1") << "the UTF-8 bytes, not Latin-1";
  engine::MainThread::Pump();
}

TEST_F(TokenTest, LinkingUsesTheAccountsEndpointsOrFailsBeforeSending) {
  auto account = Login(*api_);
  struct Linked {
    TokenPtr token;
    const char* path;
    std::string data;
  };
  const Linked linked[] = {
      {std::make_shared<FacebookToken>("t"), "/user/link/facebook/session", R"({"accessToken":"t"})"},
      {std::make_shared<EmailToken>("e@x", "pw"), "/user/link/quillo/session", R"({"email":"e@x","password":"pw"})"},
      {std::make_shared<SteamToken>("s"), "/user/link/provider/session",
       R"({"provider":"steam","identifier":"s","confirmation":")" + Md5("s") + R"("})"},
      {std::make_shared<GameCenterToken>("s"), "/user/link/provider/session",
       R"({"provider":"gc","identifier":"s","confirmation":")" + Md5("s") + R"("})"},
      {std::make_shared<GooglePlayToken>("s"), "/user/link/provider/session",
       R"({"provider":"gp","identifier":"s","confirmation":")" + Md5("s") + R"("})"},
      {std::make_shared<AppleToken>("s"), "/user/link/provider/session",
       R"({"provider":"apl","identifier":"s","confirmation":")" + Md5("s") + R"("})"},
  };
  for (const Linked& l : linked) {
    SCOPED_TRACE(l.token->ToString());
    factory_->Clear();
    (void)l.token->LinkToVantuAccount(*account).IsFaulted();
    EXPECT_EQ(Request().path, l.path);
    EXPECT_EQ(Request().data, l.data);
    EXPECT_EQ(Request().session, kSession);
  }
  factory_->Clear();
  struct Refused {
    TokenPtr token;
    const char* message;
  };
  const Refused refused[] = {
      {std::make_shared<XboxToken>("x"), "no endpoint to link xbox accounts"},
      {std::make_shared<KongToken>("u", "g"), "The method or operation is not implemented."},
      {std::make_shared<TXWebsiteToken>("u", "t"), "The method or operation is not implemented."},
  };
  for (const Refused& r : refused) {
    auto link = r.token->LinkToVantuAccount(*account);
    ASSERT_TRUE(link.IsFaulted());
    try {
      std::rethrow_exception(link.Exception());
    } catch (const Quorbit::NotImplementedException& e) {
      EXPECT_STREQ(e.what(), r.message);
    } catch (...) {
      ADD_FAILURE() << r.token->ToString();
    }
  }
  EXPECT_TRUE(factory_->Requests().empty());
  engine::MainThread::Pump();
}

// The flows against the stand-in service, which checks every signature.
class LoginFlowTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    BackendSettings s;
    s.appID = kAppId;
    s.skuID = kSkuId;
    s.skuSignature = kTestSecret;
    s.production.Api = service_.BaseUrl();
    BackendSettings::Set(s);
    api_ = std::make_unique<Api>(kDevice, kAppId, kSkuId, kTestSecret, Environments::PRODUCTION);
    service_.On("/user/login/googleplay", [](const FakeVantuService::Recorded&) {
      FakeVantuService::Answer a;
      a.body = FakeVantuService::SignedReply(
          R"({"user":{"txapiID":"acc9","displayName":"Ann","shortcode":"Q1","age":1,"providersAvailable":["gp"]},)"
          R"("session":{"sessionID":"SESS9","expires":0}})");
      return a;
    });
    CreateAnswers(R"({"user":{"txapiID":"acc9"}})");
  }
  void TearDown() override {
    api_.reset();
    MainThreadTest::TearDown();
    BackendSettings::ResetForTests();
  }
  void CreateAnswers(std::string data, int status = 200) {
    service_.On("/user/create/googleplay", [data, status](const FakeVantuService::Recorded&) {
      FakeVantuService::Answer a;
      a.status = status;
      a.body = status == 200 ? FakeVantuService::SignedReply(data) : data;
      return a;
    });
  }
  std::size_t Count(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : service_.Requests()) n += r.path == path;
    return n;
  }

  FakeVantuService service_;
  std::unique_ptr<Api> api_;
};

TEST_F(LoginFlowTest, CreateLoginIdentityAccountAndASessionSignedCall) {
  auto flow = api_->GetIdentity(std::make_shared<GooglePlayToken>("g123", "Ann"));
  PumpUntilDone(flow);
  ASSERT_TRUE(flow.IsCompletedSuccessfully()) << DescribeException(flow.Exception());
  const Identity identity = flow.Result();
  EXPECT_EQ(identity.VantuID, "acc9");
  EXPECT_EQ(identity.SessionID, "SESS9");
  EXPECT_EQ(identity.ShortCode, "Q1");
  EXPECT_TRUE(identity.IsValid());
  const auto seen = service_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/user/create/googleplay");
  EXPECT_EQ(seen[1].path, "/user/login/googleplay");
  const auto login = nlohmann::json::parse(seen[1].data);
  EXPECT_EQ(login["identifier"], "g123");
  EXPECT_EQ(login["confirmation"], "2ce4b2e3efcc473a6ed2d70b01c4d7e9");
  EXPECT_FALSE(seen[1].session) << "logins are anonymous";

  auto account = api_->CreateVantuAccount(identity);
  EXPECT_TRUE(account->IsPersonalAccount());
  service_.On("/storage/load", [](const FakeVantuService::Recorded& r) {
    FakeVantuService::Answer a;
    a.body = r.signatureValid && r.session == "SESS9"
                 ? FakeVantuService::SignedReply(R"({"storage":{"success":true,"filename":"Profile.Save"}})")
                 : "{}";
    return a;
  });
  auto load = account->Storage_Load->Call("Profile.Save", "acc9");
  PumpUntilDone(load);
  ASSERT_TRUE(load.IsCompletedSuccessfully()) << DescribeException(load.Exception());
  EXPECT_TRUE(load.Result().success);
  EXPECT_EQ(service_.Requests().back().session, "SESS9");
}

TEST_F(LoginFlowTest, AnAccountThatExistsAlreadyIsLoggedInto) {
  const char* types[] = {"ERR_ACCOUNT_PROVIDER_ALREADY_USED", "ERR_USER_EMAIL_ALREADY_TAKEN",
                         "ERR_ACCOUNT_QUILLO_EMAIL_ALREADY_TAKEN", "ERR_ACCOUNT_FACEBOOK_ALREADY_USED",
                         "ERR_ACCOUNT_CANT_CHECK_FOR_EXISTING_ACCOUNT"};
  std::vector<std::pair<std::string, int>> answers;
  for (const char* type : types) answers.emplace_back(std::string(R"({"error":{"type":")") + type + R"("}})", 500);
  answers.emplace_back("not json at all", 200);  // unreadable: taken as "exists"
  for (const auto& [body, status] : answers) {
    SCOPED_TRACE(body);
    const std::size_t before = Count("/user/login/googleplay");
    CreateAnswers(body, status);
    auto flow = api_->GetIdentity(std::make_shared<GooglePlayToken>("g123"));
    PumpUntilDone(flow);
    ASSERT_TRUE(flow.IsCompletedSuccessfully()) << DescribeException(flow.Exception());
    EXPECT_EQ(flow.Result().VantuID, "acc9");
    EXPECT_EQ(Count("/user/login/googleplay"), before + 1);
  }
}

TEST_F(LoginFlowTest, AnotherCreationFailureEndsTheFlowWithoutALogin) {
  struct Case {
    const char* body;
    int status;
    bool network;
  };
  const Case cases[] = {
      {R"({"error":{"type":"ERR_ACCOUNT_BANNED"}})", 500, false},
      {R"({"error":{"type":"err_account_provider_already_used"}})", 500, false},
      {"gateway down", 502, true},
      {R"({"error":{"type":"ERR_API_IS_NOT_AVAILABLE"}})", 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    CreateAnswers(c.body, c.status);
    auto flow = api_->GetIdentity(std::make_shared<GooglePlayToken>("g123"));
    PumpUntilDone(flow);
    ASSERT_TRUE(flow.IsFaulted());
    EXPECT_EQ(static_cast<bool>(FaultOf<NetworkException>(flow)), c.network);
    EXPECT_EQ(static_cast<bool>(FaultOf<InvalidRequestException>(flow)), !c.network);
    EXPECT_EQ(Count("/user/login/googleplay"), 0u);
  }
  EXPECT_FALSE(Api::AccountAlreadyExists(nullptr));
  EXPECT_FALSE(Api::AccountAlreadyExists(std::make_exception_ptr(std::runtime_error("x"))));
  EXPECT_FALSE(Api::AccountAlreadyExists(std::make_exception_ptr(InvalidRequestException())));
}

TEST_F(LoginFlowTest, TheClientGoingAwayBetweenTheStepsEndsTheFlowCanceled) {
  service_.Hold();
  auto flow = api_->GetIdentity(std::make_shared<GooglePlayToken>("g123"));
  PumpUntil([&] { return service_.RequestCount() == 1; });
  api_.reset();
  service_.Release();
  PumpUntilDone(flow);
  EXPECT_TRUE(flow.IsCanceled());
  EXPECT_EQ(Count("/user/login/googleplay"), 0u);
}

TEST_F(LoginFlowTest, ALoginFlowWithoutTokenFails) {
  auto flow = api_->LoginToIdentity(nullptr);
  EXPECT_TRUE(FaultOf<Quorbit::ArgumentNullException>(flow));
  EXPECT_EQ(service_.RequestCount(), 0u);
}

}  // namespace
