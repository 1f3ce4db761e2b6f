// The whole road of a first session through the screen: the game started as its executable starts
// it, on a fixed clock and seed with a fresh profile whose hub guides count as seen; only scripted
// input acts. The title's start, the story, level 1 under its guide and won, home to the hub (its
// daily reward taken), the pre-game panel and Go, level 2 played by the automated aim, home, and
// the quit popup's Okay, which ends the game. Along the road the music and the effects are asked
// of the mixer, and no error is logged.
//
// Headless by default. With QUORBIT_E2E_WINDOW=1 (see GameRunFixture.h) the same road plays in a
// real window with the sound device open; with QUORBIT_E2E_REPORT=DIR it also leaves in DIR what a
// person checks afterwards: run.txt (window, renderer, sound format, frames), plays.tsv (every
// clip started, at which real second), log.txt and screenshots read back from the renderer.
// scripts/windowed-road.sh runs it so under Xvfb and checks the sound the device received.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioMixer.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/PreGamePanel.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;

// One clip started on the mixer.
struct Played {
  double at = 0.0;  // real seconds since the mixer was installed, its start delay included
  std::string clip;
  std::string file;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
};

// Passes every call on to the real mixer and writes down each clip that starts.
class PlayJournal final : public engine::IAudioMixer {
 public:
  PlayJournal(std::shared_ptr<engine::IAudioMixer> inner, std::shared_ptr<std::vector<Played>> out)
      : inner_(std::move(inner)), out_(std::move(out)), start_(std::chrono::steady_clock::now()) {}

  engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, const engine::VoiceSettings& settings,
                       double startTime, double delay) override {
    const engine::VoiceId id = inner_->Play(clip, settings, startTime, delay);
    if (id != 0 && clip) {
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
      out_->push_back({now + delay, clip->name(), clip->sourcePath().string(), settings.volume, settings.loop,
                       settings.mute});
    }
    return id;
  }
  void Stop(engine::VoiceId v) override { inner_->Stop(v); }
  void StopAll() override { inner_->StopAll(); }
  void SetPaused(engine::VoiceId v, bool p) override { inner_->SetPaused(v, p); }
  void SetVolume(engine::VoiceId v, float volume) override { inner_->SetVolume(v, volume); }
  void SetMute(engine::VoiceId v, bool mute) override { inner_->SetMute(v, mute); }
  void SetPitch(engine::VoiceId v, float pitch) override { inner_->SetPitch(v, pitch); }
  void SetLoop(engine::VoiceId v, bool loop) override { inner_->SetLoop(v, loop); }
  void SetSpatial(engine::VoiceId v, const engine::VoiceSettings& s) override { inner_->SetSpatial(v, s); }
  void SetTime(engine::VoiceId v, double seconds) override { inner_->SetTime(v, seconds); }
  engine::VoiceState State(engine::VoiceId v) const override { return inner_->State(v); }
  double Time(engine::VoiceId v) const override { return inner_->Time(v); }
  void SetMasterVolume(float volume) override { inner_->SetMasterVolume(volume); }
  void SetMasterPaused(bool paused) override { inner_->SetMasterPaused(paused); }
  void Update(float dt) override { inner_->Update(dt); }

 private:
  std::shared_ptr<engine::IAudioMixer> inner_;
  std::shared_ptr<std::vector<Played>> out_;
  std::chrono::steady_clock::time_point start_;
};

class HubRoadTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-road-");
    UseScript(script_);
    if (windowed_) {
      ASSERT_NE(dynamic_cast<engine::SdlMixer*>(engine::Audio::MixerPtr().get()), nullptr) << "no sound device";
    }
    // The journal stands in front of whichever mixer the backend installed; it is dropped with
    // the backend, so the real mixer closes before SDL does.
    engine::Audio::SetMixer(std::make_shared<PlayJournal>(engine::Audio::MixerPtr(), plays_));
    if (const char* dir = std::getenv("QUORBIT_E2E_REPORT")) {
      report_ = dir;
      std::filesystem::create_directories(report_);
    }
  }

  void Frame() {
    loop_.RunFrames(1, kFrame, *clock_);
    ++frames_;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (engine::Application::isQuitting()) return done();
      Frame();
      if (done()) return true;
    }
    return false;
  }
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !engine::Application::isQuitting(); ++i) Frame();
  }
  // A tap at the middle of the widget's rectangle, through the pointer input.
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    for (int i = 0; i < 6; ++i) Frame();
  }
  static engine::Transform* Shown(engine::Transform* root, const char* name) {
    if (!root) return nullptr;
    engine::Transform* found = FindUtil::Child(root, name, false);
    return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
  }
  // The current frame, read back from the renderer, into the report folder.
  void Shot(const std::string& name) {
    if (report_.empty()) return;
    backend_->RenderFrame();
    EXPECT_TRUE(backend_->SaveScreenshot((report_ / (name + ".png")).string())) << name;
  }

  UI& Ui() { return *UI::instance; }
  GameplayUI* Play() { return UI::instance ? dynamic_cast<GameplayUI*>(UI::instance->gameplay) : nullptr; }
  MainMenu* Hub() { return UI::instance ? dynamic_cast<MainMenu*>(UI::instance->mainMenu) : nullptr; }
  MainMenuTutorial* Story() {
    return UI::instance ? dynamic_cast<MainMenuTutorial*>(UI::instance->mainMenuTutorial) : nullptr;
  }
  PreGamePanel* PreGame() {
    PlayMode* mode = Hub() ? Hub()->GetPlayMode() : nullptr;
    return mode ? dynamic_cast<PreGamePanel*>(mode->preGamePanel.get()) : nullptr;
  }
  engine::Transform* TitleButton() {
    auto* view = dynamic_cast<UiViewBase*>(Ui().title);
    return view && view->Root() ? Shown(view->Root()->transform(), "Button") : nullptr;
  }

  // Level `index` on the play screen until it is over: the guide's armed tap target is tapped,
  // the cards its prompts name are selected, else each wait for a shot gets the automated
  // player's aim as a drag. Returns whether it was won (false also when it never ended).
  bool PlayLevel(int index, const std::string& midShot) {
    if (!RunUntil([&] { return Play() && Play()->initialized && Play()->levelIndex == index && Play()->level; }, 60.0))
      return false;
    GameplayUI& play = *Play();
    std::string lastTrigger;
    engine::Animator::SetTriggerRecorder([&](const engine::Animator& a, std::string_view trigger) {
      if (&a == play.tutorialAnimator.Get()) lastTrigger = std::string(trigger);
    });
    bool over = false, won = false, aiming = false;
    int shots = 0;
    // The level's own end states: a loss the guide rescues (more shots) is not the end.
    engine::EventToken overWatch = play.OnStateEntered.Subscribe([&](LevelStateType s) {
      if (s != LevelStateType::GameWon && s != LevelStateType::GameLost) return;
      over = true;
      won = s == LevelStateType::GameWon;
    });
    RunUntil(
        [&] {
          if (over) return true;
          if (!script_.empty()) return false;
          if (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy() && play.OnClickedTutorial) {
            Tap(play.tutorialInteractor->transform());
            return false;
          }
          if (!play.level || play.level->CurrentStateType() != LevelStateType::WaitForShot) {
            aiming = false;
            return false;
          }
          auto& cards = play.widgets.virezeButtonHandler.virezeButtons;
          if (lastTrigger == "SelectBomb" && play.allowSelection && play.level->GetSelectedVirezeIndex() != 2) {
            Tap(cards[2].button->transform());
          } else if (lastTrigger == "SelectArbelo" && play.allowSelection &&
                     play.level->GetSelectedVirezeIndex() != 0) {
            Tap(cards[0].button->transform());
          } else if (!aiming && play.allowDrag && play.levelCamera) {
            aiming = true;
            ++shots;
            const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(*play.level);
            const engine::Vector3 screen = play.levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
            const engine::Vector2 at{screen.x, screen.y};
            script_.Press(at);
            for (int i = 0; i < 8; ++i) script_.NextFrame().MoveTo(at);
            if (shots == 3 && !midShot.empty()) script_.Do([&] { Shot(midShot); });
            script_.NextFrame().Release().NextFrame();
          }
          return false;
        },
        300.0);
    engine::Animator::SetTriggerRecorder(nullptr);
    EXPECT_TRUE(over) << "level " << index << " never ended";
    return won;
  }

  // From the panel that closes a level (won or lost) home to the hub, answering what the guide
  // still asks on the way.
  void GoHome() {
    GameplayUI& play = *Play();
    const bool home = RunUntil(
        [&] {
          if (Hub() && Hub()->IsRevealed()) return true;
          if (!script_.empty()) return false;
          if (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy() && play.OnClickedTutorial)
            Tap(play.tutorialInteractor->transform());
          else if (engine::Transform* button = Shown(play.Root()->transform(), "MainMenuButton"))
            Tap(button);
          return false;
        },
        60.0);
    if (!home) Shot("no-way-home");
    ASSERT_TRUE(home) << "no way home from level " << play.levelIndex;
    // The daily reward meets a player's first return: a ball is picked and confirmed.
    Frames(2.0);
    if (engine::GameObject* daily = engine::GameObject::Find("DailyReward"); daily && daily->activeInHierarchy()) {
      Tap(Shown(daily->transform(), "RewardPrefab (5)"));
      Frames(2.0);
      Tap(Shown(daily->transform(), "ConfirmButton"));
      ASSERT_TRUE(RunUntil([&] { return !daily->activeInHierarchy(); }, 10.0)) << "the daily reward stayed open";
    }
  }


 public:
  void WriteReport(const std::string& outcome) {
    if (report_.empty()) return;
    std::ofstream run(report_ / "run.txt");
    run << "outcome=" << outcome << "\n";
    run << "windowed=" << (windowed_ ? 1 : 0) << "\n";
    run << "frames=" << frames_ << "\n";
    run << "renderer=" << backend_->rendererName() << "\n";
    run << "drawable=" << backend_->width() << "x" << backend_->height() << "\n";
    if (SDL_Window* window = SDL_RenderGetWindow(backend_->renderer())) {
      int w = 0, h = 0, x = 0, y = 0;
      SDL_GetWindowSize(window, &w, &h);
      SDL_GetWindowPosition(window, &x, &y);
      const Uint32 flags = SDL_GetWindowFlags(window);
      run << "window=" << w << "x" << h << "+" << x << "+" << y << "\n";
      run << "window_shown=" << ((flags & SDL_WINDOW_SHOWN) ? 1 : 0) << "\n";
      run << "video_driver=" << (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") << "\n";
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
      run << "audio_driver=" << (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "") << "\n";
      run << "audio_frequency=" << frequency << "\n";
      run << "audio_channels=" << channels << "\n";
      run << "audio_format=" << (SDL_AUDIO_ISFLOAT(format) ? "f" : (SDL_AUDIO_ISSIGNED(format) ? "s" : "u"))
          << SDL_AUDIO_BITSIZE(format) << (SDL_AUDIO_ISBIGENDIAN(format) ? "be" : "le") << "\n";
      run << "mixer_channels=" << Mix_AllocateChannels(-1) << "\n";
    }
    std::ofstream tsv(report_ / "plays.tsv");
    tsv << "at\tclip\tfile\tvolume\tloop\tmute\n";
    for (const Played& p : *plays_)
      tsv << p.at << "\t" << p.clip << "\t" << p.file << "\t" << p.volume << "\t" << p.loop << "\t" << p.mute << "\n";
    std::ofstream log(report_ / "log.txt");
    for (const auto& entry : log_->entries) {
      if (entry.type == engine::LogType::Log) continue;
      log << (entry.type == engine::LogType::Warning ? "warning: " : "error: ") << entry.message << "\n";
    }
  }

 protected:
  engine::ScriptedInput script_;
  std::shared_ptr<std::vector<Played>> plays_ = std::make_shared<std::vector<Played>>();
  std::filesystem::path report_;
  int frames_ = 0;
};

TEST_F(HubRoadTest, TitleStoryLevelOneHubPreGameLevelTwoHomeAndQuit) {
  std::string reached = "start";
  struct Report {
    HubRoadTest* test;
    std::string* reached;
    ~Report() { test->WriteReport(*reached); }
  } report{this, &reached};
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";

  // The title, then the story for a new player. The hub's own guides are another road's.
  ASSERT_TRUE(RunUntil([&] { return TitleButton() != nullptr; }, 20.0)) << "no title";
  Frames(1.0);
  Shot("title");
  reached = "title";
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Story() && Story()->IsRevealed(); }, 20.0)) << "no story for a new player";
  for (TutorialType seen : {TutorialType::FirstTowerIntro, TutorialType::ShopIntro, TutorialType::ShopOutro,
                            TutorialType::Pombletonium, TutorialType::LargeSceneItemIntro, TutorialType::LargeSceneItem,
                            TutorialType::EndOfHandHold})
    Ui().player->Data().SetTutorialAsSeen(seen);
  reached = "story";
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Play() && Play()->initialized) return true;
        MainMenuTutorial& story = *Story();
        if (!story.IsRevealed() || !script_.empty()) return false;
        if (story.stepIndex >= 6) {
          if (engine::Transform* play = Shown(story.Root()->transform(), "PlayButton")) Tap(play);
        } else if (story.tutorialInteractor && story.tutorialInteractor->interactable() && story.OnClickedTutorial) {
          Tap(story.tutorialInteractor->transform());
        }
        return false;
      },
      90.0))
      << "level 1 never started from the story";

  // Level 1 under its guide, won; home to the hub.
  reached = "level 1";
  EXPECT_TRUE(PlayLevel(1, "level-1")) << "level 1 was lost";
  EXPECT_EQ(Ui().player->Data().levelIndex, 2);
  GoHome();
  reached = "hub";
  Frames(1.0);
  Shot("hub");

  // The pre-game panel (opened by the hub on the return, else by Play) and Go.
  PreGamePanel* panel = PreGame();
  ASSERT_NE(panel, nullptr);
  if (!panel->IsShown()) {
    ASSERT_NE(Hub()->GetPlayMode()->playButton.Get(), nullptr);
    Tap(Hub()->GetPlayMode()->playButton->transform());
    ASSERT_TRUE(RunUntil([&] { return panel->IsShown(); }, 10.0)) << "Play opened no pre-game panel";
  }
  Frames(1.0);
  Shot("pre-game");
  reached = "pre-game";
  Tap(Shown(panel->container->transform(), "GoButton"));

  // Level 2, played to its end, and home again.
  reached = "level 2";
  const bool wonTwo = PlayLevel(2, "level-2");
  EXPECT_EQ(Ui().player->Data().levelIndex, wonTwo ? 3 : 2);
  GoHome();
  reached = "home";

  // Quit: the back key (an open panel takes the first), then the quit popup's Okay.
  ASSERT_TRUE(Ui().quitPopup);
  int settle = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (engine::Application::isQuitting()) return true;
        if (!script_.empty() || --settle > 0) return false;
        if (Ui().quitPopup->activeInHierarchy()) {
          Shot("quit");
          Tap(Shown(Ui().quitPopup->transform(), "Okay"));
        } else {
          script_.TapKey(engine::KeyCode::Escape);
        }
        settle = 30;  // what the key opened or closed has come in
        return engine::Application::isQuitting();
      },
      20.0))
      << "the quit popup's Okay did not end the game";
  reached = wonTwo ? "quit, level 2 won" : "quit, level 2 lost";

  // The road was heard: music from the title on and a track for each level, the taps' clicks,
  // the pops and each win's fanfare.
  std::vector<std::string> music;
  std::set<std::string> effects;
  for (const Played& p : *plays_) {
    if (p.mute || p.volume <= 0.0f) continue;
    if (p.file.find("/Music/") != std::string::npos) music.push_back(p.clip);
    else effects.insert(p.clip);
  }
  EXPECT_GE(music.size(), 3u) << "the title's music and one track for each level";
  EXPECT_GE(std::set<std::string>(music.begin(), music.end()).size(), 2u) << "the playlist moves on";
  for (const char* effect : {"Click01", "Pop", "Victory"}) EXPECT_TRUE(effects.count(effect)) << effect;

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error &&
        entry.message != "Custom Animator had no target. Disabling: Main/UiMain/UiCanvas/GamePlay/Combo")
      ADD_FAILURE() << "logged: " << entry.message;
}

}  // namespace
