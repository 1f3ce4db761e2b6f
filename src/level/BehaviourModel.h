#pragma once
// Base of every model class: FooModel derives from BehaviourModel<Foo> and adds only its public
// parameter fields. T is the behaviour class; it must be default-constructible.
#include <memory>
#include <type_traits>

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
};

// The type test a behaviour's Init makes on the record it is given: the record as the behaviour's
// own model class, or none for a record of any other class.
template <class M>
const M* ModelAs(const IBehaviourModel* model) {
  return dynamic_cast<const M*>(model);
}

}  // namespace Quorbit
