/*
 * Registers component types under the names looked up in scene files: the engine's UI components
 * first, then the button and the hover press, and last the sound, reward animation and event
 * reward groups through their own functions.
 */
#include "src/shell/views/ShellViewComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"
#include "src/presentation/sound/AudioComponents.h"
#include "src/shell/hud/DestroyOnAnimationEvent.h"
#include "src/shell/hud/EventRewardEntry.h"
#include "src/shell/views/HoverClick.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

void RegisterShellViewComponents() {
  engine::UIComponents::Register();
  engine::ComponentRegistry::Register<RedererBallButton>("RedererBallButton");
  engine::ComponentRegistry::Register<HoverClick>("HoverClick");
  RegisterSoundComponents();
  RegisterRewardAnimationComponents();
  RegisterEventRewardComponents();
}

}  // namespace Quorbit
