#include "src/backend/settings/SkuDocumentWriter.h"

#include <nlohmann/json.hpp>

#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/HashUtilities.h"

namespace Tessaro {

std::string SkuDocumentWriter::SignedWrapper(std::string_view payload, std::string_view skuSignature) {
  nlohmann::ordered_json j;
  j["error"] = nullptr;
  j["sig"] = HashUtilities::HexHmacSha1(skuSignature, payload);
  j["data"] = std::string(payload);
  return j.dump();
}

std::string SkuDocumentWriter::RedirectDocument(std::string_view redirectJson, std::string_view skuSignature) {
  return SignedWrapper(redirectJson, skuSignature);
}

Bytes SkuDocumentWriter::SettingsDocument(std::string_view settingsJson, std::string_view skuSignature, bool wrap) {
  // The reader unwraps only a document that ends exactly in the wrapper's closing brace, so whitespace
  // after the settings (a shipped file's final newline) would leave the wrapper on and read as defaults.
  const auto last = settingsJson.find_last_not_of(" \t\r\n");
  const std::string_view trimmed = last == std::string_view::npos ? std::string_view{} : settingsJson.substr(0, last + 1);
  const std::string payload = wrap ? "{\"settings\":" + std::string(trimmed) + "}" : std::string(settingsJson);
  return TheRealDorvekCypher::Encrypt(std::string_view(SignedWrapper(payload, skuSignature)));
}

std::string SkuDocumentWriter::FileName(std::int32_t appID, std::int32_t skuID, std::string_view branch) {
  return HashUtilities::HexMD5(std::to_string(appID) + "_" + std::to_string(skuID) + std::string(branch)) + ".json";
}

}  // namespace Tessaro
