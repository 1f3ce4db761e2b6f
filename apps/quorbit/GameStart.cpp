#include "apps/quorbit/GameStart.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/UIComponents.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/economy/FakeStorePrices.h"
#include "src/economy/HubRewardPopups.h"
#include "src/level/LevelDetails.h"
#include "src/level/PowerUpHandler.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizedTexts.h"
#include "src/player/goals/GoalFactory.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/sound/AudioComponents.h"
#include "src/presentation/sound/AudioData.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/startup/Main.h"
#include "src/shell/views/ShellViewComponents.h"
#include "src/tutorials/ScreenRegistration.h"
#include "src/tutorials/hub/HubTutorials.h"
#include "src/tutorials/ingame/InLevelTutorials.h"
#include "src/tutorials/views/ViewTutorials.h"

namespace quorbit_app {

namespace {
constexpr const char* kDisplayFont = "Comfortaa-Bold";
}  // namespace

void RegisterGame() {
  // Every text without a font of its own is drawn in the game's display font (Debian's
  // fonts-comfortaa). Where it is not installed the backend draws its default font instead, and
  // a text in a script the display font lacks (Arabic, the East Asian ones) is drawn in a
  // fallback that has it.
  engine::FontAsset::SetDefaultFontAsset(engine::FontAsset::ForBackendFont(kDisplayFont));
  engine::RenderComponents::Register();
  engine::UIComponents::Register();
  engine::Audio::RegisterComponents();
  engine::Animator::RegisterComponent();
  engine::VideoPlayer::RegisterComponent();
  // The game's own closed registries: scene components, data-asset types, behaviour models and
  // goal classes. Scene files and data files can name only what is registered here.
  Quorbit::RegisterLevelComponents();
  Quorbit::RegisterDisplayComponents();
  Quorbit::RegisterAnimationComponents();
  Quorbit::RegisterSoundComponents();
  Quorbit::RegisterAudioDataAssets();
  Quorbit::RegisterLocalizedTextComponents();
  Quorbit::LocalizationManager::RegisterDataAsset();
  Quorbit::RegisterShellComponents();
  Quorbit::RegisterStartupComponents();
  Quorbit::RegisterShellViewComponents();
  Quorbit::RegisterBehaviourModels();
  Quorbit::RegisterPowerUps();
  // The root view's loading screen preloads every powerup asset under this step.
  Quorbit::UiScreenRegistry::RegisterLoad("PowerUpHandler", &Quorbit::PowerUpHandler::PreLoad);
  Quorbit::RegisterGoalTypes();
  // The screens the root view builds, by their ids, with their widgets and data loads.
  Quorbit::RegisterGameScreens();
  // The hub's daily-reward panel and canister popup.
  Quorbit::RegisterHubRewardPopups();
  // The play screen's guided levels and hints.
  Quorbit::RegisterInLevelTutorials();
  // This build's store is the stand-in: its prices come from a data file.
  Quorbit::FakeStorePrices::Apply();
  // The hub's guide, scene outros and tips.
  Quorbit::RegisterHubTutorials();
  // The guides of the scene store, the theme selection and the encyclopedia.
  Quorbit::RegisterViewTutorials();
}

}  // namespace quorbit_app
