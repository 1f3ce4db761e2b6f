#pragma once
// The identity file's content conversions: the identity's own JSON form (its thirteen keys in
// field order), so File<Identity> writes exactly what Identity::ToJson gives.
#include <nlohmann/json.hpp>

#include "src/backend/endpoints/Identity.h"

namespace Tessaro {

inline void to_json(nlohmann::ordered_json& j, const Identity& identity) {
  j = nlohmann::ordered_json::parse(identity.ToJson());
}
inline void from_json(const nlohmann::ordered_json& j, Identity& identity) { identity = Identity::FromJson(j.dump()); }

}  // namespace Tessaro
