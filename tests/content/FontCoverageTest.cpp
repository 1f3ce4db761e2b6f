// The game's texts in its display font, as the SDL backend draws them: every text of every
// offered language's table is drawn in a font that has all its characters (the display font
// for the Latin and Cyrillic alphabets, else the fallback for its script: the default font for
// Arabic, the East Asian collection for Chinese, Japanese and Korean), and a display font that
// is not installed falls back to the default font with one warning.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/i18n/ArabicShaping.h"
#include "engine/log/Log.h"
#include "engine/ui/FontAsset.h"
#include "src/localization/LocalizationUtils.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t NextCodePointOf(const std::string& s, std::size_t& at) {
  const auto c = static_cast<unsigned char>(s[at]);
  const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int i = 0; i < extra && at + 1 < s.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[++at]) & 0x3F);
  ++at;
  return cp;
}

// The first character of the text the font does not have (0: none).
std::uint32_t FirstMissing(TTF_Font* font, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::uint32_t cp = NextCodePointOf(text, at);
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return cp;
  }
  return 0;
}

class FontCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SdlBackendOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    backend_ = std::make_unique<engine::SdlBackend>(o);
    quorbit_app::RegisterGame();
  }
  void TearDown() override { engine::FontAsset::ResetForTests(); }
  std::unique_ptr<engine::SdlBackend> backend_;
};

TEST_F(FontCoverageTest, EveryLanguagesTextsAreDrawnInAFontThatHasAllTheirCharacters) {
  engine::SdlFonts& fonts = *backend_->fonts();
  const std::string display = engine::FontAsset::DefaultFontAsset()->fontFile();
  if (engine::SdlFonts::ResolvePath(display).empty()) GTEST_SKIP() << "the display font " << display << " is not installed";
  TTF_Font* own = fonts.Get(display, 24);
  ASSERT_NE(own, nullptr);
  // The alphabets the display font is chosen for: their texts are drawn in it, not a fallback.
  const std::vector<std::string> ownScript = {"English", "German", "French", "Spanish_Mexico", "Italian",
                                              "Portuguese_Brazil", "Norwegian", "Swedish", "Finnish", "Danish",
                                              "Dutch", "Turkish", "Russian"};
  const fs::path loc = fs::path(QUORBIT_SOURCE_DIR) / "data" / "Loc";
  int tables = 0;
  for (const auto& entry : fs::directory_iterator(loc)) {
    const std::string language = entry.path().stem().string();
    SCOPED_TRACE(language);
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    Quorbit::LocTable table = Quorbit::LocalizationUtils::ReadTable(buffer.str());
    ASSERT_FALSE(table.empty());
    ++tables;
    const bool inOwn = std::find(ownScript.begin(), ownScript.end(), language) != ownScript.end();
    int fallbacks = 0;
    for (const auto& [key, raw] : table) {
      // As the localization manager hands Arabic texts to the screens: in their joined forms.
      const std::string text = language == "Arabic" ? engine::ArabicShaping::Fix(raw, false, false) : raw;
      TTF_Font* drawn = fonts.ForText(text, display, 24);
      ASSERT_NE(drawn, nullptr);
      if (const std::uint32_t cp = FirstMissing(drawn, text))
        ADD_FAILURE() << key << ": U+" << std::hex << cp << " has no glyph in the font it is drawn in: " << text;
      if (drawn != own) ++fallbacks;
    }
    if (inOwn) EXPECT_EQ(fallbacks, 0) << "texts not drawn in the display font";
    else EXPECT_GT(fallbacks, 0) << "a script the display font lacks was not drawn in a fallback";
  }
  EXPECT_EQ(tables, 17);
}

TEST_F(FontCoverageTest, ADisplayFontThatIsNotInstalledFallsBackToTheDefaultFontWithOneWarning) {
  engine::SdlFonts& fonts = *backend_->fonts();
  TTF_Font* fallback = fonts.Get(engine::SdlFonts::kDefaultFont, 20);
  if (!fallback) GTEST_SKIP() << "the default font is not installed";
  engine::ScopedLogCapture log;
  for (int size : {20, 24, 30}) {
    TTF_Font* drawn = fonts.ForText("Play", "NotInstalledDisplay-Bold", size);
    EXPECT_EQ(drawn, fonts.Get(engine::SdlFonts::kDefaultFont, size));
  }
  int warnings = 0;
  for (const engine::LogEntry& entry : log.entries())
    if (entry.message.find("NotInstalledDisplay-Bold") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
