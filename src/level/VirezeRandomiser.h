#pragma once
// The weighted pick of the shooters that enter the queues. Weights favour kinds not yet queued,
// the newest unlock, kinds that suit the board, and kinds left out for a long time; after a
// losing streak of four or more, kinds already held become more likely instead. Draws come from
// the level's generator (one per pick), so a saved generator state replays the same picks; the
// left-out counters live in the player profile and carry over between levels.
#include <cstdint>
#include <vector>

#include "engine/core/Ordered.h"
#include "src/model/VirezeType.h"

namespace Quorbit {

class PlayerProfileData;
class Random;

enum class SearchType : std::int32_t { All = 0, HEROES = 1, NON_HEROES = 2, V2S = 3 };
enum class ConcentrationType : std::int32_t { LOW = 0, HIGH = 1 };

class VirezeRandomiser {
 public:
  VirezeRandomiser();

  // Keeps the profile and generator by reference: both must outlive the randomiser's use.
  void Init(PlayerProfileData* playerData, Random* random, std::vector<VirezeType> allowedVirezes,
            bool firstGameOfSession);

  VirezeType GetRandomVirezeType(const std::vector<VirezeType>& currentVirezes,
                                 const std::vector<VirezeType>& upcomingVirezes, SearchType searchType,
                                 ConcentrationType concentrationType, std::int32_t levelIndex, bool allowDoubles);
  float GetChance(VirezeType type, std::int32_t currentCount, std::int32_t upcomingCount, bool highConcentration,
                  std::int32_t levelIndex, SearchType searchType) const;

  PlayerProfileData* playerData = nullptr;
  Random* random = nullptr;
  std::vector<VirezeType> allowedVirezes;
  bool firstGameOfSession = false;
  engine::OrderedMap<VirezeType, SearchType> searchTypeByTower;
  engine::OrderedMap<VirezeType, float> chanceModifierForLowConcentration;
  engine::OrderedMap<VirezeType, float> chanceModifierForHighConcentration;

 private:
  // Reused between picks so a pick allocates nothing once warmed up.
  struct Candidate {
    VirezeType type;
    double weight;
  };
  std::vector<Candidate> candidates_;
};

}  // namespace Quorbit
