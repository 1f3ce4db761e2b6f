#pragma once
// The closed registry of behaviour model classes: the "$type" names a projectile loadout's model
// records may carry, each with the reader and writer of its fields. Nothing read from an asset
// chooses a class outside it; an unknown name fails the load of the asset that names it.
//
// The level only knows the framework: the model classes and their entries come from the
// behaviours module, whose registration function the app and the tests call at start-up.
// Registering a name again replaces its entry. Main thread only; ResetForTests empties it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/level/IBehaviourModel.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class ProjectileLoadout;

// What a model reader may ask of the load in progress besides the plain DataAssetJson readers.
class ModelReadContext {
 public:
  virtual ~ModelReadContext() = default;
  // A reference to another projectile loadout: the member holds its address (a string; missing,
  // null or empty names none). The slot is filled before the load completes; it must live in the
  // model being read.
  virtual void ReadProjectileLoadout(const nlohmann::json& record, std::string_view key,
                                     std::shared_ptr<const ProjectileLoadout>& slot) = 0;
  // An object template: kept as its address; the template itself stays none until a scene's
  // display factory loads it (LoadoutAssetLoader::LoadTemplates). The slot must live in the model
  // being read.
  virtual void ReadTemplate(const nlohmann::json& record, std::string_view key, ObjectTemplate& slot,
                            std::string& address) = 0;
};

// What a model writer needs to turn references back into addresses.
class ModelWriteContext {
 public:
  virtual ~ModelWriteContext() = default;
  virtual void WriteProjectileLoadout(nlohmann::json& record, std::string_view key,
                                      const std::shared_ptr<const ProjectileLoadout>& value) = 0;
};

class BehaviourModelRegistry {
 public:
  using Reader = std::function<std::shared_ptr<IBehaviourModel>(const nlohmann::json& record, ModelReadContext& ctx)>;
  using Writer = std::function<void(const IBehaviourModel& model, nlohmann::json& record, ModelWriteContext& ctx)>;
  // A named flag of a model that code outside the behaviours asks about (the aim guide asks
  // whether a bounce ignores pombles).
  using BoolField = std::function<bool(const IBehaviourModel& model)>;

  struct Entry {
    std::string name;
    std::type_index type;
    Reader reader;
    Writer writer;
    std::vector<std::pair<std::string, BoolField>> boolFields;
  };

  static void Register(Entry entry);
  template <class M>
  static void Register(std::string name, Reader reader, Writer writer,
                       std::vector<std::pair<std::string, BoolField>> boolFields = {}) {
    Register(Entry{std::move(name), std::type_index(typeid(M)), std::move(reader), std::move(writer),
                   std::move(boolFields)});
  }

  static const Entry* Find(std::string_view name);
  // The registered name of the model's exact class; none for an unregistered class.
  static const std::string* NameOf(const IBehaviourModel& model);
  // Whether the model's exact class is the one registered under the name.
  static bool IsExactly(const IBehaviourModel& model, std::string_view name);
  // The named flag of the model; none when its class has no such flag.
  static std::optional<bool> ReadBoolField(const IBehaviourModel& model, std::string_view field);
  static std::size_t Count();
  static void ResetForTests();
};

}  // namespace Quorbit
