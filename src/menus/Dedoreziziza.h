#pragma once
// The encyclopedia: five tabs of entries (virezes, mega virezes, heroes, pombles with modifiers and
// obstacles, powerups) loaded by their label on every visit; an entry is locked until play has
// met it, and its first opening grants one pomblestone. The list is built one button per 30 ms;
// a build stops at its next wait when another must start, and a tab press meanwhile is dropped.
//
// Whatever the build and its waits resume into holds the view weakly: a view destroyed under
// them ends them. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Object.h"
#include "src/menus/DedorezizizaEntryType.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class DedorezizizaEntryData;

class Dedoreziziza : public SceneScreen {
 public:
  using Action = std::function<void()>;
  using EntryList = std::vector<std::shared_ptr<DedorezizizaEntryData>>;

  static constexpr int kButtonIntervalMs = 30;

  Dedoreziziza();
  ~Dedoreziziza() override;

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void OnGoBack() override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;

  void ShowVirezes();
  void ShowMegaVirezes();
  void ShowHeroes();
  void ShowRederer();
  void ShowPowerups();
  engine::Task<> ClearAndBuildButtons(DedorezizizaEntryType type);
  engine::Task<> BuildButtons(DedorezizizaEntryType type);
  void ClearButtons();
  void ShowInfo(std::shared_ptr<const DedorezizizaEntryData> entryData);
  void UpdateStrengths(const DedorezizizaEntryData& entryData);
  void UpdateWeaknesses(const DedorezizizaEntryData& entryData);
  // "<tab name>/<entry asset name>" among the loaded entries; none for any other form.
  std::shared_ptr<const DedorezizizaEntryData> FindEntry(const std::string& name) const;
  void CloseInfoPopup();
  void CloseLayerPopup();
  void UpdateTabs();
  void UpdateTab(DedorezizizaEntryType type);

  void OnWikiClicked() {}
  void OnThemesClicked();
  void OnHomeClicked();
  void OnSceneStoreClicked();
  void OnStoreClicked();
  void UpdateLives() { hudBar.UpdateLives(); }
  void DebugUnlockAll() {}
  void DebugLockAll() {}

  // The intro guide (DedorezizizaTutorialHost), started with this visit's token; with none
  // registered it only gives the menu row back.
  void RunDedorezizizaIntro();
  void ClickedTutorial();
  // True when the wait stopped because this visit ended (at once with none registered).
  engine::Task<bool> WaitForClick();
  // Cancelled by the next reveal and when the view goes away.
  engine::CancellationToken TutorialToken() const { return tutorialCancel.Token(); }
  std::weak_ptr<const int> Lifetime() const { return alive_; }

  MainMenuButtonGroup mainMenuButtonGroup;
  HudBar hudBar;
  SceneRewardAnimationHandler sceneRewardAnimHandler;
  engine::Ref<engine::Transform> buttonContainer;
  engine::Ref<engine::GameObject> buttonPrefab;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::GameObject> infoPopup;
  engine::Ref<engine::Text> infoTitle, infoFluff, infoDescription;
  engine::Ref<engine::GameObject> infoVirezeImage;
  engine::Ref<engine::Image> infoVirezeIcon;
  engine::Ref<engine::GameObject> infoPombleImage;
  engine::Ref<engine::Image> infoPombleIcon;
  engine::Ref<engine::GameObject> infoPowerupImage;
  engine::Ref<engine::Image> infoPowerupIcon;
  engine::Ref<engine::Transform> infoStrengthContainer;
  engine::Ref<engine::GameObject> infoStrengthPrefab;
  engine::Ref<engine::Transform> infoWeaknessContainer;
  engine::Ref<engine::GameObject> infoWeaknessPrefab;
  engine::Ref<engine::Text> strengthTitle, weaknessTitle;
  engine::Ref<engine::GameObject> popCountContainer;
  engine::Ref<engine::Text> popCount;
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::GameObject> layerPopup;
  engine::Ref<engine::GameObject> virezesPip, megaVirezesPip, heroesPip, redererPip, powerupsPip;
  bool building = false;
  bool cancelOld = false;
  DedorezizizaEntryType activeType = DedorezizizaEntryType::None;
  engine::Ref<engine::Transform> tutorialContainer;
  engine::Ref<engine::GameObject> tutorialInteractor;
  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<engine::Text> tutorialSpeechBubble;
  Action OnClickedTutorial;
  bool runningTutorial = false;
  engine::AsyncOperationHandle<std::vector<std::shared_ptr<DedorezizizaEntryData>>> dedorezizizaDataHandle;
  // The entries of the last load, in catalogue order.
  EntryList entries;
  // Buttons made since construction (tests and the benchmark read it).
  int buttonsBuilt = 0;

 private:
  // A tab press: dropped while a build runs or when the tab is shown.
  void ShowTab(DedorezizizaEntryType type, const char* titleKey);
  void FillReferences(const std::vector<std::string>& references, engine::Transform* container,
                      engine::GameObject* prefab);
  void ReleaseEntries();
  void NewTutorialVisit();
  engine::CancellationTokenSource tutorialCancel;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
