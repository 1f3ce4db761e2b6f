#include "engine/scene/FieldWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/Transform.h"

namespace engine {

using nlohmann::ordered_json;

double ShortestDouble(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf) - 1, v);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

SaveContext::SaveContext(std::vector<const GameObject*> roots) {
  // The roots as the file will hold them: the writer leaves out missing and destroyed ones.
  for (const GameObject* r : roots)
    if (r && r->IsAlive()) roots_.push_back(r);
}

// References are written so that the reader resolves them to the same object, and files written
// before keep their meaning (see ObjectPath.h for the reading rule):
//   - the first object of its name among its siblings is written by its name ("Panel/Icon");
//   - a later one, or one with an empty name, as "<name>#<index among the siblings of that
//     name>" ("List/Item#1" is the second "Item");
//   - since a literal sibling name is matched before an index is read, an index whose text
//     equals a sibling's name gets zeros in front ("Item#01") until it matches none, so an
//     object literally named "Item#1" is still written, and read, as "Item#1".
std::string SaveContext::PathOf(const GameObject* go) const {
  if (!go) return {};
  std::vector<const GameObject*> chain;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    chain.push_back(g);
    if (std::find(roots_.begin(), roots_.end(), g) == roots_.end()) continue;
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (!path.empty()) path += '/';
      if (*it == g) {
        path += detail::PathSegment(roots_, g);
        continue;
      }
      const Transform* parent = (*it)->transform()->parent();
      std::vector<const GameObject*> siblings;
      for (int i = 0, n = parent->childCount(); i < n; ++i) siblings.push_back(parent->GetChild(i)->gameObject());
      path += detail::PathSegment(siblings, *it);
    }
    return path;
  }
  return {};
}

FieldWriter::FieldWriter(ordered_json& object, const SaveContext& context) : object_(object), context_(context) {}

void FieldWriter::Write(std::string_view key, bool v) { object_[std::string(key)] = v; }
void FieldWriter::Write(std::string_view key, int v) { object_[std::string(key)] = v; }
void FieldWriter::Write(std::string_view key, float v) {
  // JSON has no NaN or infinity; they would not read back.
  object_[std::string(key)] = std::isfinite(v) ? ordered_json(ShortestDouble(v)) : ordered_json(0.0);
}
void FieldWriter::Write(std::string_view key, double v) {
  object_[std::string(key)] = std::isfinite(v) ? v : 0.0;
}
void FieldWriter::Write(std::string_view key, std::string_view v) { object_[std::string(key)] = std::string(v); }
void FieldWriter::Write(std::string_view key, const Vector2& v) {
  object_[std::string(key)] = ordered_json::array({ShortestDouble(v.x), ShortestDouble(v.y)});
}
void FieldWriter::Write(std::string_view key, const Vector3& v) {
  object_[std::string(key)] = ordered_json::array({ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z)});
}
void FieldWriter::Write(std::string_view key, const Color& c) {
  object_[std::string(key)] = "#" + ColorUtility::ToHtmlStringRGBA(c);
}
void FieldWriter::Write(std::string_view key, const std::vector<std::string>& v) { object_[std::string(key)] = v; }
void FieldWriter::Write(std::string_view key, const std::vector<int>& v) { object_[std::string(key)] = v; }
void FieldWriter::Write(std::string_view key, const std::vector<float>& v) {
  auto arr = ordered_json::array();
  for (float f : v) arr.push_back(ShortestDouble(f));
  object_[std::string(key)] = std::move(arr);
}

void FieldWriter::WriteObject(std::string_view key, const GameObject* go) {
  std::string path = go && go->IsAlive() ? context_.PathOf(go) : std::string();
  if (go && go->IsAlive() && path.empty())
    Debug::LogWarning("Member \"" + std::string(key) + "\" refers to '" + go->name() +
                      "' outside the saved objects; it is saved as none");
  if (path.empty()) {
    object_[std::string(key)] = nullptr;
  } else {
    object_[std::string(key)] = path;
  }
}

}  // namespace engine
