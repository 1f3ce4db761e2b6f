#pragma once
// The pomble types (None excepted) ordered by total health, lowest first. Types with equal totals
// keep the order the original sort left them in, which the comparisons below depend on.
#include <array>

#include "src/model/PombleType.h"

namespace Quorbit {

class PombleRank {
 public:
  static const std::array<PombleType, 18> Rederer;

  // The later of the two in the ranking; a when neither is ranked.
  static PombleType GetHighestRanking(PombleType a, PombleType b);
  // The earlier of the two; a when neither is ranked.
  static PombleType GetLowestRanking(PombleType a, PombleType b);
};

}  // namespace Quorbit
