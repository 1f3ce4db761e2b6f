#pragma once
// Logging in with a credential the caller already holds: a temporary provider holding it takes
// the kind's place in the controller's collection while the login takes its token, and the
// previous provider is put back as soon as the login call returns (the token is taken before the
// first wait, so the temporary provider is read before it goes).
#include <memory>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/player/accounts/VantuAccountController.h"

namespace Tessaro::Players {

class VantuAccountControllerExtensions {
 public:
  template <class T>
  class TemporaryAuthProvider : public AuthenticationProvider<T> {
   public:
    explicit TemporaryAuthProvider(std::string displayName) : displayName(std::move(displayName)) {}
    engine::Task<T> AskForAuthToken() override { return engine::Task<T>::FromResult(GetToken()); }
    virtual T GetToken() = 0;
    std::string displayName;
  };

  static engine::Task<> LoginWithEmail(VantuAccountController& c, const std::string& displayName, const std::string& email,
                                       const std::string& password);
  static engine::Task<> LoginWithFacebook(VantuAccountController& c, const std::string& displayName, const std::string& token);
  static engine::Task<> LoginWithGameCenter(VantuAccountController& c, const std::string& displayName, const std::string& id);
  static engine::Task<> LoginWithGooglePlay(VantuAccountController& c, const std::string& displayName,
                                            const std::string& playerID);
  static engine::Task<> LoginWithTXWebsite(VantuAccountController& c, const std::string& displayName,
                                           const std::string& userID, const std::string& token);
  static engine::Task<> LoginWithKong(VantuAccountController& c, const std::string& displayName, const std::string& userID,
                                      const std::string& gameAuthToken);
  static engine::Task<> LoginWithSteam(VantuAccountController& c, const std::string& displayName, const std::string& steamID);
  static engine::Task<> LoginWithApple(VantuAccountController& c, const std::string& displayName, const std::string& userID);
  static engine::Task<> LoginWithXbox(VantuAccountController& c, const std::string& displayName, const std::string& xboxID);
  // Developer entry: the website kind with a fixed placeholder token.
  static engine::Task<> Test(VantuAccountController& c, const std::string& displayName, const std::string& userID);
  static constexpr const char* TEST_TOKEN = "test-token";

  // The generic form: `member` is the controller's collection slot of kind T.
  template <class T>
  static engine::Task<> LogIn(VantuAccountController& controller, std::shared_ptr<AuthenticationProvider<T>>& member,
                              std::shared_ptr<AuthenticationProvider<T>> replacement, AuthProviderType kind) {
    std::shared_ptr<AuthenticationProvider<T>> remembered = member;
    member = std::move(replacement);
    engine::Task<> login;
    try {
      login = controller.LoginToAuthProvider(kind, false);
    } catch (...) {
      member = std::move(remembered);
      throw;
    }
    member = std::move(remembered);
    return login;
  }
};

}  // namespace Tessaro::Players
