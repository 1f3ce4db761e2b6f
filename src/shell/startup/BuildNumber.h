#pragma once
// The build identifier (analytics, the title screen, options) and whether the game runs inside
// an editor (never, for this build).
#include <string>

namespace Quorbit {

class BuildNumber {
 public:
  static constexpr const char* assetName = "build-number";
  // The built-in text "build-number" as stored; else <dataPath>/Resources/build-number.txt with
  // all whitespace removed when something is left; else "0".
  static std::string GetBuildID();
  // The file rule alone, for a given text: whitespace removed, "0" when nothing is left.
  static std::string FromFileText(const std::string& text);
};

class Platform {
 public:
  static bool IsEditor() { return false; }
};

}  // namespace Quorbit
