/*
 * Picks one weighted action by scaling a random number to the sum of the ratios and walking the
 * list; the generator overloads only wrap their source as a provider.
 */
#include "src/foundation/WeightedChanceExecutor.h"

#include "engine/core/Random.h"
#include "src/foundation/PlatformRandom.h"
#include "src/foundation/Random.h"

namespace Quorbit {

void WeightedChanceExecutor::Execute(const std::vector<WeightedChanceParam>& parameters) {
  Execute([] { return static_cast<double>(engine::Random::value()); }, parameters);
}

void WeightedChanceExecutor::Execute(PlatformRandom& random, const std::vector<WeightedChanceParam>& parameters) {
  Execute([&random] { return random.NextDouble(); }, parameters);
}

void WeightedChanceExecutor::Execute(Random& rng, const std::vector<WeightedChanceParam>& parameters) {
  Execute([&rng] { return rng.NextDouble(); }, parameters);
}

void WeightedChanceExecutor::Execute(const std::function<double()>& provider,
                                     const std::vector<WeightedChanceParam>& parameters) {
  double sum = 0.0;
  for (const auto& p : parameters) sum += p.Ratio;
  // With ratios 1 and 3 and a draw of 0.5, t starts at 2, falls to 1, then to -2, so the second
  // action runs.
  double t = sum * provider();
  for (const auto& p : parameters) {
    t -= p.Ratio;
    if (t <= 0.0) {
      if (p.Func) p.Func();
      return;
    }
  }
}

}  // namespace Quorbit
