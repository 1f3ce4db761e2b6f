#pragma once
// Fonts for the SDL backend: names resolve to TrueType files in Debian's DejaVu and Noto folders
// ("DejaVuSans" -> dejavu/DejaVuSans.ttf, "NotoSans" -> noto/NotoSans-Regular.ttf), opened once
// per pixel size. Lines are put into visual order with FriBidi before they are rasterised, so
// right-to-left text (Hebrew, Arabic with its joining forms) reads correctly. Also the real
// IFontMetrics the UI's layout measures with. Main thread only; needs TTF_Init.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/FontMetrics.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFonts {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";
  // Drawn instead when a text has characters its font lacks (Latin, Cyrillic, Chinese, Japanese
  // and Korean in one collection).
  static constexpr const char* kFallbackFont = "wqy-microhei";

  SdlFonts();
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The font for a name and size (sizes clamp to 1..512); unknown names use the default font.
  // nullptr only when not even the default font can be opened.
  TTF_Font* Get(std::string_view name, int size);
  // The file a name resolves to, empty when none exists.
  static std::string ResolvePath(std::string_view name);
  // Font files held open (for tests).
  std::size_t openFonts() const;

  // The named font when it has every character of the text, else the fallback collection (when
  // installed) at the same size.
  TTF_Font* ForText(std::string_view utf8, std::string_view font, int size);
  float MeasureWidth(std::string_view utf8, std::string_view font, int size);
  float LineHeight(std::string_view font, int size);
  // One line in visual order, white on transparent (the caller tints it); nullptr for empty text.
  // visualOrder: the text is already in display order and is drawn without reordering.
  SDL_Surface* RenderLine(std::string_view utf8, std::string_view font, int size, bool visualOrder = false);

  // Logical -> visual order of one line (paragraph direction from its first strong character).
  static std::string ToVisual(std::string_view utf8);
  static bool HasRightToLeft(std::string_view utf8);

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  bool fallbackMissing_ = false;
};

// IFontMetrics over SdlFonts (the fonts must outlive it).
class SdlFontMetrics final : public IFontMetrics {
 public:
  explicit SdlFontMetrics(std::shared_ptr<SdlFonts> fonts) : fonts_(std::move(fonts)) {}
  float MeasureWidth(std::string_view utf8, std::string_view font, int size) const override;
  float LineHeight(std::string_view font, int size) const override;

 private:
  std::shared_ptr<SdlFonts> fonts_;
};

}  // namespace engine
