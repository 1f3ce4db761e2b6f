// The asset form of the spawning, effect, sound and trail models: every name registered and
// round-tripping, template addresses kept, sound definitions read from their assets, and
// malformed members named.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "behaviours/ModelRecordSupport.h"
#include "engine/assets/Assets.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/presentation/AudioDefData.h"

namespace Quorbit {
namespace {

using json = nlohmann::json;

// Fixture that gives the model tests a live asset catalogue built from the shipped data folder and
// takes it away again afterwards.
class SpawnEffectModelsTest : public behaviourtest::ModelRecordTest {
 protected:
  // QUORBIT_SOURCE_DIR has to expand to a string literal, because the path is joined to it by
  // literal concatenation.
  SpawnEffectModelsTest() { engine::Assets::Initialise(QUORBIT_SOURCE_DIR "/data"); }
  // The catalogue is global state, so it is cleared here; otherwise a later test in the same run
  // would still see the shipped assets.
  ~SpawnEffectModelsTest() override { engine::Assets::SetCatalog(nullptr); }
};

// Reads each listed name, writes the model, reads the result back and writes again. The list is
// kept by hand, so a newly added model is covered once its name is put here.
TEST_F(SpawnEffectModelsTest, EveryModelOfTheTwoFamiliesIsRegisteredAndRoundTrips) {
  for (const char* name :
       {"SpawnProjectileOnHitModel", "SpawnProjectileOnDestroyedTargetModel", "SpawnProjectileOnExpireModel",
        "SpawnProjectileOnSpawnModel", "SpawnProjectileAfterDelayModel", "SpawnProjectileAfterSecondsModel",
        "SpawnProjectilesAtTargetsModel", "SpawnProjectileOnLeaveModel", "HexPombleOnHitModel",
        "PlayEffectOnHitModel", "PlayEffectOnSpawnModel", "PlayEffectOnExpireModel", "PlayEffectAfterSecondsModel",
        "PlaySoundOnHitModel", "PlaySoundOnSpawnModel", "PlaySoundOnExpireModel", "LineTrailModel"}) {
    std::shared_ptr<IBehaviourModel> model;
    // The record holds nothing but $type, so this also checks that a model can be read with its
    // other members absent.
    ASSERT_NO_THROW(model = Read(json{{"$type", name}})) << name;
    ASSERT_NE(model, nullptr) << name;
    EXPECT_TRUE(BehaviourModelRegistry::IsExactly(*model, name)) << name;
    EXPECT_NE(model->CreateBehaviour(), nullptr) << name;
    const json written = Write(*model);
    // Read picks the class from $type, so the written record is given the name before it is read
    // back. Comparing the two written forms avoids needing equality between model objects.
    json again = written;
    again["$type"] = name;
    EXPECT_EQ(Write(*Read(again)), written) << name;
  }
}

TEST_F(SpawnEffectModelsTest, FieldsAreReadByTheirNames) {
  const json afterSeconds = {{"$type", "SpawnProjectileAfterSecondsModel"},
                             {"projectileLoadout", "Data/Projectiles/Shard.asset"},
                             {"spawnInterval", 3},
                             {"pseudoRandomInterval", true},
                             {"repeat", true},
                             {"spawnCount", 4},
                             {"spawnAngle", 360},
                             {"startingAngle", 15},
                             {"useEntityDirection", true},
                             {"ejectPoint", "EjectMarker2"},
                             {"randomDirectionOffset", true},
                             {"delay", 0.5},
                             {"spawnSpeed", 900}};
  auto s = std::dynamic_pointer_cast<SpawnProjectileAfterSecondsModel>(Read(afterSeconds));
  ASSERT_NE(s, nullptr);
  // The address resolves to the very loadout held by the test context, so the pointers are
  // compared, not the contents.
  EXPECT_EQ(s->projectileLoadout, context.shot);
  EXPECT_EQ(s->spawnCount, 4);
  EXPECT_FLOAT_EQ(s->startingAngle, 15.0f);
  EXPECT_EQ(s->ejectPoint, "EjectMarker2");
  EXPECT_TRUE(s->useEntityDirection && s->randomDirectionOffset && s->repeat && s->pseudoRandomInterval);
  EXPECT_FLOAT_EQ(s->spawnSpeed, 900.0f);

  const json hex = {{"$type", "HexPombleOnHitModel"}, {"damageType", 2}, {"minSeekRadius", 20},
                    {"maxSeekRadius", 300},           {"from", "Hex"}};
  auto h = std::dynamic_pointer_cast<HexPombleOnHitModel>(Read(hex));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->damageType, DamageType::MAGIC);
  EXPECT_FLOAT_EQ(h->maxSeekRadius, 300.0f);
  EXPECT_EQ(h->from, "Hex");

  const json effect = {{"$type", "PlayEffectOnHitModel"}, {"effectPrefab", "Effects/Splash"}, {"useParentRotation", true},
                       {"delay", 0.2}};
  auto e = std::dynamic_pointer_cast<PlayEffectOnHitModel>(Read(effect));
  ASSERT_NE(e, nullptr);
  // The prefab is kept as its address while the template stays unset, and writing must give the
  // same address back.
  EXPECT_EQ(e->effectPrefabAddress, "Effects/Splash");
  EXPECT_FALSE(e->effectPrefab) << "the template itself is left to the scene";
  EXPECT_EQ(Write(*e).at("effectPrefab"), "Effects/Splash");

  // Layer 4 reads as BehindPomble; the table of malformed records below uses 5 as the first value
  // refused.
  const json trail = {{"$type", "LineTrailModel"}, {"trailPrefab", "Lines/Trail"}, {"lineDisplayLayer", 4}};
  auto t = std::dynamic_pointer_cast<LineTrailModel>(Read(trail));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->lineDisplayLayer, DisplayLayer::BehindPomble);
  EXPECT_EQ(Write(*t).at("trailPrefab"), "Lines/Trail");
}

TEST_F(SpawnEffectModelsTest, SoundDefinitionsAreReadFromTheirAssets) {
  const std::string address = "Data/Obstacles/Sounds/HitBrick.asset";
  auto m = std::dynamic_pointer_cast<PlaySoundOnHitModel>(Read({{"$type", "PlaySoundOnHitModel"}, {"audioDefData", address}}));
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->audioDefData, nullptr);
  EXPECT_EQ(m->audioDefData->soundId, Sound::Fx::HitBrick);
  // These two values come from the shipped HitBrick asset, so editing its sound or its limit of 2
  // means updating this test.
  EXPECT_EQ(m->audioDefData->limitTimer, 2);
  EXPECT_EQ(Write(*m).at("audioDefData"), address);

  auto none = std::dynamic_pointer_cast<PlaySoundOnExpireModel>(Read({{"$type", "PlaySoundOnExpireModel"}, {"audioDefData", ""}}));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->audioDefData, nullptr);
}

TEST_F(SpawnEffectModelsTest, MalformedMembersAreErrorsNamingTheMember) {
  struct Case {
    json record;
    const char* member;
  };
  // The records cover an address with no asset, an address of another kind of asset, enum values
  // outside their range (5 and -1), text where a number belongs and a number where text belongs.
  const Case cases[] = {
      {{{"$type", "PlaySoundOnSpawnModel"}, {"audioDefData", "Data/Nowhere.asset"}}, "audioDefData"},
      {{{"$type", "PlaySoundOnSpawnModel"}, {"audioDefData", "Data/Virezes/Arbelo.asset"}}, "audioDefData"},
      {{{"$type", "LineTrailModel"}, {"lineDisplayLayer", 5}}, "lineDisplayLayer"},
      {{{"$type", "HexPombleOnHitModel"}, {"damageType", -1}}, "damageType"},
      {{{"$type", "SpawnProjectileOnHitModel"}, {"numberOfProjectiles", "three"}}, "numberOfProjectiles"},
      {{{"$type", "PlayEffectOnSpawnModel"}, {"effectPrefab", 7}}, "effectPrefab"},
  };
  for (const Case& c : cases) {
    // A plain try block is used because the text of the exception has to be examined, and the
    // failure below is reached when Read returns without throwing.
    try {
      Read(c.record);
      ADD_FAILURE() << c.record.dump() << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Quorbit
