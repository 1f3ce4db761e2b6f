/*
 * Logs a player in with credentials the caller already holds, so that no platform prompt is
 * needed. A LoginWith function captures the credentials in a small builder, wraps it in a
 * Temporary provider through Make, and passes that to LogIn together with the controller's slot
 * and the kind. Slot and kind must belong together as in VantuAccountController::GetToken, which
 * finds the provider for a kind in that slot.
 */
#include "src/player/accounts/VantuAccountControllerExtensions.h"

namespace Tessaro::Players {

namespace {

using Ext = VantuAccountControllerExtensions;

// One temporary provider per kind, building its token from the fields it holds.
template <class T, class Build>
class Temporary final : public Ext::TemporaryAuthProvider<T> {
 public:
  Temporary(std::string displayName, Build build) : Ext::TemporaryAuthProvider<T>(std::move(displayName)), build_(std::move(build)) {}
  // Builds a new token at each call. The this-> is required because displayName sits in a base
  // class that depends on T.
  T GetToken() override { return build_(this->displayName); }

 private:
  // The type is that of the lambda itself, which holds the credentials.
  Build build_;
};

// Callers name T, while Build is deduced from the lambda. The result has the base type that the
// controller's slots hold.
template <class T, class Build>
std::shared_ptr<AuthenticationProvider<T>> Make(const std::string& displayName, Build build) {
  return std::make_shared<Temporary<T, Build>>(displayName, std::move(build));
}

}  // namespace

engine::Task<> Ext::LoginWithEmail(VantuAccountController& c, const std::string& name, const std::string& email,
                                   const std::string& password) {
  // Captured by copy: the parameters are references, and the token may be built after the caller's
  // strings are gone. The other logins below do the same.
  auto p = Make<EmailToken>(name, [email, password](const std::string& n) { return EmailToken(email, password, n); });
  return LogIn<EmailToken>(c, c.AuthenticationProviders.Email, p, AuthProviderType::EMAIL);
}

engine::Task<> Ext::LoginWithFacebook(VantuAccountController& c, const std::string& name, const std::string& token) {
  // The name comes first in the parameters but last in the token: name "Ann" and token "t1" give
  // FacebookToken("t1", "Ann").
  auto p = Make<FacebookToken>(name, [token](const std::string& n) { return FacebookToken(token, n); });
  return LogIn<FacebookToken>(c, c.AuthenticationProviders.Facebook, p, AuthProviderType::FACEBOOK);
}

engine::Task<> Ext::LoginWithGameCenter(VantuAccountController& c, const std::string& name, const std::string& id) {
  // Takes the id as given and leaves UnitySocial and HasAlreadyTried alone, unlike
  // GameCenterLogin.
  auto p = Make<GameCenterToken>(name, [id](const std::string& n) { return GameCenterToken(id, n); });
  return LogIn<GameCenterToken>(c, c.AuthenticationProviders.GameCenter, p, AuthProviderType::GAMECENTRE);
}

engine::Task<> Ext::LoginWithGooglePlay(VantuAccountController& c, const std::string& name, const std::string& playerID) {
  // Player id, then name, the same order in which GooglePlayLogin fills this token.
  auto p = Make<GooglePlayToken>(name, [playerID](const std::string& n) { return GooglePlayToken(playerID, n); });
  return LogIn<GooglePlayToken>(c, c.AuthenticationProviders.GooglePlay, p, AuthProviderType::GOOGLEPLAY);
}

engine::Task<> Ext::LoginWithTXWebsite(VantuAccountController& c, const std::string& name, const std::string& userID,
                                       const std::string& token) {
  // User id before token; both are strings, so a swapped pair would still compile.
  auto p = Make<TXWebsiteToken>(name, [userID, token](const std::string& n) { return TXWebsiteToken(userID, token, n); });
  return LogIn<TXWebsiteToken>(c, c.AuthenticationProviders.TXWebsite, p, AuthProviderType::TXWEBSITE);
}

engine::Task<> Ext::LoginWithKong(VantuAccountController& c, const std::string& name, const std::string& userID,
                                  const std::string& gameAuthToken) {
  auto p = Make<KongToken>(name, [userID, gameAuthToken](const std::string& n) { return KongToken(userID, gameAuthToken, n); });
  // The slot is called Kongregate and the kind KONG; GetToken pairs the same two.
  return LogIn<KongToken>(c, c.AuthenticationProviders.Kongregate, p, AuthProviderType::KONG);
}

engine::Task<> Ext::LoginWithSteam(VantuAccountController& c, const std::string& name, const std::string& steamID) {
  auto p = Make<SteamToken>(name, [steamID](const std::string& n) { return SteamToken(steamID, n); });
  return LogIn<SteamToken>(c, c.AuthenticationProviders.Steam, p, AuthProviderType::STEAM);
}

engine::Task<> Ext::LoginWithApple(VantuAccountController& c, const std::string& name, const std::string& userID) {
  // Passes the name on whole, where AppleLogin cuts it at the first space: "Ann Lee" stays "Ann
  // Lee" here.
  auto p = Make<AppleToken>(name, [userID](const std::string& n) { return AppleToken(userID, n); });
  return LogIn<AppleToken>(c, c.AuthenticationProviders.Apple, p, AuthProviderType::APPLE);
}

engine::Task<> Ext::LoginWithXbox(VantuAccountController& c, const std::string& name, const std::string& xboxID) {
  auto p = Make<XboxToken>(name, [xboxID](const std::string& n) { return XboxToken(xboxID, n); });
  return LogIn<XboxToken>(c, c.AuthenticationProviders.Xbox, p, AuthProviderType::XBOX);
}

// A website login with the fixed TEST_TOKEN, so only the name and the user id vary.
engine::Task<> Ext::Test(VantuAccountController& c, const std::string& name, const std::string& userID) {
  return LoginWithTXWebsite(c, name, userID, TEST_TOKEN);
}

}  // namespace Tessaro::Players
