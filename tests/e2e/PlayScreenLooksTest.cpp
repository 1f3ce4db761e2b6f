// What a player sees of a level on the play screen, played through the screen: the game started
// as its executable starts it, a player past the first levels' guides, the level started from the
// title's road. The aim line's dots start at the launcher and run where the finger aims; the hero
// meter's bar grows with the pops instead of standing full; a guide's overlay stays under the
// popups it does not point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/level/ArrowHandler.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/Sound.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;
constexpr int kScreenWidth = 540, kScreenHeight = 960;  // the fixture's renderer

class PlayScreenLooksTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-play-looks-");
    loop_.SetInputHook(script_.Hook());
  }
  void Frame() { loop_.RunFrames(1, kFrame, *clock_); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  static engine::Vector2 Centre(engine::Transform* widget) {
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    if (!rect) return {-1.0f, -1.0f};
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    script_.Click(Centre(widget));
    for (int i = 0; i < 6; ++i) Frame();
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    EXPECT_TRUE(backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/" + name + ".png")) << name;
  }
  GameplayUI* Play() { return UI::instance ? dynamic_cast<GameplayUI*>(UI::instance->gameplay) : nullptr; }
  engine::Transform* TitleButton() {
    auto* view = dynamic_cast<UiViewBase*>(UI::instance->title);
    return view && view->Root() ? FindUtil::Child(view->Root()->transform(), "Button", true) : nullptr;
  }
  // The title tapped as a new player; then the first levels' guides count as seen, the profile
  // stands at `level` and the level starts as the hub's play starts it.
  GameplayUI& StartLevel(int level) {
    engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
    engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
    EXPECT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
    EXPECT_TRUE(RunUntil([&] { return TitleButton() && TitleButton()->gameObject()->activeInHierarchy(); }, 20.0));
    Tap(TitleButton());
    EXPECT_TRUE(RunUntil([&] { return UI::instance->player != nullptr; }, 20.0));
    PlayerProfileData& profile = UI::instance->player->Data();
    for (TutorialType seen : {TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose})
      profile.SetTutorialAsSeen(seen);
    profile.levelIndex = level;
    UI::instance->PlayLevel(level);
    EXPECT_TRUE(RunUntil([&] { return Play() && Play()->initialized && Play()->level; }, 60.0)) << "no level";
    return *Play();
  }
  bool WaitingForShot(GameplayUI& play) {
    return play.level && play.level->CurrentStateType() == LevelStateType::WaitForShot && play.allowDrag &&
           !(play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy());
  }
  void Drag(engine::Vector2 at, bool release) {
    script_.Press(at);
    for (int i = 0; i < 8; ++i) script_.NextFrame().MoveTo(at);
    if (release) script_.NextFrame().Release();
    script_.NextFrame();
    for (int i = 0; i < 12; ++i) Frame();
  }
  // The screen centres of the aim line's dots that show.
  static std::vector<engine::Vector2> Dots(GameplayUI& play) {
    std::vector<engine::Vector2> out;
    for (auto& dot : play.arrowHandler->dots)
      if (dot && dot->activeInHierarchy()) out.push_back(Centre(dot->transform()));
    return out;
  }

  engine::ScriptedInput script_;
};

// Aimed down, down-left, down-right and far to each side: the first dot sits at the launcher, and
// up to the first bounce every dot lies on the line from the launcher through the finger.
TEST_F(PlayScreenLooksTest, TheAimLineStartsAtTheLauncherAndRunsWhereTheFingerAims) {
  GameplayUI& play = StartLevel(2);
  ASSERT_TRUE(RunUntil([&] { return WaitingForShot(play); }, 30.0));
  ASSERT_NE(play.levelCamera, nullptr);
  const engine::Vector3 l = play.levelCamera->WorldToScreenPoint({0.0f, 800.0f, 0.0f});
  const engine::Vector2 launcher{l.x, l.y};
  struct Case {
    const char* name;
    engine::Vector2 finger;  // screen pixels, y up
  };
  const Case cases[] = {{"down", {270, 300}}, {"down-left", {120, 350}}, {"down-right", {430, 350}},
                        {"far-left", {20, 600}}, {"far-right", {520, 600}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(c.finger, false);
    const std::vector<engine::Vector2> dots = Dots(play);
    ASSERT_GE(dots.size(), 3u);
    EXPECT_LT((dots.front() - launcher).magnitude(), 4.0f)
        << "first dot at (" << dots.front().x << ", " << dots.front().y << "), launcher at (" << launcher.x << ", "
        << launcher.y << ")";
    const engine::Vector2 aim = (c.finger - launcher).normalized();
    // Up to the first bounce off a side wall the dots keep to the aimed line.
    for (std::size_t k = 1; k < dots.size(); ++k) {
      const engine::Vector2 d = dots[k] - launcher;
      if (dots[k].x <= 1.0f || dots[k].x >= 539.0f) break;
      const float across = std::fabs(d.x * aim.y - d.y * aim.x);
      if (across > 6.0f) {
        // A bounce (off a wall or a pomble) turns the line; it must not start off it.
        EXPECT_GT(k, 2u) << "dot " << k << " is " << across << " px off the aimed line";
        break;
      }
      EXPECT_GT(d.x * aim.x + d.y * aim.y, 0.0f) << "dot " << k << " runs away from the finger";
    }
    if (std::string(c.name) == "down-right") Shot("aim-line-down-right");
    script_.Release().NextFrame();
    for (int i = 0; i < 2; ++i) Frame();
    // The release fired; the next test case waits for the next shot.
    ASSERT_TRUE(RunUntil([&] { return WaitingForShot(play); }, 30.0)) << "no next shot after " << c.name;
  }
}

// The hero meter's bar: empty at the start, part full after pops, never shown full before the
// hero is earned. Its drawn length, read from the frame, follows the fill.
TEST_F(PlayScreenLooksTest, TheHeroMeterFillsWithThePops) {
  GameplayUI& play = StartLevel(2);
  ASSERT_TRUE(RunUntil([&] { return WaitingForShot(play); }, 30.0));
  engine::Transform* panel = FindUtil::Child(play.Root()->transform(), "ScorePanel", true);
  ASSERT_NE(panel, nullptr);
  auto* fill = FindUtil::Child<engine::Image>(FindUtil::Child(panel, "Slider", true), "Fill", true);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->type(), engine::Image::Type::Filled) << "a bar that can show part of itself";
  EXPECT_EQ(fill->fillMethod(), engine::Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  Shot("hero-meter-empty");
  const std::vector<std::uint8_t> empty = backend_->ReadPixels();
  // Where the bar is drawn: the fill's rect is the whole bar; the part drawn is its fill.
  engine::Vector3 bar[4];
  dynamic_cast<engine::RectTransform*>(fill->transform())->GetWorldCorners(bar);
  const int left = static_cast<int>(std::lround(bar[0].x)), right = static_cast<int>(std::lround(bar[2].x));
  const int row = kScreenHeight - 1 - static_cast<int>(std::lround((bar[0].y + bar[2].y) / 2));
  ASSERT_GT(right - left, 50) << "a bar wide enough to read";
  ASSERT_TRUE(row >= 0 && row < kScreenHeight);
  {
    // Empty, the bar shows its dark track, not the fill's gold (#E9C46A).
    const std::size_t at = (static_cast<std::size_t>(row) * kScreenWidth + (left + right) / 2) * 4;
    const int gold = std::abs(int(empty[at]) - 0xE9) + std::abs(int(empty[at + 1]) - 0xC4) +
                     std::abs(int(empty[at + 2]) - 0x6A);
    EXPECT_GT(gold, 120) << "the empty meter is drawn full";
  }
  // How far from the bar's left end the drawn row differs from the empty bar's.
  auto drawnLength = [&](const std::vector<std::uint8_t>& now) {
    int last = left - 1;
    for (int x = std::max(left, 0); x < std::min(right, kScreenWidth); ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * kScreenWidth + x) * 4;
      int difference = 0;
      for (int c = 0; c < 3; ++c) difference += std::abs(int(now[at + c]) - int(empty[at + c]));
      if (difference > 48) last = x;
    }
    return last + 1 - left;
  };
  float lastFill = 0.0f;
  for (int shot = 0; shot < 2; ++shot) {
    const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(*play.level);
    const engine::Vector3 s = play.levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
    Drag({s.x, s.y}, true);
    ASSERT_TRUE(RunUntil([&] { return WaitingForShot(play) || play.level->IsGameOver(); }, 30.0));
    EXPECT_GT(fill->fillAmount(), lastFill) << "shot " << shot + 1 << " popped and the bar grew";
    EXPECT_LT(fill->fillAmount(), 1.0f);
    lastFill = fill->fillAmount();
    // What the player sees: the bar lit from its left end as far as the fill, no farther.
    backend_->RenderFrame();
    const int drawn = drawnLength(backend_->ReadPixels());
    EXPECT_GT(drawn, 0) << "shot " << shot + 1 << ": the bar shows no fill";
    EXPECT_NEAR(drawn, lastFill * static_cast<float>(right - left), 3.0f)
        << "shot " << shot + 1 << ": the bar is drawn " << drawn << " px of " << right - left << " for a fill of "
        << lastFill;
  }
  Shot("hero-meter-part");
}

// The pause panel's volume rows, as a player uses them mid-level: each is labelled, and its knob,
// pressed where it sits and dragged to a third of the bar, carries the value, the fill's end and
// the volume the game plays at to that point.
TEST_F(PlayScreenLooksTest, ThePausePanelsVolumeKnobsFollowADragAndTheirRowsAreLabelled) {
  GameplayUI& play = StartLevel(2);
  ASSERT_TRUE(RunUntil([&] { return WaitingForShot(play); }, 30.0));
  engine::Transform* root = play.Root()->transform();
  Tap(FindUtil::Child(root, "BackButton", true));
  engine::Transform* pause = FindUtil::Child(root, "Pause", true);
  ASSERT_TRUE(pause && pause->gameObject()->activeInHierarchy()) << "the pause button opened no panel";
  struct Row {
    const char* name;
    const char* label;
    std::function<float()> volume;
  };
  const Row rows[] = {{"Music", "OptionsMusic", [] { return Sound::MusicVolume(); }},
                      {"SoundFx", "OptionsSound", [] { return Sound::SoundVolume(); }}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Transform* group = pause->Find(std::string("Window/SoundGroup/") + row.name);
    ASSERT_NE(group, nullptr);
    auto* label = FindUtil::Child<engine::Text>(group, "Label", false);
    ASSERT_NE(label, nullptr) << "the row has no label";
    EXPECT_TRUE(label->isActiveAndEnabled());
    EXPECT_EQ(label->text(), UI::instance->GetText(row.label));
    auto* slider = FindUtil::Child<engine::Slider>(group, "Slider", false);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->handleRect(), nullptr) << "the slider has no knob";
    engine::Vector3 b[4];
    dynamic_cast<engine::RectTransform*>(slider->transform())->GetWorldCorners(b);
    const float width = b[2].x - b[0].x, y = (b[0].y + b[2].y) / 2;
    const engine::Vector2 knob = Centre(slider->handleRect());
    script_.Drag(knob, {b[0].x + width / 3, y}, 8);
    for (int i = 0; i < 14; ++i) Frame();
    EXPECT_NEAR(slider->value(), 1.0f / 3, 0.03f);
    EXPECT_NEAR(row.volume(), slider->value(), 0.001f) << "the game plays at the dragged volume";
    const engine::Vector2 moved = Centre(slider->handleRect());
    EXPECT_NEAR(moved.x, b[0].x + width / 3, 2.0f) << "the knob did not follow the drag";
    EXPECT_NEAR(moved.y, y, 1.0f) << "the knob is off its bar";
    engine::Vector3 f[4];
    slider->fillRect()->GetWorldCorners(f);
    EXPECT_NEAR(f[2].x, moved.x, 1.0f) << "the fill does not end at the knob";
  }
  Shot("pause-volumes-dragged");
  Tap(FindUtil::Child(pause, "Continue", true));
  EXPECT_FALSE(pause->gameObject()->activeInHierarchy()) << "Continue closed the panel";
}

// Level 4's first-time hint (its obstacles) shows once: tapped away, then the level retried from
// the pause panel as a player retries it (Retry, then the life it costs), the level starts again
// without the hint and waits for a shot.
TEST_F(PlayScreenLooksTest, ARetriedLevelDoesNotShowItsFirstTimeHintAgain) {
  GameplayUI& play = StartLevel(4);
  int hints = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy() && play.OnClickedTutorial) {
          ++hints;
          Tap(play.tutorialInteractor->transform());
          return false;
        }
        return WaitingForShot(play);
      },
      30.0))
      << "level 4 never waited for a shot";
  ASSERT_EQ(hints, 1) << "the first start shows its hint";
  ASSERT_EQ(play.flows.runningFirstTimeTutorial, "FirstTriggerObstacles");
  engine::Transform* root = play.Root()->transform();
  Tap(FindUtil::Child(root, "BackButton", true));
  engine::Transform* pause = FindUtil::Child(root, "Pause", true);
  ASSERT_TRUE(pause && pause->gameObject()->activeInHierarchy());
  Tap(FindUtil::Child(pause, "Retry", true));
  bool asked = false;
  for (const char* name : {"LivesPopup", "Popup"}) {
    engine::Transform* ask = FindUtil::Child(root, name, true);
    if (ask && ask->gameObject()->activeInHierarchy()) {
      Tap(FindUtil::Child(ask, "Okay", true));
      asked = true;
      break;
    }
  }
  EXPECT_TRUE(asked) << "a retry asks for its life first";
  for (int i = 0; i < 30; ++i) Frame();
  bool hintAgain = false;
  EXPECT_TRUE(RunUntil(
      [&] {
        hintAgain = hintAgain || (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy());
        return Play() && Play()->level && WaitingForShot(*Play()) && !Play()->level->IsGameOver();
      },
      30.0))
      << "the retried level never waited for a shot";
  EXPECT_FALSE(hintAgain) << "the retried level showed its hint again";
  EXPECT_EQ(Play()->flows.runningFirstTimeTutorial, "FirstTriggerObstacles") << "its win still records the hint";
}

}  // namespace

namespace {

// Level 7's merge guide, past its first speech, waits for a merge with its bubble showing and the
// pause button free. A player pauses instead: the pause panel shows over the guide and its
// Continue takes the tap; Home's "Leave the level?" shows over it too, and its Cancel takes the
// tap. Closed, the guide is on top again.
TEST_F(PlayScreenLooksTest, AGuideStaysUnderThePopupsItDoesNotPointAt) {
  GameplayUI& play = StartLevel(7);
  ASSERT_EQ(play.startedTutorial, "Merge");
  ASSERT_TRUE(RunUntil(
      [&] {
        if (play.tutorialInteractor && play.tutorialInteractor->activeInHierarchy() && play.OnClickedTutorial) {
          Tap(play.tutorialInteractor->transform());
          return false;
        }
        return play.allowMerge && !play.OnClickedTutorial;
      },
      60.0))
      << "the merge guide never waited for a merge";
  for (int i = 0; i < 30; ++i) Frame();
  engine::Transform* root = play.Root()->transform();
  engine::Transform* guide = play.tutorialContainer->transform();
  auto above = [&](const char* popup) {
    return FindUtil::Child(root, popup, true)->GetSiblingIndex() > guide->GetSiblingIndex();
  };
  auto shown = [&](const char* name) {
    engine::Transform* t = FindUtil::Child(root, name, true);
    return t && t->gameObject()->activeInHierarchy();
  };
  Tap(FindUtil::Child(root, "BackButton", true));
  ASSERT_TRUE(shown("Pause"));
  EXPECT_TRUE(above("Pause")) << "the pause panel draws over the guide";
  Shot("guide-under-pause");
  engine::Transform* pause = FindUtil::Child(root, "Pause", true);
  Tap(FindUtil::Child(pause, "Home", true));
  ASSERT_TRUE(shown("LivesPopup")) << "Home asks before leaving";
  EXPECT_TRUE(above("LivesPopup"));
  Shot("guide-under-leave");
  Tap(FindUtil::Child(FindUtil::Child(root, "LivesPopup", true), "Cancel", true));
  EXPECT_FALSE(shown("LivesPopup")) << "Cancel took the tap";
  ASSERT_TRUE(shown("Pause"));
  Tap(FindUtil::Child(pause, "Continue", true));
  EXPECT_FALSE(shown("Pause")) << "Continue took the tap, not the guide's target";
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(guide->GetSiblingIndex(), root->childCount() - 1) << "the guide is on top again";
}

}  // namespace
