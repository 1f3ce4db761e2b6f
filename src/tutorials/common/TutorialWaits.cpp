/*
 * Builds the tutorials' pauses, tap waits, speech and characters on NextFrame polling. TimedPause
 * and WaitForTap both rest on WaitUntilTime, which compares the device clock with a deadline once
 * per frame. WaitForTap shares the host's single callback slot with other waits and takes it only
 * when it is empty. Cancellation is tested before the host is touched, since a cancelled host may
 * already be gone.
 */
#include "src/tutorials/common/TutorialWaits.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/transport/InternetException.h"
#include "src/localization/LocalizationManager.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::Tutorials {

// The result reports cancellation alone: reaching the time and stop() turning true both give
// false, so a caller that cares must ask stop() again.
engine::Task<bool> WaitUntilTime(std::int64_t readyTicks, engine::CancellationToken token,
                                 std::function<bool()> stop) {
  while (!token.IsCancellationRequested() && readyTicks > engine::Clock::UtcNowTicks() && !(stop && stop())) {
    co_await NextFrame{};
  }
  co_return token.IsCancellationRequested();
}

engine::Task<bool> TimedPause(std::int64_t ticks, engine::CancellationToken token) {
  // The deadline is fixed at the call, not when the task is awaited: 5,000,000 ticks end half a
  // second from here.
  return WaitUntilTime(engine::Clock::UtcNowTicks() + ticks, token);
}

engine::Task<TapResult> WaitForTap(TapHost host, engine::CancellationToken token, std::function<bool()> stop) {
  auto stopped = [&stop] { return stop && stop(); };
  const std::int64_t ready = engine::Clock::UtcNowTicks() + kTapGuardTicks;
  if (co_await WaitUntilTime(ready, token, stop)) co_return TapResult::Cancelled;
  // One slot: a wait that finds it taken (the other routine of the level is waiting for its own
  // tap) waits until it is free, so neither waits for a tap that can never reach it.
  std::function<void()>& slot = *host.slot;
  while (!token.IsCancellationRequested() && slot && !stopped()) co_await NextFrame{};
  // Cancellation is looked at before stopped(), because stop() may reach into a host that no
  // longer exists.
  if (token.IsCancellationRequested()) co_return TapResult::Cancelled;
  if (stopped()) co_return TapResult::Stopped;

  // The callback shares ownership of the flag because a cancelled wait leaves it in the slot,
  // where a late tap could still run it after this frame is gone.
  auto waiting = std::make_shared<bool>(true);
  if (auto* target = host.target.Get()) target->SetActive(true);
  slot = [waiting] { *waiting = false; };
  while (!token.IsCancellationRequested() && *waiting && !stopped()) co_await NextFrame{};
  if (token.IsCancellationRequested()) co_return TapResult::Cancelled;
  if (auto* target = host.target.Get()) target->SetActive(false);
  // Emptying the slot lets another routine that is polling for it go on to arm its own tap.
  slot = nullptr;
  // If a tap and stop() fall in the same frame, the cleared flag wins and the result is Tapped.
  co_return *waiting ? TapResult::Stopped : TapResult::Tapped;
}

std::string LocalizedText(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : key;
}

void Speak(const Speech& speech, const std::string& section, const std::string& trigger, const std::string& key) {
  if (!section.empty()) AnalyticsManager::TutorialStepStarted(speech.category, section);
  if (!trigger.empty()) {
    if (auto* animator = speech.animator.Get()) animator->SetTrigger(trigger);
  }
  if (!key.empty()) {
    if (auto* text = speech.text.Get()) text->SetText(LocalizedText(key));
  }
}

engine::Task<engine::GameObject*> PlaceCharacter(engine::Transform* holder, std::string name, std::string pose) {
  // The holder can be destroyed while the prefab loads, so after the await it is reached through
  // this reference and not the raw pointer.
  const engine::Ref<engine::Transform> keep(holder);
  if (holder) {
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once.
    for (int i = holder->childCount() - 1; i >= 0; --i) engine::Destroy(holder->GetChild(i)->gameObject());
  }
  const std::string address = "TutorialVirezes/" + name + ".prefab";
  engine::Ref<engine::GameObject> made;
  try {
    made = co_await ResourceLoader::InstantiateAsync(address, nullptr).Task();
  } catch (...) {
    engine::Debug::LogError("Tutorial: the character \"" + address +
                            "\" could not be made: " + Tessaro::DescribeException(std::current_exception()));
    co_return nullptr;
  }
  engine::GameObject* character = made.Get();
  if (!character) {
    engine::Debug::LogError("Tutorial: the character \"" + address + "\" could not be made");
    co_return nullptr;
  }
  if (engine::Transform* parent = keep.Get()) {
    character->transform()->SetParent(parent, false);
    character->transform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    character->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
  }
  if (auto* animator = character->GetComponent<engine::Animator>()) animator->SetTrigger(pose);
  co_return character;
}

}  // namespace Quorbit::Tutorials
