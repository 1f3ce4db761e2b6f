#pragma once
// Makes the two content-server documents of the remote settings from plain JSON: the signed
// branch redirect document and the signed, scrambled settings document, with the settings
// file name. The loopback content server of the tests and the shipped seed use it, so both
// carry exactly what the service would serve.
#include <cstdint>
#include <string>
#include <string_view>

#include "src/backend/settings/Cache.h"

namespace Tessaro {

class SkuDocumentWriter {
 public:
  // {"error":null,"sig":<HMAC-SHA1 hex of data keyed with the secret>,"data":<payload>}
  static std::string SignedWrapper(std::string_view payload, std::string_view skuSignature);
  // The redirect document as served (plain text).
  static std::string RedirectDocument(std::string_view redirectJson, std::string_view skuSignature);
  // The settings document as served: the scrambled form of the signed wrapper of the settings
  // JSON, wrapped as {"settings":...} unless told otherwise: an unwrapped document that itself
  // starts with a "settings" member and ends in "}}" would lose its outer braces on reading.
  static Bytes SettingsDocument(std::string_view settingsJson, std::string_view skuSignature, bool wrap = true);
  static std::string FileName(std::int32_t appID, std::int32_t skuID, std::string_view branch);
};

}  // namespace Tessaro
