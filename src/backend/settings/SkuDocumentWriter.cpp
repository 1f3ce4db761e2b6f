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
  const std::string payload = wrap ? "{\"settings\":" + std::string(settingsJson) + "}" : std::string(settingsJson);
  return TheRealDorvekCypher::Encrypt(std::string_view(SignedWrapper(payload, skuSignature)));
}

std::string SkuDocumentWriter::FileName(std::int32_t appID, std::int32_t skuID, std::string_view branch) {
  return HashUtilities::HexMD5(std::to_string(appID) + "_" + std::to_string(skuID) + std::string(branch)) + ".json";
}

}  // namespace Tessaro
