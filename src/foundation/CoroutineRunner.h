#pragma once
// Runs engine routines for code that has no engine object of its own. The runner is a
// singleton object that survives scene changes; once the application quits, Run drops routines.
#include "engine/async/Routine.h"
#include "src/foundation/MonoBehaviourSingleton.h"

namespace Quorbit {

class CoroutineRunner : public MonoBehaviourSingleton<CoroutineRunner> {
 public:
  CoroutineRunner() = default;

  // Routines started through Run that have begun and not yet ended (finished, failed or stopped).
  int nActiveCoroutines = 0;

  static void Run(engine::Routine routine);

 private:
  static engine::Routine Counted(engine::Ref<CoroutineRunner> runner, engine::Routine routine);
};

}  // namespace Quorbit
