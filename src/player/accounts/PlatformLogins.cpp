/*
 * Turns platform sign-ins into the tokens that VantuAccountController logs in or links with. A
 * login's AskForAuthToken gets the sign-in service, signs the user in where needed and builds the
 * token from the service or its result, while AskWithResult makes callback calls awaitable. Google
 * Play and Game Center go through UnitySocial, whose single static state holds the current kind
 * and the running request, so they set the kind before they authenticate. Facebook and Apple call
 * the service directly and leave that state alone.
 */
#include "src/player/accounts/PlatformLogins.h"

#include <exception>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/PlatformServices.h"
#include "src/player/accounts/VantuAccountController.h"

namespace Quorbit {

using engine::SignInKind;
using engine::SignInResult;

namespace {

// Throws when the platform has no service, so the login code can use the pointer unchecked. The
// plain queries (IsSignedIn, GetID, GetAnyAvailableAuthProviderID) ask PlatformServices
// themselves, because for them a missing service is an ordinary "no".
std::shared_ptr<engine::IPlatformSignIn> SignInService() {
  auto service = engine::PlatformServices::SignIn();
  if (!service) throw AuthException("no platform sign-in service");
  return service;
}

// A platform call with a result callback as a task; the callback may run at once or later.
engine::Task<std::optional<SignInResult>> AskWithResult(
    const std::function<void(engine::IPlatformSignIn::ResultCallback)>& call) {
  engine::TaskCompletionSource<std::optional<SignInResult>> done;
  // The callback holds its own copy of the source, so it can still complete the task after this
  // function has returned.
  call([done](const std::optional<SignInResult>& result) { done.TrySetResult(result); });
  return done.Task();
}

// An empty inFlight means that no shared sign-in is running. The kind is Google Play Games until
// SetKind changes it.
struct SocialState {
  SignInKind kind = SignInKind::GooglePlayGames;
  std::optional<engine::Task<>> inFlight;
};
SocialState& Social() {
  static SocialState state;
  return state;
}

}  // namespace

// --- Facebook ---

FacebookLogin::FacebookLogin(std::shared_ptr<Tessaro::MultiLevelLogger> logger)
    : Logger(logger ? std::move(logger) : std::make_shared<Tessaro::MultiLevelLogger>()) {}

// The missing result is tested first because the later lines dereference it. Error text wins over
// the cancelled flag: a result with error "x" and cancelled set is reported as "error: x".
void FacebookLogin::CheckResultForErrors(const std::optional<SignInResult>& result) {
  if (!result) throw AuthException("FacebookLogin:: no response");
  if (!result->error.empty()) throw AuthException("FacebookLogin:: error: " + result->error);
  if (result->rawResult.empty() || result->fields.empty()) throw AuthException("FacebookLogin:: empty response");
  if (result->cancelled) throw AuthException("FacebookLogin:: cancelled");
}

engine::Task<> FacebookLogin::Initialise() {
  auto service = SignInService();
  if (service->IsInitialized(SignInKind::Facebook)) co_return;
  engine::TaskCompletionSource<> done;
  // The callback carries no outcome, it only ends the wait. That is why IsInitialized is asked
  // again below and decides between success and AuthException.
  service->Initialize(SignInKind::Facebook, [done] { done.TrySetResult(); });
  auto waiting = done.Task();  // named first: see Task.h
  co_await waiting;
  if (!service->IsInitialized(SignInKind::Facebook)) throw AuthException("facebook initialisation failed");
}

engine::Task<> FacebookLogin::LogIn() {
  auto service = SignInService();
  if (service->IsSignedIn(SignInKind::Facebook)) co_return;
  // A local copy lets the lambda own the permissions without capturing this.
  auto permissions = Permissions;
  auto asking = AskWithResult([service, permissions](engine::IPlatformSignIn::ResultCallback callback) {
    service->SignIn(SignInKind::Facebook, permissions, std::move(callback));
  });  // named first: see Task.h
  const auto result = co_await asking;
  CheckResultForErrors(result);
}

// Needs a Facebook session, which AskForAuthToken sets up first. A response without a "name" field
// fails, but a name that is present and empty is passed on.
engine::Task<std::string> FacebookLogin::GetDisplayName() {
  auto service = SignInService();
  auto asking = AskWithResult([service](engine::IPlatformSignIn::ResultCallback callback) {
    service->Request(SignInKind::Facebook, "/me", std::move(callback));
  });  // named first: see Task.h
  const auto result = co_await asking;
  CheckResultForErrors(result);
  const auto name = result->fields.find("name");
  if (name == result->fields.end()) throw AuthException("FacebookLogin:: no name in the response");
  co_return name->second;
}

// The order matters: signing in needs an initialised SDK, and both the "/me" request and the token
// need the session. A step that throws ends the chain, so no token is built from a half-finished
// login.
engine::Task<Tessaro::FacebookToken> FacebookLogin::AskForAuthToken() {
  auto initialising = Initialise();  // named first: see Task.h
  co_await initialising;
  auto loggingIn = LogIn();  // named first: see Task.h
  co_await loggingIn;
  auto naming = GetDisplayName();  // named first: see Task.h
  std::string name = co_await naming;
  co_return Tessaro::FacebookToken(SignInService()->Token(SignInKind::Facebook), std::move(name));
}

// --- shared social sign-in ---

SignInKind UnitySocial::Kind() { return Social().kind; }
void UnitySocial::SetKind(SignInKind kind) { Social().kind = kind; }

// Without a service the answer is false, so Authenticate goes on to RequestAuthentication, which
// then throws the AuthException.
bool UnitySocial::IsSignedIn() {
  auto service = engine::PlatformServices::SignIn();
  return service && service->IsSignedIn(Kind());
}

bool UnitySocial::HasAuthenticationTask() { return Social().inFlight.has_value(); }

// Starts a new platform sign-in at each call; the sharing is done by Authenticate, which callers
// should use instead. The kind is read when the request starts, so SetKind has to come first.
engine::Task<> UnitySocial::RequestAuthentication() {
  auto service = SignInService();
  auto asking = AskWithResult([service](engine::IPlatformSignIn::ResultCallback callback) {
    service->SignIn(Kind(), {}, std::move(callback));
  });  // named first: see Task.h
  const auto result = co_await asking;
  if (!result) throw AuthException("the sign-in gave no result");
  // A failure without error text is reported as "cancelled"; otherwise the platform's own text
  // becomes the message.
  if (!result->succeeded()) throw AuthException(result->error.empty() ? std::string("cancelled") : result->error);
}

// The first caller starts the request and stores it; callers that arrive before it ends await the
// same one and get the same outcome, failure included.
engine::Task<> UnitySocial::Authenticate() {
  if (IsSignedIn()) co_return;
  auto& state = Social();
  if (!state.inFlight) state.inFlight = RequestAuthentication();
  // Keeps the awaited task in a local, since another sharer may reset inFlight during the wait. It
  // also identifies the request afterwards: if sharer A has cleared it and a new caller has
  // started a second request, sharer B finds a different task there and leaves it in place.
  engine::Task<> request = *state.inFlight;
  std::exception_ptr failure;
  try {
    co_await request;
  } catch (...) {
    // Held back so that inFlight is cleared after a failure too; otherwise later callers would
    // keep getting the old failed task.
    failure = std::current_exception();
  }
  // Every sharer clears it; a later caller then asks again.
  if (state.inFlight && *state.inFlight == request) state.inFlight.reset();
  if (failure) std::rethrow_exception(failure);
}

void UnitySocial::ResetForTests() { Social() = SocialState{}; }

// --- Google Play ---

engine::Task<Tessaro::GooglePlayToken> GooglePlayLogin::AskForAuthToken() {
  auto service = SignInService();
  if (!service->IsInitialized(SignInKind::GooglePlayGames)) {
    engine::TaskCompletionSource<> done;
    service->Initialize(SignInKind::GooglePlayGames, [done] { done.TrySetResult(); });
    auto activating = done.Task();  // named first: see Task.h
    co_await activating;
  }
  // Must precede Authenticate, which uses the shared kind both to see whether the user is signed
  // in already and to choose what to sign in to.
  UnitySocial::SetKind(SignInKind::GooglePlayGames);
  auto signingIn = UnitySocial::Authenticate();  // named first: see Task.h
  co_await signingIn;
  // Authenticate returns no data, so the id and name are read from the service once it has
  // succeeded.
  co_return Tessaro::GooglePlayToken(service->UserId(SignInKind::GooglePlayGames),
                                     service->UserName(SignInKind::GooglePlayGames));
}

// --- Game Center ---

std::string GameCenterLogin::GetID() {
  auto service = engine::PlatformServices::SignIn();
  return service ? service->UserId(SignInKind::GameCenter) : std::string();
}

engine::Task<Tessaro::GameCenterToken> GameCenterLogin::AskForAuthToken() {
  auto service = SignInService();
  // After a dismissed prompt the next call fails here without asking the platform. A user who has
  // signed in by other means since then still passes, because the session is checked first.
  if (!service->IsSignedIn(SignInKind::GameCenter) && HasAlreadyTried)
    throw AuthException("The authentication prompt has already been cancelled.");
  UnitySocial::SetKind(SignInKind::GameCenter);
  std::exception_ptr failure;
  try {
    auto signingIn = UnitySocial::Authenticate();  // named first: see Task.h
    co_await signingIn;
  } catch (...) {
    failure = std::current_exception();
  }
  // Set before the rethrow so that a failed attempt counts as well. The flag belongs to this
  // object, so a new GameCenterLogin may prompt again.
  HasAlreadyTried = true;
  if (failure) std::rethrow_exception(failure);
  co_return Tessaro::GameCenterToken(GetID(), service->UserName(SignInKind::GameCenter));
}

// --- Apple ---

AppleLogin::AppleLogin(std::shared_ptr<Tessaro::MultiLevelLogger> logger)
    : Logger(logger ? std::move(logger) : std::make_shared<Tessaro::MultiLevelLogger>()) {}

// "Ann Lee" has its space at 3 and gives "Ann"; "Ann" has none and " Ann" has it at 0, so both
// come back whole.
std::string AppleLogin::FirstName(const std::string& displayName) {
  const auto space = displayName.find(' ');
  if (space == std::string::npos || space == 0) return displayName;
  return displayName.substr(0, space);
}

// Asks the platform at each call, with no check for an existing session. The token is built from
// the result itself, not from the service.
engine::Task<Tessaro::AppleToken> AppleLogin::AskForAuthToken() {
  auto service = SignInService();
  auto asking = AskWithResult([service](engine::IPlatformSignIn::ResultCallback callback) {
    service->SignIn(SignInKind::Apple, {}, std::move(callback));
  });  // named first: see Task.h
  const auto result = co_await asking;
  if (!result) throw AuthException("the sign-in gave no result");
  if (!result->error.empty()) throw AuthException(result->error);
  if (result->cancelled) throw AuthException("cancelled");
  co_return Tessaro::AppleToken(result->userId, FirstName(result->userName));
}

// --- attachment ---

void PlatformLogins::AttachAuthProviders(Tessaro::Players::VantuAccountController& controller,
                                         std::shared_ptr<Tessaro::MultiLevelLogger> logger) {
  // Has to run before the first login or link with these kinds: the controller's GetToken fails
  // for a slot that holds no provider.
  controller.AuthenticationProviders.GooglePlay = std::make_shared<GooglePlayLogin>();
  controller.AuthenticationProviders.Facebook = std::make_shared<FacebookLogin>(std::move(logger));
}

// Looks at the kind set last through SetKind. A signed-in user with id "123" gives "gp_123"; a
// missing service counts as not signed in.
std::optional<std::string> PlatformLogins::GetAnyAvailableAuthProviderID() {
  auto service = engine::PlatformServices::SignIn();
  if (!service || !service->IsSignedIn(UnitySocial::Kind())) return std::nullopt;
  return "gp_" + service->UserId(UnitySocial::Kind());
}

}  // namespace Quorbit
