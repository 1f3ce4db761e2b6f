#pragma once
// The login providers a Vantu account can be created with, logged into and linked to.
#include <cstdint>
#include <string>

namespace Tessaro {

enum class AuthProviderType : std::int32_t {
  FACEBOOK = 0,
  GAMECENTRE = 1,
  GOOGLEPLAY = 2,
  TXWEBSITE = 3,
  KONG = 4,
  EMAIL = 5,
  STEAM = 6,
  APPLE = 7,
  XBOX = 8,
};

// The member's name ("XBOX"); the number in decimal for a value the enumeration does not name.
std::string AuthProviderTypeName(AuthProviderType type);

}  // namespace Tessaro
