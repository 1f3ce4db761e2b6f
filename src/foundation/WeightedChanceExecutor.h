#pragma once
// Runs one of several actions with probability proportional to its ratio.
#include <functional>
#include <utility>
#include <vector>

namespace Quorbit {

class PlatformRandom;
class Random;

struct WeightedChanceParam {
  WeightedChanceParam(double ratio, std::function<void()> func) : Func(std::move(func)), Ratio(ratio) {}

  std::function<void()> Func;  // may be empty: choosing it then runs nothing
  double Ratio;
};

class WeightedChanceExecutor {
 public:
  // u from the engine's global generator, in [0, 1] with both ends possible.
  static void Execute(const std::vector<WeightedChanceParam>& parameters);
  // u = the generator's next double in [0, 1).
  static void Execute(PlatformRandom& random, const std::vector<WeightedChanceParam>& parameters);
  static void Execute(Random& rng, const std::vector<WeightedChanceParam>& parameters);
  // t = sum of ratios * provider(); each parameter in order subtracts its ratio and the first
  // to bring t to 0 or below is chosen. Nothing runs when none does.
  static void Execute(const std::function<double()>& provider,
                      const std::vector<WeightedChanceParam>& parameters);
};

}  // namespace Quorbit
