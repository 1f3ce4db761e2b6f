// The account controller against the loopback service: provider kinds, logins from a reply or a
// provider, the load handler and the new-account event, detail updates and deactivation.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/player/accounts/VantuAccountController.h"
#include "src/player/accounts/VantuAccountControllerExtensions.h"
#include "tests/player/sdk/SdkTestSupport.h"

namespace SdkTests {
namespace {

using Json = nlohmann::ordered_json;
using Tessaro::AuthProviderType;
using Tessaro::Players::VantuAccountController;
using Ext = Tessaro::Players::VantuAccountControllerExtensions;

constexpr const char* kLoginReply = R"({"user":{"txapiID":"acc1","displayName":"Ann"},"session":{"sessionID":"S3SSION-OF-ANN","expires":0}})";

Tessaro::LoginResponseModel Reply(const std::string& id = "acc1", const std::string& name = "Ann") {
  Tessaro::LoginResponseModel r;
  r.user.emplace();
  r.user->txapiID = id;
  r.user->displayName = name;
  r.session.emplace();
  r.session->sessionID = kAccountSession;
  return r;
}

template <class T>
class ScriptedProvider : public Tessaro::AuthenticationProvider<T> {
 public:
  explicit ScriptedProvider(std::optional<T> token) : token_(std::move(token)) {}
  engine::Task<T> AskForAuthToken() override {
    ++asked;
    if (!token_) return engine::Task<T>::FromException(std::make_exception_ptr(std::runtime_error("prompt cancelled")));
    return engine::Task<T>::FromResult(*token_);
  }
  int asked = 0;

 private:
  std::optional<T> token_;
};

class AccountControllerTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    api_ = std::make_shared<Tessaro::Api>("no_vantu_dev", TessaroTest::kAppId, TessaroTest::kSkuId, TessaroTest::kTestSecret,
                                          Tessaro::Environments::PRODUCTION);
    controller_ = std::make_shared<VantuAccountController>(api_, nullptr);
    controller_->NewVantuAccountEvent.Add([this](std::shared_ptr<Tessaro::VantuAccount>) { ++newAccounts_; });
    controller_->IdentityUpdatedEvent.Add([this](const Tessaro::Identity&) { ++identityUpdates_; });
  }
  void TearDown() override {
    controller_.reset();
    api_.reset();
    SdkTest::TearDown();
  }
  std::string FailureOf(const engine::Task<>& task) {
    Finish(task);
    return task.IsFaulted() ? Tessaro::DescribeException(task.Exception()) : std::string("<no failure>");
  }

  std::shared_ptr<Tessaro::Api> api_;
  std::shared_ptr<VantuAccountController> controller_;
  int newAccounts_ = 0;
  int identityUpdates_ = 0;
};

TEST_F(AccountControllerTest, KindsWithoutProviderOrOutsideTheTableFailAndChangeNothing) {
  EXPECT_NE(FailureOf(controller_->LoginToAuthProvider(static_cast<AuthProviderType>(9), false))
                .find("undefined authentication provider 9"),
            std::string::npos);
  EXPECT_NE(FailureOf(controller_->LoginToAuthProvider(AuthProviderType::STEAM, true)).find("no authentication provider"),
            std::string::npos);
  auto cancelled = std::make_shared<ScriptedProvider<Tessaro::GooglePlayToken>>(std::nullopt);
  controller_->AuthenticationProviders.GooglePlay = cancelled;
  EXPECT_NE(FailureOf(controller_->LoginToAuthProvider(AuthProviderType::GOOGLEPLAY, false)).find("prompt cancelled"),
            std::string::npos);
  EXPECT_NE(FailureOf(controller_->LinkToAuthProvider(AuthProviderType::GOOGLEPLAY)).find("Vantu account is null"),
            std::string::npos);
  EXPECT_EQ(controller_->VantuAccount(), nullptr);
  EXPECT_EQ(newAccounts_, 0);
  EXPECT_TRUE(cloud_.Paths().empty());
}

TEST_F(AccountControllerTest, ALoginLoadsTheAccountOnceAndASecondLoginKeepsTheFirst) {
  int loads = 0;
  controller_->loadNewVantuAccountEvent = [&](std::shared_ptr<Tessaro::VantuAccount> a) {
    ++loads;
    EXPECT_EQ(a, controller_->VantuAccount());
    return engine::Task<>::CompletedTask();
  };
  auto login = controller_->LogPlayerIn(Reply());
  Finish(login);
  EXPECT_TRUE(login.IsCompletedSuccessfully());
  ASSERT_NE(controller_->VantuAccount(), nullptr);
  auto first = controller_->VantuAccount();
  EXPECT_EQ(first->ID, "acc1");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(newAccounts_, 1);

  EXPECT_NE(FailureOf(controller_->LogPlayerIn(Reply("acc2"))).find("VantuAccount is already defined"), std::string::npos);
  EXPECT_EQ(controller_->VantuAccount(), first);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(newAccounts_, 1);
}

// The game's handler merges, moves the wallet and grants the login gift: a failed load is not a login.
TEST_F(AccountControllerTest, ALoadHandlerThatFailsTellsTheGameNothingAndFailsTheLogin) {
  controller_->loadNewVantuAccountEvent = [](std::shared_ptr<Tessaro::VantuAccount>) {
    return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("the sync failed")));
  };
  EXPECT_NE(FailureOf(controller_->LogPlayerIn(Reply())).find("the sync failed"), std::string::npos);
  EXPECT_NE(controller_->VantuAccount(), nullptr);
  EXPECT_EQ(newAccounts_, 0);
}

TEST_F(AccountControllerTest, AFailingSubscriberStopsTheRoundButNotTheLogin) {
  int later = 0;
  auto fresh = std::make_shared<VantuAccountController>(api_, nullptr);
  fresh->NewVantuAccountEvent.Add([](std::shared_ptr<Tessaro::VantuAccount>) { throw std::runtime_error("bad handler"); });
  fresh->NewVantuAccountEvent.Add([&](std::shared_ptr<Tessaro::VantuAccount>) { ++later; });
  auto login = fresh->LogPlayerIn(Reply());
  Finish(login);
  EXPECT_TRUE(login.IsCompletedSuccessfully());
  EXPECT_EQ(later, 0);
}

TEST_F(AccountControllerTest, NewDetailsApplyOnlyToTheSameAccountAndOnlyWhenTheyDiffer) {
  auto login = controller_->LogPlayerIn(Reply());
  Finish(login);
  const auto& account = controller_->VantuAccount();
  ASSERT_NE(account, nullptr);

  Tessaro::UserModel same;
  same.txapiID = "acc1";
  same.displayName = "Ann";
  controller_->LoadNewVantuAccountDetails(same);
  EXPECT_EQ(identityUpdates_, 0);

  Tessaro::UserModel renamed = same;
  renamed.displayName = "Annie";
  controller_->LoadNewVantuAccountDetails(renamed);
  EXPECT_EQ(identityUpdates_, 1);
  EXPECT_EQ(account->DisplayName(), "Annie");

  Tessaro::UserModel other = same;
  other.txapiID = "acc2";
  EXPECT_THROW(controller_->LoadNewVantuAccountDetails(other), Quorbit::InvalidOperationException);
  EXPECT_EQ(account->ID, "acc1");
  EXPECT_EQ(account->DisplayName(), "Annie");
}

TEST_F(AccountControllerTest, AfterDeactivateNothingWorksAndALateRefreshIsNotApplied) {
  auto login = controller_->LogPlayerIn(Reply());
  Finish(login);
  cloud_.SetDisplayName("Renamed");
  service_.Hold();
  controller_->UpdateVantuAccountDetails();
  PumpUntil([&] { return !cloud_.Requests(kCurrent).empty(); });
  controller_->Deactivate();
  service_.Release();
  Settle(200);
  EXPECT_EQ(controller_->VantuAccount()->DisplayName(), "Ann");
  EXPECT_EQ(identityUpdates_, 0);

  EXPECT_NE(FailureOf(controller_->LoginToAuthProvider(AuthProviderType::EMAIL, false)).find("already deactivated"),
            std::string::npos);
  EXPECT_THROW(controller_->LogPlayerIn(Reply()), Quorbit::InvalidOperationException);
  EXPECT_THROW(controller_->LoadNewVantuAccountDetails(Tessaro::UserModel{}), Quorbit::InvalidOperationException);
}

TEST_F(AccountControllerTest, ACredentialAtHandLogsInAndPutsTheRealProviderBack) {
  auto real = std::make_shared<ScriptedProvider<Tessaro::GooglePlayToken>>(Tessaro::GooglePlayToken("real"));
  controller_->AuthenticationProviders.GooglePlay = real;
  service_.On("/user/login/googleplay", [](const TessaroTest::FakeVantuService::Recorded& r) {
    TessaroTest::FakeVantuService::Answer a;
    if (Json::parse(r.data).at("identifier") != "given") {
      a.status = 500;
      a.body = R"({"error":{"type":"ERR_USER_NOT_FOUND","account":null,"description":"no"}})";
    } else {
      a.body = TessaroTest::FakeVantuService::SignedReply(kLoginReply);
    }
    return a;
  });
  auto failing = Ext::LoginWithGooglePlay(*controller_, "Ann", "unknown");
  EXPECT_EQ(controller_->AuthenticationProviders.GooglePlay, real);
  Finish(failing);
  EXPECT_TRUE(failing.IsFaulted());

  auto login = Ext::LoginWithGooglePlay(*controller_, "Ann", "given");
  EXPECT_EQ(controller_->AuthenticationProviders.GooglePlay, real);
  Finish(login);
  EXPECT_TRUE(login.IsCompletedSuccessfully()) << (login.IsFaulted() ? Tessaro::DescribeException(login.Exception()) : "");
  ASSERT_NE(controller_->VantuAccount(), nullptr);
  EXPECT_EQ(controller_->VantuAccount()->ID, "acc1");
  EXPECT_EQ(real->asked, 0);
}

}  // namespace
}  // namespace SdkTests
