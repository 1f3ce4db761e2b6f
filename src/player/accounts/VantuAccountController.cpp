/*
 * Runs a player's account through login, linking and refresh, as coroutines that share account_
 * and deactivated_. A login goes from GetToken to the service for an Identity, then to
 * LoadNewVantuAccount, which creates the account, awaits the player's load handler and raises
 * NewVantuAccountEvent. Linking and refreshing both end in LoadNewVantuAccountDetails, which
 * changes the identity of the held account and raises IdentityUpdatedEvent. Deactivate is final:
 * nothing here sets the flag back.
 */
#include "src/player/accounts/VantuAccountController.h"

#include <exception>
#include <stdexcept>

#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro::Players {

namespace {

constexpr const char* kDeactivated = "VantuAccountController:: already deactivated";

// Turns a provider's concrete token into the shared base type, so that the login and link code
// need not know the kind. The provider is a reference into the collection and is used only before
// the wait, since its slot may be given another provider meanwhile.
template <class T>
engine::Task<std::shared_ptr<const AuthenticationProviderToken>> Ask(const std::shared_ptr<AuthenticationProvider<T>>& provider) {
  if (!provider) throw std::runtime_error("no authentication provider attached for this kind");
  auto asking = provider->AskForAuthToken();  // named first: see Task.h
  T token = co_await asking;
  co_return std::make_shared<const T>(std::move(token));
}

}  // namespace

VantuAccountController::VantuAccountController(std::shared_ptr<Tessaro::Api> vantu,
                                               std::shared_ptr<Tessaro::VantuAccount> account)
    : vantu_(std::move(vantu)), account_(std::move(account)) {
  Logger->Log(LogLevel::TRACE, "VantuAccountController:: instantiated");
}

void VantuAccountController::ThrowIfDeactivated() const {
  if (deactivated_) throw Quorbit::InvalidOperationException(kDeactivated);
}

template <class... A>
void VantuAccountController::RaiseSwallowing(const Notification<A...>& event, A... args) {
  try {
    event.Raise(args...);
  } catch (...) {
    // A subscriber's failure never fails the operation that raised the event.
  }
}

// Not a coroutine itself: it picks the slot and hands back the task of Ask. A new provider kind
// needs a case here as well as a slot in the collection.
engine::Task<std::shared_ptr<const AuthenticationProviderToken>> VantuAccountController::GetToken(AuthProviderType kind) {
  const auto& p = AuthenticationProviders;
  switch (kind) {
    case AuthProviderType::FACEBOOK: return Ask(p.Facebook);
    case AuthProviderType::GAMECENTRE: return Ask(p.GameCenter);
    case AuthProviderType::GOOGLEPLAY: return Ask(p.GooglePlay);
    case AuthProviderType::TXWEBSITE: return Ask(p.TXWebsite);
    case AuthProviderType::KONG: return Ask(p.Kongregate);
    case AuthProviderType::EMAIL: return Ask(p.Email);
    case AuthProviderType::STEAM: return Ask(p.Steam);
    case AuthProviderType::APPLE: return Ask(p.Apple);
    case AuthProviderType::XBOX: return Ask(p.Xbox);
  }
  // An unknown kind gives a failed task instead of throwing here, so the caller meets the error
  // where it awaits the token.
  return engine::Task<std::shared_ptr<const AuthenticationProviderToken>>::FromException(std::make_exception_ptr(
      std::runtime_error("undefined authentication provider " + std::to_string(static_cast<std::int32_t>(kind)))));
}

engine::Task<> VantuAccountController::LoginToAuthProvider(AuthProviderType kind, bool tryCreateFirst) {
  // Keeps the controller alive across the waits, even if its owner drops it meanwhile.
  auto self = shared_from_this();
  ThrowIfDeactivated();
  Logger->Log(LogLevel::DEBUG, "VantuAccountController:: LoginToAuthProvider...");
  auto asking = GetToken(kind);
  const std::shared_ptr<const AuthenticationProviderToken> token = co_await asking;
  auto api = vantu_;
  // With tryCreateFirst the service is asked through GetIdentity, otherwise through
  // LoginToIdentity; both give an Identity, so the rest of the path is the same.
  auto resolving = tryCreateFirst ? api->GetIdentity(token) : api->LoginToIdentity(token);
  Identity identity = co_await resolving;
  auto loading = LoadNewVantuAccount(std::move(identity));
  co_await loading;
}

// For a login whose response is already at hand, so no provider is asked. As this is not a
// coroutine, a deactivated controller throws straight at the caller and not through the task.
engine::Task<> VantuAccountController::LogPlayerIn(const LoginResponseModel& loginResponse) {
  ThrowIfDeactivated();
  return LoadNewVantuAccount(Identity::CreateNew(loginResponse));
}

engine::Task<> VantuAccountController::LoadNewVantuAccount(Identity identity) {
  auto self = shared_from_this();
  Logger->Log(LogLevel::DEBUG, "VantuAccountController:: got new Vantu account, dispatching to game...");
  if (account_) throw Quorbit::InvalidOperationException("VantuAccountController:: VantuAccount is already defined");
  std::shared_ptr<Tessaro::VantuAccount> account = vantu_->CreateVantuAccount(identity);
  // Set before the handler runs, so that code called by the handler already finds the new account
  // through VantuAccount(). It also makes a second login fail from here on, even when the load
  // below fails.
  account_ = account;
  std::exception_ptr loadFailure;
  // Works on a copy of the handler, so replacing the member during the wait cannot destroy the
  // function that is still running. With no handler set, the load counts as successful.
  if (auto handler = loadNewVantuAccountEvent) {
    auto loading = handler(account);  // named first: see Task.h
    try {
      co_await loading;
    } catch (...) {
      loadFailure = std::current_exception();
    }
  }
  // A load that failed (its sync, say) fails the login and tells the game nothing: the game's
  // handler merges, moves the wallet and grants the login gift, none of which may follow a failed
  // login. The account stays set (the timer syncs again).
  if (loadFailure) std::rethrow_exception(loadFailure);
  RaiseSwallowing(NewVantuAccountEvent, account);
}

engine::Task<> VantuAccountController::LinkToAuthProvider(AuthProviderType kind) {
  auto self = shared_from_this();
  ThrowIfDeactivated();
  Logger->Log(LogLevel::DEBUG, "VantuAccountController:: LinkToAuthProvider...");
  if (!account_) throw std::runtime_error("Vantu account is null, can't link to another provider");
  auto asking = GetToken(kind);
  const std::shared_ptr<const AuthenticationProviderToken> token = co_await asking;
  // Read after the token wait, because SetVantuAccount may have changed it by then. The local
  // pointer keeps this account alive while the link request runs.
  auto account = account_;
  auto linking = token->LinkToVantuAccount(*account);
  const UserModel user = co_await linking;
  // Throws if the controller was deactivated during the waits, so the task can fail although the
  // service has already made the link.
  LoadNewVantuAccountDetails(user);
}

void VantuAccountController::LoadNewVantuAccountDetails(const UserModel& user) {
  ThrowIfDeactivated();
  Logger->Log(LogLevel::DEBUG, "VantuAccountController:: UpdateVantuAccountDetails...");
  if (!account_) {
    Logger->Log(LogLevel::DEBUG, " -> VantuAccount is null though!!!!");
    return;
  }
  // The user data is paired with the current session id, so a refresh keeps the session and
  // compares like with like.
  const Identity fresh = Identity::CreateNew(user, account_->SessionID());
  const Identity current = Identity::CreateNew(*account_);
  // Stops an answer for one account from overwriting the identity of another, for example when the
  // held account was replaced during the request.
  if (fresh.VantuID != current.VantuID)
    throw Quorbit::InvalidOperationException("Vantu Account doesn't match new details");
  if (fresh.Equals(current)) return;
  // Updated before the event, so subscribers that look at the account see the new identity.
  // Unchanged details have already returned above and raise nothing.
  account_->UpdateIdentity(fresh);
  Logger->Log(LogLevel::DEBUG, " -> new display name \"" + fresh.DisplayName.value_or("") + "\"");
  // The template argument is spelled out because the value alone would deduce Identity, which does
  // not match the event's const Identity&.
  RaiseSwallowing<const Identity&>(IdentityUpdatedEvent, fresh);
}

void VantuAccountController::UpdateVantuAccountDetails() { UpdateDetailsRoutine().Forget(); }

engine::Task<> VantuAccountController::UpdateDetailsRoutine() {
  auto self = shared_from_this();
  ThrowIfDeactivated();
  Logger->Log(LogLevel::DEBUG, "VantuAccountController:: UpdateVantuAccount...");
  auto account = account_;
  if (!account) {
    Logger->Log(LogLevel::DEBUG, " -> no VantuAccount, nothing to do");
    co_return;
  }
  std::string error;
  try {
    auto asking = account->User_Current->Call();  // named first: see Task.h
    const UserModel user = co_await asking;
    // Checked again after the wait: a player let go meanwhile just drops the answer, where
    // LoadNewVantuAccountDetails would throw and have it logged as an error. Its mismatch
    // exception is caught below and logged.
    if (!deactivated_) LoadNewVantuAccountDetails(user);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) Logger->Log(LogLevel::DEBUG, " -> error updating: {0}", error);
}

// Dropping the subscribers means that an operation still running can no longer reach them through
// the events. The account and the load handler are kept.
void VantuAccountController::Deactivate() {
  deactivated_ = true;
  NewVantuAccountEvent.Clear();
  IdentityUpdatedEvent.Clear();
}

}  // namespace Tessaro::Players
