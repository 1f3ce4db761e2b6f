#pragma once
// Writing a component's members into a scene file; the inverse of FieldReader. Object
// references become paths from the saved roots.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

class SaveContext {
 public:
  explicit SaveContext(std::vector<const GameObject*> roots);
  // The path of `go` from the saved roots ("Canvas/Panel", "List/Item#1"), empty when it lies
  // outside them.
  std::string PathOf(const GameObject* go) const;

 private:
  std::vector<const GameObject*> roots_;
};

class FieldWriter {
 public:
  FieldWriter(nlohmann::ordered_json& object, const SaveContext& context);

  void Write(std::string_view key, bool v);
  void Write(std::string_view key, int v);
  void Write(std::string_view key, float v);
  void Write(std::string_view key, double v);
  void Write(std::string_view key, std::string_view v);
  void Write(std::string_view key, const char* v) { Write(key, std::string_view(v)); }
  void Write(std::string_view key, const std::string& v) { Write(key, std::string_view(v)); }
  void Write(std::string_view key, const Vector2& v);
  void Write(std::string_view key, const Vector3& v);
  // As "#RRGGBBAA".
  void Write(std::string_view key, const Color& c);
  void Write(std::string_view key, const std::vector<std::string>& v);
  void Write(std::string_view key, const std::vector<int>& v);
  void Write(std::string_view key, const std::vector<float>& v);
  // A path, or null for none or for an object outside the saved tree.
  void WriteObject(std::string_view key, const GameObject* go);
  template <typename T>
  void WriteComponent(std::string_view key, const Ref<T>& ref) {
    T* c = ref.Get();
    WriteObject(key, c ? c->gameObject() : nullptr);
  }

  nlohmann::ordered_json& raw() { return object_; }

 private:
  nlohmann::ordered_json& object_;
  const SaveContext& context_;
};

// A float as the shortest decimal that reads back to the same float (0.1f writes as 0.1).
double ShortestDouble(float v);

}  // namespace engine
