#pragma once
// The promotion flags the game player reads from the account wallet and keeps in the profile.

namespace Quorbit {

struct PlayerPromotion {
  bool general = false;
  bool social = false;
  bool operator==(const PlayerPromotion&) const = default;
};

}  // namespace Quorbit
