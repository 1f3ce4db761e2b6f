#pragma once
// A clip of keyframed properties on an object and its descendants (by path of names from the
// animated object, "" for the object itself), with a length, a wrap mode and events.
//
// Clip files (*.anim.json, loaded by address):
//   { "name": "Blink", "length": 1.0, "wrap": "Loop",            // or "Once"
//     "curves":  [ { "path": "Eye", "property": "localScale.y",
//                    "keys": [ [0, 1], [0.5, 0.1], [1, 1] ] } ],   // [t, v]: straight segments
//                 // or { "t": 0, "v": 1, "in": 0, "out": 0 } for explicit tangents
//     "sprites": [ { "path": "", "keys": [ { "t": 0, "sprite": "Sprites/A.svg" } ] } ],
//     "active":  [ { "path": "Glow", "keys": [ { "t": 0, "value": false } ] } ],
//     "events":  [ { "t": 0.5, "function": "OnBlink", "string": "", "float": 0, "int": 0 } ] }
// Properties: localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z, color.r/g/b/a and
// alpha (= color.a; on the first component implementing IAnimatableColor). Without "length"
// the clip is as long as its last key or event.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class GameObject;

// A clip or controller file that cannot be used: "<source>: <message>".
class AnimationDataException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  ColorR, ColorG, ColorB, ColorA,
};

enum class ClipWrap { Loop, Once };

struct FloatCurveBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct SpriteKey {
  float time = 0.0f;
  std::string address;
};
struct SpriteBinding {
  std::string path;
  std::vector<SpriteKey> keys;  // sorted by time
};

struct ActiveKey {
  float time = 0.0f;
  bool value = true;
};
struct ActiveBinding {
  std::string path;
  std::vector<ActiveKey> keys;  // sorted by time
};

// One property's value at a sampled time, ready to blend and apply. The paths and addresses are
// the clip's own: a sample is used while its clip lives, and copies no text.
struct ClipSample {
  struct Float {
    std::string_view path;
    AnimatedProperty property;
    float value;
  };
  struct Sprite {
    std::string_view path;
    std::string_view address;
  };
  struct Active {
    std::string_view path;
    bool value;
  };
  std::vector<Float> floats;
  std::vector<Sprite> sprites;
  std::vector<Active> actives;

  // This sample moved towards `other` by `weight` (0..1): floats both sides have are lerped,
  // the rest come from `other`; discrete values switch to `other` from weight 0.5.
  static ClipSample Blend(const ClipSample& from, const ClipSample& to, float weight);
  // The same, in place of `to` (whose lists keep their storage).
  static void BlendInto(const ClipSample& from, ClipSample& to, float weight);
  // Writes the values onto `root` and its descendants. Missing paths or components are skipped.
  void ApplyTo(GameObject* root) const;
};

class AnimationClip final : public Object {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name) : Object(std::move(name)) {}

  // Reads a clip file; `source` names it in errors (AnimationDataException).
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string_view source);
  // Loads (and caches) a clip by asset address. Throws AssetNotFoundException,
  // AssetLoadException or AnimationDataException.
  static std::shared_ptr<const AnimationClip> Load(std::string_view address);
  static void ClearCache();

  // The shortest cycle a clip file may give (0, a still pose, aside): shorter ones are authoring
  // slips, and a looping one would pass thousands of cycles in a frame.
  static constexpr float kMinLength = 1e-4f;

  float length() const { return length_; }
  // Negative or NaN lengths count as 0.
  void SetLength(float length);
  ClipWrap wrap() const { return wrap_; }
  void SetWrap(ClipWrap w) { wrap_ = w; }
  bool isLooping() const { return wrap_ == ClipWrap::Loop; }

  void AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  void AddSpriteKeys(std::string path, std::vector<SpriteKey> keys);
  void AddActiveKeys(std::string path, std::vector<ActiveKey> keys);
  void AddEvent(AnimationEvent e);
  // Length from the last key or event.
  void FitLength();

  const std::vector<FloatCurveBinding>& curves() const { return curves_; }
  const std::vector<SpriteBinding>& spriteBindings() const { return sprites_; }
  const std::vector<ActiveBinding>& activeBindings() const { return actives_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Clip-local time for an unwrapped playing time: looped into [0, length) or held at the end.
  float LocalTime(double playTime) const;
  ClipSample Sample(float localTime) const;
  // The same into `out`, whose lists keep their storage: the animators sample every frame.
  void SampleInto(float localTime, ClipSample& out) const;
  // Samples at the playing time and applies the values.
  void SampleAnimation(GameObject* root, double playTime) const;
  // Events whose time is passed when playing time moves from `from` (excluded) to `to`
  // (included), in order, each loop of a looping clip counted; at most `maxEvents`.
  std::vector<const AnimationEvent*> EventsBetween(double from, double to, std::size_t maxEvents = 256) const;

 private:
  float length_ = 0.0f;
  ClipWrap wrap_ = ClipWrap::Loop;
  std::vector<FloatCurveBinding> curves_;
  std::vector<SpriteBinding> sprites_;
  std::vector<ActiveBinding> actives_;
  std::vector<AnimationEvent> events_;  // sorted by time
};

// "localPosition.x" and friends; nullopt-like false for an unknown name.
bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& out);
const char* AnimatedPropertyName(AnimatedProperty p);

}  // namespace engine
