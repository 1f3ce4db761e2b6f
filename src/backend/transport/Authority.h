#pragma once
// Signs messages into envelopes and checks reply signatures for one caller: the client's master
// authority (anonymous until a login copies a session in) or one logged-in account. The sku
// secret keys both directions, is never sent, logged or put into an error text. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "src/backend/transport/Message.h"

namespace Tessaro {

class Response;

class Authority {
 public:
  // Fills the 8 bytes of one nonce. The default draws from the secure random source.
  using NonceSource = std::function<void(std::span<std::uint8_t, 8>)>;

  Authority(std::optional<std::string> session, std::string noVantuID, std::string host, std::int32_t appID,
            std::int32_t skuID, std::string skuSignature);
  // A logged-in account's authority: everything but the session from the master.
  Authority(std::optional<std::string> session, const Authority& master);

  Request Authorise(const Message& message);
  // True when the reply's sig is exactly the lower-case HMAC-SHA1 of its data. Throws
  // std::invalid_argument when the reply carries no data.
  bool Validate(const Response& response) const;

  const std::string& NoVantuID() const { return noVantuID_; }
  const std::string& Host() const { return host_; }
  std::int32_t AppID() const { return appID_; }
  std::int32_t SkuID() const { return skuID_; }
  const std::optional<std::string>& Session() const { return session_; }
  // A login copying its session in; malformed UTF-8 becomes U+FFFD like all signed text.
  void SetSession(std::optional<std::string> session);

  // For tests: fixed nonces. nullptr restores the secure source.
  void SetNonceSource(NonceSource source) { nonceSource_ = std::move(source); }

  // 8 little-endian bytes as a number modulo 10^19, zero-padded to 19 digits.
  static std::string NonceText(std::span<const std::uint8_t, 8> bytes);
  // MD5 of [session] + secret + data + nonce; an empty session is present and adds nothing.
  std::string Sign(std::string_view data, std::string_view nonce) const;
  // The compact envelope text, in key order "data", "auth", "sig", "nonce".
  static std::string WritePayload(const Payload& payload);

 private:
  std::optional<std::string> session_;
  std::string noVantuID_;
  std::string host_;
  std::int32_t appID_;
  std::int32_t skuID_;
  std::string skuSignature_;
  NonceSource nonceSource_;
};

}  // namespace Tessaro
