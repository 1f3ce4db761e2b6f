#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "src/level/Level.h"
#include "src/playscreen/GameplayUI.h"

namespace Quorbit {

namespace {
void Show(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void GameplayUI::SubscribeLevelEvents(Level& l) {
  UnsubscribeLevelEvents();
  auto& t = levelTokens_;
  t.push_back(l.EnterState.Subscribe([this](LevelStateType s) { EnterState(s); }));
  t.push_back(l.ExitState.Subscribe([this](LevelStateType s) { ExitState(s); }));
  t.push_back(l.SavePlayerData.Subscribe([this](PlayerProfileData*) { SavePlayerData(); }));
  t.push_back(l.OnGameOver.Subscribe([this](bool won) { GameOver(won); }));
  t.push_back(l.DangerZoneActivated.Subscribe([this](bool on) {
    if (on == dangerZoneActive) return;
    dangerZoneActive = on;
    Show(dangerZoneGameObject.Get(), on);
  }));
  t.push_back(l.CriticalDangerZoneActivated.Subscribe([this](bool on) {
    if (on == criticalDangerZoneActive) return;
    criticalDangerZoneActive = on;
    Show(criticalDangerZoneGameObject.Get(), on);
  }));
  t.push_back(l.UpdatePortrait.Subscribe([] {}));
  t.push_back(l.UpdateVirezeButtons.Subscribe([](bool) {}));
  t.push_back(l.UpdateIcons.Subscribe([] {}));
  t.push_back(l.MergeShots.Subscribe([](std::int32_t, std::int32_t) {}));
  t.push_back(l.HidePortrait.Subscribe([this] { portraitHandler.HideVirezePortrait(); }));
  t.push_back(l.UpdateAttemptCount.Subscribe([this] { ShowRemainingAttempts(); }));
  t.push_back(l.AwardHero.Subscribe([](VirezeType, VirezeType) {}));
  t.push_back(l.UpdateHeroPoints.Subscribe([this](float v) { ShowFillAmount(v); }));
  t.push_back(l.ActivatedPowerUp.Subscribe([](PowerUpType) {}));
  t.push_back(l.FiredVireze.Subscribe([] {}));
  t.push_back(l.GetVirezeEject.Subscribe([](const std::string&, const std::function<void(engine::Vector3)>&) {}));
  t.push_back(l.ThrowProjectile.Subscribe([] {}));
  t.push_back(l.Celebrate.Subscribe([](const std::string&) {}));
  t.push_back(l.PlayThrowAnim.Subscribe([] {}));
  t.push_back(l.ShowBonusTime.Subscribe([] {}));
  t.push_back(l.HideBonusTime.Subscribe([] {}));
  t.push_back(l.SetBonusTime.Subscribe([](std::int32_t) {}));
  t.push_back(l.SetCombo.Subscribe([this](float v) {
    combo = static_cast<int>(std::floor(v));
    comboDirty = true;
  }));
  t.push_back(l.SetScore.Subscribe([this](float v) {
    score = static_cast<int>(std::floor(v));
    scoreDirty = true;
  }));
  t.push_back(l.ShowScoreTier.Subscribe([](const std::string&, float) {}));
  t.push_back(l.SetGoldenRedererCompletion.Subscribe([](float) {}));
  t.push_back(l.ShowBonusMessage.Subscribe([](const std::string&) {}));
  t.push_back(l.SetLevelHeight.Subscribe([](float) {}));
  t.push_back(l.SetCurrentLevelHeight.Subscribe([](float) {}));
}

void GameplayUI::UnsubscribeLevelEvents() {
  for (auto& token : levelTokens_) token.Dispose();
  levelTokens_.clear();
}

void GameplayUI::EnterState(LevelStateType state) {
  switch (state) {
    case LevelStateType::WaitForShot:
      preTap = engine::Input::GetMouseButton(0);
      break;
    case LevelStateType::GameLost:
    case LevelStateType::GameWon:
    case LevelStateType::GoldenPombleTimeIntro:
    case LevelStateType::MoveRedererUp:
      StopFastForward();
      break;
    default:
      break;
  }
  OnStateEntered.Invoke(state);
}

void GameplayUI::ExitState(LevelStateType state) { OnStateExited.Invoke(state); }

void GameplayUI::ShowRemainingAttempts() {
  if (level && attemptCount) attemptCount->SetText(std::to_string(level->GetRemainingAttempts()));
}

}  // namespace Quorbit
