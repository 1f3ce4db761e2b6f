/*
 * Picks a shooter kind by weight and remembers which kinds were passed over. The constructor fills
 * the class and board-factor tables for every kind, and Init must supply a generator before the
 * first pick. A pick filters the kinds, weighs each through GetChance, spends one draw, then
 * updates the profile's left-out counters, which raise the weights of later picks.
 */
#include "src/level/VirezeRandomiser.h"

#include <algorithm>

#include "src/foundation/Random.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

namespace {

std::int32_t Occurrences(const std::vector<VirezeType>& list, VirezeType type) {
  return static_cast<std::int32_t>(std::count(list.begin(), list.end(), type));
}

bool Contains(const std::vector<VirezeType>& list, VirezeType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

SearchType ClassOf(VirezeType type) {
  if (VirezeTypeProperties::IsHero(type)) return SearchType::HEROES;
  if (VirezeTypeProperties::IsMega(type)) return SearchType::V2S;
  return SearchType::NON_HEROES;
}

// Low- and high-concentration factors of a plain kind (its upgrade shares them).
void BoardFactors(VirezeType plain, float& low, float& high) {
  switch (plain) {
    case VirezeType::SniperVireze:
    case VirezeType::WizardVireze:
    case VirezeType::KurvoVireze:
      low = 2.0f;
      high = 1.0f;
      return;
    case VirezeType::MortarVireze:
      low = 1.6f;
      high = 0.8f;
      return;
    default:
      low = 1.0f;
      high = 1.0f;
      return;
  }
}

}  // namespace

VirezeRandomiser::VirezeRandomiser() {
  for (VirezeType type : VirezeTypeProperties::Types()) {
    searchTypeByTower[type] = ClassOf(type);
    float low = 1.0f;
    float high = 1.0f;
    if (VirezeTypeProperties::IsMega(type)) {
      // An upgrade's value is its plain kind's plus 16, so 21 (MegaSniperVireze) looks up 5
      // (SniperVireze) and gets 2 and 1. Heroes keep 1 for both.
      BoardFactors(static_cast<VirezeType>(static_cast<std::int32_t>(type) - 16), low, high);
    } else if (!VirezeTypeProperties::IsHero(type)) {
      BoardFactors(type, low, high);
    }
    chanceModifierForLowConcentration[type] = low;
    chanceModifierForHighConcentration[type] = high;
  }
  candidates_.reserve(VirezeTypeProperties::Types().size());
}

void VirezeRandomiser::Init(PlayerProfileData* playerData_, Random* random_, std::vector<VirezeType> allowedVirezes_,
                            bool firstGameOfSession_) {
  playerData = playerData_;
  random = random_;
  allowedVirezes = std::move(allowedVirezes_);
  firstGameOfSession = firstGameOfSession_;
}

VirezeType VirezeRandomiser::GetRandomVirezeType(const std::vector<VirezeType>& currentVirezes,
                                                 const std::vector<VirezeType>& upcomingVirezes,
                                                 SearchType searchType, ConcentrationType concentrationType,
                                                 std::int32_t levelIndex, bool allowDoubles) {
  // This default stands when no kind passes the filters, or when rounding leaves a remainder of
  // the target after the last candidate.
  VirezeType chosen = VirezeType::DartVireze;
  if (searchType == SearchType::HEROES) chosen = VirezeType::Arbelo;
  if (searchType == SearchType::V2S) chosen = VirezeType::MegaDartVireze;

  const bool high = concentrationType == ConcentrationType::HIGH;
  candidates_.clear();
  double total = 0.0;
  for (VirezeType type : VirezeTypeProperties::Types()) {
    const std::int32_t c = Occurrences(currentVirezes, type);
    const std::int32_t u = Occurrences(upcomingVirezes, type);
    if (searchType != SearchType::All && searchTypeByTower.at(type) != searchType) continue;
    // Without doubles only kinds already in the current list are barred; an upcoming one stays
    // eligible and merely weighs less.
    if (!allowedVirezes.empty()) {
      if (!Contains(allowedVirezes, type) || !(allowDoubles || c == 0)) continue;
    } else if (c != 0 && !allowDoubles) {
      continue;
    }
    const double weight = GetChance(type, c, u, high, levelIndex, searchType);
    candidates_.push_back({type, weight});
    total += weight;
  }

  // One draw per call, also without candidates, so later picks do not depend on this one's list.
  double target = total * random->NextDouble();
  // Each candidate owns a stretch of the total as long as its weight. With weights 1, 2, 1 and a
  // draw of 0.5 the target is 2; it falls to 1, then to -1, so the second is chosen.
  for (const Candidate& candidate : candidates_) {
    target -= candidate.weight;
    if (target <= 0.0) {
      chosen = candidate.type;
      break;
    }
  }

  // The class and allowed filters apply here too, but the doubles rule does not: a kind barred
  // only for being held still counts as left out.
  if (playerData != nullptr) {
    auto& skipped = playerData->skippedVirezeTypesCount;
    for (VirezeType type : VirezeTypeProperties::Types()) {
      if (searchType != SearchType::All && searchTypeByTower.at(type) != searchType) continue;
      if (!allowedVirezes.empty() && !Contains(allowedVirezes, type)) continue;
      std::int32_t& count = skipped[type];
      count = type == chosen ? 0 : count + 1;
    }
  }
  return chosen;
}

// Reads the profile's counters without changing them. Without a profile the losing streak counts
// as 0 and no left-out factor applies.
float VirezeRandomiser::GetChance(VirezeType type, std::int32_t currentCount, std::int32_t upcomingCount,
                                  bool highConcentration, std::int32_t levelIndex, SearchType searchType) const {
  float weight = 0.0f;
  if (searchType == SearchType::HEROES) {
    // Chosen by the search, not the kind: under All a hero follows the general rule below. A held
    // hero keeps a tiny weight, so it can still come up when doubles are allowed.
    weight = currentCount == 0 ? 1.0f : 0.001f;
  } else {
    weight = currentCount + upcomingCount < 2 ? 1.0f : 0.01f;
    // One held copy and none upcoming weighs 0.9 normally, and 1.25 or 1.5 from the fourth loss
    // on. Any further copy starts from 0.01, so the boost then gives only 0.0125 or 0.015.
    if (currentCount >= 1) {
      const std::int32_t loseStreak = playerData != nullptr ? playerData->loseStreak : 0;

      if (loseStreak < 4) {
        weight *= 0.9f;
      } else if (firstGameOfSession) {
        weight *= 1.5f;
      } else {
        weight *= 1.25f;
      }
    }
  }
  if (type == LoadoutData::GetNewestUnlockAtLevel(levelIndex)) weight *= 2.0f;
  const auto& board = highConcentration ? chanceModifierForHighConcentration : chanceModifierForLowConcentration;
  const auto it = board.find(type);
  if (it != board.end()) weight *= it->second;
  if (playerData != nullptr) {
    const auto& skipped = playerData->skippedVirezeTypesCount;
    const auto s = skipped.find(type);
    if (s != skipped.end() && s->second >= 2) {
      const std::int32_t n = s->second;
      // The factor grows in three slopes without an upper limit: 2 misses give 1.1, 5 give 1.4, 7
      // give 1.8, 9 give 2.2 and 12 give 3.7.
      float f = 1.0f + static_cast<float>(std::min(5, n) - 1) * 0.1f;
      if (n >= 6) f += static_cast<float>(std::min(9, n) - 5) * 0.2f;
      if (n >= 10) f += static_cast<float>(n - 9) * 0.5f;
      weight *= f;
    }
  }
  return weight;
}

}  // namespace Quorbit
