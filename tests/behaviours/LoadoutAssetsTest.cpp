// Reading shooter and projectile loadouts with their behaviour models: round trips, shared
// references, and the load errors of bad assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "behaviours/TestModels.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/behaviours/filters/HitFilters.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"

namespace Quorbit::behaviourtest {
namespace {

using json = nlohmann::json;

// Asset files in memory; with `deferred`, every read completes only when Finish is called.
struct Files {
  std::map<std::string, json> files;
  // Counts requests per address, failed ones included, which is how the tests tell a shared or
  // cached load from a repeated one.
  std::map<std::string, int> reads;
  bool deferred = false;
  // Reads in the order they were asked for. The stored completion source is a copy that completes
  // the same task the loader was given.
  std::vector<std::pair<std::string, engine::TaskCompletionSource<json>>> waiting;

  // The returned function captures this, so it must not outlive this object. Assigning a new Files
  // to the object keeps the function usable, since only the contents change.
  LoadoutAssetLoader::JsonSource Source() {
    return [this](const std::string& address) -> engine::Task<json> {
      ++reads[address];
      engine::TaskCompletionSource<json> tcs;
      if (deferred) {
        waiting.emplace_back(address, tcs);
        return tcs.Task();
      }
      Complete(address, tcs);
      return tcs.Task();
    };
  }
  // A missing file faults the task and does not throw to the caller, so the loader meets it as a
  // failed read. The message quotes the address.
  void Complete(const std::string& address, const engine::TaskCompletionSource<json>& tcs) {
    const auto it = files.find(address);
    if (it == files.end()) {
      tcs.SetException(std::make_exception_ptr(std::runtime_error("Asset not found: \"" + address + "\"")));
    } else {
      tcs.SetResult(it->second);
    }
  }
  // Completes the reads asked for so far, oldest first, until none is left.
  void FinishAll() {
    // Tested again on each round because completing one read can add others: a vireze's content
    // leads to a read of its projectile, and that to the ones its models name.
    while (!waiting.empty()) {
      // Copied and erased before completing, since Complete may run loader code that appends to
      // waiting and so invalidates a reference to its front.
      auto [address, tcs] = waiting.front();
      waiting.erase(waiting.begin());
      Complete(address, tcs);
    }
  }
};

class LoadoutAssetsTest : public ::testing::Test {
 protected:
  // The test models are registered next to the real ones, so that assets can name TestSpawnModel,
  // whose projectile field provides the nested references.
  LoadoutAssetsTest() {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    RegisterTestModels();
  }
  // Runs while files still exists, which matters for the test that gives static LoadoutData a
  // loader reading from it.
  ~LoadoutAssetsTest() override {
    BehaviourModelRegistry::ResetForTests();
    LoadoutData::ResetForTests();
  }

  // In nlohmann's brace form, a list made up of pairs that each begin with a string becomes an
  // object, so this is an object and not an array of arrays.
  static json Projectile(const std::string& id, json models = json::array()) {
    return {{"$type", "ProjectileLoadout"}, {"id", id}, {"pierce", 2}, {"radius", 12.5}, {"models", models}};
  }
  static json Vireze(const std::string& projectile) {
    return {{"$type", "VirezeLoadout"}, {"numberOfShots", 3}, {"arcCount", 2}, {"projectile", projectile}};
  }
  static json Spawn(const std::string& projectile) {
    return {{"$type", "TestSpawnModel"}, {"projectile", projectile}, {"count", 4}};
  }

  // Returns the message of the failed load, or an empty string when it succeeded. FinishAll does
  // nothing for immediate reads, so both modes go through the same path; the completion check
  // catches a load that was left waiting.
  std::string LoadError(const std::string& address) {
    LoadoutAssetLoader loader(files.Source());
    auto task = loader.LoadVirezeLoadout(address);
    files.FinishAll();
    EXPECT_TRUE(task.IsCompleted());
    if (!task.IsFaulted()) return "";
    try {
      std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  Files files;
};

TEST_F(LoadoutAssetsTest, LoadoutsRoundTripThroughTheirAssetForm) {
  auto leaf = std::make_shared<ProjectileLoadout>();
  leaf->address = "Data/Projectiles/Leaf.asset";
  leaf->id = "Leaf";
  leaf->pierce = -1;
  leaf->moveOnOutro = true;
  leaf->outroDelay = 0.25f;
  leaf->displayLayer = DisplayLayer::BehindPomble;
  leaf->references.expireAsset = "Prefabs/Effects/Pop";

  auto root = std::make_shared<ProjectileLoadout>();
  root->address = "Data/Projectiles/Root.asset";
  root->id = "Root";
  root->preCheckHits = true;
  root->preCheckRadius = 30.0f;
  auto spawn = std::make_shared<TestSpawnModel>();
  spawn->projectile = leaf;
  spawn->count = 3;
  spawn->delay = 0.5f;
  spawn->tag = "split";
  auto gravity = std::make_shared<AffectedByGravityModel>();
  gravity->gravity = -980.0f;
  auto again = std::make_shared<TestSpawnModel>();
  again->projectile = leaf;
  root->models = {spawn, gravity, again};

  VirezeLoadout v;
  v.locsName = "vireze_test";
  v.references.virezeAsset = "Prefabs/Virezes/Test";
  v.fireEffectEject = "Muzzle";
  v.portraitAsset = "Sprites/Portraits/Test.svg";
  v.seeCamo = true;
  v.numberOfShots = 2;
  v.arcCount = 5;
  v.arcAngle = 60.0f;
  v.shotDelay = 0.2f;
  v.shotRepeatTime = 0.1f;
  v.shotSpeed = 1500.0f;
  v.projectile = root;

  // The files are written from the objects themselves, so comparing JSON before and after loading
  // compares the members ToJson writes, without needing equality operators.
  files.files["Data/Virezes/Test.asset"] = LoadoutAssetLoader::ToJson(v);
  files.files[root->address] = LoadoutAssetLoader::ToJson(*root);
  files.files[leaf->address] = LoadoutAssetLoader::ToJson(*leaf);

  LoadoutAssetLoader loader(files.Source());
  auto task = loader.LoadVirezeLoadout("Data/Virezes/Test.asset");
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  const auto loaded = task.Result();
  EXPECT_EQ(LoadoutAssetLoader::ToJson(*loaded), files.files["Data/Virezes/Test.asset"]);
  ASSERT_TRUE(loaded->projectile);
  EXPECT_EQ(LoadoutAssetLoader::ToJson(*loaded->projectile), files.files[root->address]);
  EXPECT_TRUE(loaded->IsAffectedByGravity());

  // One address, one load: both models share the leaf.
  const auto* a = dynamic_cast<const TestSpawnModel*>(loaded->projectile->models[0].get());
  const auto* b = dynamic_cast<const TestSpawnModel*>(loaded->projectile->models[2].get());
  // A cast to the wrong class gives null, so this also proves that models 0 and 2 kept their type
  // and place.
  ASSERT_TRUE(a && b && a->projectile);
  EXPECT_EQ(a->projectile, b->projectile);
  EXPECT_EQ(files.reads[leaf->address], 1);
  EXPECT_EQ(LoadoutAssetLoader::ToJson(*a->projectile), files.files[leaf->address]);

  // Loaded again: the cache answers.
  auto second = loader.LoadVirezeLoadout("Data/Virezes/Test.asset");
  EXPECT_EQ(second.Result(), loaded);
  EXPECT_EQ(files.reads["Data/Virezes/Test.asset"], 1);
}

TEST_F(LoadoutAssetsTest, MissingMembersKeepTheirDefaultsAndNotesAreIgnored) {
  files.files["Data/Virezes/V.asset"] = {{"$type", "VirezeLoadout"},
                                         {"projectile", "Data/Projectiles/P.asset"},
                                         {"_notes", {{"projectile", "anything"}}}};
  files.files["Data/Projectiles/P.asset"] = {{"$type", "ProjectileLoadout"}};
  LoadoutAssetLoader loader(files.Source());
  auto task = loader.LoadVirezeLoadout("Data/Virezes/V.asset");
  const auto v = task.Result();
  // Compared with default-constructed objects, so a changed default needs no change here.
  const VirezeLoadout defaults;
  EXPECT_EQ(v->numberOfShots, defaults.numberOfShots);
  EXPECT_EQ(v->arcCount, defaults.arcCount);
  EXPECT_EQ(v->projectile->pierce, ProjectileLoadout{}.pierce);
  EXPECT_TRUE(v->projectile->models.empty());
}

// Each case starts its load at V, so a fault in P or Q has to travel up through the references
// with the expected strings still in the message.
TEST_F(LoadoutAssetsTest, BadAssetsFailNamingTheAsset) {
  struct Case {
    const char* name;
    std::map<std::string, json> files;
    std::vector<std::string> mentions;
  };
  const std::string V = "Data/Virezes/V.asset";
  const std::string P = "Data/Projectiles/P.asset";
  const std::string Q = "Data/Projectiles/Q.asset";
  json wrongType = Vireze(P);
  wrongType["numberOfShots"] = "3";
  json notVireze = Projectile("P");
  json noProjectile = Vireze(P);
  noProjectile.erase("projectile");
  json badLayer = Projectile("P");
  badLayer["displayLayer"] = 7;
  // In json::array({{{"$type", "Nope"}}}) the outer braces list the elements, the middle ones make
  // an object and the inner ones its only pair, hence models[0]. In the two-file cycle P refers to
  // Q and Q back to P; Q's request closes the ring, so the expected path starts and ends with Q.
  const Case cases[] = {
      {"unknown model type", {{V, Vireze(P)}, {P, Projectile("P", json::array({{{"$type", "Nope"}}}))}},
       {V, P, "models[0]", "unknown model type \"Nope\""}},
      {"model without a type", {{V, Vireze(P)}, {P, Projectile("P", json::array({{{"count", 1}}}))}},
       {P, "models[0]", "$type"}},
      {"wrong JSON type", {{V, wrongType}, {P, Projectile("P")}}, {V, "numberOfShots"}},
      {"wrong model member type",
       {{V, Vireze(P)}, {P, Projectile("P", json::array({{{"$type", "TestSpawnModel"}, {"count", "x"}}}))}},
       {P, "models[0] (TestSpawnModel)", "count"}},
      {"models not an array", {{V, Vireze(P)}, {P, Projectile("P", json::object())}}, {P, "models"}},
      {"missing reference", {{V, Vireze(P)}, {P, Projectile("P", json::array({Spawn(Q)}))}}, {V, P, Q}},
      {"missing asset", {}, {V}},
      {"reference cycle", {{V, Vireze(P)}, {P, Projectile("P", json::array({Spawn(Q)}))},
                           {Q, Projectile("Q", json::array({Spawn(P)}))}},
       {V, P, "reference cycle", "\"" + Q + "\" -> \"" + P + "\" -> \"" + Q + "\""}},
      {"self reference", {{V, Vireze(P)}, {P, Projectile("P", json::array({Spawn(P)}))}},
       {V, "reference cycle", "\"" + P + "\" -> \"" + P + "\""}},
      {"another class", {{V, notVireze}}, {V, "$type", "ProjectileLoadout"}},
      {"no projectile", {{V, noProjectile}}, {V, "projectile"}},
      {"display layer out of range", {{V, Vireze(P)}, {P, badLayer}}, {P, "displayLayer"}},
  };
  // Immediate reads resolve references in nested calls, deferred ones after the first call has
  // returned; the errors must name the same things both ways.
  for (const bool deferred : {false, true}) {
    for (const Case& c : cases) {
      files = Files{};
      files.files = c.files;
      files.deferred = deferred;
      const std::string error = LoadError(V);
      ASSERT_FALSE(error.empty()) << c.name;
      for (const auto& m : c.mentions) {
        EXPECT_NE(error.find(m), std::string::npos) << c.name << (deferred ? " (deferred)" : "") << ": " << error;
      }
    }
  }
}

TEST_F(LoadoutAssetsTest, LoadsStillRunningAreShared) {
  files.deferred = true;
  const std::string P = "Data/Projectiles/Shared.asset";
  files.files["Data/Virezes/A.asset"] = Vireze(P);
  files.files["Data/Virezes/B.asset"] = Vireze(P);
  files.files[P] = Projectile("Shared");
  LoadoutAssetLoader loader(files.Source());
  // All three calls are made before any read has finished. The third must join the first: only A
  // and B are then waiting, and the shared projectile is asked for once, by A, which completes
  // first.
  auto a = loader.LoadVirezeLoadout("Data/Virezes/A.asset");
  auto b = loader.LoadVirezeLoadout("Data/Virezes/B.asset");
  auto a2 = loader.LoadVirezeLoadout("Data/Virezes/A.asset");
  EXPECT_FALSE(a.IsCompleted());
  files.FinishAll();
  ASSERT_TRUE(a.IsCompletedSuccessfully());
  ASSERT_TRUE(b.IsCompletedSuccessfully());
  EXPECT_EQ(a.Result(), a2.Result());
  EXPECT_EQ(a.Result()->projectile, b.Result()->projectile);
  EXPECT_EQ(files.reads[P], 1);
  EXPECT_EQ(files.reads["Data/Virezes/A.asset"], 1);
}

TEST_F(LoadoutAssetsTest, ACycleBetweenTwoRunningLoadsFailsBothInsteadOfWaitingForever) {
  files.deferred = true;
  const std::string P = "Data/Projectiles/P.asset";
  const std::string Q = "Data/Projectiles/Q.asset";
  files.files[P] = Projectile("P", json::array({Spawn(Q)}));
  files.files[Q] = Projectile("Q", json::array({Spawn(P)}));
  LoadoutAssetLoader loader(files.Source());
  auto p = loader.LoadProjectileLoadout(P);
  auto q = loader.LoadProjectileLoadout(Q);
  // P's content arrives first and makes it wait for Q, which is already running; Q's content then
  // asks for P. Each would wait for the other, so the loader has to notice the ring at that point.
  files.FinishAll();
  // FinishAll returns once no reads are left, so two loads waiting for each other would show up
  // here as incomplete rather than hang the test.
  ASSERT_TRUE(p.IsCompleted());
  ASSERT_TRUE(q.IsCompleted());
  EXPECT_TRUE(p.IsFaulted());
  EXPECT_TRUE(q.IsFaulted());
  // Nothing half-loaded stays behind: a fixed asset loads on the next try.
  files.files[Q] = Projectile("Q");
  // P's own file is unchanged; the load can succeed only if the failed results for both P and Q
  // were not kept in the cache.
  auto again = loader.LoadProjectileLoadout(P);
  files.FinishAll();
  EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LoadoutAssetsTest, ClearingTheCacheWhileALoadRunsLetsItFinishAndLoadsAfreshLater) {
  files.deferred = true;
  files.files["Data/Virezes/V.asset"] = Vireze("Data/Projectiles/P.asset");
  files.files["Data/Projectiles/P.asset"] = Projectile("P");
  LoadoutAssetLoader loader(files.Source());
  auto first = loader.LoadVirezeLoadout("Data/Virezes/V.asset");
  // The read of V is still pending, so this hits a load in flight, whose caller must still get a
  // result.
  loader.Clear();
  files.FinishAll();
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  auto second = loader.LoadVirezeLoadout("Data/Virezes/V.asset");
  files.FinishAll();
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  // Different objects and a second read show that the load finishing after Clear did not put its
  // result back in the cache.
  EXPECT_NE(first.Result(), second.Result());
  EXPECT_EQ(files.reads["Data/Virezes/V.asset"], 2);
}

TEST_F(LoadoutAssetsTest, TheAimGuideQuestionsAskTheExactModelClass) {
  struct Case {
    json models;
    bool gravity;
    bool bounces;
  };
  const json bounce = {{"$type", "BounceOffEntityModel"}, {"ignoreRederer", false}};
  const json bounceIgnoringPombles = {{"$type", "BounceOffEntityModel"}, {"ignoreRederer", true},
                                      {"ignoreObstacles", false}};
  const json gravity = {{"$type", "AffectedByGravityModel"}};
  // The third case holds two models of the asked class: the one in front ignores pombles, so the
  // answer is false, although the same bounce model without it gives true in the second case.
  const Case cases[] = {
      {json::array(), false, false},
      {json::array({gravity, bounce}), true, true},
      {json::array({bounceIgnoringPombles, bounce}), false, false},  // the first one decides
      {json::array({Spawn("")}), false, false},
  };
  for (const Case& c : cases) {
    files = Files{};
    files.files["Data/Virezes/V.asset"] = Vireze("Data/Projectiles/P.asset");
    files.files["Data/Projectiles/P.asset"] = Projectile("P", c.models);
    LoadoutAssetLoader loader(files.Source());
    auto task = loader.LoadVirezeLoadout("Data/Virezes/V.asset");
    const auto v = task.Result();
    EXPECT_EQ(v->IsAffectedByGravity(), c.gravity) << c.models.dump();
    EXPECT_EQ(v->CanBounceOffEntities(), c.bounces) << c.models.dump();
  }
}

TEST_F(LoadoutAssetsTest, InitLoadsEveryKindAndAFailureLeavesTheRestLoaded) {
  for (const auto& [type, address] : LoadoutData::Loadouts()) {
    files.files[address] = Vireze("Data/Projectiles/P.asset");
  }
  files.files["Data/Projectiles/P.asset"] = Projectile("P");
  // This has to be the address that Loadouts lists for Nuvessa, since the loop below expects that
  // type alone to be unloaded.
  files.files.erase("Data/Virezes/Nuvessa.asset");
  LoadoutData::SetLoader(std::make_shared<LoadoutAssetLoader>(files.Source()));
  auto init = LoadoutData::Init();
  ASSERT_TRUE(init.IsCompleted());
  ASSERT_TRUE(init.IsFaulted());
  for (VirezeType type : VirezeTypeProperties::Types()) {
    EXPECT_EQ(LoadoutData::IsLoaded(type), type != VirezeType::Nuvessa) << VirezeTypeProperties::Name(type);
  }
  EXPECT_EQ(LoadoutData::GetLoadoutShared(VirezeType::DartVireze)->projectile,
            LoadoutData::GetLoadoutShared(VirezeType::Arbelo)->projectile);
}

TEST_F(LoadoutAssetsTest, TheShippedLoadoutsLoad) {
  LoadoutData::ResetForTests();
  // The reads may need the main thread's queue, so it is pumped until Init is done. The loop also
  // stops when the queue is empty, so a stuck load fails the next assertion and does not spin
  // forever.
  auto init = LoadoutData::Init();
  while (!init.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
  ASSERT_TRUE(init.IsCompleted());
  if (init.IsFaulted()) {
    try {
      std::rethrow_exception(init.Exception());
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
  for (VirezeType type : VirezeTypeProperties::Types()) {
    const VirezeLoadout& l = LoadoutData::GetLoadout(type);
    EXPECT_GE(l.numberOfShots, 1) << VirezeTypeProperties::Name(type);
    EXPECT_GE(l.arcCount, 1) << VirezeTypeProperties::Name(type);
    ASSERT_TRUE(l.projectile) << VirezeTypeProperties::Name(type);
    EXPECT_GT(l.projectile->radius, 0.0f) << VirezeTypeProperties::Name(type);
  }
}

// Every "$type" named anywhere in the record, nested ones included.
void CollectTypes(const json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    // The string check matters because get<std::string> throws on another JSON type.
    if (const auto t = j.find("$type"); t != j.end() && t->is_string()) out.insert(t->get<std::string>());
    // Descends into all values, "$type" included; a plain string or number ends the recursion, as
    // neither branch takes it.
    for (const auto& [key, value] : j.items()) CollectTypes(value, out);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectTypes(value, out);
  }
}

// Each family of behaviours is played by some shipped projectile or powerup asset, so none runs
// only in the unit tests. A family's members are what its own registration registers.
TEST(ShippedBehavioursTest, EveryBehaviourFamilyIsUsedByTheShippedAssets) {
  std::set<std::string> shipped;
  const std::filesystem::path root = std::filesystem::path(QUORBIT_SOURCE_DIR) / "data/Data";
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (file.path().extension() != ".asset") continue;
    std::ifstream in(file.path());
    // The false turns exceptions off: bad JSON gives a discarded value, and the next line then
    // names the file.
    const json asset = json::parse(in, nullptr, false);
    ASSERT_FALSE(asset.is_discarded()) << file.path();
    CollectTypes(asset, shipped);
  }
  const std::vector<std::pair<const char*, std::function<void()>>> families = {
      {"movement", RegisterMovementModels}, {"targeting", RegisterTargetingModels},
      {"hit filters", RegisterFilterModels}, {"damage", RegisterDamageModels},
      {"status effects", RegisterStatusModels}, {"spawning", RegisterSpawningModels},
      {"effects, sounds and trails", RegisterEffectModels}};
  for (const auto& [family, registerFamily] : families) {
    // Emptied for each family, so that Find answers for this family alone.
    BehaviourModelRegistry::ResetForTests();
    registerFamily();
    ASSERT_GT(BehaviourModelRegistry::Count(), 0u) << family;
    int used = 0;
    // Adds 1 for each shipped type found in the family; the type names are a set, so one used in
    // several files counts once.
    for (const std::string& type : shipped) used += BehaviourModelRegistry::Find(type) != nullptr;
    EXPECT_GT(used, 0) << "no shipped asset uses a behaviour of the " << family << " family";
  }
  // This test has no fixture, so it cleans the registry up itself.
  BehaviourModelRegistry::ResetForTests();
}

TEST(ModelRegistryTest, RegistrationIsClosedAndRepeatable) {
  BehaviourModelRegistry::ResetForTests();
  RegisterBehaviourModels();
  RegisterTestModels();
  const std::size_t count = BehaviourModelRegistry::Count();
  // Registering the same models again must not add entries: the count has to stay as it was.
  RegisterBehaviourModels();
  RegisterTestModels();
  EXPECT_EQ(BehaviourModelRegistry::Count(), count);
  EXPECT_EQ(BehaviourModelRegistry::Find("Nope"), nullptr);
  TestSpawnModel model;
  ASSERT_NE(BehaviourModelRegistry::NameOf(model), nullptr);
  EXPECT_EQ(*BehaviourModelRegistry::NameOf(model), "TestSpawnModel");
  EXPECT_TRUE(BehaviourModelRegistry::IsExactly(model, "TestSpawnModel"));
  EXPECT_FALSE(BehaviourModelRegistry::IsExactly(model, "AffectedByGravityModel"));
  // The count field is not a bool, so the reader gives nothing back instead of a converted value.
  EXPECT_FALSE(BehaviourModelRegistry::ReadBoolField(model, "count").has_value());
  BehaviourModelRegistry::ResetForTests();
  EXPECT_EQ(BehaviourModelRegistry::Count(), 0u);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
