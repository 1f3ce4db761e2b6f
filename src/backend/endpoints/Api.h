#pragma once
// The backend client of one application: owns the shared transport and the master authority,
// one instance of each anonymous operation, and the login flows. Include the endpoint headers
// (UserEndpoints.h, StorageEndpoints.h, ScoresEndpoints.h, UtilsEndpoints.h) for the operations
// used. Dropping it while calls run is safe: each call keeps what it needs, and a login flow whose
// client is gone between its steps ends canceled. Main thread only.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "src/backend/endpoints/Identity.h"
#include "src/backend/endpoints/Utils_GetTime.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/ApiOptions.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/Environments.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

class AuthenticationProviderToken;
class Utils_ESSearch;
class Utils_ESFullSearch;
class User_Find;
class User_CreateVantu;
class User_CreateVuRO;
class User_CreateKong;
class User_CreateFacebook;
class User_CreateGooglePlay;
class User_CreateGameCentre;
class User_CreateSteam;
class User_CreateXbox;
class User_CreateApple;
class User_LoginVantu;
class User_LoginVuRO;
class User_LoginKong;
class User_LoginFacebook;
class User_LoginGooglePlay;
class User_LoginGameCentre;
class User_LoginSteam;
class User_LoginXbox;
class User_LoginApple;
class Bank_GetWallet;
class Bank_SetWallet;
class Bank_AddToWallet;
class Bank_PurchaseItem;
class Storage_SaveTemp;
class Scores_GetNeighbours;
class Scores_GetRank;
class Scores_GetRanks;
class Scores_GetScores;
class Scores_GetTopX;
class Scores_Set;
struct MatchmakingOperations;
class Guild_GetInfo;
class Guild_ListAll;
class Guild_GetInfoByName;
class Guild_Search;
class Guild_CheckName;
class Payment_SteamGetIAPs;
class Payment_SteamStart;
class Payment_SteamEnd;
class VuRO_GetGameStore;
class VuRO_GetUserInventory;
class VuRO_GetUserInfo;
class VuRO_ItemBuy;
class VuRO_ItemConsume;
class VuRO_SetAchievement;
struct AnonymousQuickMatch;

class Api {
 public:
  class Parameters {
   public:
    Parameters(std::int32_t appID, std::int32_t skuID, std::string skuSignature)
        : AppID(appID), SkuID(skuID), SkuSignature(std::move(skuSignature)) {}
    std::int32_t AppID;
    std::int32_t SkuID;
    std::string SkuSignature;
  };

  static constexpr const char* VERSION = Config::SDK_VERSION;

  // `options` absent: a default ApiOptions. The base URL of `environment` comes from the backend
  // settings. `requestFactory` absent: the engine's web request transport (tests pass their own).
  Api(std::string noVantuID, std::int32_t appID, std::int32_t skuID, std::string skuSignature, Environments environment,
      std::optional<ApiOptions> options = std::nullopt, std::shared_ptr<HttpRequestFactory> requestFactory = nullptr);
  ~Api();
  Api(const Api&) = delete;
  Api& operator=(const Api&) = delete;

  const Parameters& ApiParameters() const { return parameters_; }
  Environments Environment() const { return environment_; }
  const ApiOptions& Options() const { return *options_; }
  const std::string& NoVantuID() const { return masterAuthority_->NoVantuID(); }

  // The shared transport's one-shot time-out: the next request started through it, whichever.
  Quorbit::TimeSpan TimeoutForNextRequest() const { return requestFactory_->TimeoutForNextRequest(); }
  void SetTimeoutForNextRequest(Quorbit::TimeSpan value) { requestFactory_->SetTimeoutForNextRequest(value); }

  const std::shared_ptr<HttpRequestFactory>& RequestFactory() const { return requestFactory_; }
  const std::shared_ptr<Authority>& MasterAuthority() const { return masterAuthority_; }

  // The logged-in account of an identity; contacts nothing. With copySessionIDToAPI the client's
  // own operations sign with the identity's session from now on (and take their logged-in paths).
  std::unique_ptr<VantuAccount> CreateVantuAccount(const Identity& identity);

  // Creates the token's account unless it exists already, then logs in. A creation failure other
  // than "already exists" (AccountAlreadyExists) ends the flow without a login.
  engine::Task<Identity> GetIdentity(std::shared_ptr<const AuthenticationProviderToken> token);
  engine::Task<Identity> LoginToIdentity(std::shared_ptr<const AuthenticationProviderToken> token);
  // Whether a failed creation means the account exists: the service's five "already" error types,
  // or a reply that could not be read.
  static bool AccountAlreadyExists(const std::exception_ptr& error);

  // The anonymous quick match and the fourteen lobby operations (MatchmakingEndpoints.h).
  std::shared_ptr<Tessaro::AnonymousQuickMatch> Matchmaking_Quick;
  std::shared_ptr<Tessaro::MatchmakingOperations> Matchmaking;
  std::shared_ptr<Tessaro::Utils_GetTime> Utils_GetTime;
  std::shared_ptr<Tessaro::Utils_ESSearch> Utils_ESSearch;
  std::shared_ptr<Tessaro::Utils_ESFullSearch> Utils_ESFullSearch;
  // The anonymous guild reads (GuildEndpoints.h).
  std::shared_ptr<Tessaro::Guild_GetInfo> Guild_GetInfo;
  std::shared_ptr<Tessaro::Guild_ListAll> Guild_ListAll;
  std::shared_ptr<Tessaro::Guild_GetInfoByName> Guild_GetInfoByName;
  std::shared_ptr<Tessaro::Guild_Search> Guild_Search;
  std::shared_ptr<Tessaro::Guild_CheckName> Guild_CheckName;
  std::shared_ptr<Tessaro::User_Find> User_Find;
  std::shared_ptr<Tessaro::User_CreateVantu> User_CreateVantu;
  std::shared_ptr<Tessaro::User_CreateVuRO> User_CreateVuRO;
  std::shared_ptr<Tessaro::User_CreateKong> User_CreateKong;
  std::shared_ptr<Tessaro::User_CreateFacebook> User_CreateFacebook;
  std::shared_ptr<Tessaro::User_CreateGooglePlay> User_CreateGooglePlay;
  std::shared_ptr<Tessaro::User_CreateGameCentre> User_CreateGameCentre;
  std::shared_ptr<Tessaro::User_CreateSteam> User_CreateSteam;
  std::shared_ptr<Tessaro::User_CreateXbox> User_CreateXbox;
  std::shared_ptr<Tessaro::User_CreateApple> User_CreateApple;
  std::shared_ptr<Tessaro::User_LoginVantu> User_LoginVantu;
  std::shared_ptr<Tessaro::User_LoginVuRO> User_LoginVuRO;
  std::shared_ptr<Tessaro::User_LoginKong> User_LoginKong;
  std::shared_ptr<Tessaro::User_LoginFacebook> User_LoginFacebook;
  std::shared_ptr<Tessaro::User_LoginGooglePlay> User_LoginGooglePlay;
  std::shared_ptr<Tessaro::User_LoginGameCentre> User_LoginGameCentre;
  std::shared_ptr<Tessaro::User_LoginSteam> User_LoginSteam;
  std::shared_ptr<Tessaro::User_LoginXbox> User_LoginXbox;
  std::shared_ptr<Tessaro::User_LoginApple> User_LoginApple;
  // The Steam purchase and website store operations (PaymentEndpoints.h).
  std::shared_ptr<Tessaro::Payment_SteamGetIAPs> Payment_SteamGetIAPs;
  std::shared_ptr<Tessaro::Payment_SteamStart> Payment_SteamStart;
  std::shared_ptr<Tessaro::Payment_SteamEnd> Payment_SteamEnd;
  std::shared_ptr<Tessaro::VuRO_GetGameStore> VuRO_GetGameStore;
  std::shared_ptr<Tessaro::VuRO_GetUserInventory> VuRO_GetUserInventory;
  std::shared_ptr<Tessaro::VuRO_GetUserInfo> VuRO_GetUserInfo;
  std::shared_ptr<Tessaro::VuRO_ItemBuy> VuRO_ItemBuy;
  std::shared_ptr<Tessaro::VuRO_ItemConsume> VuRO_ItemConsume;
  std::shared_ptr<Tessaro::VuRO_SetAchievement> VuRO_SetAchievement;
  std::shared_ptr<Tessaro::Bank_GetWallet> Bank_GetWallet;
  std::shared_ptr<Tessaro::Bank_SetWallet> Bank_SetWallet;
  std::shared_ptr<Tessaro::Bank_AddToWallet> Bank_AddToWallet;
  std::shared_ptr<Tessaro::Bank_PurchaseItem> Bank_PurchaseItem;
  std::shared_ptr<Tessaro::Storage_SaveTemp> Storage_SaveTemp;
  std::shared_ptr<Tessaro::Scores_GetNeighbours> Scores_GetNeighbours;
  std::shared_ptr<Tessaro::Scores_GetRank> Scores_GetRank;
  std::shared_ptr<Tessaro::Scores_GetRanks> Scores_GetRanks;
  std::shared_ptr<Tessaro::Scores_GetScores> Scores_GetScores;
  std::shared_ptr<Tessaro::Scores_GetTopX> Scores_GetTopX;
  std::shared_ptr<Tessaro::Scores_Set> Scores_Set;

 private:
  std::shared_ptr<const ApiOptions> options_;
  Parameters parameters_;
  Environments environment_;
  std::shared_ptr<HttpRequestFactory> requestFactory_;
  std::shared_ptr<Authority> masterAuthority_;
  // Expires with the client; a login flow checks it before its second step.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tessaro
