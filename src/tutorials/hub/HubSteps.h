#pragma once
// What the hub's sequences share: one run's view of the hub (report, trigger, text, mask), the
// tap wait and the action waits on the hub's one-shot callbacks, the pauses, character placement
// and the launcher that turns a failure into a logged error and an idle hub.
//
// A run belongs to one visit of the hub. Every wait looks first at whether the hub still exists,
// then at whether it was met, then at the visit's token: a wait already met completes (so the end
// row after a leave still runs), an unmet wait of a visit that ended stops the run without
// touching the hub again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/hub/UIClickOptions.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class MainMenu;
class PlayerProfileData;

namespace Tutorials {

// Thrown by a wait whose visit ended; the launcher ends the run quietly.
struct RunStopped {};

// Polls once per frame until `met()` holds; RunStopped when `gone()` holds first, or when the
// token is cancelled while `met()` does not hold yet.
engine::Task<> PollUntil(std::function<bool()> met, std::function<bool()> gone, engine::CancellationToken token);

// The tap wait of any overlay: 0.5 s on the device UTC clock, then the target armed and `slot`
// set until one tap; then the target disarmed and the slot cleared. `gone()` guards every touch.
engine::Task<> TapWait(engine::Ref<engine::GameObject> target, std::function<void()>* slot,
                       std::function<bool()> gone, engine::CancellationToken token);

// Places "TutorialVirezes/<name>.prefab" in `side`'s "VirezeContainer" of `overlay` (what the
// container held is destroyed first) at the origin with scale 1; its animator. std::runtime_error
// when the holder is missing or the character cannot be made.
engine::Task<engine::Animator*> PlaceVireze(engine::Ref<engine::Transform> overlay, std::string side,
                                            std::string name);

// Runs a started sequence to its end: a stop is quiet; a failure is logged and, while the visit
// it belongs to still runs, `idle()` puts the host back into its resting state.
void LaunchSequence(std::string what, engine::Task<> sequence, std::function<bool()> visitOver,
                    std::function<void()> idle);

class HubRun {
 public:
  HubRun(MainMenu& hub, engine::CancellationToken token, std::string category);

  // The hub; valid while !Gone().
  MainMenu& Hub() const { return *hub_; }
  PlayerProfileData& Data() const;
  bool Gone() const { return lifetime_.expired(); }
  bool VisitOver() const { return Gone() || token_.IsCancellationRequested(); }
  const engine::CancellationToken& Token() const { return token_; }

  void Report(const std::string& section) const;
  void Trigger(const std::string& trigger) const;
  void Text(const std::string& key) const;
  void Mask(UIClickOptions mask) const;
  void ClearMask() const;
  void ShowOverlay() const;
  void HideOverlay() const;
  void ShowTapTarget(bool shown) const;
  // Marks the flag seen and saves the player.
  void Mark(TutorialType flag) const;

  engine::Task<> Tap() const;
  // One firing of the callback `field` of the hub; the field is cleared afterwards.
  engine::Task<> Await(std::function<void()> MainMenu::* field) const;
  // A firing of OnClaimedReward; with `lastTierOnly` only one that collected the last tier.
  engine::Task<> AwaitClaim(bool lastTierOnly) const;
  // Device UTC clock pause (the 0.5 s after a claim).
  engine::Task<> UtcPause(std::int64_t ticks) const;
  // Engine clock pause, in milliseconds.
  engine::Task<> Pause(int milliseconds) const;
  engine::Task<engine::Animator*> Place(std::string side, std::string name) const;

  // Starts `sequence` (already running up to its first wait) under the guard: a failure of this
  // visit's run leaves the hub with mask 0.
  void Launch(std::string what, engine::Task<> sequence) const;

 private:
  MainMenu* hub_;
  std::weak_ptr<const int> lifetime_;
  engine::CancellationToken token_;
  std::string category_;
};

}  // namespace Tutorials
}  // namespace Quorbit
