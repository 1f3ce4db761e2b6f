#include "engine/backend/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {
// wqy-microhei (a font collection) has the East Asian scripts beside Latin and Cyrillic, which
// neither of the others has.
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                                 "/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype/comfortaa"};

// Font names are file stems; nothing that could climb out of the font folders is accepted.
bool PlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}
}  // namespace

SdlFonts::SdlFonts() = default;

SdlFonts::~SdlFonts() {
  if (!TTF_WasInit()) return;
  // Names that fell back to the default font share its handle: close each handle once.
  std::set<TTF_Font*> open;
  for (auto& [key, font] : fonts_)
    if (font) open.insert(font);
  for (TTF_Font* font : open) TTF_CloseFont(font);
}

std::size_t SdlFonts::openFonts() const {
  std::set<TTF_Font*> open;
  for (const auto& [key, font] : fonts_)
    if (font) open.insert(font);
  return open.size();
}

std::string SdlFonts::ResolvePath(std::string_view name) {
  if (!PlainName(name)) return {};
  for (const char* dir : kFontDirs)
    for (const char* suffix : {".ttf", "-Regular.ttf", ".ttc"}) {
      std::filesystem::path p = std::filesystem::path(dir) / (std::string(name) + suffix);
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

TTF_Font* SdlFonts::Get(std::string_view name, int size) {
  size = std::clamp(size, 1, 512);
  // Looked up for every text every frame: the name is copied into a key kept between calls; only
  // a font not yet open gets a string of its own.
  thread_local std::pair<std::string, int> probe;
  probe.first.assign(name.empty() ? std::string_view(kDefaultFont) : name);
  probe.second = size;
  if (auto it = fonts_.find(probe); it != fonts_.end()) return it->second;
  const std::string key = probe.first;
  std::string path = ResolvePath(key);
  if (path.empty() && key != kDefaultFont) {
    // Once per name, not per size: a game font that is not installed is used at every size.
    if (std::none_of(fonts_.begin(), fonts_.end(), [&key](const auto& entry) { return entry.first.first == key; }))
      Debug::LogWarning("Font \"" + key + "\" not found; using " + kDefaultFont);
    // Shared, so every misspelt name in the data does not open the default file once more.
    TTF_Font* fallback = Get(kDefaultFont, size);
    fonts_[{key, size}] = fallback;
    return fallback;
  }
  if (path.empty()) {
    fonts_[{key, size}] = nullptr;
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) Debug::LogError(std::string("Cannot open font ") + path + ": " + TTF_GetError());
  // Shaping direction stays left-to-right: lines arrive already in visual order.
  if (font) TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  fonts_[{key, size}] = font;
  return font;
}

bool SdlFonts::HasRightToLeft(std::string_view utf8) {
  // Asked for every text measured, every frame: the code points go into a buffer kept between calls.
  thread_local std::vector<FriBidiChar> u;
  u.resize(utf8.size() + 1);
  const FriBidiStrIndex n =
      fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(), static_cast<FriBidiStrIndex>(utf8.size()), u.data());
  for (FriBidiStrIndex i = 0; i < n; ++i)
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(u[static_cast<std::size_t>(i)]))) return true;
  return false;
}

std::string SdlFonts::ToVisual(std::string_view utf8) {
  if (utf8.empty() || !HasRightToLeft(utf8)) return std::string(utf8);
  std::vector<FriBidiChar> logical(utf8.size() + 1);
  const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                       static_cast<FriBidiStrIndex>(utf8.size()), logical.data());
  std::vector<FriBidiChar> visual(static_cast<std::size_t>(n) + 1);
  FriBidiParType dir = FRIBIDI_PAR_ON;
  if (!fribidi_log2vis(logical.data(), n, &dir, visual.data(), nullptr, nullptr, nullptr)) return std::string(utf8);
  // UTF-8 needs at most 4 bytes a code point.
  std::string out(static_cast<std::size_t>(n) * 4 + 1, '\0');
  const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), n, out.data());
  out.resize(static_cast<std::size_t>(bytes));
  return out;
}

namespace {
// The next code point of UTF-8 text (a malformed byte reads as itself), advancing `at`.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& at) {
  const auto b = static_cast<unsigned char>(s[at]);
  const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  std::uint32_t cp = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : b;
  ++at;
  for (int i = 0; i < extra && at < s.size(); ++i, ++at) cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3Fu);
  return cp;
}
}  // namespace

namespace {

bool ProvidesAll(TTF_Font* f, std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const std::uint32_t cp = NextCodePoint(utf8, at);
    if (cp < 0x20) continue;
    if (TTF_GlyphIsProvided32(f, cp) == 0) return false;
  }
  return true;
}

}  // namespace

TTF_Font* SdlFonts::ForText(std::string_view utf8, std::string_view font, int size) {
  TTF_Font* f = Get(font, size);
  if (!f || ProvidesAll(f, utf8)) return f;
  // A text in a script the font lacks is drawn whole in the first fallback that has it all, so
  // it reads instead of showing empty boxes: the default font for the alphabets a display font
  // may lack (Arabic, Hebrew, Greek, Cyrillic), then the East Asian collection.
  const std::string_view named = font.empty() ? std::string_view(kDefaultFont) : font;
  if (named != kDefaultFont) {
    TTF_Font* wide = Get(kDefaultFont, size);
    if (wide && wide != f && ProvidesAll(wide, utf8)) return wide;
  }
  if (fallbackMissing_) return f;
  if (ResolvePath(kFallbackFont).empty()) {
    fallbackMissing_ = true;
    return f;
  }
  TTF_Font* fallback = Get(kFallbackFont, size);
  return fallback ? fallback : f;
}

float SdlFonts::MeasureWidth(std::string_view utf8, std::string_view font, int size) {
  TTF_Font* f = ForText(utf8, font, size);
  if (!f || utf8.empty()) return 0.0f;
  // Every text is measured every frame: its NUL-terminated copy goes into a buffer kept between
  // calls, and only right-to-left text is reordered.
  thread_local std::string visual;
  if (HasRightToLeft(utf8))
    visual = ToVisual(utf8);
  else
    visual.assign(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, visual.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

float SdlFonts::LineHeight(std::string_view font, int size) {
  TTF_Font* f = Get(font, size);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(size);
}

SDL_Surface* SdlFonts::RenderLine(std::string_view utf8, std::string_view font, int size, bool visualOrder) {
  TTF_Font* f = ForText(utf8, font, size);
  if (!f || utf8.empty()) return nullptr;
  const std::string visual = visualOrder ? std::string(utf8) : ToVisual(utf8);
  return TTF_RenderUTF8_Blended(f, visual.c_str(), SDL_Color{255, 255, 255, 255});
}

float SdlFontMetrics::MeasureWidth(std::string_view utf8, std::string_view font, int size) const {
  return fonts_->MeasureWidth(utf8, font, size);
}

float SdlFontMetrics::LineHeight(std::string_view font, int size) const { return fonts_->LineHeight(font, size); }

}  // namespace engine
