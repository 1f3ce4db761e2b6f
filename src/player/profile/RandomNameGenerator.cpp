#include "src/player/profile/RandomNameGenerator.h"

#include "engine/core/Random.h"

namespace Quorbit {

const std::string RandomNameGenerator::numberWords[10] = {"Tahi", "Rua",   "Toru", "Wha", "Rima",
                                                          "Ono",  "Whitu", "Waru", "Iwa", "Tekau"};
const std::string RandomNameGenerator::phoneticWords[26] = {
    "Alfa",   "Bravo",   "Charlie", "Delta",  "Echo",  "Foxtrot", "Golf",    "Hotel",    "India",
    "Juliett", "Kilo",   "Lima",    "Mike",   "November", "Oscar", "Papa",   "Quebec",   "Romeo",
    "Sierra", "Tango",   "Uniform", "Victor", "Whiskey", "X-ray", "Yankee", "Zulu"};

std::string RandomNameGenerator::Create() { return Random(numberWords) + " " + Random(phoneticWords); }

std::string RandomNameGenerator::Random(std::span<const std::string> words) {
  if (words.empty()) return {};
  return words[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(words.size())))];
}

}  // namespace Quorbit
