/*
 * Converts status records to and from their nested JSON form. A Read overload hands its field
 * reads to Nested, which finds the member, checks its shape and puts the member's name in front of
 * errors from inside. Fields are assigned straight into the caller's record, with the current
 * value as the fallback. The Write overloads build the whole object first and then store it under
 * the key, so the field names in the two directions have to stay in step.
 */
#include "src/behaviours/status/StatusRecordFields.h"

#include <stdexcept>

#include "src/presentation/DataAssetJson.h"

namespace Quorbit::StatusRecordFields {

namespace {
using json = nlohmann::json;

// Runs read on the nested object, naming the member in any error; nothing for a missing or null
// member.
template <class F>
void Nested(const json& record, std::string_view key, F&& read) {
  const auto it = record.find(key);
  // The record is left exactly as the caller set it up here, because read never runs.
  if (it == record.end() || it->is_null()) return;
  const std::string name(key);
  if (!it->is_object()) throw std::invalid_argument("\"" + name + "\": expected an object");
  try {
    read(*it);
  } catch (const std::invalid_argument& e) {
    // Nested names chain from the outside in: a damage type of 7 under "info" reports "info":
    // "damageType": enumeration value 7 out of range. Only invalid_argument is rewrapped; other
    // exceptions pass through unchanged.
    throw std::invalid_argument("\"" + name + "\": " + e.what());
  }
}

template <class T>
void ReadDebuff(const json& j, Debuff<T>& info) {
  info.duration = DataAssetJson::ReadInt(j, "duration", info.duration);
  info.from = DataAssetJson::ReadString(j, "from", info.from);
}

template <class T>
json DebuffJson(const Debuff<T>& info) {
  // Each element is a pair that starts with a string, which makes the library build an object here
  // and not an array.
  return json{{"duration", info.duration}, {"from", info.from}};
}
}  // namespace

DamageType ReadDamageType(const json& record, std::string_view key, DamageType fallback) {
  const std::int32_t v = DataAssetJson::ReadInt(record, key, static_cast<std::int32_t>(fallback));
  // The check comes before the cast, so no value outside the enumeration gets into a DamageType:
  // with DAMAGE_TYPES at 5, 4 passes while 5 and -1 throw.
  if (v < 0 || v >= DAMAGE_TYPES) {
    throw std::invalid_argument("\"" + std::string(key) + "\": enumeration value " + std::to_string(v) +
                                " out of range");
  }
  return static_cast<DamageType>(v);
}

void Read(const json& record, std::string_view key, FreezeInfo& info) {
  Nested(record, key, [&info](const json& j) {
    ReadDebuff(j, info);
    info.isV2 = DataAssetJson::ReadBool(j, "isV2", info.isV2);
  });
}

void Read(const json& record, std::string_view key, GlueInfo& info) {
  Nested(record, key, [&info](const json& j) {
    ReadDebuff(j, info);
    info.isV2 = DataAssetJson::ReadBool(j, "isV2", info.isV2);
  });
}

void Read(const json& record, std::string_view key, StunInfo& info) {
  Nested(record, key, [&info](const json& j) { ReadDebuff(j, info); });
}

void Read(const json& record, std::string_view key, DamageBuffInfo& info) {
  Nested(record, key, [&info](const json& j) {
    ReadDebuff(j, info);
    info.extraDamage = DataAssetJson::ReadInt(j, "extraDamage", info.extraDamage);
  });
}

// The effect's address travels beside the record, in popEffectAddress, and the matching Write
// takes it back from there. A caller must keep the two together to write out what was read.
void Read(const json& record, std::string_view key, DotInfo& info, std::string& popEffectAddress,
          ModelReadContext& ctx) {
  Nested(record, key, [&](const json& j) {
    ReadDebuff(j, info);
    info.damage = DataAssetJson::ReadInt(j, "damage", info.damage);
    info.stopRegrow = DataAssetJson::ReadBool(j, "stopRegrow", info.stopRegrow);
    info.extraCeramicDamage = DataAssetJson::ReadInt(j, "extraCeramicDamage", info.extraCeramicDamage);
    info.damageType = ReadDamageType(j, "damageType", info.damageType);
    ctx.ReadTemplate(j, "popEffectPrefab", info.popEffectPrefab, popEffectAddress);
  });
}

void Read(const json& record, std::string_view key, SpawnProjectileInfo& info, ModelReadContext& ctx) {
  Nested(record, key, [&](const json& j) {
    ReadDebuff(j, info);
    info.numberOfProjectiles = DataAssetJson::ReadInt(j, "numberOfProjectiles", info.numberOfProjectiles);
    info.roundDuration = DataAssetJson::ReadInt(j, "roundDuration", info.roundDuration);
    info.angle = DataAssetJson::ReadFloat(j, "angle", info.angle);
    info.angleOffset = DataAssetJson::ReadFloat(j, "angleOffset", info.angleOffset);
    ctx.ReadProjectileLoadout(j, "projectileLoadout", info.projectileLoadout);
  });
}

void Write(json& record, std::string_view key, const FreezeInfo& info) {
  json j = DebuffJson(info);
  j["isV2"] = info.isV2;
  // Assigning through operator[] replaces a member already stored under this key and merges
  // nothing from it. The record must be an object or null, since the library throws for other
  // kinds.
  record[std::string(key)] = std::move(j);
}

void Write(json& record, std::string_view key, const GlueInfo& info) {
  json j = DebuffJson(info);
  j["isV2"] = info.isV2;
  record[std::string(key)] = std::move(j);
}

void Write(json& record, std::string_view key, const StunInfo& info) { record[std::string(key)] = DebuffJson(info); }

void Write(json& record, std::string_view key, const DamageBuffInfo& info) {
  json j = DebuffJson(info);
  j["extraDamage"] = info.extraDamage;
  record[std::string(key)] = std::move(j);
}

void Write(json& record, std::string_view key, const DotInfo& info, const std::string& popEffectAddress) {
  json j = DebuffJson(info);
  j["damage"] = info.damage;
  j["stopRegrow"] = info.stopRegrow;
  j["extraCeramicDamage"] = info.extraCeramicDamage;
  // Stored as a plain number, the form ReadDamageType expects.
  j["damageType"] = static_cast<std::int32_t>(info.damageType);
  // The text comes from the caller's address; info.popEffectPrefab is not consulted.
  j["popEffectPrefab"] = popEffectAddress;
  record[std::string(key)] = std::move(j);
}

void Write(json& record, std::string_view key, const SpawnProjectileInfo& info, ModelWriteContext& ctx) {
  json j = DebuffJson(info);
  j["numberOfProjectiles"] = info.numberOfProjectiles;
  j["roundDuration"] = info.roundDuration;
  j["angle"] = info.angle;
  j["angleOffset"] = info.angleOffset;
  // The loadout goes through the context, as in the matching Read, and lands in j before j is
  // moved into the record.
  ctx.WriteProjectileLoadout(j, "projectileLoadout", info.projectileLoadout);
  record[std::string(key)] = std::move(j);
}

}  // namespace Quorbit::StatusRecordFields
