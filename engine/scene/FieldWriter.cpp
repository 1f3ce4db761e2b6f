#include "engine/scene/FieldWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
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

std::string SaveContext::PathOf(const GameObject* go) const {
  if (!go) return {};
  std::vector<const GameObject*> chain;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    chain.push_back(g);
    for (const GameObject* r : roots_) {
      if (r != g) continue;
      std::string path;
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
      }
      return path;
    }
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
