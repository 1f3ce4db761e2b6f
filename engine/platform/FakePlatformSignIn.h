#pragma once
// Sign-in without platform services. By default every kind initialises, signs in a user
// "fake-<kind>-user" named "Fake Player" with token "fake-<kind>-token", and answers requests
// with {"name": <user name>}. Answers are scripted per call (one queue for all kinds).
//
// Calls recorded: "Initialize <kind>", "SignIn <kind> <perm>,<perm>", "SignOut <kind>",
// "Request <kind> <path>".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FakeService.h"
#include "engine/platform/IPlatformSignIn.h"

namespace engine {

class FakePlatformSignIn final : public IPlatformSignIn, public FakeService {
 public:
  // Whether initialisation works.
  ScriptedReplies<bool> initializations{true};
  // Empty results: take the kind's default user. Nothing: the service gives no result.
  ScriptedReplies<std::optional<SignInResult>> signIns{SignInResult{}};
  ScriptedReplies<std::optional<SignInResult>> requests{SignInResult{}};

  // The failure every sign-in gives by default (empty: sign-ins succeed).
  void SetDefaultFailure(std::string error);

  void Initialize(SignInKind kind, std::function<void()> onDone) override;
  bool IsInitialized(SignInKind kind) const override;
  bool IsSignedIn(SignInKind kind) const override;
  void SignIn(SignInKind kind, const std::vector<std::string>& permissions, ResultCallback onResult) override;
  void SignOut(SignInKind kind) override;
  std::string UserId(SignInKind kind) const override;
  std::string UserName(SignInKind kind) const override;
  std::string Token(SignInKind kind) const override;
  void Request(SignInKind kind, const std::string& path, ResultCallback onResult) override;

  // Signs a user in directly (a session left from an earlier run).
  void SetSignedIn(SignInKind kind, std::string userId, std::string userName, std::string token);

 private:
  struct User {
    bool initialized = false;
    bool signedIn = false;
    std::string id, name, token;
  };
  // Fills the blanks of a successful answer with the kind's defaults.
  SignInResult Complete(SignInKind kind, SignInResult r) const;

  std::map<SignInKind, User> users_;
};

}  // namespace engine
