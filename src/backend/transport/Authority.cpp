/*
 * Signs outgoing messages into request payloads, renders those payloads as JSON, and checks the
 * signature on replies. Authorise draws a nonce, repairs the data to valid UTF-8, signs both and
 * fills the payload, which WritePayload then turns into the posted text. The session held here
 * enters both the signature and the auth block, so SetSession affects only requests authorised
 * after it.
 */
#include "src/backend/transport/Authority.h"

#include <stdexcept>

#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/backend/transport/JsonText.h"
#include "src/backend/transport/Response.h"

namespace Tessaro {

Authority::Authority(std::optional<std::string> session, std::string noVantuID, std::string host, std::int32_t appID,
                     std::int32_t skuID, std::string skuSignature)
    : session_(std::move(session)),
      noVantuID_(SanitiseUtf8(noVantuID)),
      host_(std::move(host)),
      appID_(appID),
      skuID_(skuID),
      skuSignature_(std::move(skuSignature)) {
  // Sign hashes these bytes and WritePayload writes them, so the session is repaired once here and
  // both see the same text. An absent session stays absent.
  if (session_) session_ = SanitiseUtf8(*session_);
}

// Copies the master's values as they are now, and a later change to the master does not reach this
// object. The master's nonce source is not carried over, so a new account draws from the secure
// source.
Authority::Authority(std::optional<std::string> session, const Authority& master)
    : Authority(std::move(session), master.noVantuID_, master.host_, master.appID_, master.skuID_,
                master.skuSignature_) {}

void Authority::SetSession(std::optional<std::string> session) {
  session_ = std::move(session);
  if (session_) session_ = SanitiseUtf8(*session_);
}

// Reads from byte 7 down, which makes byte 0 the lowest: 01 02 followed by six zero bytes is 513,
// giving sixteen zeros and then "513".
std::string Authority::NonceText(std::span<const std::uint8_t, 8> bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[static_cast<std::size_t>(i)];
  // A 64-bit value can have 20 digits, and the remainder always fits the 19 places: eight FF
  // bytes, 18446744073709551615, become 8446744073709551615.
  value %= 10'000'000'000'000'000'000ULL;
  std::string text(19, '0');
  for (int i = 18; i >= 0 && value != 0; --i) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return text;
}

std::string Authority::Sign(std::string_view data, std::string_view nonce) const {
  std::string input;
  input.reserve((session_ ? session_->size() : 0) + skuSignature_.size() + data.size() + nonce.size());
  // Absent and empty sessions hash alike, although WritePayload keeps them apart as null and "".
  if (session_) input += *session_;
  input += skuSignature_;
  input += data;
  input += nonce;
  return HashUtilities::HexMD5(input);
}

Request Authority::Authorise(const Message& message) {
  std::array<std::uint8_t, 8> bytes{};
  if (nonceSource_) {
    nonceSource_(bytes);
  } else {
    engine::crypto::SecureRandom::Fill(bytes);
  }
  Request request;
  Payload& p = request.payload;
  p.Nonce = NonceText(bytes);
  // The service reads UTF-8; what it gets signed must be exactly what it receives.
  if (message.Data()) p.Data = SanitiseUtf8(*message.Data());
  // Signs the repaired copy in the payload, not the message's own text. Absent data is signed as
  // empty text but written as null.
  p.Sig = Sign(p.Data ? std::string_view(*p.Data) : std::string_view(), p.Nonce);
  p.auth = Auth{session_, appID_, skuID_, noVantuID_};
  request.Url = host_ + message.Endpoint();
  return request;
}

bool Authority::Validate(const Response& response) const {
  // Tested before the signature, so a reply lacking both throws instead of returning false.
  if (!response.data) throw std::invalid_argument("response had no data");
  if (!response.sig) return false;
  return *response.sig == HashUtilities::HexHmacSha1(skuSignature_, *response.data);
}

std::string Authority::WritePayload(const Payload& p) {
  std::string out;
  // Only a size hint: an eighth extra leaves room for escapes, and 4 is the length of "null". A
  // longer text still grows as needed.
  out.reserve(96 + (p.Data ? p.Data->size() + p.Data->size() / 8 : 4) + p.auth.DeviceID.size() +
              (p.auth.Session ? p.auth.Session->size() : 4));
  out += "{\"data\":";
  if (p.Data) {
    AppendJsonString(out, *p.Data);
  } else {
    out += "null";
  }
  out += ",\"auth\":{\"session\":";
  if (p.auth.Session) {
    AppendJsonString(out, *p.auth.Session);
  } else {
    out += "null";
  }
  out += ",\"appID\":";
  out += std::to_string(p.auth.AppID);
  out += ",\"skuID\":";
  out += std::to_string(p.auth.SkuID);
  out += ",\"device\":";
  AppendJsonString(out, p.auth.DeviceID);
  out += "},\"sig\":";
  AppendJsonString(out, p.Sig);
  out += ",\"nonce\":";
  AppendJsonString(out, p.Nonce);
  out += '}';
  return out;
}

}  // namespace Tessaro
