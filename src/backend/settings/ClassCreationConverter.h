#pragma once
// A reader of one polymorphic JSON object: the subclass decides which class to create from the
// object (Create), then the same object fills the instance (Populate), so nested records and the
// date members read the same whatever class was chosen. Reading only: writing produces nothing.
#include <memory>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

class JsonPath;

namespace ClassCreation {
// The value as an object, or the reader's type error naming the member.
const nlohmann::json& RequireObject(const nlohmann::json& value, const JsonPath& path);
}  // namespace ClassCreation

template <class T>
class ClassCreationConverter {
 public:
  virtual ~ClassCreationConverter() = default;

  // Objects of T are never written through this converter.
  virtual void WriteJson(nlohmann::json& /*out*/, const T& /*value*/) const {}

  // The object at `value`: created by Create, then populated from the same object.
  virtual std::shared_ptr<T> ReadJson(const nlohmann::json& value, const JsonPath& path) const {
    const nlohmann::json& object = ClassCreation::RequireObject(value, path);
    std::shared_ptr<T> created = Create(object);
    Populate(*created, object, path);
    return created;
  }

  // T itself and every class derived from it.
  template <class U>
  static constexpr bool CanConvert() {
    return std::is_base_of_v<T, U>;
  }

  // The instance to populate, chosen from the object.
  virtual std::shared_ptr<T> Create(const nlohmann::json& jObject) const = 0;

 protected:
  virtual void Populate(T& target, const nlohmann::json& jObject, const JsonPath& path) const = 0;
};

}  // namespace Quorbit
