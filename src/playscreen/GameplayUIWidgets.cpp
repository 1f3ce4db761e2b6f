/*
 * Connects the play screen's widget fields to the scene by looking up named children, and restarts
 * callouts from their beginning. ConstructWidgets takes some widgets from the given root and
 * others from objects the screen already holds, such as comboObject and bonusObject, so those
 * references have to be set before it runs. Most lookups that find nothing leave a null field
 * instead of failing, so code using the widgets has to check them.
 */
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/animation/CustomAnimationComponent.h"

namespace Quorbit {

namespace {

// Accepts null so that a failed child lookup can be passed straight in and come out as a null
// component.
template <typename T>
T* ComponentOf(engine::Transform* t) {
  return t ? t->gameObject()->template GetComponent<T>() : nullptr;
}

// The component T on the named descendant of `parent`'s descendant `path0`, then `path1`.
template <typename T>
T* Below(engine::Transform* root, std::string_view first, std::string_view second) {
  // Two steps are needed because "NewHeroIcon" and "HeroIcon" each hold a child called "Icon", and
  // a search for that name from the root could not tell them apart.
  engine::Transform* outer = FindUtil::Child(root, first);
  return outer ? ComponentOf<T>(FindUtil::Child(outer, second)) : nullptr;
}

}  // namespace

void GameplayUI::ConstructWidgets(engine::Transform* root) {
  GameplayWidgetFields& w = widgets;
  w.attemptAnimator = ComponentOf<engine::Animator>(FindUtil::Child(root, "AttemptPanel"));
  w.dangerZoneAnimator = dangerZoneGameObject ? dangerZoneGameObject->GetComponent<engine::Animator>() : nullptr;
  w.criticalDangerZoneAnimator =
      criticalDangerZoneGameObject ? criticalDangerZoneGameObject->GetComponent<engine::Animator>() : nullptr;
  w.comboAnimator = comboObject ? comboObject->GetComponent<CustomAnimationComponent>() : nullptr;

  // The texts are looked up under this object and not under the root, because a name as common as
  // "Text" also occurs in other widgets.
  engine::Transform* clear = FindUtil::Child(root, "ClearBonusRewards");
  w.clearBonusAnimation = clear ? clear->gameObject() : nullptr;
  w.clearBonusTitle = clear ? ComponentOf<engine::Text>(FindUtil::Child(clear, "Text")) : nullptr;
  w.clearBonusVirezeMoney = clear ? ComponentOf<engine::Text>(FindUtil::Child(clear, "VirezeMoneyText")) : nullptr;
  w.clearBonusPombletonium = clear ? ComponentOf<engine::Text>(FindUtil::Child(clear, "PombletoniumText")) : nullptr;

  w.virezeButtonHandler.Init(root, this);

  w.heroEarnedAnimation = ComponentOf<engine::Animator>(FindUtil::Child(root, "ScorePanel"));
  w.newHeroIcon = Below<engine::Image>(root, "NewHeroIcon", "Icon");
  w.heroIcon = Below<engine::Image>(root, "HeroIcon", "Icon");
  w.bonusAnimator = bonusObject ? bonusObject->GetComponent<CustomAnimationComponent>() : nullptr;
  w.bonusText = bonusObject ? ComponentOf<engine::Text>(FindUtil::Child(bonusObject->transform(), "Text")) : nullptr;
  w.scoreTierAnimator = scoreTierObject ? scoreTierObject->GetComponent<CustomAnimationComponent>() : nullptr;
  w.scoreTierText =
      scoreTierObject ? ComponentOf<engine::Text>(FindUtil::Child(scoreTierObject->transform(), "Text")) : nullptr;

  w.streakBanner.Init(root);
  // These three are initialised only when their node exists and otherwise keep their default
  // state. The streak banner and the mini map get the whole root and do their own lookup.
  if (engine::Transform* banner = FindUtil::Child(root, "ObjectivesBanner")) w.objectiveBanner.Init(banner);
  if (engine::Transform* met = FindUtil::Child(root, "ObjectivesMetBanner")) w.objectivesMetBanner.Init(met);
  if (engine::Transform* top = FindUtil::Child(root, "TopBar")) w.objectiveDisplay.Init(top);
  w.miniMapHandler.Init(root);
}

void ReplayCallout(CustomAnimationComponent* animation) {
  if (!animation) return;
  engine::GameObject* go = animation->gameObject();
  // Activating an object that is already active does not enable it again, so its animation would
  // not restart. That is why the active case rewinds by hand.
  if (go->activeSelf()) {
    animation->Reset();
    // A step of zero after the reset applies the starting state now, without moving time forward.
    animation->UpdateAnimation(0.0f);
  } else {
    go->SetActive(true);
  }
}

}  // namespace Quorbit
