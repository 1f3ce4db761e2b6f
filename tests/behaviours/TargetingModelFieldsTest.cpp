// The asset form of the targeting and hit filter models: every name is registered and round-trips,
// the path curve reads both key forms, pomble type lists, templates and the beam's sound
// definition by address, and malformed members are errors naming them.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "behaviours/ModelRecordSupport.h"
#include "engine/assets/Assets.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/filters/HitFilters.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit {
namespace {

using json = nlohmann::json;

// Reads JSON records into targeting and hit filter models, then checks the members they hold, the
// JSON they write and the errors raised for bad values. Read hands back a model through the shared
// interface, while ReadAs gives the concrete class whose members a test inspects. The tests put
// "$type" into what Write returns before they read or compare it as a full record. GoogleTest
// builds a new fixture for each test, so the asset catalog is set before every test body and
// cleared after it.
class TargetingModelFieldsTest : public behaviourtest::ModelRecordTest {
 protected:
  TargetingModelFieldsTest() : ModelRecordTest("Data/Projectiles/Shot.asset") {
    // The path is joined by literal concatenation, so QUORBIT_SOURCE_DIR has to expand to a string
    // literal.
    engine::Assets::Initialise(QUORBIT_SOURCE_DIR "/data");
  }
  // The catalog is static state that outlives the fixture; left in place, it would carry over into
  // whichever test runs next.
  ~TargetingModelFieldsTest() override { engine::Assets::SetCatalog(nullptr); }
};

TEST_F(TargetingModelFieldsTest, EveryModelOfTheTwoFamiliesIsRegisteredAndRoundTrips) {
  for (const char* name :
       {"GetRandomStrongestTargetModel", "TravelTowardsPombleOnSpawnModel", "TravelTowardsTargetOnSpawnModel",
        "TravelStraightTowardsTargetModel", "TravelAlongPathToTargetModel", "ArcaneBlastHomingModel",
        "BeamClosestModel", "KurvoJumpOnHitModel", "DelayBetweenHitsModel", "IgnoreHitBeforeSecondsModel",
        "IgnoreHitRedererModel", "IgnorePombleByDamageTypeModel", "FilterRedererWithinAngleModel",
        "FilterRedererWithinFacingAngleModel"}) {
    // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its own,
    // and the checks below need the result.
    std::shared_ptr<IBehaviourModel> model;
    // The record holds nothing but its type, so this also requires every other member to be
    // optional.
    ASSERT_NO_THROW(model = Read({{"$type", name}})) << name;
    ASSERT_NE(model, nullptr) << name;
    EXPECT_TRUE(BehaviourModelRegistry::IsExactly(*model, name)) << name;
    EXPECT_NE(model->CreateBehaviour(), nullptr) << name;
    const json written = Write(*model);
    json again = written;
    again["$type"] = name;
    // Compares the first writing with the second, so whatever a model writes for its defaults must
    // be readable and come out unchanged.
    EXPECT_EQ(Write(*Read(again)), written) << name;
  }
}

TEST_F(TargetingModelFieldsTest, ReferencesEnumerationsAndTypeListsReadAndWriteBack) {
  const json kurvo = {{"$type", "KurvoJumpOnHitModel"}, {"projectileLoadout", "Data/Projectiles/Shot.asset"},
                      {"numberOfJumps", 3},             {"delayBeforeJump", 0.25},
                      {"minJumpRadius", 120},           {"jumpEffect", "Effects/KurvoJump"},
                      {"displayLayer", 1}};
  auto k = ReadAs<KurvoJumpOnHitModel>(kurvo);
  // The record names the same asset path that the fixture's constructor passes to its base.
  EXPECT_EQ(k->projectileLoadout, context.shot);
  EXPECT_EQ(k->numberOfJumps, 3);
  EXPECT_EQ(k->displayLayer, DisplayLayer::Front);
  EXPECT_EQ(k->jumpEffectAddress, "Effects/KurvoJump");
  json written = Write(*k);
  written["$type"] = "KurvoJumpOnHitModel";
  // Whole-record equality fails on a dropped member and on an extra one. Numbers compare by value,
  // so 120 still matches if it comes back as 120.0.
  EXPECT_EQ(written, kurvo);

  const json flight = {{"$type", "TravelTowardsPombleOnSpawnModel"}, {"homingType", 1}, {"ignoreTypes", {3, 15}}};
  auto f = ReadAs<TravelTowardsPombleOnSpawnModel>(flight);
  EXPECT_EQ(f->homingType, HomingType::CLOSEST);
  // The order of the list is kept: 3 is Doze and 15 is Red. The outer parentheses stop the comma
  // in the braces from splitting the macro's arguments.
  EXPECT_EQ(f->ignoreTypes, (std::vector<PombleType>{PombleType::Doze, PombleType::Red}));
  EXPECT_EQ(Write(*f)["ignoreTypes"], json({3, 15}));

  const json beam = {{"$type", "BeamClosestModel"},
                     {"assetPrefab", "Effects/Beam"},
                     {"hitEffect", "Effects/BeamHit"},
                     {"audiodef", "Data/Obstacles/Sounds/HitBrick.asset"},
                     {"damageType", 2},
                     {"beamCount", 2}};
  auto b = ReadAs<BeamClosestModel>(beam);
  // Fatal on null: the address must already have become a loaded definition, not just a stored
  // string.
  ASSERT_NE(b->audiodef, nullptr) << "read with the model";
  EXPECT_EQ(b->damageType, DamageType::MAGIC);
  const json back = Write(*b);
  EXPECT_EQ(back["assetPrefab"], "Effects/Beam");
  EXPECT_EQ(back["hitEffect"], "Effects/BeamHit");
  EXPECT_EQ(back["audiodef"], "Data/Obstacles/Sounds/HitBrick.asset");
  EXPECT_EQ(ReadAs<BeamClosestModel>({{"$type", "BeamClosestModel"}, {"audiodef", ""}})->audiodef, nullptr);
}

TEST_F(TargetingModelFieldsTest, PathCurveReadsBothKeyFormsOfTheAnimationClips) {
  // [time, value] keys make straight segments; objects carry their own tangents.
  auto straight = ReadAs<TravelAlongPathToTargetModel>(
      {{"$type", "TravelAlongPathToTargetModel"}, {"curve", {{1, 1}, {0, 0}}}, {"duration", 0.5}});
  // The keys are given as (1, 1) then (0, 0), so the curve has to order them by time. The line
  // between them has slope 1, hence 0.25 at 0.25.
  EXPECT_FLOAT_EQ(straight->curve.Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(straight->curve.Evaluate(0.75f), 0.75f);
  EXPECT_EQ(straight->duration, 0.5f);

  // The first key leaves out "in" and "out"; the expected curve below shows that both then count
  // as 0.
  const json eased = {{"$type", "TravelAlongPathToTargetModel"},
                      {"curve", {{{"t", 0}, {"v", 0}}, {{"t", 1}, {"v", 1}, {"in", 0}, {"out", 0}}}}};
  auto e = ReadAs<TravelAlongPathToTargetModel>(eased);
  const engine::AnimationCurve expected{engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
  EXPECT_FLOAT_EQ(e->curve.Evaluate(0.25f), expected.Evaluate(0.25f));
  // With both tangents flat the segment follows 3t² - 2t³, about 0.156 at t = 0.25, where a
  // straight line would give 0.25.
  EXPECT_LT(e->curve.Evaluate(0.25f), 0.25f) << "flat tangents ease in";

  // Written as objects, which read back to the same keys.
  json written = Write(*straight);
  written["$type"] = "TravelAlongPathToTargetModel";
  auto again = ReadAs<TravelAlongPathToTargetModel>(written);
  EXPECT_EQ(again->curve.keys(), straight->curve.keys());
}

TEST_F(TargetingModelFieldsTest, MalformedMembersAreErrorsNamingThem) {
  struct Case {
    json record;
    // Text the error message must contain; a bad list element is named by its index, and a bad
    // value inside a key by a dotted name such as curve[0].v.
    const char* member;
  };
  // In { 3, 19 } the 3 is valid, so the error has to point at element 1 and not at the list as a
  // whole. Type names such as "Doze" are refused because the list takes numbers.
  const Case cases[] = {
      {{{"$type", "TravelTowardsPombleOnSpawnModel"}, {"homingType", 2}}, "homingType"},
      {{{"$type", "TravelTowardsTargetOnSpawnModel"}, {"trackingType", -1}}, "trackingType"},
      {{{"$type", "KurvoJumpOnHitModel"}, {"displayLayer", 5}}, "displayLayer"},
      {{{"$type", "TravelTowardsPombleOnSpawnModel"}, {"ignoreTypes", {3, 19}}}, "ignoreTypes[1]"},
      {{{"$type", "TravelTowardsPombleOnSpawnModel"}, {"ignoreTypes", {"Doze"}}}, "ignoreTypes[0]"},
      {{{"$type", "TravelTowardsPombleOnSpawnModel"}, {"ignoreTypes", 3}}, "ignoreTypes"},
      {{{"$type", "TravelAlongPathToTargetModel"}, {"curve", 1}}, "curve"},
      {{{"$type", "TravelAlongPathToTargetModel"}, {"curve", {{0, 0}, {1}}}}, "curve[1]"},
      {{{"$type", "TravelAlongPathToTargetModel"}, {"curve", {{{"t", 0}}}}}, "curve[0]"},
      {{{"$type", "TravelAlongPathToTargetModel"}, {"curve", {{{"t", 0}, {"v", "a"}}}}}, "curve[0].v"},
      {{{"$type", "BeamClosestModel"}, {"audiodef", "Data/Nowhere.asset"}}, "audiodef"},
      {{{"$type", "BeamClosestModel"}, {"audiodef", 4}}, "audiodef"},
      {{{"$type", "BeamClosestModel"}, {"assetPrefab", 4}}, "assetPrefab"},
      {{{"$type", "IgnorePombleByDamageTypeModel"}, {"damageType", 5}}, "damageType"},
      {{{"$type", "DelayBetweenHitsModel"}, {"hitMultipleAtOnce", "yes"}}, "hitMultipleAtOnce"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.record);
      // Reached only when Read accepts the record. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted " << c.record.dump();
    } catch (const std::invalid_argument& e) {
      // Looks for the name anywhere in the message, which leaves the rest of the wording free to
      // change. An exception of another type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Quorbit
