#pragma once
// How wide a run of text is and how tall a line is, for a font name and a pixel size. Text
// layout asks the installed metrics; the SDL backend installs one that measures with the real
// fonts, and headless runs use FakeFontMetrics, which is deterministic: every code point is
// half the size wide and a line is the size tall (so "abcd" at size 20 is 40 wide).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

class IFontMetrics {
 public:
  virtual ~IFontMetrics() = default;
  // Advance width of a UTF-8 run, in pixels, without kerning across runs.
  virtual float MeasureWidth(std::string_view utf8, std::string_view font, int size) const = 0;
  // Distance between baselines of two lines.
  virtual float LineHeight(std::string_view font, int size) const = 0;
};

class FakeFontMetrics final : public IFontMetrics {
 public:
  float MeasureWidth(std::string_view utf8, std::string_view font, int size) const override;
  float LineHeight(std::string_view font, int size) const override;
};

class FontMetrics {
 public:
  // The installed metrics; the fake when none (or nullptr) was installed.
  static const IFontMetrics& Current();
  static void Install(std::shared_ptr<IFontMetrics> metrics);
  static void ResetForTests() { Install(nullptr); }
};


}  // namespace engine
