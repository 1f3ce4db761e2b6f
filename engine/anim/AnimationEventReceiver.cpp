/*
 * Keeps a list of callbacks under unique names, and runs the one whose name matches an incoming
 * animation event.
 */
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {

bool AnimationEventReceiver::OnAnimationEvent(const AnimationEvent& e) {
  for (auto& [name, method] : methods_)
    if (name == e.functionName) {
      // A copy: the method may register more events.
      Method m = method;
      // Returning straight after the call matters: m may have grown methods_, which would leave
      // the loop's iterators dangling.
      m(*this, e);
      return true;
    }
  return false;
}

bool AnimationEventReceiver::HasAnimationEvent(std::string_view functionName) const {
  for (const auto& entry : methods_)
    if (entry.first == functionName) return true;
  return false;
}

void AnimationEventReceiver::Put(std::string functionName, Method method) {
  for (auto& entry : methods_)
    if (entry.first == functionName) {
      entry.second = std::move(method);
      return;
    }
  methods_.emplace_back(std::move(functionName), std::move(method));
}

}  // namespace engine
