/*
 * Imitates sign-in services, keeping one user record per kind in users_. SignIn draws a scripted
 * answer, lets Complete fill its gaps and stores the user through SetSignedIn; the getters and the
 * default Request reply then read that record. Initialization and sign-in are separate flags, and
 * neither is needed for the other.
 */
#include "engine/platform/FakePlatformSignIn.h"

#include <cctype>

namespace engine {

namespace {
std::string Lower(std::string s) {
  // tolower is defined only for unsigned char values and EOF, so a negative char must be converted
  // first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void FakePlatformSignIn::SetDefaultFailure(std::string error) {
  SignInResult r;
  r.error = std::move(error);
  signIns.SetDefault(r);
}

void FakePlatformSignIn::Initialize(SignInKind kind, std::function<void()> onDone) {
  Record(std::string("Initialize ") + SignInKindName(kind));
  DeliverWhenReady(initializations.Next(), Life(), [this, kind, onDone = std::move(onDone)](bool works) {
    // onDone runs either way; the caller learns the result from IsInitialized.
    users_[kind].initialized = works;
    if (onDone) onDone();
  });
}

bool FakePlatformSignIn::IsInitialized(SignInKind kind) const {
  // Uses find rather than [], which would insert a record; a kind never seen reads as false.
  auto it = users_.find(kind);
  return it != users_.end() && it->second.initialized;
}

bool FakePlatformSignIn::IsSignedIn(SignInKind kind) const {
  auto it = users_.find(kind);
  return it != users_.end() && it->second.signedIn;
}

SignInResult FakePlatformSignIn::Complete(SignInKind kind, SignInResult r) const {
  // Failures pass through untouched.
  if (!r.succeeded()) return r;
  const std::string k = Lower(SignInKindName(kind));
  // Fills only what the script left empty. userId comes first because rawResult and fields are
  // built from it: a kind named Abc gets "fake-abc-user", and then rawResult
  // {"id":"fake-abc-user"}.
  if (r.userId.empty()) r.userId = "fake-" + k + "-user";
  if (r.userName.empty()) r.userName = "Fake Player";
  if (r.token.empty()) r.token = "fake-" + k + "-token";
  if (r.rawResult.empty()) r.rawResult = "{\"id\":\"" + r.userId + "\"}";
  if (r.fields.empty()) r.fields["id"] = r.userId;
  return r;
}

void FakePlatformSignIn::SignIn(SignInKind kind, const std::vector<std::string>& permissions,
                                ResultCallback onResult) {
  std::string call = std::string("SignIn ") + SignInKindName(kind);
  for (std::size_t i = 0; i < permissions.size(); ++i) call += (i ? "," : " ") + permissions[i];
  Record(std::move(call));
  DeliverWhenReady(signIns.Next(), Life(),
                   [this, kind, onResult = std::move(onResult)](std::optional<SignInResult> answer) {
                     if (answer) {
                       answer = Complete(kind, std::move(*answer));
                       // Stored before onResult, so IsSignedIn and the getters are up to date
                       // inside it. A failed or empty answer leaves an earlier sign-in as it was.
                       if (answer->succeeded()) SetSignedIn(kind, answer->userId, answer->userName, answer->token);
                     }
                     if (onResult) onResult(answer);
                   });
}

void FakePlatformSignIn::SignOut(SignInKind kind) {
  Record(std::string("SignOut ") + SignInKindName(kind));
  User& u = users_[kind];
  // The initialized flag stays as it was.
  u.signedIn = false;
  u.id.clear();
  u.name.clear();
  u.token.clear();
}

void FakePlatformSignIn::SetSignedIn(SignInKind kind, std::string userId, std::string userName, std::string token) {
  User& u = users_[kind];
  u.signedIn = true;
  u.id = std::move(userId);
  u.name = std::move(userName);
  u.token = std::move(token);
}

std::string FakePlatformSignIn::UserId(SignInKind kind) const {
  auto it = users_.find(kind);
  return it == users_.end() ? std::string() : it->second.id;
}

std::string FakePlatformSignIn::UserName(SignInKind kind) const {
  auto it = users_.find(kind);
  return it == users_.end() ? std::string() : it->second.name;
}

std::string FakePlatformSignIn::Token(SignInKind kind) const {
  auto it = users_.find(kind);
  return it == users_.end() ? std::string() : it->second.token;
}

void FakePlatformSignIn::Request(SignInKind kind, const std::string& path, ResultCallback onResult) {
  Record(std::string("Request ") + SignInKindName(kind) + " " + path);
  DeliverWhenReady(requests.Next(), Life(),
                   [this, kind, onResult = std::move(onResult)](std::optional<SignInResult> answer) {
                     // A scripted reply with its own fields is passed on unchanged. UserName is
                     // read at delivery, so the name is empty if the user has signed out by then.
                     if (answer && answer->succeeded() && answer->fields.empty()) {
                       // The default reply describes the signed-in user.
                       answer->fields["name"] = UserName(kind);
                       if (answer->rawResult.empty()) answer->rawResult = "{\"name\":\"" + UserName(kind) + "\"}";
                     }
                     if (onResult) onResult(answer);
                   });
}

}  // namespace engine
