#pragma once
// The waits every tutorial sequence is made of. Each polls once per frame and looks at its token
// first, so a host that cancels before it goes away is never touched again by a waiting routine.
// Every wait completes true when the token was cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/tutorials/common/TutorialFrames.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit::Tutorials {

// A tap target is armed this long after its wait starts (100 ns ticks of the device UTC clock).
inline constexpr std::int64_t kTapGuardTicks = 5'000'000;

// Polls while `keepWaiting()` holds; true when the token was cancelled.
template <typename Predicate>
engine::Task<bool> WaitWhile(Predicate keepWaiting, engine::CancellationToken token) {
  while (!token.IsCancellationRequested() && keepWaiting()) co_await NextFrame{};
  co_return token.IsCancellationRequested();
}

// Polls until the device UTC time reaches `readyTicks` or `stop()` holds.
engine::Task<bool> WaitUntilTime(std::int64_t readyTicks, engine::CancellationToken token,
                                 std::function<bool()> stop = nullptr);

// A pause of `ticks` from now; taps do not shorten it.
engine::Task<bool> TimedPause(std::int64_t ticks, engine::CancellationToken token);

// The host side of a tap wait: its tap target and its one tap slot (the callback the target's
// click runs). The host outlives the wait or cancels the token before it goes.
struct TapHost {
  engine::Ref<engine::GameObject> target;
  std::function<void()>* slot = nullptr;
};

enum class TapResult { Tapped, Cancelled, Stopped };

// Waits 0.5 s, then for the slot to be free, then arms the target and takes the slot until one
// tap; on a tap it disarms the target and frees the slot. On cancel it leaves both as they are;
// when `stop()` holds (a rescue's level was won) it frees the slot and disarms the target.
engine::Task<TapResult> WaitForTap(TapHost host, engine::CancellationToken token,
                                   std::function<bool()> stop = nullptr);

// One speech step: the report (when `section` is not empty), the trigger (when not empty) and
// the localized text of `key` (when not empty), all at once.
struct Speech {
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> text;
  std::string category;
};
void Speak(const Speech& speech, const std::string& section, const std::string& trigger, const std::string& key);

// The localized text of a key: the active language, else English, else the key.
std::string LocalizedText(const std::string& key);

// Destroys what the holder held, instantiates "TutorialVirezes/<name>.prefab", puts it under the
// holder at the origin with scale 1 and sets `pose` on its animator. Null (logged) when the
// template cannot be made.
engine::Task<engine::GameObject*> PlaceCharacter(engine::Transform* holder, std::string name, std::string pose);

}  // namespace Quorbit::Tutorials
