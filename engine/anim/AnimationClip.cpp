/*
 * Builds keyframed clips from JSON or from code, samples them at a time, and writes the result
 * onto an object tree. Parsing ends in the Add methods, which keep the sprite, active and event
 * lists sorted by time, and the lookups and the event search depend on that order. At play time an
 * unwrapped time is folded by LocalTime, turned into a ClipSample, optionally blended with
 * another, and applied. Samples hold views into the clip's strings, so the clip must outlive them
 * and must not be edited while they are in use. Events take a separate path that works on the
 * unwrapped time, so that loops can be counted.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>

#include "engine/anim/IAnimatable.h"
#include "engine/anim/AnimationJson.h"
#include "engine/assets/JsonAssets.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

using animjson::ArrayMember;
using animjson::Fail;

struct PropertyName {
  const char* name;
  AnimatedProperty property;
};
// Order matters where a property has two names: AnimatedPropertyName returns the first match, so
// ColorA is written as "color.a", while "alpha" is still accepted when reading.
constexpr PropertyName kProperties[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},  {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},  {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},  {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},        {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},        {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},                  {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},                  {"alpha", AnimatedProperty::ColorA},
};

// The finite check comes after the conversion to float, so a number that fits a double but not a
// float, such as 1e39, is rejected as well.
float NumberAt(const nlohmann::json& j, std::string_view source, const std::string& where) {
  if (!j.is_number()) Fail(source, where + " must be a number");
  const float v = j.get<float>();
  if (!std::isfinite(v)) Fail(source, where + " must be finite");
  return v;
}

// A missing key and an explicit null both give the fallback; a value of another type is an error
// and is not replaced by the fallback.
float OptNumber(const nlohmann::json& obj, const char* key, float fallback, std::string_view source,
                const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  return NumberAt(*it, source, where + "." + key);
}

// Missing, null and "" all come back as an empty string, so callers that need a value must test
// for empty themselves.
std::string OptString(const nlohmann::json& obj, const char* key, std::string_view source, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return {};
  if (!it->is_string()) Fail(source, where + "." + key + " must be a string");
  return it->get<std::string>();
}

void RequireObject(const nlohmann::json& j, std::string_view source, const std::string& where) {
  if (!j.is_object()) Fail(source, where + " must be an object");
}

// [t, v] pairs become straight segments; objects carry their own tangents.
AnimationCurve ReadCurveKeys(const nlohmann::json& keys, std::string_view source, const std::string& where) {
  std::vector<Keyframe> out;
  bool straight = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    const std::string w = where + ".keys[" + std::to_string(i) + "]";
    if (k.is_array()) {
      if (k.size() != 2) Fail(source, w + " must be [time, value]");
      out.emplace_back(NumberAt(k[0], source, w), NumberAt(k[1], source, w));
      straight = true;
    } else if (k.is_object()) {
      auto t = k.find("t");
      auto v = k.find("v");
      // The dereferences that follow rely on Fail not returning.
      if (t == k.end() || v == k.end()) Fail(source, w + " needs \"t\" and \"v\"");
      out.emplace_back(NumberAt(*t, source, w + ".t"), NumberAt(*v, source, w + ".v"),
                       OptNumber(k, "in", 0.0f, source, w), OptNumber(k, "out", 0.0f, source, w));
    } else {
      Fail(source, w + " must be [time, value] or an object");
    }
  }
  // One [time, value] pair is enough to make the whole curve straight. Sorting must come first,
  // since slopes are taken between neighbours. For [0, 1], [0.5, 0.1], [1, 1] the slopes are -1.8
  // and 1.8, so the middle key gets an in tangent of -1.8 and an out tangent of 1.8.
  if (straight) {
    std::stable_sort(out.begin(), out.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
      const float dt = out[i + 1].time - out[i].time;
      // Two keys at the same time would divide by zero, so their slope is 0.
      const float slope = dt > 0.0f ? (out[i + 1].value - out[i].value) / dt : 0.0f;
      out[i].outTangent = slope;
      out[i + 1].inTangent = slope;
    }
  }
  return AnimationCurve(std::move(out));
}

// Returns the last key at or before t. A time before the first key gives the first key, and null
// means an empty list. Keys must be sorted, as the scan stops at the first later one; among keys
// with equal times the last wins.
template <typename Key>
const Key* KeyAt(const std::vector<Key>& keys, float t) {
  if (keys.empty()) return nullptr;
  const Key* found = &keys.front();
  for (const Key& k : keys) {
    if (k.time > t) break;
    found = &k;
  }
  return found;
}

GameObject* AtPath(GameObject* root, std::string_view path) {
  if (path.empty()) return root;
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The first component of the object (the transform first) that is a T; no list is made, as this
// runs for every animated object every frame.
template <typename T>
T* FirstOf(GameObject* go) {
  return go->GetComponent<T>();
}

// The cycles k of a looping clip in which an event at `time` fires for a window (from, to]: the
// k in [firstCycle, lastCycle] with from < time + k * len <= to, computed in that exact form so
// the edges fall where a cycle-by-cycle check would put them. time + k * len only grows with
// k, so the answer is one range; the division lands within a cycle or two of its ends.
struct CycleRange {
  // The defaults form an empty range, since 1 > 0. Empty() is written as a negated comparison so
  // that a NaN bound also counts as empty.
  double first = 1.0;
  double last = 0.0;
  bool Empty() const { return !(first <= last); }
};

// The next cycle number after k: k + 1, or the next double once k + 1 == k (past 2^53).
double NextCycle(double k) { return std::max(k + 1.0, std::nextafter(k, std::numeric_limits<double>::infinity())); }
// Mirror of NextCycle: the step down still moves when k - 1 rounds back to k.
double PreviousCycle(double k) { return std::min(k - 1.0, std::nextafter(k, -std::numeric_limits<double>::infinity())); }

// Estimates both ends by division, then corrects them with the exact comparison. For time 0.25,
// len 1 and the window (0.5, 2.25] with cycles 0 to 2, first is floor(0.25) + 1 = 1 and last is
// floor(2) = 2, so the event fires at 1.25 and 2.25. If the window falls between two firings,
// first ends up above last and the range is empty.
CycleRange CyclesFiring(float time, double len, double from, double to, double firstCycle, double lastCycle) {
  constexpr int kNudges = 4;
  const auto at = [&](double k) { return time + k * len; };
  CycleRange r;
  double first = std::max(firstCycle, std::floor((from - time) / len) + 1.0);
  // Rounding may put the estimate too high, so step back while the earlier cycle is still inside
  // the window; the next loop handles an estimate that is too low.
  for (int i = 0; i < kNudges && PreviousCycle(first) >= firstCycle && from < at(PreviousCycle(first)); ++i) {
    first = PreviousCycle(first);
  }
  for (int i = 0; i < kNudges && !(from < at(first)); ++i) first = NextCycle(first);
  // The upper end works the same way, except that a firing exactly at `to` counts.
  double last = std::min(lastCycle, std::floor((to - time) / len));
  for (int i = 0; i < kNudges && NextCycle(last) <= lastCycle && at(NextCycle(last)) <= to; ++i) last = NextCycle(last);
  for (int i = 0; i < kNudges && !(at(last) <= to); ++i) last = PreviousCycle(last);
  // Beyond double precision the nudges may not reach: fire nothing rather than a wrong cycle.
  if (!(from < at(first)) || !(at(last) <= to) || first < firstCycle || last > lastCycle) return r;
  r.first = first;
  r.last = last;
  return r;
}

// A static inside a function is built on first use, so the cache does not depend on the
// initialization order of other globals.
animjson::AddressCache<AnimationClip>& Cache() {
  static animjson::AddressCache<AnimationClip> c;
  return c;
}

}  // namespace

bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& out) {
  for (const auto& p : kProperties)
    if (name == p.name) {
      out = p.property;
      return true;
    }
  return false;
}

// Returns text with static lifetime; "?" stands for a value that is not in the table.
const char* AnimatedPropertyName(AnimatedProperty p) {
  for (const auto& e : kProperties)
    if (e.property == p) return e.name;
  return "?";
}

// NaN fails the comparison and infinity fails the finite check, so length_ is zero or a positive
// finite number. LocalTime and EventsBetween divide by it and need only test for zero.
void AnimationClip::SetLength(float length) { length_ = length > 0.0f && std::isfinite(length) ? length : 0.0f; }

// Curves are not merged: two for the same path and property are both sampled, and the one added
// later wins when the sample is applied.
void AnimationClip::AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  curves_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddSpriteKeys(std::string path, std::vector<SpriteKey> keys) {
  // The stable sort keeps keys with equal times in the order given, which decides the one KeyAt
  // returns.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  sprites_.push_back({std::move(path), std::move(keys)});
}

void AnimationClip::AddActiveKeys(std::string path, std::vector<ActiveKey> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const ActiveKey& a, const ActiveKey& b) { return a.time < b.time; });
  actives_.push_back({std::move(path), std::move(keys)});
}

// upper_bound places the event after those with the same time, so simultaneous events fire in the
// order they were added. The insertion may move the list, which invalidates pointers returned
// earlier by EventsBetween.
void AnimationClip::AddEvent(AnimationEvent e) {
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

// Takes the latest time among the last entries of the lists, which relies on their being sorted. A
// clip with no keys and no events gets length 0.
void AnimationClip::FitLength() {
  float end = 0.0f;
  for (const auto& c : curves_)
    if (!c.curve.keys().empty()) end = std::max(end, c.curve.keys().back().time);
  for (const auto& s : sprites_)
    if (!s.keys.empty()) end = std::max(end, s.keys.back().time);
  for (const auto& a : actives_)
    if (!a.keys.empty()) end = std::max(end, a.keys.back().time);
  if (!events_.empty()) end = std::max(end, events_.back().time);
  SetLength(end);
}

// With length 2, a looping clip maps 5 to 1, -0.5 to 1.5, and exactly 2 back to 0; a Once clip
// holds 5 at 2. A zero length or a non-finite time gives 0.
float AnimationClip::LocalTime(double playTime) const {
  if (!(length_ > 0.0f) || !std::isfinite(playTime)) return 0.0f;
  const double len = length_;
  if (isLooping()) {
    double t = std::fmod(playTime, len);
    // fmod keeps the sign of its first argument, so negative times need one more length to land
    // inside the clip.
    if (t < 0.0) t += len;
    return static_cast<float>(t);
  }
  return static_cast<float>(std::clamp(playTime, 0.0, len));
}

ClipSample AnimationClip::Sample(float t) const {
  ClipSample s;
  SampleInto(t, s);
  return s;
}

// Clearing keeps the capacity, so repeated sampling into the same object stops allocating once the
// lists have grown. A sprite or active binding without keys adds no entry, which leaves that
// object untouched.
void AnimationClip::SampleInto(float t, ClipSample& s) const {
  s.floats.clear();
  s.sprites.clear();
  s.actives.clear();
  for (const auto& c : curves_) s.floats.push_back({c.path, c.property, c.curve.Evaluate(t)});
  for (const auto& b : sprites_)
    if (const SpriteKey* k = KeyAt(b.keys, t)) s.sprites.push_back({b.path, k->address});
  for (const auto& b : actives_)
    if (const ActiveKey* k = KeyAt(b.keys, t)) s.actives.push_back({b.path, k->value});
}

void AnimationClip::SampleAnimation(GameObject* root, double playTime) const {
  Sample(LocalTime(playTime)).ApplyTo(root);
}

// For a looping clip of length 1 with an event at 0.5, the window (0.75, 2.5] returns that event
// twice, for 1.5 and 2.5. Because `from` is excluded, an event at time 0 needs a negative `from`
// to fire at the start. The returned pointers refer to the clip's own list.
std::vector<const AnimationEvent*> AnimationClip::EventsBetween(double from, double to, std::size_t maxEvents) const {
  std::vector<const AnimationEvent*> out;
  if (events_.empty() || !(to > from) || !std::isfinite(from) || !std::isfinite(to)) return out;
  // A looping clip of zero length is handled here too, as the cycle arithmetic below would divide
  // by zero.
  if (!isLooping() || !(length_ > 0.0f)) {
    for (const auto& e : events_)
      if (from < e.time && e.time <= to && out.size() < maxEvents) out.push_back(&e);
    return out;
  }
  const double len = length_;
  // Playing starts at cycle 0, so a negative `from` does not bring in earlier cycles.
  const double firstCycle = std::max(0.0, std::floor(from / len));
  const double lastCycle = std::floor(to / len);
  // A huge time over a very small length can overflow the division to infinity, leaving no usable
  // last cycle.
  if (!std::isfinite(lastCycle)) return out;
  std::vector<CycleRange> ranges;
  ranges.reserve(events_.size());
  // Infinity means that no cycle is left, and it ends the loop below.
  double cycle = std::numeric_limits<double>::infinity();
  for (const auto& e : events_) {
    ranges.push_back(CyclesFiring(e.time, len, from, to, firstCycle, lastCycle));
    if (!ranges.back().Empty()) cycle = std::min(cycle, ranges.back().first);
  }
  // Cycle by cycle in order, each cycle's events in clip order, skipping cycles where none
  // fires: the work is bounded by the events returned, not by the cycles the window spans.
  while (std::isfinite(cycle) && out.size() < maxEvents) {
    // If the event limit stops the inner loop early, this value is incomplete, but the outer loop
    // ends on the same limit and does not use it.
    double next = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < events_.size() && out.size() < maxEvents; ++i) {
      const CycleRange& r = ranges[i];
      if (r.Empty()) continue;
      if (r.first <= cycle && cycle <= r.last) out.push_back(&events_[i]);
      // The next cycle in which this event could fire: the following one, or the start of its
      // range if that is still ahead. The smallest over all events becomes the next cycle visited.
      const double after = std::max(NextCycle(cycle), r.first);
      if (after <= r.last) next = std::min(next, after);
    }
    cycle = next;
  }
  return out;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string_view source) {
  RequireObject(j, source, "a clip");
  auto clip = std::make_shared<AnimationClip>(OptString(j, "name", source, "clip"));
  const std::string wrap = OptString(j, "wrap", source, "clip");
  // A clip without a "wrap" loops.
  if (wrap.empty() || wrap == "Loop")
    clip->wrap_ = ClipWrap::Loop;
  else if (wrap == "Once")
    clip->wrap_ = ClipWrap::Once;
  else
    Fail(source, "unknown wrap \"" + wrap + "\" (Loop or Once)");

  const auto& curves = ArrayMember(j, "curves", source, "");
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const std::string w = "curves[" + std::to_string(i) + "]";
    const auto& c = curves[i];
    RequireObject(c, source, w);
    const std::string prop = OptString(c, "property", source, w);
    AnimatedProperty p;
    // p has no value until the parse succeeds, so it must not be read before this check.
    if (!ParseAnimatedProperty(prop, p)) Fail(source, w + ": unknown property \"" + prop + "\"");
    clip->AddCurve(OptString(c, "path", source, w), p, ReadCurveKeys(ArrayMember(c, "keys", source, w + "."), source, w));
  }
  const auto& sprites = ArrayMember(j, "sprites", source, "");
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const std::string w = "sprites[" + std::to_string(i) + "]";
    RequireObject(sprites[i], source, w);
    std::vector<SpriteKey> keys;
    const auto& ks = ArrayMember(sprites[i], "keys", source, w + ".");
    for (std::size_t k = 0; k < ks.size(); ++k) {
      const std::string kw = w + ".keys[" + std::to_string(k) + "]";
      RequireObject(ks[k], source, kw);
      keys.push_back({OptNumber(ks[k], "t", 0.0f, source, kw), OptString(ks[k], "sprite", source, kw)});
    }
    clip->AddSpriteKeys(OptString(sprites[i], "path", source, w), std::move(keys));
  }
  const auto& actives = ArrayMember(j, "active", source, "");
  for (std::size_t i = 0; i < actives.size(); ++i) {
    const std::string w = "active[" + std::to_string(i) + "]";
    RequireObject(actives[i], source, w);
    std::vector<ActiveKey> keys;
    const auto& ks = ArrayMember(actives[i], "keys", source, w + ".");
    for (std::size_t k = 0; k < ks.size(); ++k) {
      const std::string kw = w + ".keys[" + std::to_string(k) + "]";
      RequireObject(ks[k], source, kw);
      auto v = ks[k].find("value");
      // Unlike the time, the value has no default, and numbers or strings such as 1 or "true" are
      // refused.
      if (v == ks[k].end() || !v->is_boolean()) Fail(source, kw + ".value must be true or false");
      keys.push_back({OptNumber(ks[k], "t", 0.0f, source, kw), v->get<bool>()});
    }
    clip->AddActiveKeys(OptString(actives[i], "path", source, w), std::move(keys));
  }
  const auto& events = ArrayMember(j, "events", source, "");
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string w = "events[" + std::to_string(i) + "]";
    RequireObject(events[i], source, w);
    AnimationEvent e;
    e.time = OptNumber(events[i], "t", 0.0f, source, w);
    e.functionName = OptString(events[i], "function", source, w);
    if (e.functionName.empty()) Fail(source, w + " needs a \"function\"");
    e.stringParameter = OptString(events[i], "string", source, w);
    e.floatParameter = OptNumber(events[i], "float", 0.0f, source, w);
    // An asset address, resolved through the store only when the event fires.
    e.objectReferenceParameter = OptString(events[i], "object", source, w);
    auto n = events[i].find("int");
    if (n != events[i].end() && !n->is_null()) {
      // A number written as 3.0 is a floating-point value to the JSON library and is refused here.
      if (!n->is_number_integer()) Fail(source, w + ".int must be an integer");
      e.intParameter = n->get<int>();
    }
    clip->AddEvent(std::move(e));
  }
  // Handled after all the keys and events are in, because FitLength looks at them. The test is for
  // presence, so an explicit null is reported as not a number.
  if (j.contains("length")) {
    const float len = NumberAt(j["length"], source, "length");
    if (len < 0.0f) Fail(source, "length must not be negative");
    clip->SetLength(len);
  } else {
    clip->FitLength();
  }
  // The limit covers fitted lengths as well: a clip whose last key is at 0.00005 fails even
  // without a "length". SetLength called from code does not apply it.
  if (clip->length() > 0.0f && clip->length() < kMinLength) {
    char text[160];
    std::snprintf(text, sizeof text, "length %g s is shorter than the shortest cycle (%g s); use 0 for a still pose",
                  static_cast<double>(clip->length()), static_cast<double>(kMinLength));
    Fail(source, text);
  }
  return clip;
}

// The address doubles as the source name, so an error in the data names the asset it came from.
std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view address) {
  return Cache().Get(address, [](std::string_view a) -> std::shared_ptr<const AnimationClip> {
    return FromJson(Assets::LoadJson(a), a);
  });
}

void AnimationClip::ClearCache() { Cache().Clear(); }

ClipSample ClipSample::Blend(const ClipSample& from, const ClipSample& to, float weight) {
  ClipSample out = to;
  BlendInto(from, out, weight);
  return out;
}

// `out` starts as the target pose and is pulled back towards `from`: with from 10, out 20 and
// weight 0.25 the result is 12.5. Values present only in `from` are dropped.
void ClipSample::BlendInto(const ClipSample& from, ClipSample& out, float weight) {
  weight = Mathf::Clamp01(weight);
  for (auto& f : out.floats)
    for (const auto& g : from.floats)
      if (g.path == f.path && g.property == f.property) {
        f.value = Mathf::LerpUnclamped(g.value, f.value, weight);
        break;
      }
  // Below the halfway point both discrete lists are replaced whole, so entries only the target had
  // go too. The copied entries are views into the clip behind `from`, which must then outlive
  // `out`.
  if (weight < 0.5f) {
    out.sprites = from.sprites;
    out.actives = from.actives;
  }
}

namespace {
// Gathered per object first, so the three Euler angles are written together: reading angles
// back from a rotation between writes could flip them.
struct ApplyTarget {
  // A null go records that the path was not found, so further values for the same path do not
  // repeat the search.
  std::string_view path;
  GameObject* go = nullptr;
  Vector3 position, euler, scale;
  Color color;
  bool hasPosition = false, hasEuler = false, hasScale = false, hasColor = false;
  // Null with hasColor set means the object was searched and has no component that takes a color.
  IAnimatableColor* colorTarget = nullptr;
};

// Every animator applies a pose every frame: the gathering lists are kept between calls, one per
// nesting depth (writing a value may run code that applies another pose); the deque keeps the
// outer ones in place.
thread_local std::deque<std::vector<ApplyTarget>> applyTargets;
// Index of the list the next ApplyTo call will use, which is also the number of calls now running
// on this thread.
thread_local std::size_t applyDepth = 0;
}  // namespace

// Works in two passes: float values are first collected per object, then written as whole vectors
// and colors. Sprites follow, and active flags come last.
void ClipSample::ApplyTo(GameObject* root) const {
  if (!root) return;
  using Target = ApplyTarget;
  // Adding to the end of the deque leaves references held by outer calls valid, which a vector
  // would not do.
  if (applyDepth == applyTargets.size()) applyTargets.emplace_back();
  std::vector<Target>& targets = applyTargets[applyDepth];
  targets.clear();
  // Raised before anything is written, so a nested call takes the next list and leaves this one
  // alone.
  ++applyDepth;
  // The destructor restores the depth on an exception as well, and clears the list so that no
  // object pointers linger between calls.
  struct Leave {
    std::vector<Target>& targets;
    ~Leave() {
      targets.clear();
      --applyDepth;
    }
  } leave{targets};
  // Finds or creates the entry for a path. The returned pointer is good only until the next call,
  // since push_back may move the entries.
  auto targetFor = [&](std::string_view path) -> Target* {
    for (auto& t : targets)
      if (t.path == path) return t.go ? &t : nullptr;
    Target t;
    t.path = path;
    t.go = AtPath(root, path);
    targets.push_back(t);
    return targets.back().go ? &targets.back() : nullptr;
  };
  for (const auto& f : floats) {
    Target* t = targetFor(f.path);
    if (!t) continue;
    Transform* tr = t->go->transform();
    // Relies on the enum listing x, y, z in groups of three from zero: LocalEulerY is 4, and 4 % 3
    // = 1 selects y. The color cases do not use it.
    const int axis = static_cast<int>(f.property) % 3;
    switch (f.property) {
      case AnimatedProperty::LocalPositionX:
      case AnimatedProperty::LocalPositionY:
      case AnimatedProperty::LocalPositionZ:
        // The current value is read once, before the first overwrite, so axes the clip does not
        // animate keep what the object has.
        if (!t->hasPosition) t->position = tr->localPosition();
        t->hasPosition = true;
        t->position[axis] = f.value;
        break;
      case AnimatedProperty::LocalEulerX:
      case AnimatedProperty::LocalEulerY:
      case AnimatedProperty::LocalEulerZ:
        if (!t->hasEuler) t->euler = tr->localEulerAngles();
        t->hasEuler = true;
        t->euler[axis] = f.value;
        break;
      case AnimatedProperty::LocalScaleX:
      case AnimatedProperty::LocalScaleY:
      case AnimatedProperty::LocalScaleZ:
        if (!t->hasScale) t->scale = tr->localScale();
        t->hasScale = true;
        t->scale[axis] = f.value;
        break;
      case AnimatedProperty::ColorR:
      case AnimatedProperty::ColorG:
      case AnimatedProperty::ColorB:
      case AnimatedProperty::ColorA: {
        if (!t->hasColor) {
          // The component search runs once per object, even when all four channels are animated.
          t->colorTarget = FirstOf<IAnimatableColor>(t->go);
          if (t->colorTarget) t->color = t->colorTarget->GetAnimatedColor();
        }
        t->hasColor = true;
        // Counts from ColorR, so the color members must stay together in r, g, b, a order; ColorB
        // gives 2.
        const int channel = static_cast<int>(f.property) - static_cast<int>(AnimatedProperty::ColorR);
        (channel == 0 ? t->color.r : channel == 1 ? t->color.g : channel == 2 ? t->color.b : t->color.a) = f.value;
        break;
      }
    }
  }
  for (auto& t : targets) {
    if (!t.go) continue;
    Transform* tr = t.go->transform();
    if (t.hasPosition) tr->SetLocalPosition(t.position);
    if (t.hasEuler) tr->SetLocalEulerAngles(t.euler);
    if (t.hasScale) tr->SetLocalScale(t.scale);
    // The color is written once, after all its channels are gathered, so the component does not
    // see a half-updated color.
    if (t.hasColor && t.colorTarget) t.colorTarget->SetAnimatedColor(t.color);
  }
  // Sprite paths are looked up afresh, as the gathered list covers only objects with float values.
  for (const auto& s : sprites)
    if (GameObject* go = AtPath(root, s.path))
      if (auto* target = FirstOf<IAnimatableSprite>(go)) target->SetAnimatedSprite(s.address);
  // Last, so a clip that hides an object has moved it first.
  for (const auto& a : actives)
    if (GameObject* go = AtPath(root, a.path)) go->SetActive(a.value);
}

}  // namespace engine
