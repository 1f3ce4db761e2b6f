#pragma once
// A login provider's credential, which knows the user endpoints of its three account operations,
// so the login flows (Api::GetIdentity, Api::LoginToIdentity) and the account controller work with
// any provider. A token carries secrets (access tokens, passwords): its text form names only its
// provider and display name. Plain values, main thread only.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/backend/endpoints/AuthProviderType.h"
#include "src/backend/endpoints/UserModels.h"

namespace Tessaro {

class Api;
class VantuAccount;

class AuthenticationProviderToken {
 public:
  explicit AuthenticationProviderToken(OptionalText displayName = std::nullopt)
      : DisplayName(std::move(displayName)) {}
  virtual ~AuthenticationProviderToken() = default;

  // The name a newly created account gets; no part of validity.
  OptionalText DisplayName;

  virtual AuthProviderType Type() const = 0;
  // Whether the token carries what its provider needs (an empty text counts as present).
  virtual bool IsValid() const = 0;
  virtual engine::Task<UserModel> CreateVantuAccount(Api& vantu) const = 0;
  virtual engine::Task<LoginResponseModel> LoginToVantuAccount(Api& vantu) const = 0;
  // Providers without a link endpoint fail at once with NotImplementedException, nothing sent.
  virtual engine::Task<UserModel> LinkToVantuAccount(VantuAccount& account) const = 0;

  // "GooglePlayToken (GOOGLEPLAY, DisplayName: Ann)"; never a credential.
  std::string ToString() const;

  // The "confirmation" of a platform id: the MD5 of its UTF-8 bytes in lower-case hex.
  static std::string hash(const std::string& input);

 protected:
  virtual const char* ClassName() const = 0;
};

#define TESSARO_TOKEN_MEMBERS(Name, Provider)                                                 \
  AuthProviderType Type() const override { return AuthProviderType::Provider; }             \
  bool IsValid() const override;                                                            \
  engine::Task<UserModel> CreateVantuAccount(Api& vantu) const override;                    \
  engine::Task<LoginResponseModel> LoginToVantuAccount(Api& vantu) const override;          \
  engine::Task<UserModel> LinkToVantuAccount(VantuAccount& account) const override;         \
                                                                                            \
 protected:                                                                                 \
  const char* ClassName() const override { return #Name; }                                  \
                                                                                            \
 public:

// Tokens with one credential field (an access token or a platform id).
#define TESSARO_TOKEN_1(Name, Provider, Field)                                               \
  class Name final : public AuthenticationProviderToken {                                    \
   public:                                                                                   \
    explicit Name(OptionalText field = std::nullopt, OptionalText displayName = std::nullopt) \
        : AuthenticationProviderToken(std::move(displayName)), Field(std::move(field)) {}    \
    OptionalText Field;                                                                      \
    TESSARO_TOKEN_MEMBERS(Name, Provider)                                                    \
  };

// Tokens with two credential fields.
#define TESSARO_TOKEN_2(Name, Provider, Field1, Field2)                                        \
  class Name final : public AuthenticationProviderToken {                                      \
   public:                                                                                     \
    Name(OptionalText field1 = std::nullopt, OptionalText field2 = std::nullopt,               \
         OptionalText displayName = std::nullopt)                                              \
        : AuthenticationProviderToken(std::move(displayName)),                                 \
          Field1(std::move(field1)),                                                           \
          Field2(std::move(field2)) {}                                                         \
    OptionalText Field1;                                                                       \
    OptionalText Field2;                                                                       \
    TESSARO_TOKEN_MEMBERS(Name, Provider)                                                      \
  };

TESSARO_TOKEN_1(FacebookToken, FACEBOOK, Token)
TESSARO_TOKEN_1(GameCenterToken, GAMECENTRE, Id)
TESSARO_TOKEN_1(GooglePlayToken, GOOGLEPLAY, PlayerID)
TESSARO_TOKEN_2(TXWebsiteToken, TXWEBSITE, UserID, Token)
TESSARO_TOKEN_2(KongToken, KONG, UserID, GameAuthToken)
TESSARO_TOKEN_2(EmailToken, EMAIL, Email, Password)
TESSARO_TOKEN_1(SteamToken, STEAM, SteamID)
TESSARO_TOKEN_1(AppleToken, APPLE, UserID)
TESSARO_TOKEN_1(XboxToken, XBOX, XboxID)

#undef TESSARO_TOKEN_1
#undef TESSARO_TOKEN_2
#undef TESSARO_TOKEN_MEMBERS

// Asks the platform (or the player) for a fresh credential.
template <class T>
class AuthenticationProvider {
 public:
  virtual ~AuthenticationProvider() = default;
  virtual engine::Task<T> AskForAuthToken() = 0;
};

// One provider slot per kind, empty until the game fills it.
class AuthenticationProvidersCollection {
 public:
  std::shared_ptr<AuthenticationProvider<FacebookToken>> Facebook;
  std::shared_ptr<AuthenticationProvider<GooglePlayToken>> GooglePlay;
  std::shared_ptr<AuthenticationProvider<GameCenterToken>> GameCenter;
  std::shared_ptr<AuthenticationProvider<TXWebsiteToken>> TXWebsite;
  std::shared_ptr<AuthenticationProvider<EmailToken>> Email;
  std::shared_ptr<AuthenticationProvider<KongToken>> Kongregate;
  std::shared_ptr<AuthenticationProvider<SteamToken>> Steam;
  std::shared_ptr<AuthenticationProvider<AppleToken>> Apple;
  std::shared_ptr<AuthenticationProvider<XboxToken>> Xbox;
};

}  // namespace Tessaro
