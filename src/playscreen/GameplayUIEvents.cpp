/*
 * Connects a Level's events to the play screen and turns them into panels, portraits, counters and
 * callouts. SubscribeLevelEvents keeps its subscription tokens in levelTokens_ and
 * UnsubscribeLevelEvents disposes them, so the pair brackets the time a level is attached. State
 * changes arrive through EnterState and ExitState, which first run the screen's own reaction and
 * then raise OnStateEntered or OnStateExited. Score and combo events only store a number and set a
 * dirty flag, leaving the text to be written later. Texts are looked up through
 * LocalizationManager, with a fallback when there is no instance.
 */
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/foundation/StringFormat.h"
#include "src/level/Level.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeLoadout.h"
#include "src/localization/LocalizationManager.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/animation/CustomAnimationComponent.h"

namespace Quorbit {

namespace {

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

// Without a manager the key itself is returned, so a label shows its key rather than staying
// blank.
std::string Localized(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : key;
}

std::string N0(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : StringFormat::FormatNumber(static_cast<std::int64_t>(value), "N0");
}

// The overlay shows while its zone is entered; its animator plays the way in and out.
void Toggle(engine::GameObject* overlay, engine::Animator* animator, bool on) {
  if (on) Show(overlay, true);
  if (animator) animator->SetTrigger(on ? "Open" : "Close");
  if (!on) Show(overlay, false);
}

}  // namespace

// Drops the previous subscriptions first, so calling this again never makes one event run its
// handler twice. The handlers capture this screen, so the tokens must be disposed before the
// screen goes away.
void GameplayUI::SubscribeLevelEvents(Level& l) {
  UnsubscribeLevelEvents();
  auto& t = levelTokens_;
  // A reference to the member, not a copy: the handlers that capture it reach
  // widgets.virezeButtonHandler itself and stay valid after this function returns, as long as the
  // screen lives.
  VirezeButtonHandler& cards = widgets.virezeButtonHandler;
  t.push_back(l.EnterState.Subscribe([this](LevelStateType s) { EnterState(s); }));
  t.push_back(l.ExitState.Subscribe([this](LevelStateType s) { ExitState(s); }));
  t.push_back(l.SavePlayerData.Subscribe([this](PlayerProfileData*) { SavePlayerData(); }));
  t.push_back(l.OnGameOver.Subscribe([this](bool won) { GameOver(won); }));
  t.push_back(l.DangerZoneActivated.Subscribe([this](bool on) { OnDangerZoneActivated(on); }));
  t.push_back(l.CriticalDangerZoneActivated.Subscribe([this](bool on) { OnCriticalDangerZoneActivated(on); }));
  t.push_back(l.FiredVireze.Subscribe([&cards] { cards.FireVireze(); }));
  t.push_back(l.GetVirezeEject.Subscribe(
      [this](const std::string& s, const std::function<void(engine::Vector3)>& callback) { GetVirezeEject(s, callback); }));
  t.push_back(l.UpdatePortrait.Subscribe([this] { UpdateVirezePortrait(); }));
  t.push_back(l.HidePortrait.Subscribe([this] { HideVirezePortrait(); }));
  t.push_back(l.UpdateVirezeButtons.Subscribe([&cards](bool hero) { cards.UpdateVirezes(hero); }));
  t.push_back(l.UpdateIcons.Subscribe([&cards] { cards.UpdateIconsAndBackgrounds(true); }));
  t.push_back(l.MergeShots.Subscribe([&cards](std::int32_t a, std::int32_t b) { cards.MergeShots(a, b); }));
  t.push_back(l.UpdateAttemptCount.Subscribe([this] { UpdateAttemptCount(); }));
  t.push_back(l.AwardHero.Subscribe([this](VirezeType hero, VirezeType next) { ShowHeroEarned(hero, next); }));
  t.push_back(l.UpdateHeroPoints.Subscribe([this](float v) { ShowFillAmount(v); }));
  t.push_back(l.ActivatedPowerUp.Subscribe([this](PowerUpType p) { OnUsedPowerup(p); }));
  t.push_back(l.ThrowProjectile.Subscribe([this] { portraitHandler.ThrowProjectile(); }));
  t.push_back(l.Celebrate.Subscribe([this](const std::string& tier) { portraitHandler.Celebrate(tier); }));
  t.push_back(l.PlayThrowAnim.Subscribe([this] { portraitHandler.FireShot(); }));
  t.push_back(l.ShowBonusTime.Subscribe([this] { ShowBonusTime(); }));
  t.push_back(l.HideBonusTime.Subscribe([this] { HideBonusTime(); }));
  t.push_back(l.SetBonusTime.Subscribe([this](std::int32_t seconds) { SetBonusTimer(seconds); }));
  // Rounds down and marks the value dirty; LateUpdate writes the text, so several changes within
  // one frame cost a single write. A value of 7.9 is stored as 7.
  t.push_back(l.SetCombo.Subscribe([this](float v) {
    combo = static_cast<int>(std::floor(v));
    comboDirty = true;
  }));
  t.push_back(l.SetScore.Subscribe([this](float v) {
    score = static_cast<int>(std::floor(v));
    scoreDirty = true;
  }));
  t.push_back(l.ShowScoreTier.Subscribe([this](const std::string& tier, float bonus) { ShowScoreTier(tier, bonus); }));
  t.push_back(l.SetGoldenRedererCompletion.Subscribe([this](float p) { SetGoldenRedererCompletion(p); }));
  t.push_back(l.ShowBonusMessage.Subscribe([this](const std::string& reason) { ShowBonusMessage(reason); }));
  t.push_back(l.SetLevelHeight.Subscribe([this](float h) { widgets.miniMapHandler.SetLevelHeight(h); }));
  t.push_back(l.SetCurrentLevelHeight.Subscribe([this](float h) { widgets.miniMapHandler.SetCurrentLevelHeight(h); }));
}

// Disposing comes before clearing, since the tokens are the handle through which the handlers are
// detached. With no subscriptions this does nothing.
void GameplayUI::UnsubscribeLevelEvents() {
  for (auto& token : levelTokens_) token.Dispose();
  levelTokens_.clear();
}

// Fast forward is stopped in the end states, the golden time intro and the tower move, because the
// time scale is engine-wide and would otherwise carry on into them.
void GameplayUI::EnterState(LevelStateType state) {
  switch (state) {
    case LevelStateType::GameLost:
      StopFastForward();
      ShowLosePanel();
      break;
    case LevelStateType::GameWon:
      StopFastForward();
      if (level) {
        // The golden time amounts are scaled before they reach the win panel, while the earned
        // amounts go in separately and unscaled. With golden money 40 and a multiplier of 2, the
        // panel receives 80 as its second argument.
        const int multiplier = level->GoldenTimeMultiplier();
        ShowWinPanel(level->GetEarnedVirezeMoney(), level->GoldenTimeVirezeMoney() * multiplier,
                     level->GetEarnedPombletonium(), level->GoldenTimePombletonium() * multiplier);
      }
      break;
    case LevelStateType::GoldenPombleTimeIntro:
      StopFastForward();
      if (level) level->AddExtraAttempts(3);
      Show(togglePowerups.Get(), false);
      portraitHandler.SetSpeed(2.0f);
      // The second argument lets the selection through even when the level already counts as over.
      // The speed of 2 set above lasts until RoundStart puts it back to 1.
      widgets.virezeButtonHandler.SelectVireze(0, true);
      UpdateVirezePortrait();
      break;
    case LevelStateType::MergeShot:
      UpdateVirezePortrait();
      break;
    case LevelStateType::MoveRedererUp:
      // With a powerup used, the portrait is left alone here and again at RoundStart.
      if (level && !level->usedPowerup) portraitHandler.HideVirezePortrait();
      StopFastForward();
      DisableFastForward();
      widgets.miniMapHandler.OpenMiniMap();
      break;
    case LevelStateType::ProcessGoldenPombleTime:
      Show(bonusTimeSkip.Get(), false);
      break;
    case LevelStateType::ProcessPowerup:
      ClosePowerups();
      break;
    case LevelStateType::ProcessShot:
      UpdateAttemptCount();
      ClosePowerups();
      break;
    case LevelStateType::RoundOver:
      if (level && level->HasWonGame()) {
        widgets.objectivesMetBanner.Show(level->GetVictoryTypes(), level->GetVictoryPombleTypes(),
                                         std::vector<std::int32_t>(3, 0));
      }
      break;
    case LevelStateType::RoundStart:
      if (level && !level->usedPowerup) UpdateVirezePortrait();
      // Cleared only after the check above has read it, so a powerup affects one round's portrait
      // and not the next.
      if (level) level->usedPowerup = false;
      portraitHandler.SetSpeed(1.0f);
      break;
    case LevelStateType::UpdateShowTower:
      UpdateAttemptCount();
      break;
    case LevelStateType::WaitForShot:
      // Remembers a press that was already held when the wait began. LevelUpdate starts no drag
      // until that press is released, so a tap meant for something else cannot turn into an aim.
      preTap = engine::Input::GetMouseButton(0);
      break;
    default:
      break;
  }
  // Raised last, and also for states without a case above, so listeners run after the screen's own
  // changes.
  OnStateEntered.Invoke(state);
}

void GameplayUI::ExitState(LevelStateType state) {
  if (state == LevelStateType::MoveRedererUp) widgets.miniMapHandler.CloseMiniMap();
  OnStateExited.Invoke(state);
}

void GameplayUI::OnDangerZoneActivated(bool active) {
  // A repeated event with the same value is ignored, which keeps the animator from being triggered
  // again while the overlay is already in that condition.
  if (active == dangerZoneActive) return;
  dangerZoneActive = active;
  Toggle(dangerZoneGameObject.Get(), widgets.dangerZoneAnimator.Get(), active);
}

void GameplayUI::OnCriticalDangerZoneActivated(bool active) {
  if (active == criticalDangerZoneActive) return;
  criticalDangerZoneActive = active;
  Toggle(criticalDangerZoneGameObject.Get(), widgets.criticalDangerZoneAnimator.Get(), active);
}

void GameplayUI::ShowRemainingAttempts() { UpdateAttemptCount(); }

void GameplayUI::UpdateAttemptCount() {
  if (!level) return;
  const int remaining = level->GetRemainingAttempts();
  if (attemptCount) attemptCount->SetText(std::to_string(remaining));
  // The flag turns on at 3 remaining attempts and off again at 4.
  if (engine::Animator* animator = widgets.attemptAnimator.Get()) animator->SetBool("Low", remaining < 4);
}

void GameplayUI::ShowScoreTier(const std::string& tier, float bonus) {
  if (tier.empty()) return;
  ReplayCallout(widgets.scoreTierAnimator.Get());
  // The bonus is rounded down for the text: 1500.8 gives "1500". A bonus of zero or less passes an
  // empty argument.
  const std::string argument = bonus > 0.0f ? std::to_string(static_cast<long long>(std::floor(bonus))) : std::string();
  if (engine::Text* text = widgets.scoreTierText.Get()) text->SetText(Format(Localized(tier), argument));
}

void GameplayUI::ShowBonusMessage(const std::string& reason) {
  if (reason.empty()) return;
  ReplayCallout(widgets.bonusAnimator.Get());
  if (engine::Text* text = widgets.bonusText.Get()) text->SetText(Localized(reason));
}

void GameplayUI::SetGoldenRedererCompletion(float percent) {
  // The comparison is with the percentage at the last announcement, not the last call. Going from
  // 0.5 to 0.8 announces 75 and stores 0.8; 0.9 then returns early, and 1.0 announces 100 because
  // 0.8 is below it. A jump from 0.5 straight to 1.0 announces only 100, since the higher
  // threshold is tested first.
  const float previous = previousGoldenPombleCompletionPercent;
  const char* key = nullptr;
  if (percent >= 1.0f && previous < 1.0f) {
    key = "ClearBonus100";
  } else if (percent >= 0.75f && previous < 0.75f) {
    key = "ClearBonus75";
  } else {
    return;
  }
  Show(widgets.clearBonusAnimation.Get(), true);
  if (engine::Text* title = widgets.clearBonusTitle.Get()) title->SetText(Localized(key));
  const int money = level ? level->GoldenTimeVirezeMoney() : 0;
  const int pombletonium = level ? level->GoldenTimePombletonium() : 0;
  auto amount = [](engine::Text* text, int value) {
    if (!text) return;
    // Shows or hides the text's parent, so whatever sits beside the number disappears with it when
    // the amount is zero.
    Show(text->transform()->parent() ? text->transform()->parent()->gameObject() : nullptr, value > 0);
    text->SetText(N0(value));
  };
  amount(widgets.clearBonusVirezeMoney.Get(), money);
  amount(widgets.clearBonusPombletonium.Get(), pombletonium);
  previousGoldenPombleCompletionPercent = percent;
}

void GameplayUI::ShowHeroEarned(VirezeType hero, VirezeType nextHero) {
  if (engine::Animator* animator = widgets.heroEarnedAnimation.Get()) animator->SetTrigger("Unlocked");
  auto portraitOf = [](VirezeType type) -> std::string {
    // The loadout is fetched only once it is known to be loaded; otherwise the icon gets an empty
    // sprite name.
    return LoadoutData::IsLoaded(type) ? LoadoutData::GetLoadout(type).portraitAsset : std::string();
  };
  if (engine::Image* icon = widgets.heroIcon.Get()) icon->SetSprite(portraitOf(hero));
  if (engine::Image* icon = widgets.newHeroIcon.Get()) icon->SetSprite(portraitOf(nextHero));
  OnEarnedHero.Invoke(hero);
}

void GameplayUI::OnUsedPowerup(PowerUpType powerup) {
  // Other powerups need no reaction here. The portrait is refreshed after the trigger so it
  // follows the loadout that is active by then.
  if (powerup != PowerUpType::InstaMegas) return;
  widgets.virezeButtonHandler.TriggerInstaMegas();
  UpdateVirezePortrait();
}

void GameplayUI::UpdateVirezePortrait() {
  if (level) portraitHandler.ShowVirezePortrait(level->GetActiveLoadout());
}

void GameplayUI::HideVirezePortrait() { portraitHandler.HideVirezePortrait(); }

void GameplayUI::GetVirezeEject(const std::string& s, const std::function<void(engine::Vector3)>& callback) {
  // The answer is delivered through the callback before this returns; an empty callback is
  // skipped, because calling an empty std::function throws.
  if (callback) callback(portraitHandler.GetVirezeEject(s));
}

}  // namespace Quorbit
