/*
 * Ties each display component's C++ class to a name in the engine's component registry. Scene
 * files refer to the components by these names, so the registration has to run before such a file
 * is loaded.
 */
#include "src/presentation/display/DisplayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "src/presentation/display/Display.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/DozeDisplay.h"
#include "src/presentation/display/EffectHandler.h"
#include "src/presentation/display/LightningEffect.h"
#include "src/presentation/display/ObstacleDisplay.h"
#include "src/presentation/display/PombleDisplay.h"
#include "src/presentation/display/PowerUpDisplay.h"
#include "src/presentation/display/ProjectileDisplay.h"

namespace Quorbit {

void RegisterDisplayComponents() {
  using engine::ComponentRegistry;
  // The name is a separate string, not derived from the class: renaming a class must leave it
  // alone, or existing scene files no longer match. A new display component needs its own line
  // here.
  ComponentRegistry::Register<Display>("Display");
  ComponentRegistry::Register<DisplayFactory>("DisplayFactory");
  ComponentRegistry::Register<DozeDisplay>("DozeDisplay");
  ComponentRegistry::Register<Effect>("Effect");
  ComponentRegistry::Register<LightningEffect>("LightningEffect");
  ComponentRegistry::Register<ObstacleDisplay>("ObstacleDisplay");
  ComponentRegistry::Register<PombleDisplay>("PombleDisplay");
  ComponentRegistry::Register<PowerUpDisplay>("PowerUpDisplay");
  ComponentRegistry::Register<ProjectileDisplay>("ProjectileDisplay");
}

}  // namespace Quorbit
