#pragma once
// Periodic functions over a position measured in cycles, used for the in-place motion of targets.
// The remainder keeps the sign of the position (as fmod does), so negative positions leave the
// usual -1..1 shape; level data only ever feeds positive time.
#include <cstdint>

namespace Quorbit {

enum class Waveform : std::int32_t {
  Sine = 0,
  Square = 1,
  Triangle = 2,
  Sawtooth = 3,
};

class Waveforms {
 public:
  static constexpr float PI2 = 6.2831855f;

  // Sine for Sine and for any value the enumeration does not name.
  static float Get(float position, Waveform waveform);
  static float Sine(float position);
  static float Square(float position);
  static float Triangle(float position);
  static float Sawtooth(float position);
  static float SawtoothReverse(float position);
};

}  // namespace Quorbit
