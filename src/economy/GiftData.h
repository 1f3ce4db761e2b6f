#pragma once
// The values of one gift item: the amount of its reward word, optional encoded contents (store
// products and scene props, '#'-separated entries of ':'/','-separated tokens) and, for the word
// "PowerUp", the powerup ("Radar", or "Random:" and a weighting set).
#include <cstdint>
#include <optional>
#include <string>

namespace Quorbit {

struct GiftData {
  std::int32_t amount = 0;
  std::optional<std::string> contents;
  std::string powerupType;
};

}  // namespace Quorbit
