// The platform login providers over the engine's fake sign-in services: Facebook's checks of every
// answer, one shared social sign-in for overlapping Google Play logins, Game Center's one prompt
// per run, the Apple display name, and this build's attached providers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/async/MainThread.h"
#include "engine/platform/FakePlatformSignIn.h"
#include "engine/platform/PlatformServices.h"
#include "src/backend/endpoints/Api.h"
#include "src/player/accounts/PlatformLogins.h"
#include "src/player/accounts/VantuAccountController.h"

namespace Quorbit {
namespace {

using engine::SignInResult;

// Runs each login provider against a fake sign-in service whose answers are queued in advance,
// then checks the token, the failure text and how many prompts were shown. Logins return tasks,
// and Settle pumps the main thread until they end. Google Play logins share state in UnitySocial
// that outlives the login objects, so it is reset both before and after a test.
class PlatformLoginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    signIn_ = std::make_shared<engine::FakePlatformSignIn>();
    engine::PlatformServices::SetSignIn(signIn_);
    UnitySocial::ResetForTests();
  }
  void TearDown() override {
    UnitySocial::ResetForTests();
    engine::PlatformServices::ResetForTests();
    engine::MainThread::Reset();
  }
  // Stops after ten pumps even if the task is still waiting. The test with overlapping logins
  // relies on that, as its sign-in has no answer yet.
  template <class T>
  void Settle(const engine::Task<T>& task) {
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) engine::MainThread::Pump();
  }
  // Gives the message of an AuthException. Another exception type yields its own text, so
  // comparing the result checks the type along with the message; "none" covers a task that did not
  // fault, including one still waiting.
  template <class T>
  std::string Failure(const engine::Task<T>& task) {
    Settle(task);
    if (!task.IsFaulted()) return "none";
    try {
      std::rethrow_exception(task.Exception());
    } catch (const AuthException& e) {
      return e.what();
    } catch (...) {
      return "not an AuthException";
    }
  }
  static SignInResult Reply(std::string name) {
    SignInResult r;
    // The raw text is built before the name is moved into the fields; the other way round it would
    // read a moved-from string.
    r.rawResult = "{\"name\":\"" + name + "\"}";
    r.fields["name"] = std::move(name);
    return r;
  }
  int CallsStartingWith(const std::string& prefix) const {
    int n = 0;
    // Each comparison adds 1 or 0, so n ends as the number of calls that begin with the prefix.
    for (const auto& c : signIn_->calls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  std::shared_ptr<engine::FakePlatformSignIn> signIn_;
};

TEST_F(PlatformLoginsTest, FacebookChecksEveryAnswer) {
  {  // a session left from before: no dialog, the current token and a fresh name
    // The stored name and the one in the queued profile answer differ, so "Fresh Name" in the
    // result proves that the profile was requested again.
    signIn_->SetSignedIn(engine::SignInKind::Facebook, "fb1", "Old Name", "TOKEN1");
    signIn_->requests.Push(Reply("Fresh Name"));
    FacebookLogin login;
    auto asking = login.AskForAuthToken();
    Settle(asking);
    ASSERT_TRUE(asking.IsCompletedSuccessfully());
    EXPECT_EQ(asking.Result().Token, "TOKEN1");
    EXPECT_EQ(asking.Result().DisplayName, "Fresh Name");
    EXPECT_EQ(CallsStartingWith("SignIn"), 0);
    EXPECT_EQ(CallsStartingWith("Request Facebook /me"), 1);
    signIn_->SignOut(engine::SignInKind::Facebook);
  }
  // These answers also fix the order of the checks. This one has no raw result yet must be
  // reported as an error, so the error is looked at before the empty response.
  SignInResult error;
  error.error = "x";
  SignInResult cancelled = Reply("n");
  cancelled.cancelled = true;
  // Both cancelled and without a raw result. It must be reported as an empty response, so that
  // check comes before the one for cancelling; the answer above has content and reaches the
  // latter.
  SignInResult empty;
  empty.cancelled = true;
  struct Case {
    const char* name;
    bool initialises;
    // The two levels mean different things. An empty outer optional queues no sign-in answer,
    // while a filled outer one with an empty inner one queues an answer that holds no result, as
    // in "no result".
    std::optional<std::optional<SignInResult>> signIn;
    const char* failure;
  };
  const Case cases[] = {
      {"init fails", false, std::nullopt, "facebook initialisation failed"},
      {"no result", true, std::optional<SignInResult>(), "FacebookLogin:: no response"},
      {"error", true, error, "FacebookLogin:: error: x"},
      {"cancelled", true, cancelled, "FacebookLogin:: cancelled"},
      {"empty", true, empty, "FacebookLogin:: empty response"},
  };
  for (const auto& c : cases) {
    // A new service for each case, so that no queued answer or signed-in session carries over from
    // the one before.
    auto fresh = std::make_shared<engine::FakePlatformSignIn>();
    engine::PlatformServices::SetSignIn(fresh);
    fresh->initializations.Push(c.initialises);
    if (c.signIn) fresh->signIns.Push(*c.signIn);
    FacebookLogin login;
    EXPECT_EQ(Failure(login.AskForAuthToken()), c.failure) << c.name;
  }
  FacebookLogin login;
  EXPECT_EQ(login.Permissions, (std::vector<std::string>{"public_profile", "email"}));
}

TEST_F(PlatformLoginsTest, OverlappingGooglePlayLoginsShareOnePrompt) {
  // The sign-in stays open until the test answers it, which gives the second login time to start
  // while the first is waiting.
  auto pending = signIn_->signIns.PushPending();
  GooglePlayLogin first, second;
  auto a = first.AskForAuthToken();
  auto b = second.AskForAuthToken();
  Settle(a);
  EXPECT_TRUE(UnitySocial::HasAuthenticationTask());
  SignInResult ok;
  ok.userId = "g42";
  ok.userName = "Ann";
  // A single answer has to finish both tasks; with a prompt each, the second would have needed an
  // answer of its own.
  pending.TrySetResult(ok);
  Settle(a);
  Settle(b);
  ASSERT_TRUE(a.IsCompletedSuccessfully());
  ASSERT_TRUE(b.IsCompletedSuccessfully());
  EXPECT_EQ(a.Result().PlayerID, "g42");
  EXPECT_EQ(b.Result().DisplayName, "Ann");
  EXPECT_EQ(CallsStartingWith("SignIn GooglePlayGames"), 1);
  // The shared task is dropped once it ends, so a later login starts from the beginning.
  EXPECT_FALSE(UnitySocial::HasAuthenticationTask());
  // The id is the prefix "gp_" followed by the player's id, here g42.
  EXPECT_EQ(PlatformLogins::GetAnyAvailableAuthProviderID(), "gp_g42");
}

TEST_F(PlatformLoginsTest, ARefusedSocialSignInAsksAgainNextTime) {
  SignInResult refused;
  refused.error = "The user refused.";
  signIn_->signIns.Push(refused);
  GooglePlayLogin login;
  EXPECT_EQ(Failure(login.AskForAuthToken()), "The user refused.");
  // A failed sign-in must not stay behind as the shared task, or the next login would get the old
  // refusal without asking.
  EXPECT_FALSE(UnitySocial::HasAuthenticationTask());
  auto again = login.AskForAuthToken();
  Settle(again);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(CallsStartingWith("SignIn GooglePlayGames"), 2);
}

TEST_F(PlatformLoginsTest, GameCenterPromptsOncePerRun) {
  SignInResult dismissed;
  dismissed.error = "dismissed";
  signIn_->signIns.Push(dismissed);
  GameCenterLogin login;
  EXPECT_EQ(Failure(login.AskForAuthToken()), "dismissed");
  // The dismissal is remembered. Unlike the refused Google Play login above, this second call has
  // its own failure ready and shows no prompt, so the count below stays at 1.
  auto next = login.AskForAuthToken();
  EXPECT_TRUE(next.IsCompleted());  // at once, without a prompt
  EXPECT_EQ(Failure(next), "The authentication prompt has already been cancelled.");
  EXPECT_EQ(CallsStartingWith("SignIn GameCenter"), 1);
}

TEST_F(PlatformLoginsTest, AppleKeepsTheFirstWordOfTheName) {
  // The name is cut at its first space: "Ann Lee" has it at index 3 and keeps "Ann". In " Ann" the
  // space is at index 0, where a cut would leave nothing, so the name is kept whole, as is one
  // without a space.
  for (const auto& [given, kept] : std::vector<std::pair<std::string, std::string>>{
           {"Ann Lee", "Ann"}, {" Ann", " Ann"}, {"Ann", "Ann"}}) {
    SignInResult r;
    r.userId = "apple-1";
    r.userName = given;
    signIn_->signIns.Push(r);
    AppleLogin login;
    auto asking = login.AskForAuthToken();
    Settle(asking);
    ASSERT_TRUE(asking.IsCompletedSuccessfully()) << given;
    EXPECT_EQ(asking.Result().DisplayName, kept);
    EXPECT_EQ(asking.Result().UserID, "apple-1");
  }
  SignInResult error;
  error.error = "Sign in failed";
  signIn_->signIns.Push(error);
  AppleLogin login;
  // The service's error text is passed on unchanged, without a prefix like the one Facebook
  // failures carry.
  EXPECT_EQ(Failure(login.AskForAuthToken()), "Sign in failed");
}

TEST_F(PlatformLoginsTest, OnlyGooglePlayAndFacebookAreAttached) {
  auto api = std::make_shared<Tessaro::Api>("dev1", 7, 8, "ABCDEFGHIJKLMNOP", Tessaro::Environments::PRODUCTION);
  Tessaro::Players::VantuAccountController controller(api, nullptr);
  PlatformLogins::AttachAuthProviders(controller, nullptr);
  const auto& p = controller.AuthenticationProviders;
  EXPECT_TRUE(p.GooglePlay && p.Facebook);
  // The remaining providers must be unset, not merely unused, because the account page lists what
  // it supports from this same set.
  EXPECT_FALSE(p.Apple || p.GameCenter || p.Email || p.Steam || p.TXWebsite || p.Kongregate || p.Xbox);
}

}  // namespace
}  // namespace Quorbit
