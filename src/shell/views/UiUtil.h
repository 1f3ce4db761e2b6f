#pragma once
// Small helpers every screen uses: attaching a click action to a named button, the screen's shape
// class, and float comparisons with the caller's tolerance (single precision).
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "src/foundation/FindUtil.h"

namespace Quorbit {

class RedererBallButton;

class UiUtil {
 public:
  enum class ScreenRatio { Wide = 0, Tall = 1, Invalid = 2 };

  // The button of the named descendant (case-insensitive, logged when missing) with `action`
  // added to its click event; none when there is no such button.
  static RedererBallButton* AttachClick(engine::Transform* container, std::string_view buttonName,
                                        std::function<void()> action);
  template <typename T>
    requires std::is_base_of_v<engine::Button, T>
  static T* AttachClick(engine::Transform* container, std::string_view buttonName, std::function<void()> action) {
    T* button = FindUtil::Child<T>(container, buttonName, true);
    if (button && action) button->onClick().Add(std::move(action));
    return button;
  }

  // Screen height / width in pixels; -1 when either is 0.
  static float GetRatioAbsolute();
  // Wide up to 16:9 (tolerance 0.01), else Tall; kept once known. Invalid (not kept) when the
  // screen has no size yet.
  static ScreenRatio GetRatio();

  static bool IsEqualOrLower(float a, float b, float variance) { return (b - a) > -variance; }
  static bool IsEqualOrGreater(float a, float b, float variance) { return (a - b) > -variance; }
  static bool IsLower(float a, float b, float variance) { return (b - a) > variance; }
  static bool IsGreater(float a, float b, float variance) { return (a - b) > variance; }

  static void ResetForTests() { _ratio = ScreenRatio::Invalid; }

 private:
  static inline ScreenRatio _ratio = ScreenRatio::Invalid;
};

}  // namespace Quorbit
