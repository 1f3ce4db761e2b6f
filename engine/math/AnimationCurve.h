#pragma once
// Keyframed float curve with cubic Hermite segments. Keys are kept sorted by time and no
// two keys share a time.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; infinite on either side of a segment holds the left value

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

  friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
  }
  friend constexpr bool operator!=(const Keyframe& a, const Keyframe& b) { return !(a == b); }
};

// Once and ClampForever behave as Clamp for curves; Default means Clamp as well.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  // Straight line between the two points (tangents equal to the slope); one key when t0 == t1.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  const std::vector<Keyframe>& keys() const { return keys_; }
  // Sorted by time; of keys sharing a time the first one is kept.
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  // Throws std::out_of_range for a bad index.
  const Keyframe& operator[](int index) const;

  // Returns the new key's index, or -1 (curve unchanged) when a key already has that time.
  // The (time, value) form gives the key a smooth tangent from its neighbours.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index`; if another key already has key.time, the old time is kept.
  // Returns the key's new index. Throws std::out_of_range for a bad index.
  int MoveKey(int index, const Keyframe& key);
  // Throws std::out_of_range for a bad index.
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }

  WrapMode preWrapMode() const { return preWrapMode_; }
  WrapMode postWrapMode() const { return postWrapMode_; }
  void SetPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
  void SetPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

  // 0 for an empty curve, the key's value for a single key; NaN in gives NaN out.
  float Evaluate(float time) const;

 private:
  int InsertSorted(const Keyframe& key);
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;
  WrapMode preWrapMode_ = WrapMode::Clamp;
  WrapMode postWrapMode_ = WrapMode::Clamp;
};

}  // namespace engine
