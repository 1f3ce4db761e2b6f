#pragma once
// The replay limiter of the sound service: per effect id, how many limiter updates it still has
// to wait before it may play again. It counts updates (play-screen frames), not time.
#include <map>

#include "src/presentation/Sound.h"

namespace Quorbit {

struct AudioLimiter {
  Sound::Fx groupLimitId = Sound::Fx::None;
  int lastPlayedCounter = 0;       // updates still to wait
  int lastPlayedCounterReset = 0;  // the wait the last play gave
  bool canPlaySound = true;

  AudioLimiter() = default;
  AudioLimiter(Sound::Fx id, int counter, int counterReset, bool canPlay)
      : groupLimitId(id), lastPlayedCounter(counter), lastPlayedCounterReset(counterReset), canPlaySound(canPlay) {}
};

class AudioLimiterManager {
 public:
  // One record per effect id, made on the id's first limited play and kept until cleared.
  std::map<Sound::Fx, AudioLimiter> audioLimiters;

  bool LimiterIsOn() const { return limiterIsOn_; }
  void SetLimiterIsOn(bool on) { limiterIsOn_ = on; }

  // One update: each waiting limiter counts down, and one whose wait has run out may play again.
  void Update();

 private:
  bool limiterIsOn_ = false;
};

}  // namespace Quorbit
