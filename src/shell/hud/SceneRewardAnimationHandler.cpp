/*
 * Plays reward pop-ups by cloning templates found under a root object, and runs a whole package as
 * a detached coroutine with a pause after each pop-up. Init finds the templates and the container;
 * the single Play methods can then be called directly or by Sequence. Two signals govern a running
 * sequence: the token source replaced by Reveal, which is polled between parts, and the handler's
 * own lifetime, which also cuts a pause short. Since a sequence can outlast the handler, it checks
 * a weak pointer before using the handler again.
 */
#include "src/shell/hud/SceneRewardAnimationHandler.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/HudText.h"

namespace Quorbit {

namespace {

engine::GameObject* Template(engine::Transform* root, std::string_view name) {
  engine::Transform* found = root ? FindUtil::Child(root, name) : nullptr;
  return found ? found->gameObject() : nullptr;
}

}  // namespace

// The source exists from construction on, because Reveal and PlayRewardAnimations use it without a
// null check and may run before Init.
SceneRewardAnimationHandler::SceneRewardAnimationHandler()
    : token(std::make_unique<engine::CancellationTokenSource>()) {}

SceneRewardAnimationHandler::~SceneRewardAnimationHandler() {
  // First make every running sequence see the handler gone, then wake their pauses: they resume
  // here, inside the destructor, and end without touching it.
  alive_.reset();
  life_.Cancel();
}

void SceneRewardAnimationHandler::Init(engine::Transform* root, HudBar* bar) {
  animationHandler = root ? root->gameObject() : nullptr;
  rewardContainer = root ? FindUtil::Child(root, "RewardContainer") : nullptr;
  hudBar = bar;
  if (engine::GameObject* go = animationHandler.Get()) go->SetActive(true);
  powerupRewardPrefab = Template(root, "PowerUp");
  virezeRewardPrefab = Template(root, "VirezeMoney");
  pomblestonesRewardPrefab = Template(root, "Rederertones");
  livesRewardPrefab = Template(root, "Lives");
  infiniteLivesRewardPrefab = Template(root, "InfiniteLives");
  pombletoniumRewardPrefab = Template(root, "Pombletonium");
  sceneXpRewardPrefab = Template(root, "SceneXp");
  genericRewardPrefab = Template(root, "Generic");
  canisterRewardPrefab = Template(root, "PombletoniumCanister");
  goalRewardPrefab = Template(root, "Goal");
  eventRewardPrefab = Template(root, "Event");
  removeAdsRewardPrefab = Template(root, "RemoveAds");
  token = std::make_unique<engine::CancellationTokenSource>();
}

void SceneRewardAnimationHandler::SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) { player = std::move(p); }

void SceneRewardAnimationHandler::Reveal() {
  if (hudBar) {
    hudBar->UpdateVirezeMoney();
    hudBar->UpdatePombletonium();
  }
  if (engine::Transform* container = rewardContainer.Get()) {
    // Goes from the last child to the first, so the remaining indices stay valid even if a
    // destroyed child leaves the container at once.
    for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
  }
  // The old source is cancelled but kept alive by the tokens the running sequences hold.
  token->Cancel();
  // A fresh source is needed because a cancelled one stays cancelled: sequences started after this
  // reveal would otherwise stop at their first check.
  token = std::make_unique<engine::CancellationTokenSource>();
}

void SceneRewardAnimationHandler::UpdateVirezeMoney() {
  if (hudBar) hudBar->UpdateVirezeMoney();
}
void SceneRewardAnimationHandler::UpdatePombletonium() {
  if (hudBar) hudBar->UpdatePombletonium();
}
void SceneRewardAnimationHandler::UpdateLives() {
  if (hudBar) hudBar->UpdateLives();
}

// Instantiates the template under the container but does not activate the clone; each caller does
// that after filling it in. A null count leaves the template's own text, and a clone without a
// "Count" child is still returned.
engine::GameObject* SceneRewardAnimationHandler::ShowPopup(engine::GameObject* prefab, const std::string* count) {
  engine::Transform* container = rewardContainer.Get();
  if (!prefab || !container) return nullptr;
  engine::GameObject* clone = engine::Instantiate(prefab, container);
  if (count) {
    if (auto* text = FindUtil::Child<engine::Text>(clone->transform(), "Count")) text->SetText(*count);
  }
  return clone;
}

// The bar and the pop-up are independent: without a bar the pop-up still plays, and without a
// template the bar still counts up.
void SceneRewardAnimationHandler::PlayVirezeMoneyUpdateAnimation(int oldValue, int reward) {
  if (hudBar) hudBar->PlayVirezeMoneyUpdateAnimation(oldValue, reward);
  const std::string count = HudText::Number(reward);
  if (auto* clone = ShowPopup(virezeRewardPrefab.Get(), &count)) clone->SetActive(true);
}

void SceneRewardAnimationHandler::PlayRederertonesUpdateAnimation(int oldValue, int reward) {
  if (hudBar) hudBar->PlayRederertonesUpdateAnimation(oldValue, reward);
  const std::string count = HudText::Number(reward);
  if (auto* clone = ShowPopup(pomblestonesRewardPrefab.Get(), &count)) clone->SetActive(true);
}

// Takes no old value, because the bar only rewrites its counter here and plays no count-up.
void SceneRewardAnimationHandler::PlayPombletoniumUpdateAnimation(int reward) {
  const std::string count = HudText::Number(reward);
  if (auto* clone = ShowPopup(pombletoniumRewardPrefab.Get(), &count)) clone->SetActive(true);
  if (hudBar) hudBar->UpdatePombletonium();
}

void SceneRewardAnimationHandler::PlayLivesUpdateAnimation(int oldValue, int reward) {
  if (hudBar) hudBar->PlayLivesUpdateAnimation(oldValue, reward);
  const std::string count = HudText::Number(reward);
  if (auto* clone = ShowPopup(livesRewardPrefab.Get(), &count)) clone->SetActive(true);
}

void SceneRewardAnimationHandler::PlayInfiniteLivesUpdateAnimation(int minutes) {
  // Integer division drops the remainder: 150 minutes show as 2 hours, and anything under 60 as 0.
  const std::string count = HudText::Number(minutes / 60) + " " + HudText::Get("HRS");
  if (auto* clone = ShowPopup(infiniteLivesRewardPrefab.Get(), &count)) clone->SetActive(true);
}

void SceneRewardAnimationHandler::PlayPowerupUpdateAnimation(int reward, PowerUpType powerup) {
  const std::string count = HudText::Number(reward);
  engine::GameObject* clone = ShowPopup(powerupRewardPrefab.Get(), &count);
  // The icon is looked up inside the clone, so nothing is left to do without one.
  if (!clone) return;
  if (auto* icon = FindUtil::Child<engine::Image>(clone->transform(), "Icon")) {
    const std::optional<std::string> key = PowerupSpriteLoader::GetPowerupSpriteKey(powerup, true);
    ResourceLoader::LoadSpriteAsync(key ? *key : std::string(), icon);
  }
  clone->SetActive(true);
}

void SceneRewardAnimationHandler::PlaySceneXpUpdateAnimation() {
  if (auto* clone = ShowPopup(sceneXpRewardPrefab.Get(), nullptr)) clone->SetActive(true);
}

void SceneRewardAnimationHandler::PlayGenericItemAnimation(int count) {
  const std::string text = HudText::Number(count);
  if (auto* clone = ShowPopup(genericRewardPrefab.Get(), &text)) clone->SetActive(true);
}

void SceneRewardAnimationHandler::PlayCanisterAnimation() {
  if (auto* clone = ShowPopup(canisterRewardPrefab.Get(), nullptr)) clone->SetActive(true);
}
void SceneRewardAnimationHandler::PlayRemoveAdAnimation() {
  if (auto* clone = ShowPopup(removeAdsRewardPrefab.Get(), nullptr)) clone->SetActive(true);
}
// Sequence does not start the goal, event or scene XP pop-ups; they play only when called for
// directly.
void SceneRewardAnimationHandler::PlayGoalAnimation() {
  if (auto* clone = ShowPopup(goalRewardPrefab.Get(), nullptr)) clone->SetActive(true);
}
void SceneRewardAnimationHandler::PlayEventAnimation() {
  if (auto* clone = ShowPopup(eventRewardPrefab.Get(), nullptr)) clone->SetActive(true);
}

// Copies the package, so the caller may change or destroy its own as soon as this returns.
void SceneRewardAnimationHandler::PlayRewardAnimations(const RewardPackage* package) {
  if (package) PlayRewardAnimations(std::make_shared<const RewardPackage>(*package));
}

void SceneRewardAnimationHandler::PlayRewardAnimations(std::shared_ptr<const RewardPackage> package) {
  if (!package) return;
  // The token is taken from the source current at this moment, so a later Reveal stops this
  // sequence but not those started after it.
  Sequence(alive_, this, token->Token(), life_.Token(), std::move(package)).Forget();
}

// Static, with every argument taken by value, because the coroutine runs on after its caller has
// returned and may outlive the handler. After each co_await, self may point to a destroyed object,
// so alive has to be checked before self is used.
engine::Task<> SceneRewardAnimationHandler::Sequence(std::weak_ptr<const int> alive, SceneRewardAnimationHandler* self,
                                                     engine::CancellationToken revealed, engine::CancellationToken life,
                                                     std::shared_ptr<const RewardPackage> package) {
  // Stays valid across the pauses, because the coroutine frame owns the shared pointer behind it.
  const RewardPackage& p = *package;
  ++self->runningSequences;
  // Counts down on every exit that finds the handler still there.
  struct Running {
    std::weak_ptr<const int> alive;
    SceneRewardAnimationHandler* self;
    Running(std::weak_ptr<const int> a, SceneRewardAnimationHandler* s) : alive(std::move(a)), self(s) {}
    ~Running() {
      if (!alive.expired()) --self->runningSequences;
    }
  } running(alive, self);
  // Each pause wakes early only when the handler goes; after it the handler may be gone.
  auto pause = [&]() { return engine::Delay(kPauseMs, life); };
  // A reveal does not wake a pause, so up to 1000 ms can pass before it is noticed here. The check
  // stands after every part, whether that part played or was skipped.
  auto stopped = [&] { return alive.expired() || revealed.IsCancellationRequested(); };
  try {
    // An empty part is skipped together with its pause. A package with only money and lives shows
    // money at once and lives about 1000 ms later, and ends about 1000 ms after that.
    if (p.virezeMoney >= 1) {
      // The reward is already in the profile, so the old value is found by subtraction: 500 now
      // and a reward of 50 give 450. Without a player the reward itself stands in for the current
      // amount, and the count starts from 0.
      const int now = self->player ? self->player->Data().virezeMoney : p.virezeMoney;
      self->PlayVirezeMoneyUpdateAnimation(now - p.virezeMoney, p.virezeMoney);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    if (p.pomblestones > 0) {
      const int now = self->player ? self->player->Data().redereRtones : p.pomblestones;
      self->PlayRederertonesUpdateAnimation(now - p.pomblestones, p.pomblestones);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    if (p.pombletonium > 0) {
      self->PlayPombletoniumUpdateAnimation(p.pombletonium);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    if (p.lives > 0) {
      // Lives depend on the time as well as on awards, so the count is asked for when this part
      // plays, not when the package starts.
      const int now = self->player ? self->player->Data().GetCurrentLivesCount(TimeUtil::OnlineTime().Ticks())
                                   : p.lives;
      self->PlayLivesUpdateAnimation(now - p.lives, p.lives);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    if (p.infiniteLifeTime > 0) {
      self->PlayInfiniteLivesUpdateAnimation(p.infiniteLifeTime);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    // The entries of the map are not interrupted by a reveal, only by the handler going.
    for (const auto& [type, amount] : p.powerups) {
      // Tests only the handler's lifetime. With three powerups and a reveal during the first
      // pause, the other two still play, and the check after the loop then ends the sequence.
      if (alive.expired()) co_return;
      self->PlayPowerupUpdateAnimation(amount, type);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    // Reached only if no reveal has happened since the start, as are the canister and remove-ads
    // parts below.
    if (p.genericItem > 0) {
      self->PlayGenericItemAnimation(p.genericItem);
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    if (p.canister) {
      self->PlayCanisterAnimation();
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
    if (stopped()) co_return;
    // Tests for non-zero rather than positive, unlike the amounts above. The pause after this last
    // pop-up keeps the sequence counted in runningSequences for another 1000 ms.
    if (p.removeAds != 0) {
      self->PlayRemoveAdAnimation();
      auto waiting = pause();  // named first: see Task.h
      co_await waiting;
    }
  } catch (const engine::OperationCanceledException&) {
    // The handler went during a pause.
  } catch (const std::exception& e) {
    // The task was detached with Forget, so no caller awaits it to receive an exception; it is
    // logged here instead. The parts not yet played are dropped, and self is not used, as the
    // handler may be gone.
    engine::Debug::LogError(std::string("SceneRewardAnimationHandler: the reward sequence stopped: ") + e.what());
  } catch (...) {
    engine::Debug::LogError("SceneRewardAnimationHandler: the reward sequence stopped");
  }
}

}  // namespace Quorbit
