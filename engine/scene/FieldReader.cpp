/*
 * Reads typed members from a JSON object while a scene loads, and reports bad values as exceptions
 * naming the file and place. Reads go through Member, which notes the key and returns null for an
 * absent or null member; Read then returns false and leaves the caller's default in place.
 * References to other objects take a second step: ReadReference queues a path with a setter in the
 * LoadContext, and ResolveAll runs the queue against the finished roots.
 */
#include "engine/scene/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneLoadException.h"

namespace engine {

using nlohmann::json;

// --- LoadContext ---

void LoadContext::Fail(std::string_view where, std::string_view message) const {
  // Builds, for example, "a.json: Door: message", or "a.json: message" when the place is empty. It
  // always throws, and the Read methods rely on that: they go on after a failed check without a
  // return.
  std::string text = fileName_ + ": ";
  if (!where.empty()) text.append(where).append(": ");
  text.append(message);
  throw SceneLoadException(text);
}

void LoadContext::Warn(std::string_view where, std::string_view message) const {
  std::string text = fileName_ + ": ";
  if (!where.empty()) text.append(where).append(": ");
  text.append(message);
  Debug::LogWarning(text);
}

void LoadContext::Defer(std::string path, std::string where, std::string expected,
                        std::function<bool(GameObject*)> assign) {
  pending_.push_back({std::move(path), std::move(where), std::move(expected), std::move(assign)});
}

GameObject* LoadContext::FindByPath(const std::vector<GameObject*>& roots, std::string_view path) {
  return detail::ResolvePath(roots, path);
}

void LoadContext::ResolveAll(const std::vector<GameObject*>& roots) {
  // The list is moved out first, so a setter that defers another reference adds to a fresh list
  // instead of the one being looped over. Such an entry waits for the next ResolveAll.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    GameObject* target = FindByPath(roots, p.path);
    if (!target) Fail(p.where, "no object at path \"" + p.path + "\"");
    // The setter decides whether the object is suitable; the expected text only words the message.
    if (!p.assign(target)) Fail(p.where, "the object at path \"" + p.path + "\" has no " + p.expected);
  }
}

// --- FieldReader ---

namespace {
bool IsNumber(const json& j) { return j.is_number(); }

// A double that a float can hold; converting one beyond the float range is undefined.
bool FitsFloat(double d) {
  // Infinity and NaN pass, since a float can represent them. A finite 1e39 is refused, as the
  // largest float is about 3.4e38.
  return !std::isfinite(d) || std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string Quoted(std::string_view key) { return "member \"" + std::string(key) + "\""; }

// A JSON integer that fits in int.
bool ToInt(const json& j, int& out) {
  // The library keeps non-negative parsed integers as unsigned. They are compared unsigned,
  // because the largest 64-bit value read as signed would turn into -1 and be accepted.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  // Negative integers get past this line; 2.0 does not, because JSON numbers with a fraction part
  // are stored as floating point.
  if (!j.is_number_integer()) return false;
  auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

FieldReader::FieldReader(const json& object, LoadContext& context, std::string where)
    : object_(object), context_(context), where_(std::move(where)) {}

void FieldReader::MarkRead(std::string_view key) {
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
}

// Does not mark the key, so a member that is only tested here is still listed by UnreadMembers.
bool FieldReader::Has(std::string_view key) const {
  if (!object_.is_object()) return false;
  auto it = object_.find(key);
  return it != object_.end() && !it->is_null();
}

const json* FieldReader::Member(std::string_view key) {
  // Marked before the lookup, so a member present as null also counts as read.
  MarkRead(key);
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

void FieldReader::Fail(std::string_view message) const { context_.Fail(where_, message); }

void FieldReader::FailMember(std::string_view key, std::string_view message) const {
  context_.Fail(where_, Quoted(key) + " " + std::string(message));
}

// The result depends on the reads made so far, so call it after the last one.
std::vector<std::string> FieldReader::UnreadMembers() const {
  std::vector<std::string> out;
  if (!object_.is_object()) return out;
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) out.push_back(it.key());
  return out;
}

bool FieldReader::Read(std::string_view key, bool& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (!m->is_boolean()) FailMember(key, "must be true or false");
  out = m->get<bool>();
  return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
  const json* m = Member(key);
  if (!m) return false;
  // Checked apart from the range to give each case its own message: 1.5 is not a whole number,
  // 3000000000 is out of range.
  if (!m->is_number_integer()) FailMember(key, "must be a whole number");
  if (!ToInt(*m, out)) FailMember(key, "is out of range");
  return true;
}

bool FieldReader::Read(std::string_view key, double& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (!IsNumber(*m)) FailMember(key, "must be a number");
  out = m->get<double>();
  return true;
}

bool FieldReader::Read(std::string_view key, float& out) {
  double d = 0.0;
  // The double overload does the marking and type check, leaving only the range to test here.
  if (!Read(key, d)) return false;
  if (!FitsFloat(d)) FailMember(key, "is out of range");
  out = static_cast<float>(d);
  return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (!m->is_string()) FailMember(key, "must be a string");
  out = m->get<std::string>();
  return true;
}

namespace {
// Numbers of an array member, checking the count is one of the allowed ones.
bool NumbersOf(const json& m, std::size_t minCount, std::size_t maxCount, float* out) {
  // The caller's array must have room for maxCount values. Slots past the member's own count keep
  // what the caller put there, which is how optional components get their defaults.
  if (!m.is_array() || m.size() < minCount || m.size() > maxCount) return false;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (!m[i].is_number()) return false;
    double d = m[i].get<double>();
    if (!FitsFloat(d)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}
}  // namespace

bool FieldReader::Read(std::string_view key, Vector2& out) {
  const json* m = Member(key);
  if (!m) return false;
  float v[2] = {0, 0};
  if (!NumbersOf(*m, 2, 2, v)) FailMember(key, "must be an array of 2 numbers");
  out = {v[0], v[1]};
  return true;
}

bool FieldReader::Read(std::string_view key, Vector3& out) {
  const json* m = Member(key);
  if (!m) return false;
  // With two numbers z stays 0, so [1, 2] reads as (1, 2, 0).
  float v[3] = {0, 0, 0};
  if (!NumbersOf(*m, 2, 3, v)) FailMember(key, "must be an array of 2 or 3 numbers");
  out = {v[0], v[1], v[2]};
  return true;
}

bool FieldReader::Read(std::string_view key, Color& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (m->is_string()) {
    // Parsed into a local, so the caller's colour is unchanged if the text is refused.
    Color c;
    if (!ColorUtility::TryParseHtmlString(m->get_ref<const std::string&>(), c))
      FailMember(key, "must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = c;
    return true;
  }
  // Alpha defaults to 1: [1, 0, 0] is opaque red.
  float v[4] = {0, 0, 0, 1};
  if (!NumbersOf(*m, 3, 4, v)) FailMember(key, "must be a colour string or an array of 3 or 4 numbers");
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (!m->is_array()) FailMember(key, "must be an array of strings");
  // Collected aside and moved in at the end, so a bad element leaves the caller's list as it was.
  // A good array replaces the list, and an empty one clears it.
  std::vector<std::string> v;
  for (auto& e : *m) {
    if (!e.is_string()) FailMember(key, "must be an array of strings");
    v.push_back(e.get<std::string>());
  }
  out = std::move(v);
  return true;
}

bool FieldReader::Read(std::string_view key, std::vector<int>& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (!m->is_array()) FailMember(key, "must be an array of whole numbers");
  std::vector<int> v;
  for (auto& e : *m) {
    int i = 0;
    if (!ToInt(e, i)) FailMember(key, "must be an array of whole numbers");
    v.push_back(i);
  }
  out = std::move(v);
  return true;
}

bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
  const json* m = Member(key);
  if (!m) return false;
  if (!m->is_array()) FailMember(key, "must be an array of numbers");
  std::vector<float> v;
  for (auto& e : *m) {
    if (!e.is_number()) FailMember(key, "must be an array of numbers");
    if (!FitsFloat(e.get<double>())) FailMember(key, "is out of range");
    v.push_back(static_cast<float>(e.get<double>()));
  }
  out = std::move(v);
  return true;
}

bool FieldReader::ReadObject(std::string_view key, Ref<GameObject>& out) {
  // The setter holds a reference to the caller's Ref and runs later, in ResolveAll. The Ref must
  // still exist at the same address then, so do not pass a local or an element of a vector that
  // may grow.
  return ReadReference(
      key,
      [&out](GameObject* go) {
        out = go;
        return true;
      },
      "object");
}

// True means the path was queued, not that the object was found; a missing target is reported by
// ResolveAll.
bool FieldReader::ReadReference(std::string_view key, std::function<bool(GameObject*)> assign, std::string expected) {
  const json* m = Member(key);
  if (!m) {
    // Present as null: an explicit "none".
    if (object_.is_object() && object_.contains(key)) assign(nullptr);
    // Both cases return false, but an absent member leaves the old reference alone, while null has
    // just been passed to the setter.
    return false;
  }
  if (!m->is_string()) FailMember(key, "must be an object path (a string) or null");
  const std::string& path = m->get_ref<const std::string&>();
  if (path.empty()) FailMember(key, "must not be an empty path");
  // The place is stored with the entry, so a failure found later can still name the member it came
  // from.
  context_.Defer(path, where_ + ": " + Quoted(key), std::move(expected), std::move(assign));
  return true;
}

}  // namespace engine
