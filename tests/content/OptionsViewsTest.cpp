// The options screen and its language popup as a player sees them: the game started as its
// executable starts it, headless with the software renderer at 540x960 on a fixed clock, the
// player loaded, then the options screen (reached as the currency bar's settings button reaches
// it) and the language popup opened from its button; and the screen in Japanese. At each view: no missing-child log line,
// every visible image has a picture that loads, no text is cut off; and the view matches its
// stored image (tests/fixtures/golden/, the same tolerance as the other golden views;
// QUORBIT_UPDATE_GOLDEN=1 rewrites them).
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/LanguagePopup.h"
#include "src/menus/Options.h"
#include "src/foundation/FindUtil.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

class OptionsViewsTest : public GameViewTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-options-"; }
  void View(const std::string& name) {
    ViewAsStored(name, TheOptions().Root());
  }
  // Start-up to the title, the player loaded, then the options screen.
  void OpenOptions() {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    UI::transitionManager->GotoAddress("+Options").Forget();
    Frames(60);
    ASSERT_TRUE(TheOptions().IsRevealed());
  }
  std::string RevealFailureNote() const override { return ": " + Errors(); }
  std::string Errors() const {
    std::string out;
    for (const auto& entry : log_->entries)
      if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) out += entry.message + "\n";
    return out;
  }
  Options& TheOptions() { return *dynamic_cast<Options*>(UI::instance->options); }
};

TEST_F(OptionsViewsTest, TheOptionsScreenAndTheLanguagePopupLookAsStored) {
  OpenOptions();
  View("options");
  auto* languages = FindUtil::Child<RedererBallButton>(TheOptions().Root()->transform(), "LanguagesButton");
  ASSERT_NE(languages, nullptr);
  languages->Click(0);
  Frames(30);
  ASSERT_TRUE(TheOptions().languagePopup->IsShown());
  View("languages");
}

// The same screen in Japanese: the captions in the East Asian font, the version line's digits
// and the language names all drawn, none cut off.
TEST_F(OptionsViewsTest, TheOptionsScreenInJapaneseLooksAsStored) {
  engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(Language::Japanese));
  OpenOptions();
  ASSERT_EQ(LocalizationManager::Instance()->ActiveLanguage(), Language::Japanese);
  View("options-ja");
}

// In every language the popup offers: the options screen and the popup draw every caption whole
// (no text cut off, no missing picture).
class OptionsLanguagesTest : public OptionsViewsTest, public ::testing::WithParamInterface<Language> {};

TEST_P(OptionsLanguagesTest, EveryCaptionFits) {
  engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(GetParam()));
  OpenOptions();
  ASSERT_EQ(LocalizationManager::Instance()->ActiveLanguage(), GetParam());
  TheOptions().OnLanguageSelectClicked();
  Frames(10);
  backend_->RenderFrame();
  for (const auto& problem : DrawnProblems(TheOptions().Root())) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Offered, OptionsLanguagesTest, ::testing::ValuesIn([] {
                           std::vector<Language> out;
                           for (const auto& choice : LanguagePopup::Choices()) out.push_back(choice.language);
                           return out;
                         }()),
                         [](const ::testing::TestParamInfo<Language>& info) { return LanguageEnumUtils::Name(info.param); });

// A volume knob follows a drag along its bar as a player drags it: pressed near the bar's right
// end and dragged to a third of it, the value, the knob and the fill's end all come to that point.
TEST_F(OptionsViewsTest, AVolumeKnobFollowsADragAlongItsBar) {
  engine::ScriptedInput script;
  loop_.SetInputHook(script.Hook());
  OpenOptions();
  if (HasFatalFailure()) return;
  engine::Transform* root = TheOptions().Root()->transform();
  for (const char* row : {"Music", "SoundFx"}) {
    SCOPED_TRACE(row);
    engine::Transform* rowObject = FindUtil::Child(root, row);
    ASSERT_NE(rowObject, nullptr);
    auto* slider = FindUtil::Child<engine::Slider>(rowObject, "Slider");
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->handleRect(), nullptr) << "the slider has no knob";
    auto* bar = dynamic_cast<engine::RectTransform*>(slider->transform());
    engine::Vector3 b[4];
    bar->GetWorldCorners(b);
    const float width = b[2].x - b[0].x, y = (b[0].y + b[2].y) / 2;
    script.Drag({b[0].x + 0.9f * width, y}, {b[0].x + width / 3, y}, 8);
    Frames(14);
    EXPECT_NEAR(slider->value(), 1.0f / 3, 0.03f);
    engine::Vector3 k[4], f[4];
    slider->handleRect()->GetWorldCorners(k);
    slider->fillRect()->GetWorldCorners(f);
    EXPECT_NEAR((k[0].x + k[2].x) / 2, b[0].x + width / 3, 2.0f) << "the knob did not follow the drag";
    EXPECT_NEAR((k[0].y + k[2].y) / 2, y, 1.0f) << "the knob is off its bar";
    EXPECT_NEAR(f[2].x, (k[0].x + k[2].x) / 2, 1.0f) << "the fill does not end at the knob";
  }
  backend_->RenderFrame();
  backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/view-options-dragged.png");
}

}  // namespace
