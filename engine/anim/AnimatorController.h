#pragma once
// An animator's state machine as data: parameters, layers of states (each with a clip or none and
// a speed), transitions on conditions and exit time, and transitions from any state.
//
// Controller files (*.controller.json, loaded by address):
//   { "name": "Door",
//     "parameters": [ { "name": "Open", "type": "Bool", "default": false },
//                     { "name": "Knock", "type": "Trigger" },
//                     { "name": "Damage", "type": "Int" }, { "name": "Speed", "type": "Float" } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Closed",
//       "states": [ { "name": "Closed", "clip": "Animations/DoorClosed.anim.json", "speed": 1,
//                     "transitions": [ { "to": "Opening", "duration": 0.25,
//                                        "hasExitTime": false, "exitTime": 1,
//                                        "conditions": [ { "mode": "If", "parameter": "Open" } ] } ] } ],
//       "anyStateTransitions": [ { "to": "Closed", "canTransitionToSelf": false,
//                                  "conditions": [ { "mode": "Greater", "parameter": "Damage",
//                                                    "threshold": 2 } ] } ] } ] }
// A file without "layers" is one base layer with "states", "defaultState" and
// "anyStateTransitions" at the top. "clip" is an address or an inline clip object; without one a
// state has no motion and lasts one second for exit times. Condition modes: If, IfNot (bools and
// triggers), Greater, Less (ints and floats), Equals, NotEqual (ints). "duration" is in seconds; 0
// is a cut. "defaultState" defaults to the first state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/assets/AssetReader.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  int destinationState = -1;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  float duration = 0.0f;  // seconds
  // For any-state transitions: whether it may fire while its destination is already playing.
  bool canTransitionToSelf = true;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::string clipAddress;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  // -1 when no state has the name (or hash).
  int FindState(std::string_view stateName) const;
  int FindStateByHash(int nameHash) const;
};

class AnimatorController final : public Object {
 public:
  using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view address)>;

  AnimatorController() = default;
  explicit AnimatorController(std::string name) : Object(std::move(name)) {}

  // Reads a controller file; clip addresses go through `resolveClip` (by default
  // AnimationClip::Load). Throws AnimationDataException ("<source>: <message>"), or what the
  // resolver throws for a clip that cannot be loaded.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string_view source,
                                                      const ClipResolver& resolveClip = {});
  // Loads (and caches) a controller by asset address.
  static std::shared_ptr<const AnimatorController> Load(std::string_view address);
  static void ClearCache();

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
};

template <>
struct AssetReader<AnimatorController> {
  static constexpr const char* kKind = "AnimatorController";
  static bool Accepts(AssetType t) { return t == AssetType::AnimatorController; }
  static std::shared_ptr<Object> Read(const AssetSource& source);
};

}  // namespace engine
