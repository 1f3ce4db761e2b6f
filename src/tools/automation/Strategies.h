#pragma once
// The three automated players: where they may aim each round and how dangerous a position is.
#include <cstdint>
#include <memory>
#include <string>

#include "src/tools/automation/Automaton.h"

namespace Quorbit {

// Aims at the pomble nearest the launch line; sees no danger.
class Quennith final : public Automaton {
 public:
  Quennith() : Automaton("Quennith") {}
  ShotSequence ShotIterator() override;
  float CurrentRisk(Level&) override { return 0.0f; }
};

// Shoots straight up the board every time; sees no danger.
class Grubbett final : public Automaton {
 public:
  Grubbett() : Automaton("Grubbett") {}
  ShotSequence ShotIterator() override;
  float CurrentRisk(Level&) override { return 0.0f; }
};

// Tries a fan of directions (a grid of points for lobbing shooters) and rates each outcome down
// by how close the nearest pomble came to the launch line.
class Vellquist final : public Automaton {
 public:
  Vellquist() : Automaton("Vellquist") {}
  ShotSequence ShotIterator() override;
  float CurrentRisk(Level& level) override;

  std::int32_t arcResolution = 3;
  float gridResolution = 50.0f;
};

// "vellquist", "quennith" or "grubbett" (any letter case); null for another name.
std::unique_ptr<Automaton> MakeAutomaton(const std::string& name);

}  // namespace Quorbit
