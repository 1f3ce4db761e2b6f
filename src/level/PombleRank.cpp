/*
 * Holds the ranking of pomble types and compares two types by walking it from the front until it
 * meets either one.
 */
#include "src/level/PombleRank.h"

namespace Quorbit {

const std::array<PombleType, 18> PombleRank::Rederer = {
    PombleType::Vuvi,   PombleType::Vez,    PombleType::Red,   PombleType::Golden, PombleType::Blue,
    PombleType::Pombletonium, PombleType::Powerup, PombleType::Green, PombleType::Yellow, PombleType::Pink,
    PombleType::Purple, PombleType::White,  PombleType::Black, PombleType::Lead,   PombleType::Zebra,
    PombleType::Rainbow, PombleType::Ceramic, PombleType::Doze};

PombleType PombleRank::GetHighestRanking(PombleType a, PombleType b) {
  for (PombleType t : Rederer) {
    // Meeting a first means b ranks later or not at all. For Red and Blue the walk stops at Red
    // and returns Blue.
    if (t == a) return b;
    if (t == b) return a;
  }
  return a;
}

PombleType PombleRank::GetLowestRanking(PombleType a, PombleType b) {
  for (PombleType t : Rederer) {
    if (t == a) return a;
    if (t == b) return b;
  }
  return a;
}

}  // namespace Quorbit
