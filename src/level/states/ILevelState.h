#pragma once
// One round state of a level. The level makes a fresh object on every entry (in the storage of a
// used one its thread kept, when there is one) and lets go of it on the next one, so a state
// keeps only what its own entry set up.
#include "src/level/LevelStateType.h"

namespace Quorbit {

class Level;

class ILevelState {
 public:
  virtual ~ILevelState() = default;
  virtual void Init(Level* owner) { level = owner; }
  virtual void Enter() {}
  // Once per simulation step while current; delta in seconds. May finish the state, which
  // replaces this object: the level keeps it alive until the call returns.
  virtual void Process(float delta) = 0;
  virtual void Exit() {}
  virtual LevelStateType GetStateType() const = 0;

 protected:
  Level* level = nullptr;
};

}  // namespace Quorbit
