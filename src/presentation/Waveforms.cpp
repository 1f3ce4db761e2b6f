/*
 * Computes wave values from a position in cycles; Get picks the shape, and the shapes other than
 * Sine use fmod to keep just the fraction of a cycle.
 */
#include "src/presentation/Waveforms.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Quorbit {

float Waveforms::Get(float position, Waveform waveform) {
  switch (waveform) {
    case Waveform::Square:
      return Square(position);
    case Waveform::Triangle:
      return Triangle(position);
    case Waveform::Sawtooth:
      return Sawtooth(position);
    case Waveform::Sine:
    default:
      return Sine(position);
  }
}

float Waveforms::Sine(float position) { return engine::Mathf::Sin(position * PI2); }

float Waveforms::Square(float position) {
  return -engine::Mathf::Sign(std::fmod(position, 1.0f) - 0.5f);
}

float Waveforms::Triangle(float position) {
  // The quarter-cycle shift lines this up with Sine: positions 0, 0.25 and 0.75 give 0, 1 and -1.
  return 1.0f - 4.0f * engine::Mathf::Abs(std::fmod(position + 0.25f, 1.0f) - 0.5f);
}

float Waveforms::Sawtooth(float position) { return 2.0f * std::fmod(position + 0.5f, 1.0f) - 1.0f; }

float Waveforms::SawtoothReverse(float position) {
  return 2.0f * std::fmod(-(position + 0.5f), 1.0f) + 1.0f;
}

}  // namespace Quorbit
