#pragma once
// The document index: create and update documents (on VantuAccount), search them (on Api). Pulls
// in the full JSON library for the free-form payloads and documents.
#include <cstdint>
#include <optional>
#include <string>

#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/endpoints/JsonModels.h"
#include "src/backend/transport/PagedCollection.h"

namespace Tessaro {

using Text = OptionalText;
using TextMap = tsl::ordered_map<std::string, std::string>;
using DocumentPage = PagedCollection<ESDocument>;

// "data" is sent only when given. The reply's "document"; a reply without it is refused.
TESSARO_ENDPOINT(Utils_ESCreate, ESDocument,
                 (const Text& index, const nlohmann::ordered_json& payload,
                  const std::optional<nlohmann::ordered_json>& data = std::nullopt))
// The reply's "success".
TESSARO_ENDPOINT(Utils_ESUpdate, bool,
                 (const Text& index, const Text& id, const TextMap& modify, bool skipQueue = false))
// "options" absent is sent as {}. The page's limit reads 0; documents keep the reply's order.
TESSARO_ENDPOINT(Utils_ESSearch, DocumentPage,
                 (const Text& index, const Text& query, std::int32_t limit, std::int32_t offset, const Text& hint,
                  const std::optional<TextMap>& options = std::nullopt))
TESSARO_ENDPOINT(Utils_ESFullSearch, DocumentPage,
                 (const Text& index, const nlohmann::ordered_json& query, const nlohmann::ordered_json& options,
                  std::int32_t limit, std::int32_t offset, const Text& hint))

}  // namespace Tessaro
