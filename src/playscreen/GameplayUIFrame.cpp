/*
 * Runs the play screen each frame: pointer input becomes an aim, releasing it becomes a shot, and
 * the level's state decides which controls show. SimulationUpdate steps the level, Update handles
 * aiming and controls through LevelUpdate, and LateUpdate writes the score and combo texts that
 * events have marked dirty. These three do nothing until the screen is revealed, initialized and
 * has a level. An aim in progress is marked by inZone, which StartDrag sets and StopDrag clears.
 * Handlers may drop the level during a frame, so it is checked again after the shot.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/foundation/InputUtils.h"
#include "src/foundation/Mathb.h"
#include "src/level/ArrowHandler.h"
#include "src/level/Constants.h"
#include "src/level/Level.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/ProjectileLoadout.h"
#include "src/localization/LocalizationManager.h"
#include "src/presentation/Sound.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/views/PopInput.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/root/UI.h"

namespace Quorbit {

namespace {

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

bool IsProcessing(LevelStateType state) {
  return state == LevelStateType::ProcessShot || state == LevelStateType::ProcessPowerup ||
         state == LevelStateType::ProcessGoldenPombleTime || state == LevelStateType::ProcessEndOfRound;
}

}  // namespace

// Works out the guide's direction, the point handed to the level and the portrait's angle from one
// pointer position, so that all three agree.
GameplayUI::Aim GameplayUI::ComputeAim(engine::Vector2 p) {
  const engine::Vector2 s = Constants::STARTING_POINT;
  engine::Vector2 v{p.x - s.x, p.y - s.y};
  bool changed = false;
  // Always into the board: a pointer level with or above the launch point aims sideways.
  if (v.y >= 0.0f) {
    // The negative float closest to zero: the direction stays as good as horizontal yet still
    // counts as pointing down.
    v.y = std::bit_cast<float>(std::uint32_t{0x80000001u});
    changed = true;
  }
  // Catches a pointer on the launch point or straight above it. There v is zero across and tiny
  // downwards, its square underflows to zero, and the aim becomes straight down.
  if (v.sqrMagnitude() <= std::bit_cast<float>(std::uint32_t{1u})) {
    v = {0.0f, -1.0f};
    changed = true;
  }
  int angle = static_cast<int>(std::floor(Mathb::Vector2ToDegrees(v)));
  // Shifts the angle so that 270 becomes 0. An input of 300 gives 30, while 80 is first raised to
  // 440 and gives 170; without that step it would jump to -190.
  if (angle < 90) angle += 360;
  angle -= 270;
  // The level fires along its point minus the launch point: when the rules bent v, hand it the
  // point the guide drew, so the shot leaves along the guide.
  const engine::Vector2 levelPoint = changed ? engine::Vector2{s.x + v.x, s.y + v.y} : p;
  return Aim{v, levelPoint, angle};
}

void GameplayUI::SimulationUpdate(float deltaTime) {
  if (!IsRevealed() || !initialized || !level) return;
  SceneScreen::SimulationUpdate(deltaTime);
  level->UpdateState(deltaTime);
}

// Keeps the tutorial overlay last among its siblings, and so on top, except while one of the
// listed popups is open.
void GameplayUI::KeepGuideUnderPopups() {
  engine::GameObject* overlay = tutorialContainer.Get();
  if (!overlay || !overlay->activeSelf() || !Root()) return;
  engine::Transform* guide = overlay->transform();
  engine::Transform* parent = guide->parent();
  if (!parent) return;
  // The popups a guide never points at; the win panel is not one of them (the mayor speaks over
  // it and takes its taps there).
  static constexpr const char* kPopups[] = {"Pause",      "GameLost", "ContinuePopup",     "OnFirePopup",
                                            "PowerupStore", "MiniStore", "Popup", "LivesPopup",
                                            "ShuffleShotsPopup", "GameLostPopup"};
  int lowest = -1;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    if (child == guide || !child->gameObject()->activeSelf()) continue;
    const std::string& name = child->gameObject()->name();
    for (const char* popup : kPopups) {
      if (name != popup) continue;
      // Remembers the lowest open popup, so the guide ends up beneath all of them when several are
      // open.
      if (lowest < 0 || i < lowest) lowest = i;
      break;
    }
  }
  const int at = guide->GetSiblingIndex();
  if (lowest >= 0) {
    // Drawn (and hit) under the open popup, so the popup's buttons show and take the taps.
    if (at > lowest) guide->SetSiblingIndex(lowest);
  } else if (at != parent->childCount() - 1) {
    guide->SetAsLastSibling();
  }
}

void GameplayUI::Update(float deltaTime) {
  if (!IsRevealed() || !initialized || !level) return;
  SceneScreen::Update(deltaTime);
  KeepGuideUnderPopups();
  LevelUpdate(deltaTime);
  Sound::UpdateAudioLimiter();
  // The level is tested again because LevelUpdate can end with it dropped.
  if (level && PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
}

void GameplayUI::LevelUpdate(float delta) {
  widgets.virezeButtonHandler.Update();
  widgets.miniMapHandler.Update(delta);
  if (!level->IsGameOver()) {
    widgets.objectiveDisplay.UpdateCounts(level->GetVictoryTypes(), level->GetCurrentVictoryCounts(),
                                          level->GetVictoryCounts(), level->GetCurrentPombleCount());
  }
  if (powerupTimer > 0.0f) {
    powerupTimer -= delta;
    // Runs once per countdown: a timer of 0.01 with a delta of 0.016 falls below zero, hides the
    // title, and the outer test skips it from then on.
    if (powerupTimer <= 0.0f) Show(powerUpTitle.Get(), false);
  }
  LevelStateType state = level->CurrentStateType();
  if (state == LevelStateType::WaitForShot) {
    if (engine::Input::GetMouseButton(0)) {
      // A press held since before the wait began is ignored until its release clears preTap below.
      if (allowDrag && !preTap) {
        if (InputUtils::IsPointerOverUIElement("PlayArea", false)) {
          if (!inZone) StartDrag();
          if (!selectedVireze) selectedVireze = true;
          UpdateDragDirection();
        } else if (inZone) {
          // Dragging off the play area cancels the aim but not the press, so moving back in starts
          // a new one.
          StopDrag();
        }
      }
    } else {
      if (inZone) {
        // Only a release over the play area fires; anywhere else it just ends the aim.
        if (selectedVireze && allowShots && InputUtils::IsPointerOverUIElement("PlayArea", false)) FireVireze();
        // Checked afresh because FireVireze runs handlers that may already have ended the drag.
        if (inZone) StopDrag();
      }
      preTap = false;
    }
  } else if (state == LevelStateType::ProcessGoldenPombleTime) {
    if (level->GetRemainingAttempts() < 1) {
      StopDrag();
    } else {
      // During golden time the aim follows the pointer with no button held, for as long as
      // attempts remain.
      UpdateDragDirection();
    }
  } else if (inZone) {
    StopDrag();
  }
  if (!level) return;  // a handler of the shot may have dropped the level

  // Read again, since the shot above may have moved the level to another state.
  state = level->CurrentStateType();
  if (state != LevelStateType::WaitForShot) {
    Show(getMoreShotsButton.Get(), false);
    Show(shuffleShots.Get(), false);
    Show(mergeShot.Get(), false);
    ClosePowerups();
    Show(debugContainer.Get(), false);
  } else if (!inZone) {
    const int remaining = level->GetRemainingAttempts();
    using Ad = GoogleMobileAdsHandler::RewardedAdType;
    Show(getMoreShotsButton.Get(),
         adHandler && adHandler->IsRewardedAdLoaded(Ad::GetMoreShots) && remaining <= 3 && extraShotAdWatchCount <= 0);
    Show(shuffleShots.Get(),
         adHandler && adHandler->IsRewardedAdLoaded(Ad::ShuffleShots) && levelIndex >= 20 && remaining > 1);
    Show(mergeShot.Get(), level->MergeAvailaible());
    Show(debugContainer.Get(), debug);
    Show(powerupGlow.Get(), togglePowerups && togglePowerups->activeSelf() && remaining < 4);
  }
  if (IsProcessing(state)) {
    EnableFastForward();
  } else {
    DisableFastForward();
  }
  if (flows.powerupStore) flows.powerupStore->Update();
  UpdatePowerups();
}

void GameplayUI::LateUpdate() {
  if (!IsRevealed() || !initialized || !level) return;
  SceneScreen::LateUpdate();
  if (scoreDirty) {
    scoreDirty = false;
    LocalizationManager* manager = LocalizationManager::Instance();
    if (scoreText) scoreText->SetText(manager ? manager->FormatInt(score, "N0") : std::to_string(score));
  }
  if (comboDirty) {
    comboDirty = false;
    // A combo of zero still updates the text to "0X" but plays no callout.
    if (combo != 0) ReplayCallout(widgets.comboAnimator.Get());
    if (comboText) comboText->SetText(std::to_string(combo) + "X");
  }
}

void GameplayUI::ApplicationFocus(bool hasFocus) {
  SceneScreen::ApplicationFocus(hasFocus);
  // Losing focus opens the pause screen, except while an ad is being watched, a purchase is
  // processing or the game is over.
  if (!IsRevealed() || hasFocus) return;
  if (adHandler && adHandler->IsWatchingAd()) return;
  if (level && level->IsGameOver()) return;
  if (UI::instance && UI::instance->IsPurchaseProcessing()) return;
  OnShowPauseScreen();
}

void GameplayUI::StartDrag() {
  inZone = true;
  portraitHandler.StartAiming();
  OnStartedAiming.Invoke();
}

// Also runs after a successful shot, so OnCancelledAiming means that aiming ended, not that no
// shot was fired.
void GameplayUI::StopDrag() {
  inZone = false;
  DisableMarkers();
  portraitHandler.StopAiming();
  OnCancelledAiming.Invoke();
}

void GameplayUI::DisableMarkers() {
  if (arrowHandler) arrowHandler->SetActive(false);
  Show(target.Get(), false);
}

engine::Vector2 GameplayUI::GetMousePosition() const {
  engine::Vector3 screen = engine::Input::mousePosition();
  screen.z = 0.0f;
  // Without a camera the screen position is used as it is, and LevelToScreen mirrors this, so the
  // two stay consistent.
  if (!levelCamera) return {screen.x, screen.y};
  const engine::Vector3 world = levelCamera->ScreenToWorldPoint(screen);
  return {world.x, world.y};
}

engine::Vector3 GameplayUI::LevelToScreen(engine::Vector2 point) const {
  if (!levelCamera) return {point.x, point.y, 0.0f};
  const engine::Vector3 screen = levelCamera->WorldToScreenPoint({point.x, point.y, 0.0f});
  return {screen.x, screen.y, 0.0f};
}

void GameplayUI::UpdateDragDirection() {
  const engine::Vector2 p = GetMousePosition();
  const Aim aim = ComputeAim(p);
  portraitHandler.SetAimingAngle(aim.portraitAngle);
  level->SetMousePosition(aim.levelPoint);
  const VirezeLoadout& loadout = level->GetActiveLoadout();
  // Lobbed shots mark a landing point instead of drawing an arrow, and each branch hides the
  // other's marker because the active loadout can change between frames.
  if (loadout.lobAtPoint) {
    Show(target.Get(), true);
    if (arrowHandler) arrowHandler->SetActive(false);
    if (target) {
      const engine::Vector3 at = target->transform()->position();
      // Only the drawn marker is held within 600 either side: a pointer at x 750 shows it at 600.
      // Its own z is kept so its depth does not change.
      const engine::Vector3 shown = LevelToScreen({std::clamp(p.x, -600.0f, 600.0f), p.y});
      target->transform()->SetPosition({shown.x, shown.y, at.z});
    }
    return;
  }
  Show(target.Get(), false);
  if (!arrowHandler) return;
  arrowHandler->SetActive(true);
  const engine::Vector2 unit = aim.direction.normalized();
  const float radius = loadout.projectile ? loadout.projectile->radius : 0.0f;
  // The direction is stretched to a fixed length of 1000, so the distance of the pointer has no
  // effect: {3, -4} becomes {600, -800}.
  arrowHandler->SetTarget(*level, Constants::STARTING_POINT, {unit.x * 1000.0f, unit.y * 1000.0f}, radius,
                          loadout.CanBounceOffEntities(), loadout.IsAffectedByGravity(), loadout.arcCount,
                          loadout.arcAngle);
}

void GameplayUI::FireVireze() {
  level->FireVireze();
  level->FinishedState();
  DisableMarkers();
  selectedVireze = false;
  widgets.streakBanner.Hide();
  widgets.objectiveBanner.Hide();
  OnFiredVireze.Invoke();
}

void GameplayUI::EnableFastForward() { Show(fastForward.Get(), true); }
void GameplayUI::DisableFastForward() { Show(fastForward.Get(), false); }

void GameplayUI::ToggleFastForward() {
  // The engine's time scale is itself the state, so no separate flag can drift from it.
  if (engine::Time::timeScale() > 1.0f) {
    engine::Time::SetTimeScale(1.0f);
    Show(fastForwardGlow.Get(), false);
  } else {
    engine::Time::SetTimeScale(3.0f);
    Show(fastForwardGlow.Get(), true);
  }
}

void GameplayUI::StopFastForward() {
  engine::Time::SetTimeScale(1.0f);
  Show(fastForwardGlow.Get(), false);
}

bool GameplayUI::SelectVireze(int virezeIndex, bool ignoreGameOver) {
  if (!level) return false;
  if ((level->IsGameOver() && !ignoreGameOver) || !allowSelection) return false;
  // At most the first three are selectable, and no more than there are attempts: with 2 remaining,
  // index 2 is refused.
  if (virezeIndex < 0 || virezeIndex > 2 || virezeIndex >= level->GetRemainingAttempts()) return false;
  // Taken before the selection, because the answer may differ afterwards and the camo timer
  // restarts only when the ability is lost.
  const bool sawCamo = level->IgnoreCamo();
  const bool changed = level->SelectedVireze(virezeIndex);
  const bool seesCamo = level->IgnoreCamo();
  if (changed) {
    const LevelStateType state = level->CurrentStateType();
    if (level->usedPowerup || state == LevelStateType::WaitForShot || state == LevelStateType::RoundStart ||
        state == LevelStateType::MergeShot) {
      if (sawCamo && !seesCamo) level->ResetCamoTimer();
      UpdateVirezePortrait();
    }
  }
  // Raised for every accepted request, even when the level reports no change; only the return
  // value tells the two apart.
  OnSelectedVireze.Invoke(virezeIndex);
  return changed;
}

void GameplayUI::MergeShot() {
  if (!allowMerge || !level) return;
  level->MergeShot();
  OnVirezesMerged.Invoke();
}

}  // namespace Quorbit
