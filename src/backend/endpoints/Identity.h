#pragma once
// Who is logged in, as a plain portable value: what the login flows return, what the player
// layer keeps in its identity file and compares to decide whether to rewrite it. It holds the
// session id, so it has no text form and nothing logs it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/backend/endpoints/UserModels.h"

namespace Tessaro {

class VantuAccount;

class Identity {
 public:
  Identity() = default;
  Identity(OptionalText vantuID, OptionalText sessionID, OptionalText displayName, OptionalText shortCode,
           OptionalText email, std::int32_t age, std::int32_t clan, OptionalText country, OptionalText continent,
           std::int32_t avatar, bool online, std::int32_t onlineApp, OptionalTextList providersAvailable);

  OptionalText VantuID;
  OptionalText SessionID;
  OptionalText DisplayName;
  OptionalText ShortCode;
  OptionalText Email;
  std::int32_t Age = 0;
  std::int32_t Clan = 0;
  OptionalText Country;
  OptionalText Continent;
  std::int32_t Avatar = 0;
  bool Online = false;
  std::int32_t OnlineApp = 0;
  OptionalTextList ProvidersAvailable;

  // The id, the session and the display name are all present (an empty text counts).
  bool IsValid() const;

  // std::invalid_argument (ArgumentNullException) when the reply lacks its user or session.
  static Identity CreateNew(const LoginResponseModel& loginResponse);
  static Identity CreateNew(const UserModel& user, const OptionalText& sessionID);
  static Identity CreateNew(const VantuAccount& account);

  // Every field in order; the provider lists only by presence and length (a re-ordered or renamed
  // provider list is not a reason to rewrite the identity file).
  bool Equals(const Identity& other) const;
  bool Equals(const Identity* other) const { return other && Equals(*other); }
  static bool ProviderArraysAreEqual(const OptionalTextList& a1, const OptionalTextList& a2);

  // The identity file's JSON: the thirteen keys in field order, absent values as null.
  std::string ToJson() const;
  // Reads it back: missing keys read absent, 0 or false; a value of the wrong kind or out of range
  // throws the JSON library's error naming the key.
  static Identity FromJson(std::string_view text);
};

}  // namespace Tessaro
