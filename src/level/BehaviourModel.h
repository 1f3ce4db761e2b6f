#pragma once
// Base of every model class: FooModel derives from BehaviourModel<Foo> and adds only its public
// parameter fields. T is the behaviour class; it must be default-constructible.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "src/level/IBehaviourModel.h"
#include "src/level/MBBehaviour.h"

namespace Quorbit {

template <class T>
class BehaviourModel : public IBehaviourModel {
 public:
  std::unique_ptr<MBBehaviour> CreateBehaviour() const override {
    static_assert(std::is_base_of_v<MBBehaviour, T>, "a model makes a behaviour");
    return std::make_unique<T>();
  }
  std::unique_ptr<MBBehaviour> RebuildBehaviour(std::unique_ptr<MBBehaviour> used) const override {
    if (!used || typeid(*used) != typeid(T)) return IBehaviourModel::RebuildBehaviour(std::move(used));
    T* storage = static_cast<T*>(used.release());
    std::destroy_at(storage);
    return std::unique_ptr<MBBehaviour>(std::construct_at(storage));
  }
};

// The type test a behaviour's Init makes on the record it is given: the record as the behaviour's
// own model class, or none for a record of any other class.
template <class M>
const M* ModelAs(const IBehaviourModel* model) {
  return dynamic_cast<const M*>(model);
}

}  // namespace Quorbit
