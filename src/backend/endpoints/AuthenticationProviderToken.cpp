#include "src/backend/endpoints/AuthenticationProviderToken.h"

#include <string>

#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace {

// The id's confirmation; an absent id stays absent (the service then refuses the call).
OptionalText Confirm(const OptionalText& id) {
  if (!id) return std::nullopt;
  return AuthenticationProviderToken::hash(*id);
}

template <class T>
engine::Task<T> NotLinkable(const char* message = nullptr) {
  return engine::Task<T>::FromException(std::make_exception_ptr(
      message ? Quorbit::NotImplementedException(message) : Quorbit::NotImplementedException()));
}

}  // namespace

std::string AuthProviderTypeName(AuthProviderType type) {
  switch (type) {
    case AuthProviderType::FACEBOOK: return "FACEBOOK";
    case AuthProviderType::GAMECENTRE: return "GAMECENTRE";
    case AuthProviderType::GOOGLEPLAY: return "GOOGLEPLAY";
    case AuthProviderType::TXWEBSITE: return "TXWEBSITE";
    case AuthProviderType::KONG: return "KONG";
    case AuthProviderType::EMAIL: return "EMAIL";
    case AuthProviderType::STEAM: return "STEAM";
    case AuthProviderType::APPLE: return "APPLE";
    case AuthProviderType::XBOX: return "XBOX";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

std::string AuthenticationProviderToken::hash(const std::string& input) { return HashUtilities::HexMD5(input); }

std::string AuthenticationProviderToken::ToString() const {
  return std::string(ClassName()) + " (" + AuthProviderTypeName(Type()) +
         ", DisplayName: " + (DisplayName ? *DisplayName : std::string("(none)")) + ")";
}

// Per provider: validity, then create, login and link through one user endpoint each.
bool FacebookToken::IsValid() const { return Token.has_value(); }
engine::Task<UserModel> FacebookToken::CreateVantuAccount(Api& v) const {
  return v.User_CreateFacebook->Call(Token, DisplayName);
}
engine::Task<LoginResponseModel> FacebookToken::LoginToVantuAccount(Api& v) const {
  return v.User_LoginFacebook->Call(Token);
}
engine::Task<UserModel> FacebookToken::LinkToVantuAccount(VantuAccount& a) const { return a.User_LinkFacebook->Call(Token); }

#define TESSARO_PLATFORM_TOKEN(Name, Field, Create, Login, Provider)                                   \
  bool Name::IsValid() const { return Field.has_value(); }                                            \
  engine::Task<UserModel> Name::CreateVantuAccount(Api& v) const {                                    \
    return v.Create->Call(Field, Confirm(Field), DisplayName);                                        \
  }                                                                                                   \
  engine::Task<LoginResponseModel> Name::LoginToVantuAccount(Api& v) const {                          \
    return v.Login->Call(Field, Confirm(Field));                                                      \
  }                                                                                                   \
  engine::Task<UserModel> Name::LinkToVantuAccount(VantuAccount& a) const {                           \
    return a.User_LinkPlatform->Call(AuthProviderType::Provider, Field, Confirm(Field));              \
  }
TESSARO_PLATFORM_TOKEN(GameCenterToken, Id, User_CreateGameCentre, User_LoginGameCentre, GAMECENTRE)
TESSARO_PLATFORM_TOKEN(GooglePlayToken, PlayerID, User_CreateGooglePlay, User_LoginGooglePlay, GOOGLEPLAY)
TESSARO_PLATFORM_TOKEN(SteamToken, SteamID, User_CreateSteam, User_LoginSteam, STEAM)
TESSARO_PLATFORM_TOKEN(AppleToken, UserID, User_CreateApple, User_LoginApple, APPLE)
#undef TESSARO_PLATFORM_TOKEN

bool XboxToken::IsValid() const { return XboxID.has_value(); }
engine::Task<UserModel> XboxToken::CreateVantuAccount(Api& v) const {
  return v.User_CreateXbox->Call(XboxID, Confirm(XboxID), DisplayName);
}
engine::Task<LoginResponseModel> XboxToken::LoginToVantuAccount(Api& v) const {
  return v.User_LoginXbox->Call(XboxID, Confirm(XboxID));
}
engine::Task<UserModel> XboxToken::LinkToVantuAccount(VantuAccount&) const {
  return NotLinkable<UserModel>("no endpoint to link xbox accounts");
}

bool TXWebsiteToken::IsValid() const { return UserID && Token; }
engine::Task<UserModel> TXWebsiteToken::CreateVantuAccount(Api& v) const {
  return v.User_CreateVuRO->Call(UserID, Token, DisplayName);
}
engine::Task<LoginResponseModel> TXWebsiteToken::LoginToVantuAccount(Api& v) const {
  return v.User_LoginVuRO->Call(UserID, Token);
}
engine::Task<UserModel> TXWebsiteToken::LinkToVantuAccount(VantuAccount&) const { return NotLinkable<UserModel>(); }

bool KongToken::IsValid() const { return UserID && GameAuthToken; }
engine::Task<UserModel> KongToken::CreateVantuAccount(Api& v) const {
  return v.User_CreateKong->Call(UserID, GameAuthToken, DisplayName);
}
engine::Task<LoginResponseModel> KongToken::LoginToVantuAccount(Api& v) const {
  return v.User_LoginKong->Call(UserID, GameAuthToken);
}
engine::Task<UserModel> KongToken::LinkToVantuAccount(VantuAccount&) const { return NotLinkable<UserModel>(); }

bool EmailToken::IsValid() const { return Email && Password; }
engine::Task<UserModel> EmailToken::CreateVantuAccount(Api& v) const {
  return v.User_CreateVantu->Call(Email, Password, DisplayName);
}
engine::Task<LoginResponseModel> EmailToken::LoginToVantuAccount(Api& v) const {
  return v.User_LoginVantu->Call(Email, Password);
}
engine::Task<UserModel> EmailToken::LinkToVantuAccount(VantuAccount& a) const {
  return a.User_LinkEmail->Call(Email, Password);
}

}  // namespace Tessaro
