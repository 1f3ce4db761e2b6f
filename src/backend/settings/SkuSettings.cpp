/*
 * Holds the single pointer to the current Sku and turns settings text into new records. Parsing
 * installs nothing; a caller has to hand the finished record to SetInstance.
 */
#include "src/backend/settings/SkuSettings.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "src/backend/settings/SkuRead.h"

namespace Quorbit {

namespace {

// A function-local static, so it exists, as null, from the first call on.
std::shared_ptr<const Sku>& Current() {
  static std::shared_ptr<const Sku> current;
  return current;
}

}  // namespace

std::shared_ptr<const Sku> SkuSettings::Instance() { return Current(); }

void SkuSettings::SetInstance(std::shared_ptr<const Sku> sku) { Current() = std::move(sku); }

Sku SkuSettings::Parse(std::string_view json) {
  try {
    SkuRead::KeyOrder order;
    const nlohmann::json document = SkuRead::ParseNotingOrder(json, order);
    return SkuRead::ReadSku(document, order);
  } catch (const std::exception& e) {
    throw SkuDeserialisationException({e.what()});
  }
}

std::shared_ptr<const Sku> SkuSettings::ParseDocument(std::string_view json) {
  try {
    SkuRead::KeyOrder order;
    const nlohmann::json document = SkuRead::ParseNotingOrder(json, order);
    // Tested before ReadSku, which requires an object and would turn the literal null into an
    // exception.
    if (document.is_null()) return nullptr;
    return std::make_shared<const Sku>(SkuRead::ReadSku(document, order));
  } catch (const std::exception& e) {
    throw SkuDeserialisationException({e.what()});
  }
}

}  // namespace Quorbit
