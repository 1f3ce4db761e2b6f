/*
 * Holds the one installed metrics object that text is measured with, and falls back to a static
 * fake while the slot is empty.
 */
#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {
std::shared_ptr<IFontMetrics>& Installed() {
  static std::shared_ptr<IFontMetrics> m;
  return m;
}

}  // namespace

// Ignores the font: three code points at size 15 measure 3 * 15 * 0.5 = 22.5.
float FakeFontMetrics::MeasureWidth(std::string_view utf8Text, std::string_view, int size) const {
  return static_cast<float>(utf8::Decode(utf8Text).size()) * static_cast<float>(size) * 0.5f;
}

float FakeFontMetrics::LineHeight(std::string_view, int size) const { return static_cast<float>(size); }

const IFontMetrics& FontMetrics::Current() {
  static const FakeFontMetrics fake;
  const auto& m = Installed();
  return m ? *m : static_cast<const IFontMetrics&>(fake);
}

void FontMetrics::Install(std::shared_ptr<IFontMetrics> metrics) { Installed() = std::move(metrics); }

}  // namespace engine
