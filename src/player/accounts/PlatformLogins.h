#pragma once
// The game's login providers over the platform sign-in services: Facebook, Google Play Games,
// Game Center and Sign in with Apple, with one shared sign-in of the platform's social user for
// the two game services, and the attachment of this build's providers (Google Play and Facebook)
// to a player's account controller. Every failed platform sign-in is an AuthException. Main
// thread only: the platform's callbacks complete the waiting tasks between frames.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/platform/IPlatformSignIn.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/backend/transport/Logger.h"

namespace Tessaro::Players {
class VantuAccountController;
}

namespace Quorbit {

class AuthException : public std::runtime_error {
 public:
  explicit AuthException(const std::string& message) : std::runtime_error(message) {}
};

class FacebookLogin final : public Tessaro::AuthenticationProvider<Tessaro::FacebookToken> {
 public:
  explicit FacebookLogin(std::shared_ptr<Tessaro::MultiLevelLogger> logger = nullptr);

  const std::vector<std::string> Permissions{"public_profile", "email"};
  const std::shared_ptr<Tessaro::MultiLevelLogger> Logger;

  // Initialise, log in (no dialog when a session exists), then a fresh "/me" name.
  engine::Task<Tessaro::FacebookToken> AskForAuthToken() override;
  engine::Task<> Initialise();
  engine::Task<> LogIn();
  engine::Task<std::string> GetDisplayName();
  // Throws AuthException for a result that is missing, carries an error, is empty or cancelled.
  static void CheckResultForErrors(const std::optional<engine::SignInResult>& result);
};

class GooglePlayLogin final : public Tessaro::AuthenticationProvider<Tessaro::GooglePlayToken> {
 public:
  static constexpr bool IsDevBuild = false;
  engine::Task<Tessaro::GooglePlayToken> AskForAuthToken() override;
};

class GameCenterLogin final : public Tessaro::AuthenticationProvider<Tessaro::GameCenterToken> {
 public:
  // Set once a sign-in ended, well or not: a dismissed prompt is not shown again this run.
  bool HasAlreadyTried = false;
  engine::Task<Tessaro::GameCenterToken> AskForAuthToken() override;
  static std::string GetID();
};

class AppleLogin final : public Tessaro::AuthenticationProvider<Tessaro::AppleToken> {
 public:
  explicit AppleLogin(std::shared_ptr<Tessaro::MultiLevelLogger> logger = nullptr);
  const std::shared_ptr<Tessaro::MultiLevelLogger> Logger;
  // The identity token and e-mail the platform gives are not used: the account is found by the
  // user id alone.
  engine::Task<Tessaro::AppleToken> AskForAuthToken() override;
  // The display name up to its first space, unless that space is its first character.
  static std::string FirstName(const std::string& displayName);
};

// One sign-in of the platform's social user at a time, shared by every caller that arrives while
// it runs (the platform prompts once).
class UnitySocial {
 public:
  // The kind of social platform this build signs in with (Google Play Games on Android).
  static engine::SignInKind Kind();
  static void SetKind(engine::SignInKind kind);
  static bool IsSignedIn();
  static engine::Task<> Authenticate();
  static engine::Task<> RequestAuthentication();
  // Whether a sign-in is in flight.
  static bool HasAuthenticationTask();
  static void ResetForTests();
};

class PlatformLogins {
 public:
  // Google Play and Facebook (with the logger); the other slots stay as they are.
  static void AttachAuthProviders(Tessaro::Players::VantuAccountController& controller,
                                  std::shared_ptr<Tessaro::MultiLevelLogger> logger);
  // "gp_" and the social user's id when signed in; none otherwise.
  static std::optional<std::string> GetAnyAvailableAuthProviderID();
};

}  // namespace Quorbit
