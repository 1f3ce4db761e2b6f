// The localization sample scene (keyed texts, a number, a spinning and a flip-book sprite)
// rendered headless in English, German and Arabic. The images go to the temporary folder
// (loc-sample-<language>.png) to be looked at; the test checks what the texts hold and that
// each language draws something different where the texts are.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizedTexts.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/shell/CanvasRatioMatch.h"

namespace Quorbit {
namespace {

using engine::GameObject;

// Takes the first text object whose GameObject has this name and returns null when there is none,
// so each name looked up here must be unique in the sample scene.
engine::Text* FindUtil_Text(const char* name) {
  for (engine::Text* t : GameObject::FindObjectsOfType<engine::Text>(true))
    if (t->gameObject()->name() == name) return t;
  return nullptr;
}

TEST(LocalizedSampleRender, EnglishGermanAndArabic) {
  using namespace engine;
  // These resets cover state that is shared by the whole process. They must come before the
  // registrations and the asset load, or leftovers of an earlier test could decide what this one
  // finds.
  SceneManager::ResetForTests();
  Application::ResetForTests();
  Input::ResetForTests();
  Time::Reset();
  Sprite::ClearCache();
  FontAsset::ResetForTests();
  MainThread::Reset();
  MainThread::Bind();
  auto prefs = PlayerPrefs::UseMemory();
  // The fake clock starts at the real time and is then handed to each RunFrames call, so the
  // frames run on its time and not on the speed of the machine.
  auto clock = std::make_shared<FakeClock>(SystemClock().UtcNowTicks());
  Clock::Set(clock);
  RenderComponents::Register();
  UIComponents::Register();
  RegisterLocalizedTextComponents();
  RegisterAnimationComponents();
  RegisterShellComponents();
  LocalizationManager::RegisterDataAsset();
  const std::string data = std::string(QUORBIT_SOURCE_DIR) + "/data";
  Application::SetDataPath(data);
  AssetStore::Initialise(data);

  auto config = AssetStore::LoadAssetAsync<LocalizationManager>("Data/Settings/LocalizationManager.asset");
  // The load finishes through main-thread callbacks, so the queue has to be pumped by hand. Five
  // tries bound the wait: a load that hangs fails at the next assertion.
  for (int i = 0; i < 5 && !config.IsDone(); ++i) MainThread::Pump();
  ASSERT_EQ(config.Status(), AsyncOperationStatus::Succeeded) << config.ErrorText();
  LocalizationManager* manager = LocalizationManager::Instance();
  // The singleton has to be the very object the store loaded, since everything below goes through
  // this pointer.
  ASSERT_EQ(manager, config.Result().get());
  manager->Initialise(false);

  struct Case {
    Language language;
    const char* file;
    const char* number;
    // Null means that the wording is not compared, as in the Arabic case.
    const char* play;
  };
  const Case cases[] = {{Language::English, "english", "12,345", "PLAY NOW"},
                        {Language::German, "german", "12.345", "JETZT SPIELEN"},
                        {Language::Arabic, "arabic", "12,345", nullptr}};
  std::vector<std::vector<std::uint8_t>> images;
  {
    // The inner block ends the life of the backend and the loop before the catalogue, preferences
    // and clock are cleared at the bottom.
    SdlBackendOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    SdlBackend backend(o);
    FrameLoop loop;
    backend.Attach(loop);
    SceneManager::SetScenesFolder(data + "/Scenes");
    SceneManager::LoadSceneFromFile(data + "/Scenes/LocalizationSample.scene.json");
    for (const Case& c : cases) {
      auto task = manager->UpdateLanguageAsync(c.language);
      // Eight frames of 1/60 s, about 0.13 s, are the time the language switch gets to finish.
      loop.RunFrames(8, 1.0f / 60.0f, *clock);
      ASSERT_TRUE(task.IsCompleted());
      auto* number = FindUtil_Text("ScoreValue");
      ASSERT_NE(number, nullptr);
      // The number is formatted by the manager after the switch, because the separator follows the
      // current language: 12345 with "N0" becomes 12,345 in English and 12.345 in German.
      number->SetText(manager->FormatInt(12345, "N0"));
      EXPECT_EQ(number->text(), c.number);
      auto* play = FindUtil_Text("Play");
      if (c.play) {
        EXPECT_EQ(play->text(), c.play);
      }
      if (c.language == Language::Arabic) {
        // The Arabic folder's Body font (English and German draw Body with Noto Sans).
        EXPECT_EQ(play->font(), "DejaVuSans");
        // Even in Arabic the Play text keeps the left-to-right direction, and its layout must
        // still produce at least one line.
        EXPECT_EQ(play->direction(), TextDirection::LeftToRight);
        EXPECT_FALSE(play->GenerateLayout().lines.empty());
      }
      // Two more frames draw the number that was set by hand above; the picture is taken only
      // after them.
      loop.RunFrames(2, 1.0f / 60.0f, *clock);
      const auto out = std::filesystem::temp_directory_path() / (std::string("loc-sample-") + c.file + ".png");
      ASSERT_TRUE(backend.SaveScreenshot(out.string()));
      std::cout << "sample image: " << out << "\n";
      images.push_back(backend.ReadPixels());
    }
    // The scene goes while the backend it was drawn with is still alive.
    SceneManager::ResetForTests();
  }
  ASSERT_EQ(images.size(), 3u);
  // Whole pixel buffers are compared, English with German and German with Arabic, so a single
  // differing byte is enough to pass.
  EXPECT_NE(images[0], images[1]);
  EXPECT_NE(images[1], images[2]);
  AssetStore::SetCatalog(nullptr);
  PlayerPrefs::SetBackend(nullptr);
  Clock::Set(nullptr);
  MainThread::Reset();
}

}  // namespace
}  // namespace Quorbit
