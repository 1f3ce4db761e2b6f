/*
 * Exercises the helpers around the engine's animator: a wrapper that sets parameters by name, a
 * weighted state picker, a clip player, a tap-driven spin and a handler for clip events. Objects
 * are built in a fresh scene and moved on by Frame, which runs pending starts, then updates, then
 * routines. Sounds are captured by a recorder, and complaints about missing children by the
 * fixture's log sink.
 */
#include <filesystem>
#include <map>

#include "engine/assets/AssetStore.h"

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Transform.h"
#include "presentation/animation/AnimationTestSupport.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/Sound.h"
#include "src/presentation/animation/AnimatorHelpers.h"
#include "src/presentation/animation/CustomAnimators.h"

namespace anim_test {
namespace {

using Quorbit::AnimatorWrapper;

// Makes a controller whose parameters are all bools. They are pushed straight into the list, so
// the name hash has to be filled in here for lookups by hash.
std::shared_ptr<engine::AnimatorController> ControllerWith(std::initializer_list<const char*> bools) {
  auto c = std::make_shared<engine::AnimatorController>("Test");
  for (const char* n : bools) {
    engine::AnimatorControllerParameter p;
    p.name = n;
    p.type = engine::AnimatorControllerParameterType::Bool;
    p.nameHash = engine::Animator::StringToHash(n);
    c->parameters.push_back(p);
  }
  c->layers.push_back({});
  return c;
}

class HelpersTest : public AnimationTest {};

TEST_F(HelpersTest, WrapperSetsOnlyKnownParametersAndWaitsForAnActiveAnimator) {
  // This animator has no controller, so the wrapper cannot initialise: its gameObject is null and
  // setting a bool has no effect.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::Animator>();
  AnimatorWrapper none(bare);
  EXPECT_EQ(none.gameObject(), nullptr);
  none.SetBool("Open", true);
  EXPECT_FALSE(none.LazyInit());

  auto* go = engine::GameObject::Create("Door");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(ControllerWith({"Open"}));
  go->SetActive(false);
  AnimatorWrapper w(animator);
  w.SetBool("Open", true);
  // An inactive object leaves the wrapper uninitialised; a set made after activation initialises
  // it and reaches the animator.
  EXPECT_FALSE(w.isInitialised);
  go->SetActive(true);
  w.SetBool("Open", true);
  w.SetBool("Missing", true);
  EXPECT_TRUE(animator->GetBool("Open"));
  // Starts at 7 so that the check for 0 proves GetHash overwrote it on failure.
  int hash = 7;
  EXPECT_FALSE(w.GetHash("Missing", hash));
  EXPECT_EQ(hash, 0);
  EXPECT_EQ(w.gameObject(), go);
}

TEST_F(HelpersTest, RandomStateFollowsTheWeights) {
  auto* animator = engine::GameObject::Create("Idle")->AddComponent<engine::Animator>();
  animator->AddParameter("Idle", engine::AnimatorControllerParameterType::Int);
  Quorbit::RandomStateBehaviour b;
  // Weights 1 and 3 make 4 parts, so about 1000 of the 4000 draws give 10 and 3000 give 20. The
  // fixture's fixed random seed keeps the ratio repeatable.
  b.probabilities.items = {{10, 1.0}, {20, 3.0}};
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i) {
    b.OnStateEnter(animator, {}, 0);
    ++seen[animator->GetInteger("Idle")];
  }
  EXPECT_NEAR(static_cast<double>(seen[20]) / seen[10], 3.0, 0.35);
  // With a total weight of zero there is nothing to share out, and the first item, 5, is taken on
  // each draw.
  b.probabilities.items = {{5, 0.0}, {6, 0.0}};
  for (int i = 0; i < 20; ++i) {
    b.OnStateEnter(animator, {}, 0);
    EXPECT_EQ(animator->GetInteger("Idle"), 5);
  }
}

TEST_F(HelpersTest, PlayableWithDeferredPlayStartsAtTheFirstEnableFromZero) {
  auto* go = engine::GameObject::Create("Flag");
  go->SetActive(false);
  go->AddComponent<engine::Animator>();
  auto* p = go->AddComponent<Quorbit::PlayableAnimatorSimple>();
  auto clip = std::make_shared<engine::AnimationClip>("Wave");
  clip->SetLength(2.0f);
  p->animationClip = clip;
  // The first activation does not start the clip, because Init runs later, in the first Frame.
  // Only the next enable finds the component initialised and plays.
  p->dontPlayOnInit = true;
  p->resetOnEnable = true;
  go->SetActive(true);
  Frame(0.5f);  // Start runs Init: nothing plays yet
  EXPECT_TRUE(p->isInitialized);
  EXPECT_FALSE(p->IsPlaying());
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_TRUE(p->played);
  EXPECT_DOUBLE_EQ(p->Time(), 0.0);
  Frame(0.5f);
  // 0.5 s of a 2 s clip gives 0.25.
  EXPECT_DOUBLE_EQ(p->NormalizedTime(), 0.25);
  // The culling mode is back after three frames.
  EXPECT_EQ(go->GetComponent<engine::Animator>()->cullingMode(), engine::AnimatorCullingMode::AlwaysAnimate);
}

TEST_F(HelpersTest, TwoTapsWithinTheWaitSpinUpOnce) {
  auto* go = engine::GameObject::Create("Windmill");
  auto* rot = go->AddComponent<Quorbit::CustomRotationAnimator>();
  rot->target = go;
  rot->speedMultiplier = 1.0f;
  auto* trig = go->AddComponent<Quorbit::RotationAccelerateTrigger>();
  trig->timeToWait = 1.0f;
  trig->maxSpeed = 3.0f;
  trig->minSpeed = 1.0f;
  trig->acceleration = 10.0f;
  trig->deceleration = 10.0f;
  Frame(2.0f);  // starts them
  trig->OnInteract();
  const float first = trig->triggerTime;
  Frame(0.1f);
  trig->OnInteract();  // 0.1 s later: ignored
  // The unchanged time shows that an ignored tap does not restart the 1 s wait either.
  EXPECT_EQ(trig->triggerTime, first);
  EXPECT_GT(rot->speedMultiplier, 1.0f);
  // At a rate of 10 per second, going from 1 to 3 takes about 0.2 s and the way back as much, so 2
  // s of frames are ample.
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  EXPECT_FLOAT_EQ(rot->speedMultiplier, 1.0f);  // spun up, down and back to base
  EXPECT_FALSE(trig->activate);
}

TEST_F(HelpersTest, PlaySoundEventUsesOnlyTheSoundId) {
  Quorbit::ScopedSoundRecorder recorder;
  auto* h = engine::GameObject::Create("Prop")->AddComponent<Quorbit::AnimationEventHandler>();
  Quorbit::AudioDefData def;
  // Volume, looping and track are set away from their defaults below, so the checks show that they
  // are not passed on.
  def.soundId = Quorbit::Sound::Fx::Pop;
  def.volume = 0.3f;
  def.looping = true;
  def.trackNumber = 2;
  h->PlaySound(&def);
  h->PlaySound(nullptr);
  ASSERT_EQ(recorder.Calls().size(), 1u);
  const auto& c = recorder.Calls()[0];
  EXPECT_EQ(c.id, Quorbit::Sound::Fx::Pop);
  EXPECT_FLOAT_EQ(c.volume, 1.0f);
  EXPECT_FALSE(c.looping);
  EXPECT_FLOAT_EQ(c.delay, 0.0f);
  EXPECT_EQ(c.trackNumber, -1);
  EXPECT_EQ(c.limitTimer, 0);
}

TEST_F(HelpersTest, PlaySoundEventResolvesItsObjectThroughTheStore) {
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "animation")));
  Quorbit::ScopedSoundRecorder recorder;
  auto* h = engine::GameObject::Create("Prop")->AddComponent<Quorbit::AnimationEventHandler>();
  engine::AnimationEvent e;
  e.functionName = "PlaySound";
  // One sound definition, one other asset, one unknown address and an empty one: the last three
  // must be passed over without a sound.
  for (const char* address : {"Pop.asset", "Other.asset", "Missing.asset", ""}) {
    e.objectReferenceParameter = address;
    h->OnAnimationEvent(e);
  }
  // Reset before the assertion: a failing ASSERT returns at once and would leave this catalog in
  // place for later tests.
  engine::AssetStore::SetCatalog(nullptr);
  ASSERT_EQ(recorder.Calls().size(), 1u);  // only the sound definition plays
  EXPECT_EQ(recorder.Calls()[0].id, Quorbit::Sound::Fx::Pop);
  EXPECT_FLOAT_EQ(recorder.Calls()[0].volume, 1.0f);
  EXPECT_EQ(recorder.Calls()[0].trackNumber, -1);
}

TEST_F(HelpersTest, EventTargetsShowAndHideNamedChildren) {
  auto* root = engine::GameObject::Create("Chest");
  auto* lid = engine::GameObject::Create("Lid", root->transform());
  auto* h = root->AddComponent<Quorbit::AnimationEventHandler>();
  engine::AnimationEvent e;
  e.functionName = "DisableObject";
  // The child is called Lid, so the lookup has to ignore case.
  e.stringParameter = "lid";
  EXPECT_TRUE(h->OnAnimationEvent(e));
  EXPECT_FALSE(lid->activeSelf());
  e.functionName = "EnableObject";
  // The lid is inactive at this point, so the search has to include inactive children.
  h->OnAnimationEvent(e);
  EXPECT_TRUE(lid->activeSelf());
  e.stringParameter = "Nothing";
  h->OnAnimationEvent(e);
  EXPECT_TRUE(log->Contains("Could not find child with name: Nothing"));
}

}  // namespace
}  // namespace anim_test
