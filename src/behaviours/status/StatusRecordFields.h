#pragma once
// The asset form of the status records that some status models carry as a member (`info`): a
// nested object with the record's fields by name. A missing or null member keeps the record at
// its defaults; anything else that is not an object, or a malformed field, is an error naming
// the member. Effect templates inside are kept as addresses, loadouts as references.
// Include only in source files: it needs the full JSON header.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "src/level/BehaviourModelRegistry.h"
#include "src/level/Debuff.h"
#include "src/model/DamageType.h"

namespace Quorbit::StatusRecordFields {

inline constexpr std::int32_t DAMAGE_TYPES = 5;  // NORMAL 0 to COLD 4

// A damage type stored as its number; a value outside the enumeration is an error naming the key.
DamageType ReadDamageType(const nlohmann::json& record, std::string_view key, DamageType fallback);

void Read(const nlohmann::json& record, std::string_view key, FreezeInfo& info);
void Read(const nlohmann::json& record, std::string_view key, GlueInfo& info);
void Read(const nlohmann::json& record, std::string_view key, StunInfo& info);
void Read(const nlohmann::json& record, std::string_view key, DamageBuffInfo& info);
void Read(const nlohmann::json& record, std::string_view key, DotInfo& info, std::string& popEffectAddress,
          ModelReadContext& ctx);
void Read(const nlohmann::json& record, std::string_view key, SpawnProjectileInfo& info, ModelReadContext& ctx);

void Write(nlohmann::json& record, std::string_view key, const FreezeInfo& info);
void Write(nlohmann::json& record, std::string_view key, const GlueInfo& info);
void Write(nlohmann::json& record, std::string_view key, const StunInfo& info);
void Write(nlohmann::json& record, std::string_view key, const DamageBuffInfo& info);
void Write(nlohmann::json& record, std::string_view key, const DotInfo& info, const std::string& popEffectAddress);
void Write(nlohmann::json& record, std::string_view key, const SpawnProjectileInfo& info, ModelWriteContext& ctx);

}  // namespace Quorbit::StatusRecordFields
