#pragma once
// The one place where a loaded player's backend account comes into being and changes: asks a
// platform login provider for a token, has the service create or log into the account (or link
// the token to the current one), turns the result into the logged-in VantuAccount, hands it to
// the player's load handler (which attaches it and syncs) and tells the game. There is no log-out:
// once an account is held, a further login fails. Made with std::make_shared (a running
// operation keeps it alive). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/backend/endpoints/Identity.h"
#include "src/backend/transport/Logger.h"
#include "src/player/sdk/Notification.h"

namespace Tessaro {
class Api;
class VantuAccount;
}  // namespace Tessaro

namespace Tessaro::Players {

class VantuAccountController : public std::enable_shared_from_this<VantuAccountController> {
 public:
  using LoadHandler = std::function<engine::Task<>(std::shared_ptr<Tessaro::VantuAccount>)>;

  VantuAccountController(std::shared_ptr<Tessaro::Api> vantu, std::shared_ptr<Tessaro::VantuAccount> account);
  VantuAccountController(const VantuAccountController&) = delete;
  VantuAccountController& operator=(const VantuAccountController&) = delete;

  // Raised after a new account was loaded by the player (also when the player's sync of it
  // failed). A subscriber that throws stops the round; the failure is swallowed.
  Notification<std::shared_ptr<Tessaro::VantuAccount>> NewVantuAccountEvent;
  Notification<const Identity&> IdentityUpdatedEvent;
  // The player's loader of a new account; awaited.
  LoadHandler loadNewVantuAccountEvent;

  const std::shared_ptr<Tessaro::Api>& Vantu() const { return vantu_; }
  AuthenticationProvidersCollection AuthenticationProviders;
  const std::shared_ptr<Tessaro::VantuAccount>& VantuAccount() const { return account_; }
  void SetVantuAccount(std::shared_ptr<Tessaro::VantuAccount> account) { account_ = std::move(account); }
  const std::shared_ptr<Tessaro::Logger> Logger = std::make_shared<Tessaro::Logger>();

  engine::Task<> LoginToAuthProvider(AuthProviderType kind, bool tryCreateFirst);
  engine::Task<> LinkToAuthProvider(AuthProviderType kind);
  engine::Task<> LogPlayerIn(const LoginResponseModel& loginResponse);
  void LoadNewVantuAccountDetails(const UserModel& user);
  // Fire and forget; failures of the request are logged and swallowed.
  void UpdateVantuAccountDetails();
  void Deactivate();
  bool Deactivated() const { return deactivated_; }

  // The token of a provider kind, taken from the collection before the first wait.
  engine::Task<std::shared_ptr<const AuthenticationProviderToken>> GetToken(AuthProviderType kind);

 private:
  engine::Task<> LoadNewVantuAccount(Identity identity);
  engine::Task<> UpdateDetailsRoutine();
  void ThrowIfDeactivated() const;
  template <class... A>
  static void RaiseSwallowing(const Notification<A...>& event, A... args);

  std::shared_ptr<Tessaro::Api> vantu_;
  std::shared_ptr<Tessaro::VantuAccount> account_;
  bool deactivated_ = false;
};

}  // namespace Tessaro::Players
