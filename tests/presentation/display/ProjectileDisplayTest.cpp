// The projectile view: its look from templates, the body and face animators and eject markers.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameter.h"
#include "src/presentation/display/ProjectileDisplay.h"
#include "tests/presentation/display/DisplayTestSupport.h"

using namespace Quorbit;
using display_test::DisplayTest;

namespace {

// Builds projectile views from template objects and checks what their animators, markers and
// children do. The factory puts each view under the projectile container, and Init then places a
// copy of the asset below the view and hangs the weapon on the named part. Triggers and directions
// sent to the view go on to the body's animator and to the face found beneath that body. The
// controller made here declares the one trigger and the two direction floats the tests use.
engine::Animator* AnimatorOn(engine::GameObject* go) {
  auto c = std::make_shared<engine::AnimatorController>("Projectile");
  using Type = engine::AnimatorControllerParameterType;
  for (auto [name, type] : {std::pair{"Attack", Type::Trigger}, {"DirectionX", Type::Float}, {"DirectionY", Type::Float}}) {
    engine::AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    p.nameHash = engine::Animator::StringToHash(name);
    c->parameters.push_back(p);
  }
  c->layers.push_back({});
  auto* a = go->AddComponent<engine::Animator>();
  a->SetRuntimeAnimatorController(c);
  return a;
}

}  // namespace

TEST_F(DisplayTest, AProjectileWithoutAnAssetIsEmptyAndAnswersItsPosition) {
  auto view = factory->CreateProjectileDisplay();
  view->SetPosition({3, 4});
  // With no asset there is no look, no marker and no animator. The marker query falls back to the
  // view's own position, and the trigger and direction calls do nothing.
  view->Init(nullptr, 50, nullptr, "");
  EXPECT_EQ(view->GetEjectMarker("EjectMarker"), engine::Vector2(3, 4));
  view->TriggerAnimation("Attack");
  view->SetDirection({1, 0});
  EXPECT_EQ(factory->projectileContainer->GetChild(0)->childCount(), 0);
}

TEST_F(DisplayTest, TheBodyAnimatorAndItsFaceBothGetTriggersAndDirections) {
  auto* asset = engine::GameObject::Create("Dart", templates->transform());
  auto* body = engine::GameObject::Create("DartBody", asset->transform());
  AnimatorOn(body);
  // The face sits below Head rather than directly under the body, so finding it takes a search
  // through the body's descendants.
  auto* face = engine::GameObject::Create("DartFace", engine::GameObject::Create("Head", body->transform())->transform());
  AnimatorOn(face);
  auto* marker = engine::GameObject::Create("EjectMarkerTip", asset->transform());
  marker->transform()->SetLocalPosition({0, 2, 0});
  auto* weapon = engine::GameObject::Create("Gun", templates->transform());

  auto view = factory->CreateProjectileDisplay();
  view->SetPosition({1, 1});
  // The weapon's place is given as "head" while the object is called "Head".
  view->Init(asset, 1, weapon, "head");
  engine::Transform* own = factory->projectileContainer->GetChild(0);
  engine::Transform* instance = own->GetChild(0);
  auto animators = instance->gameObject()->GetComponentsInChildren<engine::Animator>();
  ASSERT_EQ(animators.size(), 2u);
  EXPECT_EQ(instance->Find("DartBody/Head")->childCount(), 2);  // the face and the weapon, placed by name ignoring case
  view->TriggerAnimation("Attack");
  view->SetDirection({0.5f, -1});
  for (auto* a : animators) {
    EXPECT_TRUE(a->IsTriggerSet("Attack")) << a->gameObject()->name();
    EXPECT_EQ(a->GetFloat("DirectionY"), -1.0f) << a->gameObject()->name();
  }
  // The marker is 2 above the asset's origin and the view stands at (1, 1), which gives (1, 3).
  // The name asked for next matches no object, so the answer is the view's position.
  EXPECT_EQ(view->GetEjectMarker("EjectMarkerTip"), engine::Vector2(1, 3));
  EXPECT_EQ(view->GetEjectMarker("EjectMarkerTail"), engine::Vector2(1, 1));

  // A second look replaces the first.
  view->Init(weapon, 1, nullptr, "");
  // The children are counted after Pump, once the removal of the first look has gone through.
  Pump();
  EXPECT_EQ(own->childCount(), 1);
}

TEST_F(DisplayTest, AnAnimatorNotOnABodyHasNoFace) {
  auto* asset = engine::GameObject::Create("Dart", templates->transform());
  // The animator is on the asset's root and not on a DartBody child as in the test before. The
  // view still uses it, but does not take the DartFace below it as a face, even though that object
  // has an animator too.
  AnimatorOn(asset);
  AnimatorOn(engine::GameObject::Create("DartFace", asset->transform()));
  auto* view = engine::GameObject::Create("P", root->transform())->AddComponent<ProjectileDisplay>();
  view->Init(asset, 1, nullptr, "");
  EXPECT_TRUE(view->HasAnimator());
  EXPECT_FALSE(view->HasFaceAnimator());
}
