/*
 * Fills the component registry with the animation and small visual components by pairing a name
 * with a C++ type for each. It keeps no state of its own, and it has to run before a scene that
 * uses one of these names is loaded.
 */
#include "src/presentation/animation/AnimationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/presentation/animation/AnimatorHelpers.h"
#include "src/presentation/animation/CustomAnimators.h"
#include "src/presentation/animation/CustomSpriteFrameAnimator.h"
#include "src/presentation/animation/SmallVisuals.h"

namespace Quorbit {

void RegisterAnimationComponents() {
  using engine::ComponentRegistry;
  // The string is the name that scene files use, so changing one breaks the files that hold it,
  // while the C++ class could be renamed freely. Nothing is discovered by itself: a new component
  // of this kind needs its own line here.
  ComponentRegistry::Register<CustomColourAnimator>("CustomColourAnimator");
  ComponentRegistry::Register<CustomPositionAnimator>("CustomPositionAnimator");
  ComponentRegistry::Register<CustomRotationAnimator>("CustomRotationAnimator");
  ComponentRegistry::Register<CustomScaleAnimator>("CustomScaleAnimator");
  ComponentRegistry::Register<CustomStackableRotationAnimation>("CustomStackableRotationAnimation");
  ComponentRegistry::Register<CustomSpriteFrameAnimator>("CustomSpriteFrameAnimator");
  ComponentRegistry::Register<AnimationEventHandler>("AnimationEventHandler");
  ComponentRegistry::Register<PlayableAnimatorSimple>("PlayableAnimatorSimple");
  ComponentRegistry::Register<RotationAccelerateTrigger>("RotationAccelerateTrigger");
  ComponentRegistry::Register<MPB_SetColourOnAwake>("MPB_SetColourOnAwake");
  ComponentRegistry::Register<MPB_SetFloatOnAwake>("MPB_SetFloatOnAwake");
  ComponentRegistry::Register<MPB_SetIntOnAwake>("MPB_SetIntOnAwake");
  ComponentRegistry::Register<MPB_LerpFloatOnEnable>("MPB_LerpFloatOnEnable");
  ComponentRegistry::Register<EyesBlink>("EyesBlink");
  ComponentRegistry::Register<Billboard>("Billboard");
  ComponentRegistry::Register<LerpToPosition>("LerpToPosition");
  ComponentRegistry::Register<ClockTimeAnimator>("ClockTimeAnimator");
}

}  // namespace Quorbit
