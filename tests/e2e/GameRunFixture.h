#pragma once
// The game as its executable starts it, for the end-to-end runs: headless with the software
// renderer at 540x960, the shipped data, a fresh persistent folder per test, a fake clock at a
// fixed date, a fixed random seed and the log captured. The test loads the main scene itself.
//
// With QUORBIT_E2E_WINDOW=1 in the environment the same run opens a real SDL window and the sound
// device instead (scripts/windowed-road.sh does so under Xvfb): the simulated clock still drives
// the game, each frame is held to its 1/60 s of real time so the sound plays as a player hears it,
// and the window's events are pumped before the test's scripted input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Constants.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/LossPanels.h"
#include "src/playscreen/PreGamePanel.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/GameStatics.h"
#include "tests/e2e/RunClock.h"
#include "tests/e2e/TrialAim.h"

namespace e2e_test {

// The guides' step reports ("category: section"), as the analytics service receives them.
class GuideReports final : public Quorbit::IAnalyticsSink {
 public:
  explicit GuideReports(std::vector<std::string>& out) : out_(out) {}
  void Send(const Quorbit::AnalyticsEventData& event) override {
    if (event.name == "TutorialStepStarted")
      out_.push_back(event.Get("tutorial_category") + ": " + event.Get("tutorial_section"));
  }

 private:
  std::vector<std::string>& out_;
};

class GameRunTest : public ::testing::Test {
 public:
  static bool Windowed() {
    const char* v = std::getenv("QUORBIT_E2E_WINDOW");
    return v && *v && std::string_view(v) != "0";
  }

 protected:
  // `folder` names the test's persistent folder under the temporary folder (a random suffix
  // keeps parallel runs apart).
  void StartGame(const std::string& folder) {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(1234);
    persistent_ = std::filesystem::temp_directory_path() / (folder + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    previous_ = engine::Debug::SetSink(log_);
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    windowed_ = Windowed();
    options.headless = !windowed_;
    options.audio = windowed_;
    options.width = 540;
    options.height = 960;
    // Headless, only the frames a run looks at (screenshots, pixel checks) are rasterised.
    options.drawWhenRead = true;
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
    if (windowed_) {
      loop_.SetDrawHook([this] {
        backend_->RenderFrame();
        HoldFrameToRealTime();
      });
    }
  }
  // Only `script` feeds the game's input (in a window, after the window's own events).
  void UseScript(engine::ScriptedInput& script) {
    if (!windowed_) {
      loop_.SetInputHook(script.Hook());
      return;
    }
    loop_.SetInputHook([this, hook = script.Hook()] {
      backend_->PumpEvents();
      hook();
    });
  }
  void TearDown() override {
    trial_.reset();
    Quorbit::AnalyticsManager::SetSink(nullptr);
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }

  // --- the player's hands, through `input_` (UseScript(input_) makes it the game's input) ---

  void Frame() {
    loop_.RunFrames(1, kFrame, *clock_);
    AfterFrame();
  }
  // What a road watches after every frame, its levels' frames included.
  virtual void AfterFrame() {}
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
  }
  // Frames until `done` holds (checked after each) or `seconds` have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  static bool Active(const engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  static bool Active(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  // The middle of a canvas widget on the screen.
  static engine::Vector2 Middle(engine::Transform* widget) {
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    if (!rect) return {-1.0f, -1.0f};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // A tap at the middle of a canvas widget, then a tenth of a second for it to take.
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(dynamic_cast<engine::RectTransform*>(widget), nullptr) << widget->gameObject()->name();
    input_.Click(Middle(widget));
    for (int i = 0; i < 6; ++i) Frame();
  }
  void Tap(engine::GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    Tap(widget->transform());
  }
  // A finger put down at a screen point, held there for a few frames and lifted: a shot aimed
  // at that point. Queued; the frames play it.
  void Drag(engine::Vector2 at) {
    input_.Press(at);
    for (int i = 0; i < 8; ++i) input_.NextFrame().MoveTo(at);
    input_.NextFrame().Release().NextFrame();
  }

  // --- the screens ---

  static Quorbit::UI& Ui() { return *Quorbit::UI::instance; }
  static Quorbit::GameplayUI* Play() {
    return Quorbit::UI::instance ? dynamic_cast<Quorbit::GameplayUI*>(Quorbit::UI::instance->gameplay) : nullptr;
  }
  static Quorbit::MainMenu* Hub() {
    return Quorbit::UI::instance ? dynamic_cast<Quorbit::MainMenu*>(Quorbit::UI::instance->mainMenu) : nullptr;
  }
  static Quorbit::MainMenuTutorial* Story() {
    return Quorbit::UI::instance ? dynamic_cast<Quorbit::MainMenuTutorial*>(Quorbit::UI::instance->mainMenuTutorial)
                                 : nullptr;
  }
  static engine::Transform* TitleButton() {
    auto* view = Quorbit::UI::instance ? dynamic_cast<Quorbit::UiViewBase*>(Quorbit::UI::instance->title) : nullptr;
    return view && view->Root() ? Quorbit::FindUtil::Child(view->Root()->transform(), "Button", true) : nullptr;
  }
  // A child of the screen's root, by name at any depth; null when the screen has none.
  static engine::Transform* On(Quorbit::UiViewBase* screen, const char* name) {
    return screen && screen->Root() ? Quorbit::FindUtil::Child(screen->Root()->transform(), name, false) : nullptr;
  }
  // The shipped main scene, up to the root view's reveal.
  void LoadMainScene() {
    engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
    engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
    ASSERT_TRUE(RunUntil([] { return Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed(); }, 60.0))
        << "no root view";
  }

  // --- a level on the play screen, played as a person plays it ---

  // What a player knows when aiming: the shot's number in the level (1 = the first), whether it
  // is the bomb, whether the out-of-shots rescue has spoken yet, the pombles on the board.
  // Public: the tables of plays outside the tests name it.
 public:
  struct ShotInfo {
    int number = 0;
    bool bomb = false;
    bool rescued = false;
    int live = 0;
  };

 protected:
  // What the player does in one level besides aiming.
  struct LevelPlan {
    // Where the shot goes, as a level point; unset: an aim picked from the live board.
    std::function<engine::Vector2(Quorbit::Level&, const ShotInfo&)> aim;
    bool skipBonus = true;          // the bonus banner's "Skip", else the countdown runs out
    int pauseAtShot = 0;            // the pause panel opened and left by "Continue" before that shot
    int retryAtShot = 0;            // the pause panel's "Retry" before that shot (once)
    Quorbit::PowerUpType powerup = Quorbit::PowerUpType::None;  // from the tray, before the second shot
    int attempt = 0;                // which try of the level this is: the aims differ from try to try
    int lookAhead = 0;              // first shots played on to weigh the shot after them too
    // The continue offer taken when the level is lost: "+5 shots" when the money pays for it,
    // else the offer's advertisement; refused, the level ends as lost.
    bool takeContinue = false;
    double seconds = 240.0;         // how long the level may take
  };
  struct LevelEnd {
    bool ended = false;             // the win or lose panel shows its way on, no guide speaking
    bool won = false;
    bool bonusShown = false;        // the bonus banner came, with its "Skip"
    bool bonusSkipped = false;
    bool bonusRanOut = false;       // the banner went by its countdown
    bool paused = false, retried = false, powerupUsed = false;
    bool continueBought = false, continueWatched = false;  // how the continue offer was taken
    int shots = 0;
    int unanswered = 0;             // drags the level did not take as a shot
    std::string stuck;              // what the screen showed when it never ended
  };

  // The play screen's panel that ends the level, when it shows with a button to go on.
  static engine::Transform* WayOn(Quorbit::GameplayUI& play) {
    engine::Transform* won = On(&play, "GameWon");
    if (Active(won)) {
      engine::Transform* home = Quorbit::FindUtil::Child(won, "MainMenuButton", false);
      return Active(home) ? home : nullptr;
    }
    engine::Transform* lost = On(&play, "GameLost");
    if (Active(lost)) {
      engine::Transform* home = Quorbit::FindUtil::Child(lost, "ReturnButton", false);
      return Active(home) ? home : nullptr;
    }
    return nullptr;
  }

  // Where a person aims next, from the live board: the goal's kind first when the goal names
  // kinds; into the thickest group (most pombles near it), at the top of the board, at the
  // nearest, or at one in turn; the way changes from try to try, and now and then within one.
  // `seen` tells whether a board point shows on the screen in the clear.
  static engine::Vector2 PickAim(Quorbit::Level& level, int shot, int attempt,
                                 const std::function<bool(engine::Vector2)>& seen) {
    const auto& goalKinds = level.GetVictoryPombleTypes();
    std::vector<engine::Vector2> goal, any;
    // When none shows in the clear (the board pressed against the launcher), any live one.
    for (const bool clear : {true, false}) {
      for (const auto& p : level.rederer) {
        if (!p->active) continue;
        const engine::Vector2 at = p->Position();
        if (clear && !seen(at)) continue;
        any.push_back(at);
        if (std::find(goalKinds.begin(), goalKinds.end(), p->currentPombleType) != goalKinds.end()) goal.push_back(at);
      }
      if (!any.empty()) break;
    }
    std::vector<engine::Vector2>& from = goal.empty() ? any : goal;
    if (from.empty()) return {0.0f, 400.0f};
    const int n = static_cast<int>(from.size());
    const int way = (attempt + (shot % 5 == 4 ? 1 : 0)) % 4;
    if (way == 0) {
      auto crowd = [&](engine::Vector2 at) {
        int near = 0;
        for (const auto& q : any) near += (q - at).sqrMagnitude() < 160.0f * 160.0f ? 1 : 0;
        return near;
      };
      return *std::max_element(from.begin(), from.end(),
                               [&](engine::Vector2 a, engine::Vector2 b) { return crowd(a) < crowd(b); });
    }
    std::sort(from.begin(), from.end(), [](engine::Vector2 a, engine::Vector2 b) { return a.y < b.y; });
    if (way == 1) return from.back();
    if (way == 2) return from[static_cast<std::size_t>(shot % std::min(n, 3))];
    return from[static_cast<std::size_t>((shot * 7 + attempt * 3) % n)];
  }

  // What a determined player aims at: the pombles that show on the screen and a fan of
  // directions from the launcher (walls included), from each of `cards`, are tried on a copy of
  // the level (TrialBoard) and the aim and card that do most for the goal are taken; the board's own pick (PickAim) is among
  // them and stands when no copy can be made. Every aim is a point that shows on the screen.
  TrialBoard::Choice TriedAim(Quorbit::Level& level, int shot, int attempt, const std::vector<std::int32_t>& cards,
                              const std::function<bool(engine::Vector2)>& seen,
                              const std::function<bool(engine::Vector2)>& shown, int lookAhead) {
    const engine::Vector2 picked = PickAim(level, shot, attempt, seen);
    // A level is known by its game's number too: a retry's level may take the old one's address.
    if (&level != trialFor_ || Quorbit::Level::currentGameIndex != trialGame_) {
      trialFor_ = &level;
      trialGame_ = Quorbit::Level::currentGameIndex;
      trial_ = TrialBoard::For(level);
    }
    if (!trial_) return {picked, level.GetSelectedVirezeIndex()};
    // The card this shot's weighing chose has just been tapped, on the same board: its aim stands.
    if (const std::optional<Tapped> tapped = std::exchange(cardTapped_, std::nullopt);
        tapped && tapped->game == trialGame_ && tapped->attempts == level.GetAttemptsMade() &&
        tapped->choice.card == level.GetSelectedVirezeIndex())
      return tapped->choice;
    // The pombles that show and every few degrees across the board, each direction as the first
    // point along it that shows; the live board's own pick first.
    auto aims = [&](const Quorbit::Level& board, bool few) {
      std::vector<engine::Vector2> pombles;
      for (const auto& p : board.rederer)
        if (p->active && shown(p->Position())) pombles.push_back(p->Position());
      // A crowded board is sampled evenly: a person weighs a few dozen aims, not every pomble.
      const std::size_t most = std::min<std::size_t>(pombles.size(), few ? 12 : 24);
      std::vector<engine::Vector2> candidates;
      if (&board == &level) candidates.push_back(picked);
      for (std::size_t i = 0; i < most; ++i) candidates.push_back(pombles[i * pombles.size() / most]);
      const engine::Vector2 launch = Quorbit::Constants::STARTING_POINT;
      for (int degrees = 2; degrees < 180; degrees += few ? 6 : 3) {
        const float angle = static_cast<float>(degrees) * 0.017453292f;
        const engine::Vector2 way{std::cos(angle), -std::sin(angle)};
        for (const float reach : {400.0f, 300.0f, 550.0f, 200.0f, 700.0f}) {
          const engine::Vector2 at = launch + way * reach;
          if (!shown(at)) continue;
          candidates.push_back(at);
          break;
        }
      }
      return candidates;
    };
    const std::optional<TrialBoard::Choice> best = trial_->Best(level, aims, cards, attempt, lookAhead);
    if (!best) trial_.reset();
    const TrialBoard::Choice choice = best.value_or(TrialBoard::Choice{picked, level.GetSelectedVirezeIndex()});
    if (choice.card != level.GetSelectedVirezeIndex()) cardTapped_ = Tapped{choice, level.GetAttemptsMade(), trialGame_};
    return choice;
  }

  // The level on the play screen (it must have started) until its win or lose panel shows its
  // way on: the guide's armed tap target is tapped, the cards its prompts name are chosen, a merge
  // it asks for is made, and each wait for a shot gets an aim from the live board as a drag.
  LevelEnd PlayLevel(const LevelPlan& plan, std::vector<std::string>* guide = nullptr) {
    LevelEnd end;
    Quorbit::GameplayUI* play = Play();
    if (!play) return end;
    std::string trigger;
    bool rescued = false;  // the guide's out-of-shots rescue has spoken
    engine::Animator::SetTriggerRecorder([&](const engine::Animator& a, std::string_view t) {
      Quorbit::GameplayUI* p = Play();
      if (!p || &a != p->tutorialAnimator.Get()) return;
      trigger = std::string(t);
      rescued = rescued || t == "MaxOutOfShots";
    });
    auto lastGuide = [&] { return guide && !guide->empty() ? guide->back() : std::string(); };
    bool aiming = false, bonusUp = false;
    engine::Vector2 lastAim{0.0f, 0.0f};
    bool cardChosen = false;  // this shot's card has been tapped: it is aimed from that card
    int waited = 0;  // frames since the last drag ended with the level still waiting for a shot
    int quiet = 0;  // frames the panel has shown with no guide's tap target up
    int adWait = 0;  // frames since the continue offer's advertisement was chosen
    Quorbit::Level* lastLevel = nullptr;
    const bool done = RunUntil(
        [&] {
          if (!input_.empty()) return false;
          if (!play->initialized || !play->level) return false;
          Quorbit::Level& level = *play->level;
          if (&level != lastLevel) {  // a retry reloads the level
            lastLevel = &level;
            aiming = false;
            end.shots = 0;
          }
          engine::GameObject* banner = play->bonusTimeTitle.Get();
          if (bonusUp && !Active(banner)) {
            bonusUp = false;
            if (!end.bonusSkipped) end.bonusRanOut = true;
          }
          if (play->tutorialInteractor && play->tutorialInteractor->activeInHierarchy() && play->OnClickedTutorial) {
            quiet = 0;
            Tap(play->tutorialInteractor->transform());
            return false;
          }
          if (level.IsGameOver()) {
            aiming = false;
            if (Active(banner) && !bonusUp) {
              bonusUp = true;
              end.bonusShown = Active(play->bonusTimeSkip.Get());
            }
            // With no countdown shown (a guide holds it) a player who meant to wait skips too.
            const bool counting = Active(Quorbit::FindUtil::Child(banner->transform(), "Timer", false));
            if (bonusUp && (plan.skipBonus || !counting) && !end.bonusSkipped && Active(play->bonusTimeSkip.Get()) &&
                (!play->tutorialContainer || !Active(play->tutorialContainer.Get()) || !play->OnClickedTutorial)) {
              end.bonusSkipped = true;
              Tap(play->bonusTimeSkip.Get());
              return false;
            }
            // The continue offer, unless the plan takes it, is turned down by its close button, and
            // leaving confirmed.
            if (engine::Transform* ask = On(play, "LivesPopup"); Active(ask)) {
              Tap(Quorbit::FindUtil::Child(ask, "Okay", false));
              return false;
            }
            engine::Transform* offer = On(play, "ContinuePopup");
            if (Active(offer) && plan.takeContinue && !end.continueBought && !end.continueWatched) {
              engine::Transform* buy = Quorbit::FindUtil::Child(offer, "Continue", false);
              engine::Transform* watch = Quorbit::FindUtil::Child(offer, "WatchVideo", false);
              if (play->player && play->player->Data().virezeMoney >= Quorbit::ContinuePopup::kPrice && Active(buy)) {
                end.continueBought = true;
                Tap(buy);
                return false;
              }
              if (Active(watch)) {
                end.continueWatched = true;
                Tap(watch);
                return false;
              }
            }
            // The advertisement plays over the offer, which closes once it has paid out; an offer
            // still up 5 s on was not paid and is turned down.
            if (Active(offer) && end.continueWatched && ++adWait < 300) return false;
            if (Active(offer)) {
              if (engine::Transform* close = Quorbit::FindUtil::Child(offer, "Close", false); Active(close)) Tap(close);
              return false;
            }
            if (WayOn(*play)) {
              end.won = level.HasWonGame();
              // The guide that speaks over the panel has the last word: done once its tap target
              // has stayed down for 1.5 s (each tap wait arms it after 0.5 s).
              return ++quiet > 90;
            }
            quiet = 0;
            return false;
          }
          quiet = 0;
          if (level.CurrentStateType() != Quorbit::LevelStateType::WaitForShot) {
            aiming = false;
            return false;
          }
          // A drag the level did not take (it landed on a control over the board): a person
          // aims again, elsewhere.
          if (aiming && ++waited < 120) return false;
          if (aiming) {
            ++end.unanswered;
            --end.shots;
          }
          waited = 0;
          auto& cards = play->widgets.virezeButtonHandler.virezeButtons;
          if (trigger == "SelectBomb" && play->allowSelection && level.GetSelectedVirezeIndex() != 2) {
            Tap(cards[2].button->transform());
            return false;
          }
          if (trigger == "SelectArbelo" && play->allowSelection && level.GetSelectedVirezeIndex() != 0) {
            Tap(cards[0].button->transform());
            return false;
          }
          if (play->allowMerge && Active(play->mergeShot.Get()) && lastGuide().ends_with("Wait For Merge")) {
            Tap(play->mergeShot.Get());
            return false;
          }
          if (!play->allowDrag || !play->levelCamera) return false;
          const int next = end.shots + 1;
          engine::Transform* pause = On(play, "Pause");
          if (plan.pauseAtShot == next && !end.paused && Active(play->pauseButton.Get())) {
            end.paused = true;
            Tap(play->pauseButton.Get());
            EXPECT_TRUE(Active(pause)) << "the pause button opened no pause panel";
            Tap(Quorbit::FindUtil::Child(pause, "Continue", false));
            EXPECT_FALSE(Active(pause)) << "\"Continue\" left the pause panel up";
            return false;
          }
          if (plan.retryAtShot == next && !end.retried && Active(play->pauseButton.Get())) {
            end.retried = true;
            Tap(play->pauseButton.Get());
            engine::Transform* retry = Quorbit::FindUtil::Child(pause, "Retry", false);
            EXPECT_TRUE(Active(retry)) << "no retry on the pause panel";
            if (!Active(retry)) {
              Tap(Quorbit::FindUtil::Child(pause, "Continue", false));
              return false;
            }
            Tap(retry);
            // A retry asks first: a life (or an advertisement when none is left).
            for (const char* name : {"LivesPopup", "Popup"}) {
              if (engine::Transform* ask = On(play, name); Active(ask)) {
                Tap(Quorbit::FindUtil::Child(ask, "Okay", false));
                break;
              }
            }
            return false;
          }
          if (plan.powerup != Quorbit::PowerUpType::None && next == 2 && !end.powerupUsed &&
              Active(play->togglePowerups.Get())) {
            if (!play->flows.powerupsOpen) {
              Tap(play->togglePowerups.Get());
              Frames(0.5);  // the tray slides in before its items are tapped
              return false;
            }
            for (const Quorbit::TrayItem& item : play->flows.trayItems) {
              if (item.type != plan.powerup || !Active(item.object.Get())) continue;
              end.powerupUsed = true;
              const int before = play->player->Data().GetPowerupCount(plan.powerup);
              const engine::Vector2 at = Middle(item.object->transform());
              Tap(item.object.Get());
              EXPECT_EQ(play->player->Data().GetPowerupCount(plan.powerup), before - 1)
                  << "the tray's " << static_cast<int>(plan.powerup) << " at (" << at.x << ", " << at.y
                  << ") was tapped and not used";
              return false;
            }
            end.powerupUsed = true;
            ADD_FAILURE() << "the tray has no " << static_cast<int>(plan.powerup);
            return false;
          }
          aiming = true;
          end.shots = next;
          // On the screen (whose y grows upwards), below the launcher that hangs from the top bar
          // and above the row of cards, with no other pomble in the shot's straight way to it.
          const engine::Vector2 launcher = Middle(play->target ? play->target->transform()->parent() : nullptr);
          const float width = static_cast<float>(backend_->width());
          std::vector<engine::Vector2> board;
          for (const auto& p : level.rederer) {
            if (!p->active) continue;
            const engine::Vector3 q = play->levelCamera->WorldToScreenPoint({p->Position().x, p->Position().y, 0.0f});
            board.push_back({q.x, q.y});
          }
          auto shown = [&](engine::Vector2 at) {
            const engine::Vector3 p3 = play->levelCamera->WorldToScreenPoint({at.x, at.y, 0.0f});
            return p3.x > 10.0f && p3.x < width - 10.0f && p3.y < launcher.y - 40.0f && p3.y > 160.0f;
          };
          auto seen = [&](engine::Vector2 at) {
            const engine::Vector3 p3 = play->levelCamera->WorldToScreenPoint({at.x, at.y, 0.0f});
            const engine::Vector2 p{p3.x, p3.y};
            if (!shown(at)) return false;
            const engine::Vector2 way = p - launcher;
            const float length2 = way.sqrMagnitude();
            for (const engine::Vector2& q : board) {
              const engine::Vector2 d = q - launcher;
              const float along = (d.x * way.x + d.y * way.y) / length2;
              if (along <= 0.0f || along >= 0.95f) continue;
              const engine::Vector2 off = d - way * along;
              if (off.sqrMagnitude() < 24.0f * 24.0f) return false;
            }
            return true;
          };
          ShotInfo info;
          info.number = next;
          info.bomb = level.GetSelectedVirezeType() == Quorbit::VirezeType::BombShooter;
          info.rescued = rescued;
          for (const auto& p : level.rederer) info.live += p->active ? 1 : 0;
          engine::Vector2 aim;
          if (plan.aim) {
            aim = plan.aim(level, info);
          } else {
            // The cards a player may choose from: those shown, while the screen lets a card be chosen.
            std::vector<std::int32_t> choosable{level.GetSelectedVirezeIndex()};
            for (std::size_t i = 0; play->allowSelection && !cardChosen && i < cards.size() && i < level.virezesToLaunch.size(); ++i)
              if (static_cast<std::int32_t>(i) != choosable[0] && cards[i].button && Active(cards[i].button->gameObject()) &&
                  cards[i].button->interactable())
                choosable.push_back(static_cast<std::int32_t>(i));
            const TrialBoard::Choice choice =
                TriedAim(level, next + end.unanswered, plan.attempt, choosable, seen, shown, plan.lookAhead);
            if (choice.card != level.GetSelectedVirezeIndex()) {
              // The card first, by its tap; the next look drags the aim chosen with it.
              aiming = false;
              end.shots = next - 1;
              cardChosen = true;
              Tap(cards[static_cast<std::size_t>(choice.card)].button->transform());
              return false;
            }
            aim = choice.aim;
          }
          cardChosen = false;
          const engine::Vector3 screen = play->levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
          lastAim = {screen.x, screen.y};
          Drag(lastAim);
          return false;
        },
        plan.seconds);
    engine::Animator::SetTriggerRecorder(nullptr);
    end.ended = done;
    if (!done) {
      Quorbit::Level* level = play->level.get();
      end.stuck = "state " + std::to_string(level ? static_cast<int>(level->CurrentStateType()) : -1) +
                  ", last trigger " + trigger + ", last guide step " + lastGuide() + ", banner " +
                  std::to_string(Active(play->bonusTimeTitle.Get())) + ", over " +
                  std::to_string(level && level->IsGameOver()) + ", shots " + std::to_string(end.shots) + ", drag " +
                  std::to_string(play->allowDrag) + ", shoot " + std::to_string(play->allowShots) + ", aiming " +
                  std::to_string(aiming) + ", showing:";
      if (play->Root()) {
        engine::Transform* root = play->Root()->transform();
        for (int i = 0; i < root->childCount(); ++i)
          if (Active(root->GetChild(i))) end.stuck += " " + root->GetChild(i)->gameObject()->name();
      }
    }
    return end;
  }

  // --- the hub's way into a level and back ---

  static Quorbit::PreGamePanel* PreGame() {
    Quorbit::PlayMode* mode = Hub() ? Hub()->GetPlayMode() : nullptr;
    return mode ? dynamic_cast<Quorbit::PreGamePanel*>(mode->preGamePanel.get()) : nullptr;
  }
  // The main scene, a player loaded and shaped by `shape` (then saved), and the hub opened for
  // that player.
  void OpenHubWith(const std::function<void(Quorbit::PlayerProfileData&)>& shape) {
    LoadMainScene();
    if (HasFatalFailure()) return;
    auto loading = Ui().LoadPlayer();
    ASSERT_TRUE(RunUntil([&] { return loading.IsCompleted(); }, 20.0)) << "the player never loaded";
    shape(Ui().player->Data());
    Ui().player->Save();
    Ui().MoveToMainMenu();
    ASSERT_TRUE(RunUntil([] { return Hub() && Hub()->IsRevealed(); }, 30.0)) << "no hub";
  }
  // The daily reward that meets a return to the hub: a ball picked and confirmed.
  void TakeDailyReward() {
    engine::GameObject* daily = engine::GameObject::Find("DailyReward");
    if (!daily || !daily->activeInHierarchy()) return;
    Tap(Quorbit::FindUtil::Child(daily->transform(), "RewardPrefab (5)", false));
    Frames(2.0);
    Tap(Quorbit::FindUtil::Child(daily->transform(), "ConfirmButton", false));
    EXPECT_TRUE(RunUntil([&] { return !daily->activeInHierarchy(); }, 10.0)) << "the daily reward stayed open";
  }
  // From the revealed hub, by taps: Play (unless the hub opened the pre-game panel itself), then
  // the panel's Go, until the play screen has the next level running.
  void StartLevelFromHub() {
    ASSERT_TRUE(RunUntil([] { return Hub() && Hub()->IsRevealed() && PreGame(); }, 30.0)) << "no hub";
    Frames(1.0);
    TakeDailyReward();
    // A tip that greets the return in place of the pre-game panel is read and tapped away.
    RunUntil([] { return Hub()->tutorialInteractor && Active(Hub()->tutorialInteractor.Get()) &&
                         Hub()->OnClickedTutorial; }, 2.0);
    if (Hub()->tutorialInteractor && Active(Hub()->tutorialInteractor.Get()) && Hub()->OnClickedTutorial) {
      Tap(Hub()->tutorialInteractor->transform());
      Frames(1.0);
    }
    Quorbit::PreGamePanel* panel = PreGame();
    if (!panel->IsShown()) {
      ASSERT_NE(Hub()->GetPlayMode()->playButton.Get(), nullptr);
      Tap(Hub()->GetPlayMode()->playButton->transform());
      ASSERT_TRUE(RunUntil([&] { return panel->IsShown(); }, 10.0)) << "Play opened no pre-game panel";
    }
    Frames(0.5);
    Tap(Quorbit::FindUtil::Child(panel->container->transform(), "GoButton", false));
    ASSERT_TRUE(RunUntil([] { return Play() && Play()->initialized && Play()->level && Play()->IsRevealed(); }, 30.0))
        << "Go started no level";
  }
  // The ended level's panel's way on, to the hub.
  void HomeFromPanel() {
    Quorbit::GameplayUI* play = Play();
    ASSERT_NE(play, nullptr);
    engine::Transform* way = WayOn(*play);
    ASSERT_NE(way, nullptr) << "no way on from the level's end";
    Tap(way);
    // Leaving a lost level on a win streak asks whether to buy the streak back: no.
    if (engine::Transform* streak = On(play, "OnFirePopup"); Active(streak))
      Tap(Quorbit::FindUtil::Child(streak, "Close", false));
    ASSERT_TRUE(RunUntil([] { return Hub() && Hub()->IsRevealed(); }, 30.0)) << "the way on never reached the hub";
  }

  std::shared_ptr<engine::FakeClock> clock_;
  engine::ScriptedInput input_;
  bool windowed_ = false;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
  // The copy of the running level that aims are tried on, and the level it copies.
  std::unique_ptr<TrialBoard> trial_;
  const Quorbit::Level* trialFor_ = nullptr;
  std::int32_t trialGame_ = -1;
  // The last choice whose card the driver taps before aiming, with the shot and game it was for.
  struct Tapped {
    TrialBoard::Choice choice;
    std::int32_t attempts = 0;
    std::int32_t game = -1;
  };
  std::optional<Tapped> cardTapped_;

 private:
  void HoldFrameToRealTime() {
    using steady = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    const auto now = steady::now();
    // A long stall is not made up by frames in a rush.
    if (nextFrame_ == steady::time_point{} || nextFrame_ + frame * 6 < now) nextFrame_ = now;
    nextFrame_ += frame;
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
  }
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace e2e_test
