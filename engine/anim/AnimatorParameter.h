#pragma once
// A named animator parameter and its value.
#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float floatValue = 0.0f;
  int intValue = 0;
  bool boolValue = false;  // bools and triggers
  int nameHash = 0;
};

}  // namespace engine
