#pragma once
// The platform sign-in services behind one interface, one kind per service: the social login
// SDK (initialise, log in with read permissions, a profile request such as "/me", the access
// token), the platform game services (activate, authenticate the local user: id and name) and
// Sign in with Apple (log in: user id, display name, identity token). Callbacks run on the main
// thread, once per call.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SignInKind { Facebook, GooglePlayGames, GameCenter, Apple };

const char* SignInKindName(SignInKind kind);

// One answer of a sign-in service. An empty `error` is success unless `cancelled` is set.
struct SignInResult {
  std::string error;
  bool cancelled = false;
  std::string rawResult;                      // the reply as the service sent it
  std::map<std::string, std::string> fields;  // the reply parsed ("name", "email", ...)
  std::string userId;
  std::string userName;  // display name
  std::string email;
  std::string token;  // access or identity token

  bool succeeded() const { return error.empty() && !cancelled; }
};

class IPlatformSignIn {
 public:
  // No result at all, as some SDKs report a broken call.
  using ResultCallback = std::function<void(const std::optional<SignInResult>&)>;

  virtual ~IPlatformSignIn() = default;

  // Initialises the SDK or activates the platform service; `onDone` runs once, afterwards
  // IsInitialized tells whether it worked.
  virtual void Initialize(SignInKind kind, std::function<void()> onDone) = 0;
  virtual bool IsInitialized(SignInKind kind) const = 0;
  virtual bool IsSignedIn(SignInKind kind) const = 0;
  // Shows the platform prompt when needed. A successful result signs the user in.
  virtual void SignIn(SignInKind kind, const std::vector<std::string>& permissions, ResultCallback onResult) = 0;
  virtual void SignOut(SignInKind kind) = 0;
  // The signed-in user's id, name and token; empty when signed out.
  virtual std::string UserId(SignInKind kind) const = 0;
  virtual std::string UserName(SignInKind kind) const = 0;
  virtual std::string Token(SignInKind kind) const = 0;
  // A request to the service's own API for the signed-in user, e.g. GET "/me".
  virtual void Request(SignInKind kind, const std::string& path, ResultCallback onResult) = 0;
};

}  // namespace engine
