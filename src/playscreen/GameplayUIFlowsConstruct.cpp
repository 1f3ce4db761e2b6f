// The flows' part of the play screen's construction: the panels, popups, pause screen, tray,
// store and spawn menu, bound after the core's children.
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/playscreen/GameWonScreen.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/playscreen/LossPanels.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Turns a missing child, or a null parent, into an exception that names the child, so a broken
// scene fails during construction instead of at a later use of a null pointer.
engine::Transform* Need(engine::Transform* parent, std::string_view name) {
  engine::Transform* child = parent ? FindUtil::Child(parent, name) : nullptr;
  if (!child) throw std::runtime_error("GamePlay: no child \"" + std::string(name) + "\"");
  return child;
}

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

}  // namespace

// Defined here rather than in the header, which only forward declares the panel classes:
// unique_ptr needs the complete type wherever it may have to delete the object.
GameplayFlowFields::GameplayFlowFields() = default;
GameplayFlowFields::~GameplayFlowFields() = default;

// --- FlowPopup ---

bool FlowPopup::IsOpen() const { return root && root->activeSelf(); }

// The click handlers capture this popup's address, so it must not move or be copied after binding;
// the flow fields hold it by value and are themselves not copyable. A null container leaves a
// popup that counts as closed.
void FlowPopup::Bind(engine::Transform* container, bool withCancel) {
  root = container ? container->gameObject() : nullptr;
  if (!container) return;
  title = FindUtil::Child<engine::Text>(container, "Title", true);
  description = FindUtil::Child<engine::Text>(container, "Description", false);
  engine::Transform* okay = FindUtil::Child(container, "Okay");
  // The button is recorded when found even if withCancel is false, so Show can still hide it; only
  // the click is left out.
  engine::Transform* cancel = FindUtil::Child(container, "Cancel", withCancel);
  engine::Transform* close = FindUtil::Child(container, "Close");
  okayButton = okay ? okay->gameObject() : nullptr;
  cancelButton = cancel ? cancel->gameObject() : nullptr;
  closeButton = close ? close->gameObject() : nullptr;
  okayTitle = okay ? FindUtil::Child<engine::Text>(okay, "Text", true) : nullptr;
  cancelTitle = cancel ? FindUtil::Child<engine::Text>(cancel, "Text", false) : nullptr;
  // Each raises what the opener set at the time of the click (nothing when unset).
  UiUtil::AttachClick(container, "Okay", [this] {
    // Runs a copy, because the action may open this popup again and replace onOkay while it is
    // still executing.
    if (auto f = onOkay) f();
  });
  if (withCancel && cancel) {
    UiUtil::AttachClick(container, "Cancel", [this] {
      if (auto f = onCancel) f();
    });
  }
  // Both the button and the background raise onClose. Show's showClose hides only the button, so
  // an opener that passes false should still expect a close from the background.
  for (const char* name : {"Close", "CloseBg"}) {
    UiUtil::AttachClick(container, name, [this] {
      if (auto f = onClose) f();
    });
  }
}

void FlowPopup::Show(const std::string& titleText, const std::string& descriptionText, const std::string& okayText,
                     const std::string& cancelText, bool showClose, Action okay, Action cancel, Action close) {
  // Qualified because inside this class the plain name finds the member function, not the helper
  // above.
  Quorbit::Show(root.Get(), true);
  if (title) title->SetText(titleText);
  if (description) description->SetText(descriptionText);
  Quorbit::Show(okayButton.Get(), !okayText.empty());
  Quorbit::Show(cancelButton.Get(), !cancelText.empty());
  Quorbit::Show(closeButton.Get(), showClose);
  if (okayTitle) okayTitle->SetText(okayText);
  if (cancelTitle) cancelTitle->SetText(cancelText);
  // Each opening replaces all three actions, so an unset one clears what the previous opener left
  // behind. Hide leaves them stored.
  onOkay = std::move(okay);
  onCancel = std::move(cancel);
  onClose = std::move(close);
}

void FlowPopup::Hide() { Quorbit::Show(root.Get(), false); }

// --- per-level reset ---

void GameplayUI::ResetFlowPanels() {
  // The panels are null until ConstructFlows has run, hence the checks; the three popups are plain
  // members and need none.
  if (flows.continuePopup) flows.continuePopup->Close();
  if (flows.gameWonPanel) flows.gameWonPanel->Disable();
  if (flows.gameLostPanel) {
    flows.gameLostPanel->Disable();
    // The lost panel has a popup of its own that is closed in a separate call after the panel is
    // disabled.
    flows.gameLostPanel->ClosePopup();
  }
  if (flows.onFirePopup) Show(flows.onFirePopup->container.Get(), false);
  flows.popup.Hide();
  flows.livesPopup.Hide();
  flows.shufflePopup.Hide();
  ClosePowerups();
}

// --- construction ---

void GameplayUI::ConstructFlows() {
  // The order of construction matters: the mini store comes first because the continue popup, the
  // on-fire popup and the powerup store are given its raw pointer, and the on-fire popup comes
  // before the lost panel for the same reason. Replacing one of them later would leave those
  // pointers dangling.
  engine::Transform* root = Root() ? Root()->transform() : nullptr;
  if (!root) throw std::runtime_error("GamePlay: the scene has no root \"GamePlay\"");
  GameplayFlowFields& f = flows;
  // Reads player at the time of the call, so the panels sharing this function see the current
  // player rather than the one set during construction.
  auto owner = [this] { return player; };

  f.miniStore = UiScreenRegistry::MakeMiniStore();
  f.miniStore->Init(Need(root, "MiniStore"));

  f.gameWonPanel = std::make_unique<GameWonScreen>();
  f.gameWonPanel->players.owner = owner;
  f.gameWonPanel->Init(Need(root, "GameWon"), [this] { OnNextLevelSelectClicked(); });

  f.popup.Bind(Need(root, "Popup"), true);
  // Bind does not touch visibility, so the popup is hidden explicitly, whatever state the scene
  // was saved in.
  f.popup.Hide();

  f.continuePopup = std::make_unique<ContinuePopup>();
  f.continuePopup->players.owner = owner;
  f.continuePopup->Init(
      Need(root, "ContinuePopup"), [this] { PurchaseLeakRetry(); }, [this] { PurchaseMovesRetry(); },
      [this] { AdWatchLeakRetry(); }, [this] { AdWatchMovesRetry(); }, [this] { ShowGameOverPanelFromContinue(); },
      adHandler, f.miniStore.get());
  f.continuePopup->Close();

  f.onFirePopup = std::make_unique<OnFirePopup>();
  f.onFirePopup->players.owner = owner;
  f.onFirePopup->Init(Need(root, "OnFirePopup"), f.miniStore.get(), [this](bool toMain) { OnFirePopupClosed(toMain); });
  Show(f.onFirePopup->container.Get(), false);

  f.gameLostPanel = std::make_unique<GameLostScreen>();
  f.gameLostPanel->players.owner = owner;
  f.gameLostPanel->Init(
      Need(root, "GameLost"), adHandler, f.onFirePopup.get(), [this] { OnQuitGameOnLoseClicked(); },
      [this] { OnRetryOnLoseClicked(); });
  f.gameLostPanel->Disable();

  engine::Transform* pause = Need(root, "Pause");
  for (const char* name : {"Cancel", "CloseBg", "Continue"})
    UiUtil::AttachClick(pause, name, [this] { OnHidePauseScreen(); });
  UiUtil::AttachClick(pause, "Home", [this] { OnReturnToMainMenuClicked(); });
  UiUtil::AttachClick(pause, "Retry", [this] { OnRetryClicked(); });
  f.pauseLevelCount = FindUtil::Child<engine::Text>(pause, "LevelCount", true);
  engine::Transform* home = FindUtil::Child(pause, "Home");
  engine::Transform* retry = FindUtil::Child(pause, "Retry");
  // These two are looked up without Need, so a missing button leaves its references null instead
  // of stopping construction.
  f.pauseHome = home ? home->gameObject() : nullptr;
  f.pauseRetry = retry ? retry->gameObject() : nullptr;
  f.pauseRetryText = retry ? FindUtil::Child<engine::Text>(retry, "Text", true) : nullptr;
  f.pauseRetryIcon = retry ? FindUtil::Child<engine::Image>(retry, "Icon", false) : nullptr;

  f.livesPopup.Bind(Need(root, "LivesPopup"), true);
  f.livesPopup.Hide();
  // Bound without a cancel click: this popup can only raise its okay and close actions.
  f.shufflePopup.Bind(Need(root, "ShuffleShotsPopup"), false);
  f.shufflePopup.Hide();

  engine::Transform* scorePanel = Need(root, "ScorePanel");
  f.scoreFillBar = FindUtil::Child<engine::Image>(Need(scorePanel, "Slider"), "Fill", true);
  // The timer is sought below the bonus title, an object of the core, which must therefore be
  // bound before the flows.
  f.bonusTimeTimer =
      FindUtil::Child<engine::Text>(bonusTimeTitle ? bonusTimeTitle->transform() : nullptr, "Timer", true);
  UiUtil::AttachClick(bonusTimeTitle ? bonusTimeTitle->transform() : nullptr, "Skip", [this] { BonusTimeSkipDelay(); });
  // The bonus banner has a "GetMoreShots" of its own: the in-level one is the core's object.
  if (getMoreShotsButton)
    UiUtil::AttachClick(getMoreShotsButton->transform(), getMoreShotsButton->name(),
                        [this] { GetMoreShotsInGameClicked(); });
  UiUtil::AttachClick(root, "PowerupsButton", [this] { TogglePowerups(); });
  UiUtil::AttachClick(root, "ShuffleShots", [this] { WatchAdToShuffleShots(); });

  engine::Transform* tray = Need(root, "Powerups");
  f.powerupAnimator = tray->gameObject()->GetComponent<engine::Animator>();
  // Tray items live under this node, while the templates are looked up on the tray itself.
  f.powerupContainer = Need(tray, "Content");
  engine::Transform* item = Need(tray, "Item");
  engine::Transform* storeItem = Need(tray, "PowerupStoreButton");
  // The templates sit beside the content, hidden, so rebuilding the content never destroys them.
  item->SetParent(tray, false);
  storeItem->SetParent(tray, false);
  f.powerupPrefab = item->gameObject();
  f.powerupStorePrefab = storeItem->gameObject();
  Show(f.powerupPrefab.Get(), false);
  Show(f.powerupStorePrefab.Get(), false);

  f.powerupStore = std::make_unique<InGamePowerupStore>();
  f.powerupStore->players.owner = owner;
  // Hands the store a way to rebuild the tray, so changed powerup counts can show without
  // reopening the level.
  f.powerupStore->Init(Need(root, "PowerupStore"), f.miniStore.get(), [this] { BuildPowerups(); });

  InitAudioSettings();
  ConstructDebugTools();
}

}  // namespace Quorbit
