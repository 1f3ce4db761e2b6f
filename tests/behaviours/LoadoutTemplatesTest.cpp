// The object templates loadouts name by address: a display factory's LoadTemplates puts them into
// the loadouts and their models, one load per address; what cannot load stays none; a newer call
// wins over an older one still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/GameObject.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/behaviours/status/DamageStatusBehaviours.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace Quorbit {
namespace {

using json = nlohmann::json;

// A headless factory whose template loads answer from a table of objects, at once or when
// Finish is called; an address marked failing throws.
class TemplateFactory final : public IDisplayFactory {
 public:
  // Owns the template objects. An ObjectTemplate handed out is built from the raw pointer, so an
  // entry has to stay here for as long as a slot is meant to show it.
  std::map<std::string, std::unique_ptr<engine::GameObject>> objects;
  // Counts every request, including those that fail or find no object.
  std::map<std::string, int> loads;
  std::vector<std::string> failing;
  bool deferred = false;
  // While deferred is set, each request is parked here with a copy of its completion source. The
  // copy completes the same task that the caller already holds.
  std::vector<std::pair<std::string, engine::TaskCompletionSource<ObjectTemplate>>> waiting;

  // Adding an address a second time replaces its object and destroys the earlier one.
  ObjectTemplate Add(const std::string& address) {
    auto& object = objects[address];
    object = engine::GameObject::CreateDetached(address);
    return ObjectTemplate(object.get());
  }
  void FinishAll() {
    // The list is taken out before anything is answered, because completing a source can run code
    // that asks for another template and appends to waiting. Such a request stays parked for the
    // next FinishAll.
    auto now = std::move(waiting);
    waiting.clear();
    for (auto& [address, done] : now) Answer(address, done);
  }

  // The one override with behaviour of its own; the others pass straight through to the inner
  // fake.
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string& address) override {
    ++loads[address];
    engine::TaskCompletionSource<ObjectTemplate> done;
    if (deferred) {
      waiting.emplace_back(address, done);
    } else {
      Answer(address, done);
    }
    return done.Task();
  }

  bool IsHeadless() const override { return inner.IsHeadless(); }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& t) override {
    return inner.CreateObstacleDisplay(t);
  }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>& d) override { inner.ReleaseObstacleDisplay(d); }
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return inner.CreatePombleDisplay(); }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return inner.CreateDozeDisplay(); }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& d) override { inner.ReleasePombleDisplay(d); }
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return inner.CreateProjectileDisplay(); }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& t) override { return inner.CreatePowerup(t); }
  void CreateEffect(const ObjectTemplate& e, engine::Vector2 p, float d, float r, float o, bool i) override {
    inner.CreateEffect(e, p, d, r, o, i);
  }
  void CreatePopEffect(const std::string& a, PombleType t, engine::Vector2 p, float d, float r, float o,
                       bool i) override {
    inner.CreatePopEffect(a, t, p, d, r, o, i);
  }
  void CreatePopEffect(const ObjectTemplate& e, PombleType t, engine::Vector2 p, float d, float r, float o,
                       bool i) override {
    inner.CreatePopEffect(e, t, p, d, r, o, i);
  }
  void CreateDamageEffect(engine::Vector2 p, std::int32_t d, bool f) override { inner.CreateDamageEffect(p, d, f); }
  engine::Ref<Line> GetNewLine(float d, const ObjectTemplate& t) override { return inner.GetNewLine(d, t); }
  float GetLayerDepth(DisplayLayer l) const override { return inner.GetLayerDepth(l); }

 private:
  void Answer(const std::string& address, const engine::TaskCompletionSource<ObjectTemplate>& done) {
    // The failing list is checked first, so an address can have an object and still fail. An
    // address with no object is not an error here: its task succeeds with an empty template.
    if (std::find(failing.begin(), failing.end(), address) != failing.end()) {
      done.SetException(std::make_exception_ptr(std::runtime_error("broken template")));
      return;
    }
    const auto it = objects.find(address);
    done.SetResult(it != objects.end() ? ObjectTemplate(it->second.get()) : ObjectTemplate{});
  }
  FakeDisplayFactory inner;
};

// A shooter whose projectile names templates itself and through models of four families.
std::map<std::string, json> Assets() {
  // Addresses are repeated on purpose: "Fx/Spark" fills three slots and "Fx/Pop" two, and one slot
  // sits inside a nested info record. "Fx/Missing" is never given an object. Model<M>(index)
  // relies on this order.
  json models = json::array({
      {{"$type", "PlayEffectOnSpawnModel"}, {"effectPrefab", "Fx/Spark"}},
      {{"$type", "LineTrailModel"}, {"trailPrefab", "Lines/Trail"}},
      {{"$type", "BeamClosestModel"}, {"assetPrefab", "Lines/Beam"}, {"hitEffect", "Fx/Spark"}},
      {{"$type", "KurvoJumpOnHitModel"}, {"jumpEffect", "Fx/Jump"}},
      {{"$type", "DotAoeOnHitModel"}, {"dotPopEffectPrefab", "Fx/Pop"}, {"info", {{"popEffectPrefab", "Fx/InfoPop"}}}},
      {{"$type", "RTDOnHitModel"}, {"popEffectPrefab", "Fx/Missing"}},
  });
  return {
      {"V",
       {{"$type", "VirezeLoadout"}, {"virezeAsset", "Views/Shooter"}, {"fireEffectAsset", "Fx/Spark"}, {"projectile", "P"}}},
      {"P", {{"$type", "ProjectileLoadout"}, {"asset", "Views/Shot"}, {"expireAsset", "Fx/Pop"}, {"models", models}}},
  };
}

class LoadoutTemplatesTest : public ::testing::Test {
 protected:
  // The lambda looks into the files member at each call, so a test can add a record after
  // construction. That member is declared before the loader and is therefore built first.
  LoadoutTemplatesTest() : loader([this](const std::string& address) {
      return engine::Task<json>::FromResult(files.at(address));
    }) {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    auto load = loader.LoadVirezeLoadout("V");
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    // A constructor can't stop a test with ASSERT, so a failed load leaves this null, and each
    // test starts by checking it.
    if (load.IsCompletedSuccessfully()) vireze = load.Result();
    for (const char* address : {"Views/Shooter", "Views/Shot", "Fx/Spark", "Fx/Pop", "Fx/InfoPop", "Fx/Jump",
                                "Lines/Trail", "Lines/Beam"})
      factory->Add(address);
  }
  ~LoadoutTemplatesTest() override { BehaviourModelRegistry::ResetForTests(); }

  template <class M>
  const M& Model(std::size_t index) const {
    // Throws if the index is out of range or the model there has another class.
    return dynamic_cast<const M&>(*vireze->projectile->models.at(index));
  }
  // Every template slot of the fixture, with the address its asset names.
  std::vector<std::pair<std::string, const ObjectTemplate*>> Slots() const {
    // The pointers lead into the loadout itself, so they see later changes, but they are valid
    // only while the loadout is alive. The slot for "Fx/Missing" is left out because it is never
    // filled.
    const ProjectileLoadout& p = *vireze->projectile;
    return {{"Views/Shooter", &vireze->virezeAsset},
            {"Fx/Spark", &vireze->fireEffectAsset},
            {"Views/Shot", &p.asset},
            {"Fx/Pop", &p.expireAsset},
            {"Fx/Spark", &Model<PlayEffectOnSpawnModel>(0).effectPrefab},
            {"Lines/Trail", &Model<LineTrailModel>(1).trailPrefab},
            {"Lines/Beam", &Model<BeamClosestModel>(2).assetPrefab},
            {"Fx/Spark", &Model<BeamClosestModel>(2).hitEffect},
            {"Fx/Jump", &Model<KurvoJumpOnHitModel>(3).jumpEffect},
            {"Fx/Pop", &Model<DotAoeOnHitModel>(4).dotPopEffectPrefab},
            {"Fx/InfoPop", &Model<DotAoeOnHitModel>(4).info.popEffectPrefab}};
  }
  void ExpectFilledFrom(const TemplateFactory& from) const {
    for (const auto& [address, slot] : Slots()) {
      // ASSERT leaves only this helper, not the test that called it; the failure is still
      // recorded.
      ASSERT_TRUE(*slot) << address;
      // Compares object identity, not names, so a template from another factory under the same
      // address doesn't pass.
      EXPECT_EQ(slot->Get(), from.objects.at(address).get()) << address;
    }
  }

  std::map<std::string, json> files = Assets();
  LoadoutAssetLoader loader;
  std::shared_ptr<const VirezeLoadout> vireze;
  std::shared_ptr<TemplateFactory> factory = std::make_shared<TemplateFactory>();
};

TEST_F(LoadoutTemplatesTest, ReadingLoadsNothingAndEverySlotWaitsAsNone) {
  ASSERT_TRUE(vireze);
  for (const auto& [address, slot] : Slots()) EXPECT_FALSE(*slot) << address;
  EXPECT_TRUE(factory->loads.empty());
}

TEST_F(LoadoutTemplatesTest, TheFactoryFillsEverySlotLoadingEachAddressOnce) {
  ASSERT_TRUE(vireze);
  // The factory is not deferred, so all loads are answered before the call returns.
  auto load = loader.LoadTemplates(factory);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  ExpectFilledFrom(*factory);
  EXPECT_FALSE(Model<RTDOnHitModel>(5).popEffectPrefab) << "no such template: none, and the others still load";
  // Twelve slots name templates, but "Fx/Spark" is used three times and "Fx/Pop" twice: 12 - 2 - 1
  // = 9 addresses. The missing one is among them, since it is asked for too.
  EXPECT_EQ(factory->loads.size(), 9u);
  for (const auto& [address, count] : factory->loads) EXPECT_EQ(count, 1) << address;
  // The addresses are what the asset is written back with.
  EXPECT_EQ(LoadoutAssetLoader::ToJson(*vireze->projectile)["models"][0]["effectPrefab"], "Fx/Spark");
}

TEST_F(LoadoutTemplatesTest, ATemplateThatFailsToLoadStaysNoneAndFailsNothing) {
  ASSERT_TRUE(vireze);
  // "Fx/Jump" does have an object, so its slot can stay empty only because the load threw.
  factory->failing = {"Fx/Jump"};
  auto load = loader.LoadTemplates(factory);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_FALSE(Model<KurvoJumpOnHitModel>(3).jumpEffect);
  EXPECT_TRUE(Model<LineTrailModel>(1).trailPrefab);
}

TEST_F(LoadoutTemplatesTest, TheNextLevelsFactoryWinsOverOneStillLoading) {
  ASSERT_TRUE(vireze);
  factory->deferred = true;
  auto first = loader.LoadTemplates(factory);
  auto next = std::make_shared<TemplateFactory>();
  // The second factory gets its own objects under the same addresses, so the pointers show which
  // factory filled a slot.
  for (const auto& [address, object] : factory->objects) next->Add(address);
  auto second = loader.LoadTemplates(next);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  ExpectFilledFrom(*next);
  factory->FinishAll();  // the old level's loads arrive late
  // The overtaken call still completes successfully, but its late answers must not replace the
  // newer templates.
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ExpectFilledFrom(*next);
}

TEST_F(LoadoutTemplatesTest, ALoadoutReadWhileTemplatesLoadWaitsForTheNextCallAndClearKeepsSlotsSafe) {
  ASSERT_TRUE(vireze);
  factory->deferred = true;
  auto running = loader.LoadTemplates(factory);
  // Added after LoadTemplates was called, so "Views/Other" is not among the addresses that call
  // collected.
  files["V2"] = {{"$type", "VirezeLoadout"}, {"virezeAsset", "Views/Other"}, {"projectile", "P"}};
  auto later = loader.LoadVirezeLoadout("V2");
  ASSERT_TRUE(later.IsCompletedSuccessfully());
  loader.Clear();  // the cache goes while the loads run; the loadouts held here stay
  // The answers arrive after the cache was cleared. Their slots live in loadouts that must still
  // be alive when they are written.
  factory->FinishAll();
  ASSERT_TRUE(running.IsCompletedSuccessfully());
  ExpectFilledFrom(*factory);
  EXPECT_FALSE(later.Result()->virezeAsset);
  // Uses count because operator[] would insert the address it is asked about.
  EXPECT_EQ(factory->loads.count("Views/Other"), 0u);
}

TEST_F(LoadoutTemplatesTest, NoFactoryLoadsNothing) {
  ASSERT_TRUE(vireze);
  // A null factory is a valid argument: the call completes and leaves the slots alone.
  auto load = loader.LoadTemplates(nullptr);
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  for (const auto& [address, slot] : Slots()) EXPECT_FALSE(*slot) << address;
}

}  // namespace
}  // namespace Quorbit
