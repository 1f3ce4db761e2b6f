/*
 * Wires one transport, one master authority and one set of options into the anonymous operations,
 * and runs the login flows on top of them. GetIdentity first tries to create the account, treats
 * "already exists" as success, and passes on to LoginToIdentity, which turns the login reply into
 * an Identity. CreateVantuAccount then makes a logged-in account from that Identity without a
 * request. Because the flows suspend between requests, they must not touch the client after an
 * await unless it is known to be alive.
 */
#include "src/backend/endpoints/Api.h"

#include <array>

#include "engine/async/Cancellation.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/backend/endpoints/GuildEndpoints.h"
#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/endpoints/PaymentEndpoints.h"
#include "src/backend/endpoints/ScoresEndpoints.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/UtilsEndpoints.h"
#include "src/backend/transport/UwrHttpRequestFactory.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

Api::Api(std::string noVantuID, std::int32_t appID, std::int32_t skuID, std::string skuSignature,
         Environments environment, std::optional<ApiOptions> options, std::shared_ptr<HttpRequestFactory> requestFactory)
    : options_(std::make_shared<const ApiOptions>(options.value_or(ApiOptions{}))),
      parameters_(appID, skuID, skuSignature),
      environment_(environment),
      requestFactory_(requestFactory ? std::move(requestFactory) : std::make_shared<UwrHttpRequestFactory>()) {
  // Uses the member, as the parameter of the same name may have been moved from. A factory passed
  // in by the caller is set up here too, with the time-out from the options.
  requestFactory_->SetUp(ContentEncoding::JSON, ContentEncoding::JSON, true, options_->Timeout);
  // The signature may be moved here only because parameters_ took its own copy in the initialiser
  // list.
  masterAuthority_ = std::make_shared<Authority>(std::nullopt, std::move(noVantuID), UrlsExtensions::ApiUrl(environment),
                                                 appID, skuID, std::move(skuSignature));
  // Reads the operation type from the field's own shared_ptr, so a new operation needs just its
  // field and one line below. The operations are handed the same three objects, not copies, which
  // is how a session set on the master authority can reach them.
  const auto make = [this](auto& field) {
    using T = typename std::decay_t<decltype(field)>::element_type;
    field = std::make_shared<T>(requestFactory_, masterAuthority_, options_);
  };
  // The group object has to exist before its fields are filled, because make assigns through this
  // pointer. The same holds for Matchmaking below.
  Matchmaking_Quick = std::make_shared<AnonymousQuickMatch>();
  make(Matchmaking_Quick->Play);
  make(Matchmaking_Quick->Cancel);
  Matchmaking = std::make_shared<MatchmakingOperations>();
  make(Matchmaking->Create);
  make(Matchmaking->Find);
  make(Matchmaking->FindLocal);
  make(Matchmaking->Join);
  make(Matchmaking->Leave);
  make(Matchmaking->Purge);
  make(Matchmaking->Migrate);
  make(Matchmaking->Region);
  make(Matchmaking->Delete);
  make(Matchmaking->GetInfo);
  make(Matchmaking->GetGroups);
  make(Matchmaking->SendInvites);
  make(Matchmaking->GetInvites);
  make(Matchmaking->RemoveInvites);
  make(Utils_GetTime);
  make(Utils_ESSearch);
  make(Utils_ESFullSearch);
  make(Guild_GetInfo);
  make(Guild_ListAll);
  make(Guild_GetInfoByName);
  make(Guild_Search);
  make(Guild_CheckName);
  make(User_Find);
  make(User_CreateVantu);
  make(User_CreateVuRO);
  make(User_CreateKong);
  make(User_CreateFacebook);
  make(User_CreateGooglePlay);
  make(User_CreateGameCentre);
  make(User_CreateSteam);
  make(User_CreateXbox);
  make(User_CreateApple);
  make(User_LoginVantu);
  make(User_LoginVuRO);
  make(User_LoginKong);
  make(User_LoginFacebook);
  make(User_LoginGooglePlay);
  make(User_LoginGameCentre);
  make(User_LoginSteam);
  make(User_LoginXbox);
  make(User_LoginApple);
  make(Payment_SteamGetIAPs);
  make(Payment_SteamStart);
  make(Payment_SteamEnd);
  make(VuRO_GetGameStore);
  make(VuRO_GetUserInventory);
  make(VuRO_GetUserInfo);
  make(VuRO_ItemBuy);
  make(VuRO_ItemConsume);
  make(VuRO_SetAchievement);
  make(Bank_GetWallet);
  make(Bank_SetWallet);
  make(Bank_AddToWallet);
  make(Bank_PurchaseItem);
  make(Storage_SaveTemp);
  make(Scores_GetNeighbours);
  make(Scores_GetRank);
  make(Scores_GetRanks);
  make(Scores_GetScores);
  make(Scores_GetTopX);
  make(Scores_Set);
}

// Releases alive_, which is how a GetIdentity still waiting on its creation step learns that the
// client is gone.
Api::~Api() = default;

std::unique_ptr<VantuAccount> Api::CreateVantuAccount(const Identity& identity) {
  // Changes the authority shared by the client's own operations, so with this option the most
  // recently created account decides their session.
  if (options_->copySessionIDToAPI) masterAuthority_->SetSession(identity.SessionID);
  // The account gets a separate Authority carrying the identity's session, built from the master
  // one.
  auto authority = std::make_shared<Authority>(identity.SessionID, *masterAuthority_);
  return std::make_unique<VantuAccount>(requestFactory_, std::move(authority), identity, options_);
}

engine::Task<Identity> Api::LoginToIdentity(std::shared_ptr<const AuthenticationProviderToken> token) {
  if (!token) throw Quorbit::ArgumentNullException("token");
  auto login = token->LoginToVantuAccount(*this);
  const LoginResponseModel reply = co_await login;  // named first: see Task.h
  // Reads nothing but the reply, so this step holds even if the client went away during the login.
  co_return Identity::CreateNew(reply);
}

engine::Task<Identity> Api::GetIdentity(std::shared_ptr<const AuthenticationProviderToken> token) {
  if (!token) throw Quorbit::ArgumentNullException("token");
  // Taken before the first suspension and kept in the coroutine's frame, so the later check needs
  // no access to a client that may be destroyed.
  const std::weak_ptr<int> alive = alive_;
  auto create = token->CreateVantuAccount(*this);
  std::exception_ptr failure;
  try {
    (void)co_await create;  // the created record is not needed: the login gives the identity
  } catch (...) {
    // Kept for after the handler, since co_await is not allowed inside a catch block and the flow
    // may still have to log in.
    failure = std::current_exception();
  }
  // An empty failure means the account was created. A real creation error is rethrown even if the
  // client is gone, as the static check needs no instance.
  if (failure && !AccountAlreadyExists(failure)) std::rethrow_exception(failure);
  // Must come before the next line, which calls a member and passes the client on to the token.
  if (alive.expired()) throw engine::OperationCanceledException();
  auto login = LoginToIdentity(std::move(token));
  const Identity identity = co_await login;  // named first: see Task.h
  co_return identity;
}

bool Api::AccountAlreadyExists(const std::exception_ptr& error) {
  if (!error) return false;
  static constexpr std::array<const char*, 5> kAlready = {
      "ERR_ACCOUNT_PROVIDER_ALREADY_USED", "ERR_USER_EMAIL_ALREADY_TAKEN", "ERR_ACCOUNT_QUILLO_EMAIL_ALREADY_TAKEN",
      "ERR_ACCOUNT_FACEBOOK_ALREADY_USED", "ERR_ACCOUNT_CANT_CHECK_FOR_EXISTING_ACCOUNT"};
  // An exception_ptr cannot be inspected directly, so it is rethrown here and sorted by the catch
  // clauses.
  try {
    std::rethrow_exception(error);
  } catch (const InvalidRequestException& e) {
    // A refusal without an error type cannot be matched to the list, so it counts as a real
    // failure.
    if (!e.Type) return false;
    for (const char* type : kAlready)
      if (*e.Type == type) return true;
    return false;
  } catch (const InvalidResponseException&) {
    // The request may have taken effect although its reply was unreadable, so GetIdentity goes on
    // and the login settles whether the account exists.
    return true;
  } catch (...) {
    // Everything else, cancellation included, is not "already exists", and GetIdentity rethrows
    // it.
    return false;
  }
}

}  // namespace Tessaro
