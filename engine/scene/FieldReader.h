#pragma once
// Reading a component's (or a transform's) members from a scene file. Members are optional
// unless a reader says Require; a member of the wrong type is a load error that names the file,
// the object and the member. Object references are paths of names from the file's roots
// ("Canvas/Panel/Icon", "List/Item#1": see ObjectPath.h), resolved once the whole file is built;
// asset addresses are strings.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentCopy.h"
#include "engine/scene/GameObject.h"

namespace engine {

class GameObject;

// State shared by everything read from one file.
class LoadContext {
 public:
  explicit LoadContext(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& fileName() const { return fileName_; }

  // Throws SceneLoadException "<file>: <where>: <message>" (no where: "<file>: <message>").
  [[noreturn]] void Fail(std::string_view where, std::string_view message) const;
  void Warn(std::string_view where, std::string_view message) const;

  // Resolves `path` once the file is built and passes the object to `assign`, which returns false
  // when the object does not fit (then the load fails, saying `expected`).
  void Defer(std::string path, std::string where, std::string expected, std::function<bool(GameObject*)> assign);
  // Runs the deferred references against the file's roots; throws for a path that leads nowhere.
  void ResolveAll(const std::vector<GameObject*>& roots);
  // The object at a path whose first name is a root's; nullptr when there is none.
  static GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path);

 private:
  struct Pending {
    std::string path;
    std::string where;
    std::string expected;
    std::function<bool(GameObject*)> assign;
  };
  std::string fileName_;
  std::vector<Pending> pending_;
};

class FieldReader {
 public:
  // `where` prefixes every message, e.g. `object "Canvas/Panel": component "Image"`.
  FieldReader(const nlohmann::json& object, LoadContext& context, std::string where);

  bool Has(std::string_view key) const;
  // Each returns false and leaves `out` alone when the member is absent (or null).
  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, double& out);
  bool Read(std::string_view key, std::string& out);
  // [x, y]
  bool Read(std::string_view key, Vector2& out);
  // [x, y] or [x, y, z]
  bool Read(std::string_view key, Vector3& out);
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
  bool Read(std::string_view key, Color& out);
  bool Read(std::string_view key, std::vector<std::string>& out);
  bool Read(std::string_view key, std::vector<int>& out);
  bool Read(std::string_view key, std::vector<float>& out);
  template <typename T>
  void Require(std::string_view key, T& out) {
    if (!Read(key, out)) FailMember(key, "is missing");
  }

  // A reference to an object of the same file; null or absent means none.
  bool ReadObject(std::string_view key, Ref<GameObject>& out);
  // A reference to a component: the path names its object, which must carry one.
  template <typename T>
  bool ReadComponent(std::string_view key, Ref<T>& out) {
    return ReadReference(
        key,
        [&out](GameObject* go) {
          out = go ? go->GetComponent<T>() : nullptr;
          return go == nullptr || static_cast<bool>(out);
        },
        detail::ReadableTypeName(typeid(T)));
  }
  // Generic form: `assign` gets the object (or nullptr for null) and says whether it fits.
  bool ReadReference(std::string_view key, std::function<bool(GameObject*)> assign, std::string expected);

  // The raw member (marked as read), nullptr when absent. For shapes the helpers do not cover.
  const nlohmann::json* Member(std::string_view key);
  const nlohmann::json& raw() const { return object_; }

  [[noreturn]] void Fail(std::string_view message) const;
  [[noreturn]] void FailMember(std::string_view key, std::string_view message) const;
  // Members present but never read (the type member excluded by the caller).
  std::vector<std::string> UnreadMembers() const;
  void MarkRead(std::string_view key);

  LoadContext& context() { return context_; }
  const std::string& where() const { return where_; }

 private:
  const nlohmann::json& object_;
  LoadContext& context_;
  std::string where_;
  std::vector<std::string> read_;
};

}  // namespace engine
