#pragma once
// Mixed into a component that wants the animation events of clips playing on its object:
//
//   class Door : public engine::Behaviour, public engine::AnimationEventReceiver {
//    public:
//     Door() { RegisterAnimationEvent("OnOpened", &Door::OnOpened); }
//     void OnOpened(const engine::AnimationEvent& e);
//   };
//
// An event goes to every receiver on the animated object (behaviours only while active and
// enabled). Registered methods are looked up by name; override OnAnimationEvent to take events
// another way. The registry holds member pointers, so copies of a component dispatch to themselves.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  // Calls the method registered under the event's function name; false when there is none.
  virtual bool OnAnimationEvent(const AnimationEvent& e);
  bool HasAnimationEvent(std::string_view functionName) const;

 protected:
  AnimationEventReceiver() = default;
  AnimationEventReceiver(const AnimationEventReceiver&) = default;
  AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;

  // A later registration of a name replaces the earlier one.
  template <typename T>
  void RegisterAnimationEvent(std::string functionName, void (T::*method)(const AnimationEvent&)) {
    Put(std::move(functionName), [method](AnimationEventReceiver& self, const AnimationEvent& e) {
      if (auto* t = dynamic_cast<T*>(&self)) (t->*method)(e);
    });
  }
  template <typename T>
  void RegisterAnimationEvent(std::string functionName, void (T::*method)()) {
    Put(std::move(functionName), [method](AnimationEventReceiver& self, const AnimationEvent&) {
      if (auto* t = dynamic_cast<T*>(&self)) (t->*method)();
    });
  }

 private:
  using Method = std::function<void(AnimationEventReceiver&, const AnimationEvent&)>;
  void Put(std::string functionName, Method method);

  std::vector<std::pair<std::string, Method>> methods_;
};

}  // namespace engine
