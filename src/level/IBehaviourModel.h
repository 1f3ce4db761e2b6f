#pragma once
// The parameter record of one projectile behaviour. Records live in a projectile loadout and are
// shared by every projectile made from it; the only thing a record does is make its behaviour.
#include <memory>

namespace Quorbit {

class MBBehaviour;

class IBehaviourModel {
 public:
  virtual ~IBehaviourModel() = default;
  // A new, uninitialised behaviour of the record's class.
  virtual std::unique_ptr<MBBehaviour> CreateBehaviour() const = 0;
};

}  // namespace Quorbit
