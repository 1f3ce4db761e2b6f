#pragma once
// Small helpers of the developer tools: texture rows, number and colour texts, arrays and
// lists, value ranges, angles, scene children and drop-down lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture2D;
class Transform;
class GameObject;
class Dropdown;
}  // namespace engine

namespace Quorbit {

class TextureUtils {
 public:
  // The texture's pixels with row r = the texture's row height - 1 - r (the engine keeps the
  // bottom row first), each row `width` pixels; as long as the texture's own pixel array.
  static std::vector<engine::Color32> GetTopDownPixels(const engine::Texture2D& texture, std::int32_t width,
                                                       std::int32_t height);
};

class ParseUtil {
 public:
  // Whole number with optional surrounding whitespace and sign; `failValue` otherwise.
  static std::int32_t ToInt(std::string_view s, std::int32_t failValue);
  // Always the invariant format ("1.5"), so a file reads the same on every machine.
  static float ToFloat(std::string_view s, float failValue);
  static std::vector<std::string> GetCommaSeparatedTokens(std::string_view input, bool removeWhitespace);
  // The non-empty pieces appended to `output` (a new list when none is given).
  static std::vector<std::string>& GetCommaSeparatedTokensValidated(std::string_view input,
                                                                    std::vector<std::string>& output,
                                                                    bool removeWhitespace);
  static std::vector<std::string> GetCommaSeparatedTokensValidated(std::string_view input, bool removeWhitespace);
  // "#EE1A1A" and the other HTML forms; `failColor` in 32 bits when the text does not parse.
  static engine::Color32 HexToColor32(std::string_view hexcode, bool forceFullAlpha, const engine::Color& failColor);
};

class SubArrayExtension {
 public:
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& data, std::size_t index, std::size_t length) {
    return std::vector<T>(data.begin() + static_cast<std::ptrdiff_t>(index),
                          data.begin() + static_cast<std::ptrdiff_t>(index + length));
  }
};

class ListExtensions {
 public:
  // Element copies, in order (strings copy their text).
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& listToClone) {
    return std::vector<T>(listToClone.begin(), listToClone.end());
  }
};

class Remap {
 public:
  // x - (max - min) * floor(x / (max - min)): in [0, max - min), not [min, max).
  static float WrapRange(float x, float min, float max);
  // Unclamped linear map.
  static float RemapRange(float value, float inMin, float inMax, float outMin, float outMax);
};

class VectorUtil {
 public:
  // Counter-clockwise angle in degrees from a to b, in [0, 360).
  static float Angle360(engine::Vector2 a, engine::Vector2 b);
};

class TransformUtil {
 public:
  static void DestroyAllChildren(engine::Transform* parent);
  static void DestroyAllChildren(engine::GameObject* parent);
};

class DropdownUtil {
 public:
  // Names of every target type but None, in enumeration order; filled on first use.
  static std::vector<std::string> PombleNameList;
  static void PopulateDropdownWithPombleIds(engine::Dropdown& dropdown);
  // Throws std::invalid_argument: "input" for a missing text, "input cannot be empty".
  static std::string FirstCharToUpper(const std::string* input);
  static void ResetForTests() { PombleNameList.clear(); }
};

}  // namespace Quorbit
