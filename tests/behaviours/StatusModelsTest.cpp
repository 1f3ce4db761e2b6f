// The asset form of the status models: every model's members (the unread `info` records
// included), a round trip of non-default values through a real loadout load with shared
// references, and the errors of malformed members.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/LoadoutAssetLoader.h"

namespace Quorbit::behaviourtest {
namespace {

using json = nlohmann::json;

// The asset members of each model, as the field lists give them (addresses for templates).
const std::map<std::string, std::set<std::string>> kMembers = {
    {"FreezePombleOnHitModel", {"damageType", "freezeDuration", "isV2", "info", "ignoreFrozenRederer"}},
    {"FreezeAoeOnHitModel", {"radius", "damageType", "freezeDuration", "isV2", "info"}},
    {"FreezeAoeOnSpawnModel", {"radius", "damageType", "freezeDuration", "isV2", "info"}},
    {"FreezeSpreadOnHitModel", {"damageType", "spreadDistance", "spreadDelay"}},
    {"GluePombleOnHitModel", {"damageType", "glueDuration", "isV2", "ignoreGluedRederer", "info"}},
    {"GlueAoeOnHitModel", {"damageType", "glueDuration", "isV2", "info", "radius"}},
    {"StunOnHitModel", {"damageType", "stunDuration", "info"}},
    {"StunAoeOnHitModel", {"radius", "damageType", "stunDuration", "info"}},
    {"StunAoeOnSpawnModel", {"radius", "damageType", "stunDuration", "info"}},
    {"StunAoeOnExpireModel", {"radius", "damageType", "stunDuration", "info"}},
    {"KnockdownRedererOnSpawnModel", {"triggerDistance", "knockbackDistance", "stunDuration", "info"}},
    {"DotPombleOnHitModel",
     {"dotDuration", "dotFrom", "dotDamage", "dotExtraCeramicDamage", "dotDamageType", "dotPopEffectPrefab",
      "dotStopRegrow"}},
    {"DotAoeOnHitModel",
     {"dotDuration", "dotFrom", "dotDamage", "dotExtraCeramicDamage", "dotDamageType", "dotPopEffectPrefab",
      "dotStopRegrow", "info", "radius"}},
    {"DotAoeOnSpawnModel",
     {"damageType", "dotDuration", "dotFrom", "dotDamage", "dotExtraCeramicDamage", "dotDamageType",
      "dotPopEffectPrefab", "dotStopRegrow", "info", "radius"}},
    {"RTDOnHitModel",
     {"from", "damage", "stopRegrow", "extraCeramicDamage", "damageType", "popEffectPrefab", "tickDuration",
      "tickAmount"}},
    {"RTDAoeOnHitModel",
     {"from", "damage", "radius", "stopRegrow", "extraCeramicDamage", "damageType", "popEffectPrefab", "tickDuration",
      "tickAmount"}},
    {"RTDAoeOnSpawnModel",
     {"from", "damage", "radius", "stopRegrow", "extraCeramicDamage", "damageType", "popEffectPrefab", "tickDuration",
      "tickAmount"}},
    {"DamageBuffOnHitModel", {"damageType", "info"}},
    {"DamageBuffAoeOnHitModel", {"radius", "damageType", "info"}},
    {"StripCamoOnHitModel", {"damageType"}},
    {"StripCamoAoeOnHitModel", {"radius"}},
    {"StripCamoAoeOnSpawnModel", {"radius"}},
    {"StripShieldOnHitModel", {"damageType"}},
    {"StripShieldAoeOnHitModel", {"damageType", "radius"}},
    {"AddProjectileSpawnToPombleModel",
     {"numberOfProjectiles", "roundDuration", "angle", "angleOffset", "damageType", "projectileLoadout", "info"}},
    {"AddProjectileSpawnToPombleAoeModel",
     {"numberOfProjectiles", "roundDuration", "angle", "angleOffset", "damageType", "projectileLoadout", "info",
      "radius"}},
};

// The address that every loadout reference in these tests names. Load stores an empty loadout
// under it, so a reference resolves without leading to further ones.
constexpr const char* kLeaf = "Data/Projectiles/Leaf.asset";

// Collects the names of one level only; members of nested records are not included. A set makes
// the comparison independent of the order in which they were written.
std::set<std::string> Keys(const json& j) {
  std::set<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.insert(k);
  return keys;
}

// Every value of the written defaults changed to something else of its kind: numbers to 3 (a
// valid damage type too), bools to true, strings to a template address, except references to
// loadouts, which name the leaf. Nested records are changed the same way.
json Changed(const json& j) {
  // Starts as an object, so a record without members comes back as {} and not as null.
  json out = json::object();
  for (const auto& [k, v] : j.items()) {
    if (v.is_object()) {
      out[k] = Changed(v);
    } else if (v.is_boolean()) {
      out[k] = true;
    } else if (v.is_number_integer()) {
      // Must be tested before the general number case, which is true for integers as well; the
      // other way round, integer members would be given 2.5 and refused or altered on reading.
      out[k] = 3;
    } else if (v.is_number()) {
      // 2.5 is exact in binary floating point, so it survives a trip through a float member and
      // still compares equal.
      out[k] = 2.5;
    } else if (k == "projectileLoadout") {
      out[k] = kLeaf;
    } else {
      // The member's own name is part of the value, so two string members swapped while reading or
      // writing would show up. Integers all become 3 and cannot reveal a swap.
      out[k] = "Effects/" + k;
    }
  }
  return out;
}

// Feeds the real loader from a map of addresses to JSON held in memory. A test wraps its records
// with Projectile, passes them to Load, and looks at the loadout, its written form or the error
// text.
class StatusModelsTest : public ::testing::Test {
 protected:
  StatusModelsTest() {
    // The registry is shared by the whole process, so it is emptied before registering and again
    // in the destructor; the models present do not depend on which tests ran earlier.
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
  }
  ~StatusModelsTest() override { BehaviourModelRegistry::ResetForTests(); }

  LoadoutAssetLoader::JsonSource Source() {
    // Captures the fixture, so the returned source must not outlive it. The task is already
    // completed when it is handed back, with the JSON or with an exception for an unknown address.
    return [this](const std::string& address) -> engine::Task<json> {
      engine::TaskCompletionSource<json> tcs;
      const auto it = files.find(address);
      if (it == files.end()) {
        tcs.SetException(std::make_exception_ptr(std::runtime_error("Asset not found: \"" + address + "\"")));
      } else {
        tcs.SetResult(it->second);
      }
      return tcs.Task();
    };
  }
  static json Projectile(json models) {
    return {{"$type", "ProjectileLoadout"}, {"id", "P"}, {"models", std::move(models)}};
  }
  // The loaded loadout, or the load's error text.
  std::shared_ptr<const ProjectileLoadout> Load(const json& asset, std::string* error = nullptr) {
    // Replaces the asset of any earlier call in the same test. The loader below is new each time,
    // so nothing it keeps from one load can stand in for the next.
    files["Data/Projectiles/P.asset"] = asset;
    files[kLeaf] = Projectile(json::array());
    LoadoutAssetLoader loader(Source());
    auto task = loader.LoadProjectileLoadout("Data/Projectiles/P.asset");
    // The source completes at once, so the load has to be finished here too; no loop is needed to
    // drive it.
    EXPECT_TRUE(task.IsCompleted());
    try {
      // A failed load is rethrown by Result, which is how the error text gets to the caller. On
      // success `error` is left as it was.
      return task.Result();
    } catch (const std::exception& e) {
      if (error != nullptr) *error = e.what();
      return nullptr;
    }
  }

  std::map<std::string, json> files;
};

// Two loads per model. The first, from a bare type name, shows which members are written; the
// second feeds back changed values. A member that is written but not read would return with its
// default and differ from the record.
TEST_F(StatusModelsTest, EveryModelWritesEachOfItsMembersAndReadsThemBack) {
  for (const auto& [name, members] : kMembers) {
    SCOPED_TRACE(name);
    // The defaults, as a record with no members reads and then writes.
    const auto defaults = Load(Projectile(json::array({{{"$type", name}}})));
    ASSERT_TRUE(defaults);
    const json written = LoadoutAssetLoader::ToJson(*defaults)["models"][0];
    std::set<std::string> expected = members;
    // The type name is written beside the members but is not listed in the table. The sets must
    // match exactly, so a new member of a model also needs an entry there.
    expected.insert("$type");
    EXPECT_EQ(Keys(written), expected);

    json record = Changed(written);
    // Changed treats the type name like any other string and turns it into "Effects/$type", which
    // names no model, so the real name is put back before loading.
    record["$type"] = name;
    const auto loaded = Load(Projectile(json::array({record})));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(LoadoutAssetLoader::ToJson(*loaded)["models"][0], record) << "every member kept, unread ones too";
  }
}

// The same address appears in the model and in its `info` record. Comparing the two pointers, not
// their contents, shows that both refer to one loaded object.
TEST_F(StatusModelsTest, EmitterReferencesInsideAndOutsideTheRecordShareOneLoad) {
  const json record = {{"$type", "AddProjectileSpawnToPombleModel"},
                       {"projectileLoadout", kLeaf},
                       {"roundDuration", 2},
                       {"info", {{"projectileLoadout", kLeaf}, {"duration", 4}}}};
  const auto loaded = Load(Projectile(json::array({record})));
  ASSERT_TRUE(loaded);
  // The loadout holds its models by their interface, hence the cast. The raw pointer is valid as
  // long as `loaded` is kept.
  const auto* m = dynamic_cast<const AddProjectileSpawnToPombleModel*>(loaded->models[0].get());
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->projectileLoadout);
  EXPECT_EQ(m->projectileLoadout->address, kLeaf);
  EXPECT_EQ(m->info.projectileLoadout, m->projectileLoadout);
  // The record's duration of 4 and the model's roundDuration of 2 are separate members, and
  // neither overwrites the other.
  EXPECT_EQ(m->info.duration, 4);
  EXPECT_EQ(m->roundDuration, 2);
}

// The cases cover a number in place of a record, text in place of a number, damage types out of
// range (5 and 9, where 3 is accepted), a number in place of an address, and a fraction in place
// of an integer. Some sit inside `info`, so nested members are checked as strictly as the model's
// own.
TEST_F(StatusModelsTest, MalformedMembersAreErrorsNamingThem) {
  struct Case {
    json record;
    const char* mentions;
  };
  const Case cases[] = {
      {{{"$type", "FreezePombleOnHitModel"}, {"info", 3}}, "\"info\""},
      {{{"$type", "FreezePombleOnHitModel"}, {"info", {{"duration", "long"}}}}, "\"duration\""},
      {{{"$type", "DotAoeOnHitModel"}, {"info", {{"damageType", 9}}}}, "\"damageType\""},
      {{{"$type", "StunAoeOnSpawnModel"}, {"damageType", 5}}, "\"damageType\""},
      {{{"$type", "RTDOnHitModel"}, {"popEffectPrefab", 1}}, "\"popEffectPrefab\""},
      {{{"$type", "DamageBuffOnHitModel"}, {"info", {{"extraDamage", 1.5}}}}, "\"extraDamage\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Load(Projectile(json::array({c.record})), &error)) << c.record.dump();
    // The quotes are part of the text searched for, so "duration" cannot be matched by a longer
    // member name that merely contains it. The error must also give the record's place in the
    // list.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("models[0]"), std::string::npos) << error;
  }
}

TEST_F(StatusModelsTest, ANullOrMissingRecordKeepsItsDefaults) {
  // The null stands before another member on purpose of the check: stunDuration must still be read
  // as 2, while `info` keeps its default duration of 0.
  const auto loaded =
      Load(Projectile(json::array({{{"$type", "StunOnHitModel"}, {"info", nullptr}, {"stunDuration", 2}}})));
  ASSERT_TRUE(loaded);
  const auto* m = dynamic_cast<const StunOnHitModel*>(loaded->models[0].get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->stunDuration, 2);
  EXPECT_EQ(m->info.duration, 0);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
