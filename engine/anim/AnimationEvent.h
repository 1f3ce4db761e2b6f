#pragma once
// A named call placed at a time in a clip, with optional arguments.
#include <string>

namespace engine {

class AnimationClip;

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

}  // namespace engine
