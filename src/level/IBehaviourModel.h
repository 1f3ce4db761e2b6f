#pragma once
// The parameter record of one projectile behaviour. Records live in a projectile loadout and are
// shared by every projectile made from it; the only thing a record does is make its behaviour.
#include <memory>

#include "src/level/MBBehaviour.h"

namespace Quorbit {

class IBehaviourModel {
 public:
  virtual ~IBehaviourModel() = default;
  // A new, uninitialised behaviour of the record's class.
  virtual std::unique_ptr<MBBehaviour> CreateBehaviour() const = 0;
  // The behaviour a projectile used last made new again for its next use: a behaviour of the
  // record's own class is rebuilt in place (nothing of its last use is left, and its storage is
  // kept), any other is let go and a new one made.
  virtual std::unique_ptr<MBBehaviour> RebuildBehaviour(std::unique_ptr<MBBehaviour> used) const {
    used.reset();
    return CreateBehaviour();
  }
};

}  // namespace Quorbit
