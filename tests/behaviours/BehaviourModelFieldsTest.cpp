// The asset form of the movement and damage models: every registered name reads and writes its
// members, line segments and damage types round-trip, and malformed members are errors.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "behaviours/ModelRecordSupport.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"

namespace Quorbit {
namespace {

using json = nlohmann::json;

using ModelFieldsTest = behaviourtest::ModelRecordTest;

// Guards the table of names that assets may use. Each record holds nothing but its $type, so a
// model has to be readable with its other members left out, and CreateBehaviour has to work on a
// model filled from defaults.
TEST_F(ModelFieldsTest, EveryBehaviourOfTheTwoFamiliesHasItsModelRegistered) {
  for (const char* name :
       {"AffectedByGravityModel", "BounceOffEntityModel", "BounceOffWallModel", "DelayedLerpMovementModel",
        "ExpireAfterSecondsModel", "FollowParentMovementModel", "FollowParentRotationModel",
        "OrbitAroundParentMovementModel", "RotateToDirectionModel", "TeardropMovementModel",
        "TravelAlongLineMovementModel", "TravelDownAfterHitModel", "TravelDownMovementModel",
        "TravelStraightMovementModel", "DamagePombleOnHitModel", "DamageAoeOnHitModel", "DamageAoeOnSpawnModel",
        "DamageAoeOnExpireModel", "VineAttackOverTimeModel", "LightningOnHitModel", "ShockwaveModel",
        "ShockwaveDamageModel"}) {
    const json record = {{"$type", name}};
    std::shared_ptr<IBehaviourModel> model;
    // ASSERT is used for the read and the null check because the lines after them dereference the
    // model. A failure stops the whole loop, so the streamed name tells which entry broke.
    ASSERT_NO_THROW(model = Read(record)) << name;
    ASSERT_NE(model, nullptr) << name;
    EXPECT_TRUE(BehaviourModelRegistry::IsExactly(*model, name)) << name;
    EXPECT_NE(model->CreateBehaviour(), nullptr) << name;
    // Written back with every member, and read again to the same form.
    const json written = Write(*model);
    // The second read works on a copy, so that written stays as Write produced it and can serve as
    // the expected value. The copy gets $type set because Read picks the model by it.
    json again = written;
    again["$type"] = name;
    EXPECT_EQ(Write(*Read(again)), written) << name;
  }
}

TEST_F(ModelFieldsTest, LineSegmentsAndDamageTypesRoundTrip) {
  // All the fractions used here (2.5, 3.5) are exact in binary floating point, so the tests for
  // equality need no tolerance after the trip through float.
  const json line = {{"$type", "TravelAlongLineMovementModel"},
                     {"speed", 2.5},
                     {"lines", {{{"lineStart", {1, 2}}, {"lineEnd", {3.5, -4}}}, {{"lineStart", {0, 0}}, {"lineEnd", {9, 9}}}}}};
  auto model = std::dynamic_pointer_cast<TravelAlongLineMovementModel>(Read(line));
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->lines.size(), 2u);
  EXPECT_EQ(model->lines[0].lineEnd, engine::Vector2(3.5f, -4.0f));
  EXPECT_EQ(model->speed, 2.5f);
  json written = Write(*model);
  // The JSON library compares numbers by value across its integer and floating types, so a 1 read
  // from the record still equals a 1.0 written back.
  EXPECT_EQ(written["lines"], line["lines"]);

  // The damage type travels as a number: 2 reads as MAGIC and has to be written as 2 again, not as
  // a name.
  const json lightning = {{"$type", "LightningOnHitModel"}, {"damageType", 2}, {"from", "Bolt"}, {"lightningCount", 3}};
  auto bolt = std::dynamic_pointer_cast<LightningOnHitModel>(Read(lightning));
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->damageType, DamageType::MAGIC);
  EXPECT_EQ(bolt->from, "Bolt");
  EXPECT_EQ(Write(*bolt)["damageType"], 2);
}

TEST_F(ModelFieldsTest, MalformedMembersAreErrorsNamingThem) {
  struct Case {
    json record;
    const char* member;
  };
  // Covers a number above and one below the accepted damage types, a name in place of the number,
  // and a wrong JSON kind at each depth. Errors inside the list must carry the path with the
  // index, such as lines[0].lineEnd for a segment that lacks its end.
  const Case cases[] = {
      {{{"$type", "DamagePombleOnHitModel"}, {"damageType", 5}}, "damageType"},
      {{{"$type", "DamagePombleOnHitModel"}, {"damageType", -1}}, "damageType"},
      {{{"$type", "ShockwaveDamageModel"}, {"damageType", "SHARP"}}, "damageType"},
      {{{"$type", "TravelAlongLineMovementModel"}, {"lines", 3}}, "lines"},
      {{{"$type", "TravelAlongLineMovementModel"}, {"lines", {{{"lineStart", {1}}, {"lineEnd", {1, 2}}}}}},
       "lines[0].lineStart"},
      {{{"$type", "TravelAlongLineMovementModel"}, {"lines", {{{"lineStart", {1, 2}}}}}}, "lines[0].lineEnd"},
      {{{"$type", "TravelAlongLineMovementModel"}, {"lines", {7}}}, "lines[0]"},
      {{{"$type", "BounceOffWallModel"}, {"lives", "two"}}, "lives"},
  };
  for (const Case& c : cases) {
    // Reaching ADD_FAILURE means the record was accepted; it does not throw, so the remaining
    // cases still run. An exception of another type is not caught here and fails the test at that
    // case.
    try {
      Read(c.record);
      ADD_FAILURE() << "accepted " << c.record.dump();
    } catch (const std::invalid_argument& e) {
      // A substring search leaves the wording of the message free, as long as it contains the
      // member's path.
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Quorbit
