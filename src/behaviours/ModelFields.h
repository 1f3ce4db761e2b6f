#pragma once
// Describes a model class's fields once and gives the registry its reader and writer, so each
// model's asset form is one short table. Every bool field is also answerable by name through
// BehaviourModelRegistry::ReadBoolField.
//
//   ModelFields<DelayBetweenHitsModel>("DelayBetweenHitsModel")
//       .Float("delay", &DelayBetweenHitsModel::delay)
//       .Register();
//
// Readers follow the data-asset rules (DataAssetJson): a missing member keeps the field's value
// in a default-constructed model, a wrong JSON type is an error naming the member.
// Include only in source files: it needs the full JSON header.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/level/BehaviourModelRegistry.h"
#include "src/level/ProjectileLoadout.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

template <class M>
class ModelFields {
 public:
  explicit ModelFields(std::string name) : name_(std::move(name)) {}

  ModelFields& Bool(std::string key, bool M::*field) {
    Add(
        key, [key, field](M& m, const nlohmann::json& j, ModelReadContext&) {
          m.*field = DataAssetJson::ReadBool(j, key, m.*field);
        },
        [key, field](const M& m, nlohmann::json& j, ModelWriteContext&) { j[key] = m.*field; });
    flags_.emplace_back(key, [field](const IBehaviourModel& model) {
      return static_cast<const M&>(model).*field;
    });
    return *this;
  }
  ModelFields& Int(std::string key, std::int32_t M::*field) {
    Add(
        key, [key, field](M& m, const nlohmann::json& j, ModelReadContext&) {
          m.*field = DataAssetJson::ReadInt(j, key, m.*field);
        },
        [key, field](const M& m, nlohmann::json& j, ModelWriteContext&) { j[key] = m.*field; });
    return *this;
  }
  ModelFields& Float(std::string key, float M::*field) {
    Add(
        key, [key, field](M& m, const nlohmann::json& j, ModelReadContext&) {
          m.*field = DataAssetJson::ReadFloat(j, key, m.*field);
        },
        [key, field](const M& m, nlohmann::json& j, ModelWriteContext&) { j[key] = m.*field; });
    return *this;
  }
  ModelFields& String(std::string key, std::string M::*field) {
    Add(
        key, [key, field](M& m, const nlohmann::json& j, ModelReadContext&) {
          m.*field = DataAssetJson::ReadString(j, key, m.*field);
        },
        [key, field](const M& m, nlohmann::json& j, ModelWriteContext&) { j[key] = m.*field; });
    return *this;
  }
  // An enumeration stored as its number; a value outside [0, count) is an error naming the member.
  template <class E>
  ModelFields& Enum(std::string key, E M::*field, std::int32_t count) {
    Add(
        key, [key, field, count](M& m, const nlohmann::json& j, ModelReadContext&) {
          const std::int32_t v = DataAssetJson::ReadInt(j, key, static_cast<std::int32_t>(m.*field));
          if (v < 0 || v >= count) {
            throw std::invalid_argument("\"" + key + "\": enumeration value " + std::to_string(v) + " out of range");
          }
          m.*field = static_cast<E>(v);
        },
        [key, field](const M& m, nlohmann::json& j, ModelWriteContext&) {
          j[key] = static_cast<std::int32_t>(m.*field);
        });
    return *this;
  }
  // A member of a shape the plain readers do not cover (an array of records).
  ModelFields& Custom(std::function<void(M&, const nlohmann::json&)> read,
                      std::function<void(const M&, nlohmann::json&)> write) {
    Add(
        "", [read](M& m, const nlohmann::json& j, ModelReadContext&) { read(m, j); },
        [write](const M& m, nlohmann::json& j, ModelWriteContext&) { write(m, j); });
    return *this;
  }
  // A member read and written with the load's context, for nested records that hold references.
  ModelFields& CustomWithContext(std::function<void(M&, const nlohmann::json&, ModelReadContext&)> read,
                                 std::function<void(const M&, nlohmann::json&, ModelWriteContext&)> write) {
    Add("", std::move(read), std::move(write));
    return *this;
  }
  // An object template (an effect), kept as its address beside the template slot; a scene level's
  // factory loads it into the slot.
  ModelFields& Template(std::string key, ObjectTemplate M::*slot, std::string M::*address) {
    Add(
        key, [key, slot, address](M& m, const nlohmann::json& j, ModelReadContext& ctx) {
          ctx.ReadTemplate(j, key, m.*slot, m.*address);
        },
        [key, address](const M& m, nlohmann::json& j, ModelWriteContext&) { j[key] = m.*address; });
    return *this;
  }
  // A reference to another projectile loadout, by address.
  ModelFields& Projectile(std::string key, std::shared_ptr<const ProjectileLoadout> M::*field) {
    Add(
        key, [key, field](M& m, const nlohmann::json& j, ModelReadContext& ctx) {
          ctx.ReadProjectileLoadout(j, key, m.*field);
        },
        [key, field](const M& m, nlohmann::json& j, ModelWriteContext& ctx) {
          ctx.WriteProjectileLoadout(j, key, m.*field);
        });
    return *this;
  }

  void Register() const {
    auto readers = readers_;
    auto writers = writers_;
    BehaviourModelRegistry::Register<M>(
        name_,
        [readers](const nlohmann::json& j, ModelReadContext& ctx) -> std::shared_ptr<IBehaviourModel> {
          auto model = std::make_shared<M>();
          for (const auto& read : readers) read(*model, j, ctx);
          return model;
        },
        [writers](const IBehaviourModel& model, nlohmann::json& j, ModelWriteContext& ctx) {
          for (const auto& write : writers) write(static_cast<const M&>(model), j, ctx);
        },
        flags_);
  }

 private:
  using Read = std::function<void(M&, const nlohmann::json&, ModelReadContext&)>;
  using Write = std::function<void(const M&, nlohmann::json&, ModelWriteContext&)>;

  void Add(const std::string&, Read read, Write write) {
    readers_.push_back(std::move(read));
    writers_.push_back(std::move(write));
  }

  std::string name_;
  std::vector<Read> readers_;
  std::vector<Write> writers_;
  std::vector<std::pair<std::string, BehaviourModelRegistry::BoolField>> flags_;
};

}  // namespace Quorbit
