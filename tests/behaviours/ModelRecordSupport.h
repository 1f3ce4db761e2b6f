#pragma once
// Reading and writing single behaviour model records through the closed registry, without a
// loader: a projectile loadout reference gives one fixed loadout (none for an empty address) and
// is written back as `shotAddress`; a template keeps its address and stays none.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/behaviours/BehaviourRegistration.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/ProjectileLoadout.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit::behaviourtest {

struct AddressContext : ModelReadContext, ModelWriteContext {
  explicit AddressContext(std::string written) : shotAddress(std::move(written)) {}
  void ReadProjectileLoadout(const nlohmann::json& j, std::string_view key,
                             std::shared_ptr<const ProjectileLoadout>& slot) override {
    slot = DataAssetJson::ReadString(j, key, "").empty() ? nullptr : shot;
  }
  void ReadTemplate(const nlohmann::json& j, std::string_view key, ObjectTemplate& slot,
                    std::string& address) override {
    address = DataAssetJson::ReadString(j, key, "");
    slot = ObjectTemplate{};
  }
  void WriteProjectileLoadout(nlohmann::json& j, std::string_view key,
                              const std::shared_ptr<const ProjectileLoadout>& v) override {
    j[std::string(key)] = v ? shotAddress : "";
  }
  std::string shotAddress;
  std::shared_ptr<const ProjectileLoadout> shot = std::make_shared<ProjectileLoadout>();
};

// A fixture with every behaviour model registered (and nothing else), emptied again afterwards.
class ModelRecordTest : public ::testing::Test {
 protected:
  explicit ModelRecordTest(std::string shotAddress = "Shot") : context(std::move(shotAddress)) {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
  }
  ~ModelRecordTest() override { BehaviourModelRegistry::ResetForTests(); }

  std::shared_ptr<IBehaviourModel> Read(const nlohmann::json& record) {
    const auto* entry = BehaviourModelRegistry::Find(record.at("$type").get<std::string>());
    if (entry == nullptr) throw std::logic_error("unregistered " + record.dump());
    return entry->reader(record, context);
  }
  nlohmann::json Write(const IBehaviourModel& model) {
    nlohmann::json out = nlohmann::json::object();
    BehaviourModelRegistry::Find(*BehaviourModelRegistry::NameOf(model))->writer(model, out, context);
    return out;
  }
  template <class M>
  std::shared_ptr<M> ReadAs(const nlohmann::json& record) {
    auto model = std::dynamic_pointer_cast<M>(Read(record));
    EXPECT_NE(model, nullptr) << record.dump();
    return model;
  }

  AddressContext context;
};

}  // namespace Quorbit::behaviourtest
