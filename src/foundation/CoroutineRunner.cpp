#include "src/foundation/CoroutineRunner.h"

namespace Quorbit {

namespace {
// Counts the routine while its frame runs: the count drops however the routine ends, also when
// it throws or the runner stops it.
class ActiveCount {
 public:
  explicit ActiveCount(engine::Ref<CoroutineRunner> runner) : runner_(std::move(runner)) {
    if (runner_) ++runner_->nActiveCoroutines;
  }
  ~ActiveCount() {
    if (runner_) --runner_->nActiveCoroutines;
  }
  ActiveCount(const ActiveCount&) = delete;
  ActiveCount& operator=(const ActiveCount&) = delete;

 private:
  engine::Ref<CoroutineRunner> runner_;
};
}  // namespace

void CoroutineRunner::Run(engine::Routine routine) {
  CoroutineRunner* runner = Instance();
  if (!runner) return;
  runner->StartCoroutine(Counted(engine::Ref<CoroutineRunner>(runner), std::move(routine)));
}

engine::Routine CoroutineRunner::Counted(engine::Ref<CoroutineRunner> runner, engine::Routine routine) {
  ActiveCount count(std::move(runner));
  co_yield std::move(routine);
}

}  // namespace Quorbit
