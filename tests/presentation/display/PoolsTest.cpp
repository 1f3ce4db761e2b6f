// The effect and line pools, and the base view's cached writes.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameter.h"
#include "tests/presentation/display/DisplayTestSupport.h"

using namespace Quorbit;
using display_test::DisplayTest;

namespace {

// Drives the effect pool, the line pool and the base view through a shared factory, with time
// advanced by hand through Process(seconds). A template object is the source of each effect or
// line: the pool counts what it has handed out as active, takes it back when its conditions are
// met, and gives the idle object to a later request. Idle effects are counted by template object
// and idle lines by template name, so two templates with one name share lines. The last two tests
// put a Display on a plain object and check what reaches its transform and the animators below it.
// A template duration of 0 means unset and leaves room for the override passed at creation.
engine::GameObject* EffectTemplate(engine::Transform* under, const char* name, float duration) {
  auto* go = engine::GameObject::Create(name, under);
  go->AddComponent<Effect>()->duration = duration;
  return go;
}

}  // namespace

TEST_F(DisplayTest, TheLimiterRefusesTheEffectAfter201UnlessIgnored) {
  auto* source = EffectTemplate(templates->transform(), "Spark", 5.0f);
  EffectHandler& pool = factory->effects();
  // The pool is not stepped in this test, so none of the 5 s effects expire and the count can only
  // grow. The call made with 200 active still succeeds and the one made with 201 does not, which
  // puts the limiter's edge at 201 rather than 200.
  for (int i = 0; i < 201; ++i) factory->CreateEffect(source, {0, 0}, 0, 0, 0, false);
  EXPECT_EQ(pool.ActiveCount(), 201u);
  factory->CreateEffect(source, {0, 0}, 0, 0, 0, false);
  EXPECT_EQ(pool.ActiveCount(), 201u);
  // The last argument skips the limiter, so the count goes from 201 to 202.
  factory->CreateEffect(source, {0, 0}, 0, 0, 0, true);
  EXPECT_EQ(pool.ActiveCount(), 202u);
  // Ignoring the limiter does not help a null source: nothing is created and the count stays at
  // 202.
  factory->CreateEffect(nullptr, {0, 0}, 0, 0, 0, true);
  EXPECT_EQ(pool.ActiveCount(), 202u);
}

TEST_F(DisplayTest, EffectDurationsAndOverrides) {
  auto* unset = EffectTemplate(templates->transform(), "Unset", 0.0f);
  auto* set = EffectTemplate(templates->transform(), "Set", 1.0f);
  EffectHandler& pool = factory->effects();
  Effect* once = pool.CreateEffect(unset, {3, 4}, 5, 90, 0, nullptr, false);
  ASSERT_NE(once, nullptr);
  // The third argument, the depth, ends up as the z of the local position.
  EXPECT_EQ(once->transform()->localPosition().z, 5.0f);
  pool.Process(0.0f);  // no duration and no override: pooled at the first step
  EXPECT_EQ(pool.ActiveCount(), 0u);
  EXPECT_FALSE(once->gameObject()->activeSelf());
  EXPECT_EQ(pool.IdleCount(unset), 1u);

  // An override serves only the use it came with: the reused object lasts 2 s, then 0.5 s.
  Effect* half = pool.CreateEffect(unset, {0, 0}, 0, 0, 0.5f, nullptr, false);
  // The same pointer comes back, so the idle object was reused and not copied again from the
  // template.
  EXPECT_EQ(half, once);
  // 0.6 s is past the 0.5 s override, so the object is idle again before the next request.
  pool.Process(0.6f);
  Effect* two = pool.CreateEffect(unset, {0, 0}, 0, 0, 2.0f, nullptr, false);
  EXPECT_EQ(two, once);
  EXPECT_TRUE(two->gameObject()->activeSelf());
  // After 1.0 s of the 2.0 s override the effect must still be out. If the earlier 0.5 s had stuck
  // to the reused object, it would already be gone. The next step brings the total to 2.1 s and
  // ends it.
  pool.Process(1.0f);
  EXPECT_EQ(pool.ActiveCount(), 1u);
  pool.Process(1.1f);
  EXPECT_EQ(pool.ActiveCount(), 0u);

  // A template's own duration wins over any override.
  pool.CreateEffect(set, {0, 0}, 0, 0, 9.0f, nullptr, false);
  // One step of exactly the template's 1.0 s is enough, so reaching the duration counts as running
  // out. With the 9 s override in force the effect would still be active.
  pool.Process(1.0f);
  EXPECT_EQ(pool.ActiveCount(), 0u);
}

TEST_F(DisplayTest, APurplePopTintsOnlyItsDirectDebris) {
  popTemplate->AddComponent<Effect>()->duration = 1.0f;
  factory->CreatePopEffect(ObjectTemplate(), PombleType::Purple, {0, 0}, 0, 0, 0, false);
  // The container must hold just this one effect, because the checks below reach the pop as child
  // 0 and its pieces by index.
  ASSERT_EQ(factory->effectContainer->childCount(), 1);
  engine::Transform* pop = factory->effectContainer->GetChild(0);
  const engine::Color purple(0.5f, 0.0f, 1.0f, 1.0f);
  // The tint goes by both name and level: children 0 and 2 take the pop colour, while the spark at
  // 1 and the sprite one level deeper under 3 keep their own.
  EXPECT_EQ(pop->GetChild(0)->GetComponent<engine::SpriteRenderer>()->color(), purple);
  EXPECT_NE(pop->GetChild(1)->GetComponent<engine::SpriteRenderer>()->color(), purple);  // "Spark"
  EXPECT_EQ(pop->GetChild(2)->GetComponent<engine::SpriteRenderer>()->color(), purple);
  EXPECT_NE(pop->GetChild(3)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->color(), purple);  // nested
  EXPECT_EQ(EffectHandler::GetPopColour(PombleType::Pombletonium), engine::Color(1, 0, 0, 1));
  // A value outside the enum falls back to white, which leaves a sprite's colours unchanged when
  // multiplied in.
  EXPECT_EQ(EffectHandler::GetPopColour(static_cast<PombleType>(99)), engine::Color(1, 1, 1, 1));
}

TEST_F(DisplayTest, AnEffectDestroyedFromOutsideLeavesThePool) {
  auto* source = EffectTemplate(templates->transform(), "Spark", 1.0f);
  EffectHandler& pool = factory->effects();
  Effect* effect = pool.CreateEffect(source, {0, 0}, 0, 0, 0, nullptr, false);
  // The object is destroyed without telling the pool, which still lists it as active. The next
  // step has to drop the entry without making it idle, or a later request would be handed a
  // destroyed object.
  engine::Destroy(effect->gameObject());
  Pump();
  // 2.0 s is longer than the 1.0 s duration, so a living effect would have become idle here. An
  // idle count of 0 shows that the dead one did not.
  pool.Process(2.0f);
  EXPECT_EQ(pool.ActiveCount(), 0u);
  EXPECT_EQ(pool.IdleCount(source), 0u);
  EXPECT_NE(pool.CreateEffect(source, {0, 0}, 0, 0, 0, nullptr, false), nullptr);
}

TEST_F(DisplayTest, LinesPoolByNameAndReturnOnlyWhenDisabledAndRunOut) {
  auto* a = engine::GameObject::Create("Beam", templates->transform());
  auto* b = engine::GameObject::Create("Other", templates->transform());
  // This is a different template object with the same name as the first, there to show that lines
  // are pooled by name and not by object.
  auto* sameName = engine::GameObject::Create("Beam", b->transform());
  LineHandler& pool = factory->lines();

  engine::Ref<Line> first = factory->GetNewLine(1.0f, a);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform()->parent(), factory->lineContainer.Get());
  first->Enable();
  first->Disable();
  // A line that was enabled needs both conditions to go back: Disable has been called, but only
  // 0.5 s of its 1.0 s has passed.
  pool.Process(0.5f);
  EXPECT_EQ(pool.ActiveCount("Beam"), 1u) << "disabled, its time not yet run out";

  // A beam that never found a target disables a line it never enabled: back at once, hidden.
  engine::Ref<Line> neverShown = factory->GetNewLine(1.0f, sameName);
  neverShown->Disable();
  // The first line has now used 0.6 s and stays out. The other has used 0.1 s, yet goes back
  // because it was never enabled.
  pool.Process(0.1f);
  EXPECT_EQ(pool.ActiveCount("Beam"), 1u);
  EXPECT_EQ(pool.IdleCount("Beam"), 1u);
  EXPECT_FALSE(neverShown->gameObject()->activeSelf());
  // The other template of that name takes the idle one.
  EXPECT_EQ(factory->GetNewLine(1.0f, a), neverShown);
  // The first line reaches 0.5 + 0.1 + 0.6 = 1.2 s, past its 1.0 s, and was disabled earlier, so
  // it goes idle. The reused line has not been disabled since it was handed out again and stays
  // active.
  pool.Process(0.6f);
  EXPECT_EQ(pool.ActiveCount("Beam"), 1u) << "the first ran out and went back; the reused one is handed out";
  EXPECT_EQ(pool.IdleCount("Beam"), 1u);
  EXPECT_FALSE(factory->GetNewLine(1.0f, nullptr));

  engine::Ref<Line> kept = factory->GetNewLine(0.5f, b);
  kept->Enable();
  // Ten steps of 0.3 s make 3 s, six times the line's 0.5 s. It stays visible because KeepAlive
  // restarts its time after each step, and a single step is shorter than 0.5 s.
  for (int i = 0; i < 10; ++i) {
    pool.Process(0.3f);
    kept->KeepAlive();
  }
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  pool.Process(0.6f);
  EXPECT_FALSE(kept->gameObject()->activeSelf());
  EXPECT_EQ(pool.ActiveCount("Other"), 1u);  // hidden but not disabled: still handed out
}

TEST_F(DisplayTest, TheBaseViewWritesOnlyRealChanges) {
  auto* go = engine::GameObject::Create("View", root->transform());
  // The view reports x and y as its position and z as its depth, starting from the values the
  // transform already has.
  go->transform()->SetLocalPosition({1, 2, 3});
  auto* view = go->AddComponent<Display>();
  EXPECT_EQ(view->Position(), engine::Vector2(1, 2));
  EXPECT_EQ(view->Depth(), 3.0f);
  EXPECT_TRUE(view->Active());

  // Moved behind the view's back: a write within rounding of the cache leaves the transform alone.
  go->transform()->SetLocalPosition({9, 9, 9});
  // The value differs from the cached 1 by about one float step, which counts as no change. The
  // transform therefore keeps the 9 it was given directly.
  view->SetPosition({1.0000001f, 2.0f});
  EXPECT_EQ(go->transform()->localPosition().x, 9.0f);
  // Going from 3 to -4 is a real change. The write sends the whole cached position, so x and y
  // return to 1 and 2 along with the new z.
  view->SetDepth(-4.0f);
  EXPECT_EQ(go->transform()->localPosition().x, 1.0f);
  EXPECT_EQ(go->transform()->localPosition().y, 2.0f);
  EXPECT_EQ(go->transform()->localPosition().z, -4.0f);
  view->SetScale(2.0f);
  EXPECT_EQ(go->transform()->localScale().y, 2.0f);
  EXPECT_EQ(view->Scale(), 2.0f);
  view->SetActive(false);
  EXPECT_FALSE(go->activeSelf());
  view->SetTrigger("Hit");  // no animator anywhere: nothing
}

TEST_F(DisplayTest, TriggersReachTheFirstActiveAnimatorDepthFirst) {
  auto* go = engine::GameObject::Create("View", root->transform());
  auto* view = go->AddComponent<Display>();
  auto* hidden = engine::GameObject::Create("Hidden", go->transform());
  auto* hiddenAnimator = hidden->AddComponent<engine::Animator>();
  // Hidden is the first child, so it would win the search if inactive objects were not skipped.
  hidden->SetActive(false);
  auto* body = engine::GameObject::Create("Body", go->transform());
  // Face lies two levels down and Later only one. Depth first, Body's subtree is finished before
  // Later is looked at, whereas a search level by level would pick Later.
  auto* animator = engine::GameObject::Create("Face", body->transform())->AddComponent<engine::Animator>();
  auto* later = engine::GameObject::Create("Later", go->transform())->AddComponent<engine::Animator>();
  // All three get the parameter, so an unset trigger below means that the animator was not chosen,
  // not that it lacks the parameter.
  for (auto* a : {hiddenAnimator, animator, later}) a->AddParameter("Hit", engine::AnimatorControllerParameterType::Trigger);
  view->SetTrigger("Hit");
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));
  EXPECT_FALSE(hiddenAnimator->IsTriggerSet("Hit"));
  EXPECT_FALSE(later->IsTriggerSet("Hit"));
}
