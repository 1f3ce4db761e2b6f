#pragma once
// Default display names: "<number word> <phonetic word>", each word picked uniformly with the
// engine's generator.
#include <span>
#include <string>

namespace Quorbit {

class RandomNameGenerator {
 public:
  static const std::string numberWords[10];
  static const std::string phoneticWords[26];

  static std::string Create();
  // One element of the list, uniformly; empty text for an empty list.
  static std::string Random(std::span<const std::string> words);
};

}  // namespace Quorbit
