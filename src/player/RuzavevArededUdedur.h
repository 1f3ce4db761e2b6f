#pragma once
// The game's player. For now only the promotion flags the profile saves; the player object that
// owns and saves the profile grows here.
namespace Quorbit {

class RuzavevArededUdedur {
 public:
  // Promotion flags read from the account wallet.
  struct Promotion {
    bool general = false;
    bool social = false;
    bool operator==(const Promotion&) const = default;
  };
};

}  // namespace Quorbit
