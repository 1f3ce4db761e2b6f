#pragma once
// The play screen's widgets that follow the level: the shot cards, the progress strip, the
// objective banners and counters, the streak banner, and the callouts and hero bar the level's
// events update. The screen holds one of these as `widgets`; Construct binds them.
#include "engine/core/Object.h"
#include "src/playscreen/MiniMapHandler.h"
#include "src/playscreen/ObjectiveWidgets.h"
#include "src/playscreen/VirezeButtonHandler.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quorbit {

class CustomAnimationComponent;

struct GameplayWidgetFields {
  engine::Ref<engine::Animator> attemptAnimator;
  engine::Ref<engine::Animator> dangerZoneAnimator, criticalDangerZoneAnimator;
  engine::Ref<CustomAnimationComponent> comboAnimator;
  engine::Ref<engine::GameObject> clearBonusAnimation;
  engine::Ref<engine::Text> clearBonusTitle, clearBonusVirezeMoney, clearBonusPombletonium;
  VirezeButtonHandler virezeButtonHandler;
  engine::Ref<engine::Animator> heroEarnedAnimation;
  engine::Ref<engine::Image> heroIcon, newHeroIcon;
  engine::Ref<CustomAnimationComponent> bonusAnimator;
  engine::Ref<engine::Text> bonusText;
  engine::Ref<CustomAnimationComponent> scoreTierAnimator;
  engine::Ref<engine::Text> scoreTierText;
  StreakContainer streakBanner;
  ObjectiveBanner objectiveBanner, objectivesMetBanner;
  ObjectiveDisplay objectiveDisplay;
  MiniMapHandler miniMapHandler;
};

// A callout shown again from its start: an active one restarts at time 0, an inactive one wakes
// (its animation starts when it is enabled).
void ReplayCallout(CustomAnimationComponent* animation);

}  // namespace Quorbit
