// Effects spawned by clip events: placed at the named anchor under the animated object, shown for
// the template's duration and left out of the effect pool.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/AnimationEvent.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/presentation/animation/AnimatorHelpers.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/EffectHandler.h"
#include "tests/assets/AssetsFixture.h"

using namespace Quorbit;

namespace {

// Builds Character with a child Arm and a grandchild Muzzle, so the anchor has to be found below
// the first level of children. The fixture also sets its own asset catalog and a log sink that
// keeps messages for the tests to search.
class EffectEventTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "displays")));
    RegisterDisplayComponents();
    log = std::make_shared<engine::CapturingLogSink>();
    previous = engine::Debug::SetSink(log);
    owner = engine::GameObject::Create("Character");
    owner->transform()->SetPosition(engine::Vector3(10.0f, 20.0f, 0.0f));
    // Arm stays at the character's origin, so Muzzle's world position becomes (10 + 3, 20 - 4) =
    // (13, 16), turned by 90 degrees.
    anchor = engine::GameObject::Create("Muzzle", engine::GameObject::Create("Arm", owner->transform())->transform());
    anchor->transform()->SetLocalPosition(engine::Vector3(3.0f, -4.0f, 0.0f));
    anchor->transform()->SetLocalRotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 0.0f, 90.0f)));
    handler = owner->AddComponent<AnimationEventHandler>();
  }
  void TearDown() override {
    // The sink is shared by the whole process, so the earlier one is put back or later tests would
    // log into this one.
    engine::Debug::SetSink(previous);
    AssetsTest::TearDown();
  }
  static engine::AnimationEvent Event(const char* templateAddress, const char* anchorName) {
    engine::AnimationEvent e;
    e.functionName = "CreateEffect";
    e.objectReferenceParameter = templateAddress;
    e.stringParameter = anchorName;
    return e;
  }
  // The effect made by the last event: the last child of the animated object.
  Effect* Spawned() const {
    // If nothing was spawned, the last child is Arm, which has no Effect, so a test's null check
    // fails there.
    const int n = owner->transform()->childCount();
    return owner->transform()->GetChild(n - 1)->gameObject()->GetComponent<Effect>();
  }

  engine::GameObject* owner = nullptr;
  engine::GameObject* anchor = nullptr;
  AnimationEventHandler* handler = nullptr;
  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previous;
};

}  // namespace

TEST_F(EffectEventTest, TheEffectAppearsAtTheAnchorWithItsRotationUnderTheObject) {
  ASSERT_TRUE(handler->OnAnimationEvent(Event("Effects/Spark", "Muzzle")));
  // Arm and the new effect; Muzzle is a child of Arm and not counted. The effect is thus attached
  // to the character and not to the anchor.
  ASSERT_EQ(owner->transform()->childCount(), 2);
  Effect* effect = Spawned();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  EXPECT_EQ(effect->transform()->position(), engine::Vector3(13.0f, 16.0f, 0.0f));
  EXPECT_EQ(effect->transform()->rotation(), anchor->transform()->rotation());
  EXPECT_FLOAT_EQ(effect->activeDuration(), 0.4f);
  Frame(60);  // nothing advances it: it does not expire by itself
  EXPECT_TRUE(effect->gameObject()->activeSelf());
}

TEST_F(EffectEventTest, WithoutAnchorTheEffectSitsOnTheObjectUnturned) {
  owner->transform()->SetRotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 0.0f, 45.0f)));
  handler->CreateEffect(Event("Effects/Spark", ""));
  Effect* effect = Spawned();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->position(), owner->transform()->position());
  // The character is turned by 45 degrees, but the effect's world rotation is identity: without an
  // anchor no rotation is taken over.
  EXPECT_EQ(effect->transform()->rotation(), engine::Quaternion::identity());
  // An empty anchor name means that no anchor was asked for, so it is not reported, unlike a name
  // that cannot be found.
  EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(EffectEventTest, AMissingAnchorIsLoggedAndTheObjectIsUsed) {
  handler->CreateEffect(Event("Effects/Spark", "Nowhere"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Nowhere"));
  ASSERT_NE(Spawned(), nullptr);
  EXPECT_EQ(Spawned()->transform()->position(), owner->transform()->position());
}

// Three templates that cannot be used: an empty address, a sprite's address and one with no effect
// behind it. The anchor is valid throughout, so the template alone stops the effect.
TEST_F(EffectEventTest, NoTemplateOrAnotherKindOfAssetMakesNothing) {
  handler->CreateEffect(Event("", "Muzzle"));
  handler->CreateEffect(Event("Sprites/Obstacle/Metal.png", "Muzzle"));
  handler->CreateEffect(Event("Effects/Missing", "Muzzle"));
  // The one child is Arm.
  EXPECT_EQ(owner->transform()->childCount(), 1);
}
