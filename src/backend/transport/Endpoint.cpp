#include "src/backend/transport/Endpoint.h"

#include <nlohmann/json.hpp>

namespace Tessaro {

std::string SerialiseJson(const nlohmann::ordered_json& value) {
  // The library's compact form already escapes as the envelope does: '"', '\', \b \f \n \r \t,
  // other control characters as \u00xx, '/' and non-ASCII kept.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Tessaro
