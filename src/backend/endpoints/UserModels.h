#pragma once
// Records of the user endpoints, as the service returns them. Texts and lists that a reply may
// leave out are optional; a missing number reads 0 and a missing flag false.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/TimeSpan.h"

namespace Tessaro {

using OptionalText = std::optional<std::string>;
using OptionalTextList = std::optional<std::vector<std::string>>;

// The user record; the JSON keys are the field names.
struct UserModel {
  OptionalText txapiID;
  OptionalText displayName;
  OptionalText email;
  std::int32_t age = 0;  // 1 marks a personal account
  std::int32_t clan = 0;
  OptionalText country;
  OptionalText continent;
  std::int32_t avatar = 0;
  bool online = false;
  std::int32_t onlineApp = 0;
  OptionalTextList providersAvailable;
  std::int32_t access = 0;  // carried, not read
  OptionalText shortcode;
};

struct SessionModel {
  OptionalText sessionID;
  std::int64_t expires = 0;  // carried, not read
};

// The whole data of a login reply. The login endpoints refuse a reply without either record, so
// a received one always holds both.
struct LoginResponseModel {
  std::optional<UserModel> user;
  std::optional<SessionModel> session;
};

struct OnlineModel {
  bool IsOnline = false;
  OptionalText PlaySession;
  Quorbit::TimeSpan ExpiresIn;
};

struct SetPlaySessionResponse {
  struct AnotherSession {
    OptionalText SessionID;
    std::int32_t ExpiresIn = 0;  // as the service sent it
  };
  bool Success = false;
  std::optional<AnotherSession> OtherSession;
};

}  // namespace Tessaro
