/*
 * Runs hub tutorials as coroutines that advance by polling once a frame. A wait puts a lambda into
 * a callback field of the hub, the lambda clears a shared flag, and PollUntil sees that on a later
 * poll or throws RunStopped when the hub is gone or the visit's token is cancelled. HubRun carries
 * the hub pointer, its lifetime and the token; its setters use the pointer without testing the
 * lifetime, so they belong right after a completed wait. LaunchSequence wraps the whole sequence
 * in Guard, which swallows RunStopped, logs other exceptions and then calls the idle callback if
 * the visit is still running.
 */
#include "src/tutorials/hub/HubSteps.h"

#include <exception>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/MainMenu.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tutorials/common/TutorialFrames.h"
#include "src/tutorials/common/TutorialWaits.h"

namespace Quorbit::Tutorials {

engine::Task<> PollUntil(std::function<bool()> met, std::function<bool()> gone, engine::CancellationToken token) {
  // The callbacks and the token are parameters by value, so they live in the coroutine frame even
  // when the caller's copies are gone. The tests run before the first yield, so a condition that
  // already holds costs no frame.
  for (;;) {
    if (gone()) throw RunStopped{};
    if (met()) co_return;
    if (token.IsCancellationRequested()) throw RunStopped{};
    co_await NextFrame{};
  }
}

engine::Task<> TapWait(engine::Ref<engine::GameObject> target, std::function<void()>* slot,
                       std::function<bool()> gone, engine::CancellationToken token) {
  const std::int64_t ready = engine::Clock::UtcNowTicks() + kTapGuardTicks;
  auto guard = PollUntil([ready] { return engine::Clock::UtcNowTicks() >= ready; }, gone, token);  // named first: see Task.h
  co_await guard;
  // The flag is on the heap and shared with the callback because a stopped run leaves the callback
  // in the slot. A late tap then still writes to live memory.
  auto waiting = std::make_shared<bool>(true);
  if (auto* go = target.Get()) go->SetActive(true);
  *slot = [waiting] { *waiting = false; };
  auto tapped = PollUntil([waiting] { return !*waiting; }, gone, token);  // named first: see Task.h
  co_await tapped;
  if (auto* go = target.Get()) go->SetActive(false);
  // A later visit cleared the callbacks and may have set its own.
  if (!token.IsCancellationRequested()) *slot = nullptr;
}

engine::Task<engine::Animator*> PlaceVireze(engine::Ref<engine::Transform> overlay, std::string side,
                                            std::string name) {
  engine::Transform* holderSide = overlay ? FindUtil::Child(overlay.Get(), side, true) : nullptr;
  engine::Transform* found = holderSide ? FindUtil::Child(holderSide, "VirezeContainer", true) : nullptr;
  if (!found) throw std::runtime_error("Tutorial: no \"" + side + "/VirezeContainer\" in the overlay");
  // The load below can span frames in which the overlay is destroyed, so the Ref is asked again
  // afterwards instead of reusing the raw pointer.
  const engine::Ref<engine::Transform> holder(found);
  // Counting down keeps the remaining indices valid whether Destroy detaches a child at once or
  // later: with three children it visits 2, 1, 0.
  for (int i = found->childCount() - 1; i >= 0; --i) engine::Destroy(found->GetChild(i)->gameObject());
  const std::string address = "TutorialVirezes/" + name + ".prefab";
  auto instantiating = ResourceLoader::InstantiateAsync(address, nullptr).Task();  // named first: see Task.h
  engine::Ref<engine::GameObject> made = co_await instantiating;
  engine::GameObject* character = made.Get();
  if (!character) throw std::runtime_error("Tutorial: the character \"" + address + "\" could not be made");
  engine::Transform* parent = holder.Get();
  if (!parent) {
    // The character was made without a parent, so it would be left behind in the scene once its
    // holder is gone.
    engine::Destroy(character);
    throw RunStopped{};  // the overlay went away with its host
  }
  character->transform()->SetParent(parent, false);
  character->transform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
  character->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
  engine::Animator* animator = character->GetComponent<engine::Animator>();
  if (!animator) throw std::runtime_error("Tutorial: the character \"" + address + "\" has no animator");
  co_return animator;
}

namespace {

engine::Task<> Guard(std::string what, engine::Task<> sequence, std::function<bool()> visitOver,
                     std::function<void()> idle) {
  std::exception_ptr failure;
  try {
    auto running = sequence;  // named first: see Task.h
    co_await running;
  } catch (const RunStopped&) {
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  engine::Debug::LogError("Tutorial: " + what + " failed: " + Tessaro::DescribeException(failure));
  // idle() acts on the host, which may be destroyed or already in use by a later visit once this
  // one is over.
  if (visitOver()) co_return;
  try {
    // Nothing awaits the guarded task, so an exception from idle() has to end here as a log line.
    idle();
  } catch (...) {
    engine::Debug::LogError("Tutorial: returning to idle after " + what +
                            " failed: " + Tessaro::DescribeException(std::current_exception()));
  }
}

}  // namespace

void LaunchSequence(std::string what, engine::Task<> sequence, std::function<bool()> visitOver,
                    std::function<void()> idle) {
  auto running = Guard(std::move(what), std::move(sequence), std::move(visitOver), std::move(idle));  // named first: see Task.h
  running.Forget();
}

HubRun::HubRun(MainMenu& hub, engine::CancellationToken token, std::string category)
    : hub_(&hub), lifetime_(hub.Lifetime()), token_(std::move(token)), category_(std::move(category)) {}

PlayerProfileData& HubRun::Data() const { return hub_->player->Data(); }

void HubRun::Report(const std::string& section) const { AnalyticsManager::TutorialStepStarted(category_, section); }

void HubRun::Trigger(const std::string& trigger) const {
  // Without an animator the trigger is dropped and the run goes on. Text, the overlay and the tap
  // target are skipped in the same way when their object is absent.
  if (auto* animator = hub_->tutorialAnimator.Get()) animator->SetTrigger(trigger);
}

void HubRun::Text(const std::string& key) const {
  if (auto* text = hub_->tutorialSpeechBubble.Get()) text->SetText(LocalizedText(key));
}

// Replaces the whole mask: Play followed by ClaimReward leaves ClaimReward alone.
void HubRun::Mask(UIClickOptions mask) const { hub_->clickOptions = ToMask(mask); }
void HubRun::ClearMask() const { hub_->clickOptions = 0; }

void HubRun::ShowOverlay() const {
  if (auto* t = hub_->tutorialContainer.Get()) t->gameObject()->SetActive(true);
}

void HubRun::HideOverlay() const {
  if (auto* t = hub_->tutorialContainer.Get()) t->gameObject()->SetActive(false);
}

void HubRun::ShowTapTarget(bool shown) const {
  if (auto* go = hub_->tutorialInteractor.Get()) go->SetActive(shown);
}

void HubRun::Mark(TutorialType flag) const {
  Data().SetTutorialAsSeen(flag);
  hub_->player->Save();
}

engine::Task<> HubRun::Tap() const {
  // Tap is not a coroutine itself: it hands TapWait copies and the address of the hub's slot, so
  // the returned task does not depend on this HubRun.
  auto lifetime = lifetime_;
  return TapWait(hub_->tutorialInteractor, &hub_->OnClickedTutorial, [lifetime] { return lifetime.expired(); }, token_);
}

engine::Task<> HubRun::Await(std::function<void()> MainMenu::* field) const {
  auto waiting = std::make_shared<bool>(true);
  hub_->*field = [waiting] { *waiting = false; };
  auto lifetime = lifetime_;
  auto met = PollUntil([waiting] { return !*waiting; }, [lifetime] { return lifetime.expired(); }, token_);  // named first: see Task.h
  co_await met;
  if (!token_.IsCancellationRequested()) hub_->*field = nullptr;
}

engine::Task<> HubRun::AwaitClaim(bool lastTierOnly) const {
  auto waiting = std::make_shared<bool>(true);
  hub_->OnClaimedReward = [waiting, lastTierOnly](bool completed) {
    // With lastTierOnly, a claim with completed = false gives false || false and the wait goes on;
    // the handler stays installed for the next claim.
    if (completed || !lastTierOnly) *waiting = false;
  };
  auto lifetime = lifetime_;
  auto met = PollUntil([waiting] { return !*waiting; }, [lifetime] { return lifetime.expired(); }, token_);  // named first: see Task.h
  co_await met;
  if (!token_.IsCancellationRequested()) hub_->OnClaimedReward = nullptr;
}

engine::Task<> HubRun::UtcPause(std::int64_t ticks) const {
  // This is wall-clock time: setting the device clock back by a minute lengthens the pause by that
  // minute. Pause uses the monotonic clock, which such a change does not move.
  const std::int64_t until = engine::Clock::UtcNowTicks() + ticks;
  auto lifetime = lifetime_;
  // A pause has nothing to be met early: it ends with the visit like an unmet wait.
  auto pause = PollUntil([until] { return engine::Clock::UtcNowTicks() >= until; },
                         [lifetime] { return lifetime.expired(); }, token_);  // named first: see Task.h
  co_await pause;
}

engine::Task<> HubRun::Pause(int milliseconds) const {
  const double until = engine::Clock::MonotonicMilliseconds() + milliseconds;
  auto lifetime = lifetime_;
  auto pause = PollUntil([until] { return engine::Clock::MonotonicMilliseconds() >= until; },
                         [lifetime] { return lifetime.expired(); }, token_);  // named first: see Task.h
  co_await pause;
}

engine::Task<engine::Animator*> HubRun::Place(std::string side, std::string name) const {
  auto placing = PlaceVireze(hub_->tutorialContainer, std::move(side), std::move(name));  // named first: see Task.h
  engine::Animator* animator = co_await placing;
  // PlaceVireze stops the run only when the holder is gone. The visit can also end by its token
  // while the overlay still exists, so that is tested before the animator is handed out.
  if (VisitOver()) throw RunStopped{};
  co_return animator;
}

void HubRun::Launch(std::string what, engine::Task<> sequence) const {
  auto lifetime = lifetime_;
  MainMenu* hub = hub_;
  engine::CancellationToken token = token_;
  // The lambdas capture copies because this HubRun may be gone when they run. The raw hub pointer
  // is used only after Guard has found the visit still running.
  LaunchSequence(
      std::move(what), std::move(sequence),
      [lifetime, token] { return lifetime.expired() || token.IsCancellationRequested(); },
      [hub] { hub->clickOptions = 0; });
}

}  // namespace Quorbit::Tutorials
