/*
 * Evaluates a keyframed curve and edits its key list. SetKeys and InsertSorted are the two ways
 * keys enter keys_, and both keep the times strictly increasing and free of NaN; the binary
 * searches here depend on that. Evaluate first maps the time into the key range through WrapTime
 * and WrapInto, then blends the two keys around it with a cubic Hermite polynomial. The factory
 * functions differ mainly in the tangents they give their two end keys.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Loop and PingPong map a time outside [start, end] back inside; everything else clamps.
float WrapInto(float time, float start, float end, WrapMode mode) {
  // With keys from 1 to 3 and time 3.5, Loop gives 1 + Repeat(2.5, 2) = 1.5, while PingPong runs
  // backwards from the end and gives 2.5.
  const float span = end - start;
  switch (mode) {
    case WrapMode::Loop: return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong: return start + Mathf::PingPong(time - start, span);
    default: return Mathf::Clamp(time, start, end);
  }
}

// A zero dt gives a flat slope, because an infinite tangent would make Evaluate treat the segment
// as a step.
float SafeSlope(float dv, float dt) { return dt != 0.0f ? dv / dt : 0.0f; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A NaN time cannot be ordered (sorting it is undefined); drop such keys first.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return std::isnan(k.time); }),
             keys.end());
  // The sort must be stable so that, among equal times, the caller's first key stays first and is
  // the one std::unique keeps: (1,5), (0,2), (1,7) becomes (0,2), (1,5).
  std::stable_sort(keys.begin(), keys.end(), EarlierTime);
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so the curve becomes one key and valueEnd is dropped.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // Zero tangents turn the Hermite blend into 3s² - 2s³: from 0 to 10, a quarter of the way along
  // gives 1.5625.
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
  return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

const Keyframe& AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
  return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::InsertSorted(const Keyframe& key) {
  if (std::isnan(key.time)) return -1;
  // lower_bound finds the first key not earlier than the new one, so a duplicate time can sit only
  // at that position and one comparison is enough.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) { return InsertSorted(key); }

int AnimationCurve::AddKey(float time, float value) {
  const int index = InsertSorted(Keyframe(time, value));
  // A rejected key has no index to work on, and a lone key has no neighbour to take a slope from,
  // so its tangents stay 0.
  if (index < 0 || keys_.size() < 2) return index;
  // Smooth tangent: the mean of the slopes to the neighbours (one-sided at the ends).
  const auto i = static_cast<std::size_t>(index);
  Keyframe& k = keys_[i];
  float slope;
  if (i == 0) {
    slope = SafeSlope(keys_[1].value - k.value, keys_[1].time - k.time);
  } else if (i + 1 == keys_.size()) {
    slope = SafeSlope(k.value - keys_[i - 1].value, k.time - keys_[i - 1].time);
  } else {
    const float left = SafeSlope(k.value - keys_[i - 1].value, k.time - keys_[i - 1].time);
    const float right = SafeSlope(keys_[i + 1].value - k.value, keys_[i + 1].time - k.time);
    // Between (0,0) and (2,6), a new key (1,4) has slopes 4 and 2 and gets tangent 3. The
    // neighbours keep their own tangents.
    slope = 0.5f * left + 0.5f * right;
  }
  k.inTangent = slope;
  k.outTangent = slope;
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
  // Copied before the erase, since `key` may refer to an element of keys_ that the erase shifts.
  Keyframe moved = key;
  const float oldTime = keys_[static_cast<std::size_t>(index)].time;
  // Erasing first keeps the key from clashing with its own time and leaves oldTime free, so the
  // final insert cannot be refused. With times 0, 1, 2, moving key 0 to 1.5 returns index 1.
  keys_.erase(keys_.begin() + index);
  const bool taken = std::isnan(moved.time) ||
                     std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == moved.time; });
  if (taken) moved.time = oldTime;
  return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw std::out_of_range("Index out of bounds.");
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
  // Needs at least one key; Evaluate returns early on an empty curve. A time exactly at the end is
  // not wrapped, so a looping curve still yields its last value there.
  const float start = keys_.front().time, end = keys_.back().time;
  if (time < start) return WrapInto(time, start, end, preWrapMode_);
  if (time > end) return WrapInto(time, start, end, postWrapMode_);
  return time;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
  const float t = WrapTime(time);
  // Wrapping an infinite time has no defined place in the cycle.
  if (std::isnan(t)) return std::numeric_limits<float>::quiet_NaN();
  // These two exits leave t strictly between the first and last key, so the search below finds
  // neither begin() nor end() and both it - 1 and it are valid.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;

  // First key strictly after t; the segment is [it - 1, it].
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k0 = *(it - 1);
  const Keyframe& k1 = *it;
  const float m0 = k0.outTangent, m1 = k1.inTangent;
  // An infinite tangent on either side makes a step: the left value holds until the next key's
  // time is reached.
  if (std::isinf(m0) || std::isinf(m1)) return k0.value;

  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights: h00 and h01 sum to 1 and blend the values. The tangents are slopes per unit
  // of time while s runs from 0 to 1, hence the factor dt on h10 and h11.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

}  // namespace engine
