// Controllers and clips loaded by address, and animators read from scene-file fields.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Shared set-up for tests that load from the real data folder in the source tree. Both caches are
// emptied before each test, so a controller or clip kept from an earlier test can't stand in for a
// load. TearDown resets Time because the first test writes to its static values.
class AnimatorAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::ResetForTests();
    Assets::Initialise(QUORBIT_SOURCE_DIR "/data");
    AnimatorController::ClearCache();
    AnimationClip::ClearCache();
  }
  void TearDown() override {
    Assets::SetCatalog(nullptr);
    Time::Reset();
    SceneManager::ResetForTests();
  }
  // Parses the text as an Animator's scene fields and hands them to the registered reader.
  // Animator::RegisterComponent() has to run first, since the result of Find is used directly.
  void Read(Animator& a, const char* json) {
    const auto j = nlohmann::json::parse(json);
    LoadContext context("test.scene.json");
    FieldReader in(j, context, "object \"Spinner\"");
    ComponentRegistry::Find("Animator")->read(a, in);
  }
};

TEST_F(AnimatorAssetTest, SampleControllerLoadsByAddressAndLoopsItsSpriteClip) {
  Animator::RegisterComponent();
  auto* animator = GameObject::Create("Spinner")->AddComponent<Animator>();
  Read(*animator, R"({ "controller": "Animations/Spinner.controller.json", "updateMode": "UnscaledTime" })");
  ASSERT_TRUE(animator->runtimeAnimatorController());
  // Loading the same address again must compare equal to the controller the field reader stored.
  EXPECT_EQ(AnimatorController::Load("Animations/Spinner.controller.json"), animator->runtimeAnimatorController());
  const auto& clip = animator->runtimeAnimatorController()->layers[0].states[0].clip;
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->isLooping());
  EXPECT_FLOAT_EQ(clip->length(), 0.8f);
  EXPECT_EQ(clip->spriteBindings().at(0).keys.size(), 4u);

  // Unscaled: a stopped game clock does not stop it.
  Time::Mutable().timeScale = 0.0f;
  Time::Mutable().deltaTime = 0.0f;
  Time::Mutable().unscaledDeltaTime = 0.5f;
  animator->Update(Time::unscaledDeltaTime());
  // Half a second of unscaled time over a 0.8 second clip is 0.5 / 0.8 = 0.625 of a pass.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.625f, 1e-5f);
}

TEST_F(AnimatorAssetTest, AMissingControllerOrBadModeFailsTheLoad) {
  Animator::RegisterComponent();
  auto* animator = GameObject::Create("Spinner")->AddComponent<Animator>();
  EXPECT_THROW(Read(*animator, R"({ "controller": "Animations/None.controller.json" })"), SceneLoadException);
  // A mode name the reader doesn't know fails the load with the same exception type as a missing
  // controller.
  EXPECT_THROW(Read(*animator, R"({ "updateMode": "Sometimes" })"), SceneLoadException);
}

}  // namespace
}  // namespace engine
