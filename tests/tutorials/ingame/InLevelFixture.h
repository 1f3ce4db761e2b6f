#pragma once
// The real play screen over the shipped scenes with the in-level tutorials registered, a fake
// clock, manual frames and recording analytics; the overlay's triggers are recorded and the
// test plays the level through the screen's own entry points, only where the gates allow.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/level/Pomble.h"
#include "src/level/LevelData.h"
#include "src/localization/LocalizedTexts.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "src/tutorials/ingame/InLevelTutorials.h"
#include "tests/playscreen/FlowsFixture.h"

namespace ingame_test {

using namespace Quorbit;
using State = LevelStateType;

// Writes each tutorial report into the test's transcript as it is sent.
class TranscriptSink final : public IAnalyticsSink {
 public:
  explicit TranscriptSink(std::vector<std::string>& out) : out_(out) {}
  void Send(const AnalyticsEventData& event) override {
    if (event.name == "TutorialStepStarted") {
      out_.push_back("report " + event.Get("tutorial_category") + ": " + event.Get("tutorial_section"));
    }
  }

 private:
  std::vector<std::string>& out_;
};

class InLevelTest : public playscreen_test::FlowsTest {
 protected:
  void SetUp() override {
    FlowsTest::SetUp();
    // As the app registers them: the shipped scenes use the localized text components.
    RegisterLocalizedTextComponents();
    AnalyticsManager::SetSink(std::make_shared<TranscriptSink>(transcript));
    Tutorials::ResetFramesForTests();
    RegisterInLevelTutorials();
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      if (ui && ui->gameplay && &a == Play().tutorialAnimator.Get()) Log("trigger " + std::string(trigger));
    });
  }
  void TearDown() override {
    // Leave the level first: the waiting routines end at their next poll.
    if (ui && ui->gameplay && Play().level) {
      Play().UnloadLevel();
      Drive(0.1);
    }
    engine::Animator::SetTriggerRecorder(nullptr);
    InLevelTutorialHost::ResetForTests();
    FlowsTest::TearDown();
  }

  // Profile with the in-level flags given as seen (all three by default) before the level starts.
  void Seen(std::initializer_list<TutorialType> flags) {
    for (TutorialType f : flags) Profile().SetTutorialAsSeen(f);
  }

  static constexpr std::initializer_list<TutorialType> kAllInLevel = {
      TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose};
  // Loads level `index` with the given flags seen (a fresh profile has none) and lets the setup
  // run; `prepare` may change the profile before.
  void Load(int index, std::initializer_list<TutorialType> seen = kAllInLevel,
            std::function<void()> prepare = nullptr) {
    ConstructStartAndLoad();
    Seen(seen);
    if (prepare) prepare();
    Profile().levelIndex = index;
    ui->SelectLevel(index, false);
    for (int i = 0; i < 300 && !(ui->gameplay && Play().initialized); ++i) Drive(1.0 / 60.0);
    ASSERT_TRUE(Play().initialized);
  }

  void Log(std::string entry) { transcript.push_back(std::move(entry)); }
  std::string Gates() {
    auto& p = Play();
    return std::string("gates ") + (p.allowDrag ? "D" : "-") + (p.allowShots ? "S" : "-") +
           (p.allowSelection ? "C" : "-") + (p.allowMerge ? "M" : "-");
  }
  std::string Speech() { return Play().tutorialSpeechText ? Play().tutorialSpeechText->text() : std::string(); }
  bool TapTargetShown() { return Shown(Play().tutorialInteractor); }

  void Frame() { Drive(1.0 / 60.0); }
  // Taps the overlay once its target is up (a tap wait has armed it).
  bool TapWhenArmed(double seconds = 3.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !(TapTargetShown() && Play().OnClickedTutorial); ++i) Frame();
    if (!TapTargetShown() || !Play().OnClickedTutorial) return false;
    Log("tap [" + Speech() + "] " + Gates());
    Play().ClickedTutorial();
    Frame();
    return true;
  }
  // An aim at the highest pomble, through the screen, once the level waits for a shot and the
  // gates let an aim start; then the release once they let it fire.
  bool Shoot(double seconds = 20.0) {
    bool aiming = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      GameplayUI& p = Play();
      if (p.level && p.level->CurrentStateType() == State::WaitForShot) {
        if (!aiming && p.allowDrag) {
          Level& level = *p.level;
          engine::Vector2 best{0.0f, -800.0f};
          for (const auto& r : level.rederer) {
            if (!r->active || !r->IsOnScreen()) continue;
            if (r->localPosition.y > best.y && r->localPosition.y < 800.0f) best = r->localPosition;
          }
          level.SetMousePosition(best);
          p.StartDrag();
          aiming = true;
        } else if (aiming && p.allowShots) {
          p.FireVireze();
          Frame();
          return true;
        }
      }
      Frame();
    }
    return false;
  }
  // One frame of the guide's player: taps an armed overlay, answers "SelectBomb" with card 2 and
  // "SelectArbelo" with card 0, else aims and shoots as the gates allow.
  void GuidedFrame() {
    GameplayUI& p = Play();
    if (TapTargetShown() && p.OnClickedTutorial) {
      Log("tap [" + Speech() + "] " + Gates());
      p.ClickedTutorial();
    } else if (LastReport() == "Wait For Merge" && p.allowMerge && !merged_) {
      Log("merge");
      merged_ = true;
      p.MergeShot();
    } else if (p.level && p.level->CurrentStateType() == State::WaitForShot) {
      const std::string last = LastTrigger();
      if (last == "SelectBomb" && p.allowSelection && p.level->GetSelectedVirezeIndex() != 2) {
        Log("select 2");
        p.SelectVireze(2, false);
      } else if (last == "SelectArbelo" && p.allowSelection && p.level->GetSelectedVirezeIndex() != 0) {
        Log("select 0");
        p.SelectVireze(0, false);
      } else if (!aiming_ && p.allowDrag) {
        Level& level = *p.level;
        engine::Vector2 best{0.0f, -800.0f};
        for (const auto& r : level.rederer) {
          if (!r->active || !r->IsOnScreen()) continue;
          if (r->localPosition.y > best.y && r->localPosition.y < 800.0f) best = r->localPosition;
        }
        level.SetMousePosition(best);
        p.StartDrag();
        aiming_ = true;
      } else if (aiming_ && p.allowShots) {
        Log("shot " + std::to_string(p.level->GetSelectedVirezeIndex()));
        p.FireVireze();
        aiming_ = false;
      }
    }
    Frame();
  }
  std::string LastReport() const {
    for (auto it = transcript.rbegin(); it != transcript.rend(); ++it) {
      if (it->starts_with("report ")) return it->substr(it->find(": ") + 2);
    }
    return {};
  }
  // Guided frames until `done` holds; false when it never did.
  bool PlayUntil(const std::function<bool()>& done, double seconds = 120.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      GuidedFrame();
    }
    return done();
  }
  std::string LastTrigger() const {
    for (auto it = transcript.rbegin(); it != transcript.rend(); ++it) {
      if (it->starts_with("trigger ")) return it->substr(8);
    }
    return {};
  }
  // The level counts as won when its next round ends (a score of 0 to beat).
  void WinAtNextRound() {
    Play().level->levelData->victoryConditions = {VictoryCondition::BeatXScore};
    Play().level->levelData->victoryCounts = {0};
  }
  void FramesUntil(State state, double seconds = 20.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Play().level && Play().level->CurrentStateType() != state;
         ++i)
      Frame();
  }
  bool Has(const std::string& entry) const {
    return std::find(transcript.begin(), transcript.end(), entry) != transcript.end();
  }
  std::string Transcript() const {
    std::string all;
    for (const auto& t : transcript) all += t + "\n";
    return all;
  }

  std::vector<std::string> transcript;
  bool aiming_ = false;
  bool merged_ = false;
};

}  // namespace ingame_test
