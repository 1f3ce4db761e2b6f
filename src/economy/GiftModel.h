#pragma once
// One item of a gift pack: a reward word of the reward grammar and its values.
#include <string>

#include "src/economy/GiftData.h"

namespace Quorbit {

struct GiftModel {
  std::string name;
  GiftData value;
};

}  // namespace Quorbit
