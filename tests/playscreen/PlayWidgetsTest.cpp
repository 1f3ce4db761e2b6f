// The play screen's small widgets over built fixtures: the progress strip's pips and marker, the
// objective banner and counters, the streak banner, and the once-per-frame back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/playscreen/MiniMapHandler.h"
#include "src/playscreen/ObjectiveWidgets.h"
#include "src/shell/views/PopInput.h"

namespace Quorbit {
namespace {

using Kind = MiniMapHandler::PipKind;
using Type = engine::AnimatorControllerParameterType;

// A root in the active scene (animators ignore writes while outside one), destroyed with the test.
struct Owned {
  explicit Owned(const char* name) : go(engine::GameObject::Create(name)) {}
  ~Owned() { engine::DestroyImmediate(go); }
  // Copying is ruled out because two copies would each destroy the same object.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  engine::GameObject* get() const { return go; }
  engine::GameObject* operator->() const { return go; }
  engine::GameObject* go;
};

engine::GameObject* Add(engine::GameObject* parent, const std::string& name) {
  return engine::GameObject::Create(name, parent->transform());
}

// Declares the parameters a widget is going to set, so that the test can read back which of its
// triggers fired.
engine::Animator* Animated(engine::GameObject* go, std::initializer_list<std::pair<const char*, Type>> params) {
  auto* animator = go->AddComponent<engine::Animator>();
  for (const auto& [name, type] : params) animator->AddParameter(name, type);
  return animator;
}

// Whether the trigger was fired since the last look (it is consumed by looking).
bool Fired(engine::Animator* animator, const char* trigger) {
  const bool set = animator->IsTriggerSet(trigger);
  animator->ResetTrigger(trigger);
  return set;
}

// Spells out runs of equal kinds: {M, 1}, {S, 6}, {M, 1} becomes a list of 8 entries. This keeps
// the expected layouts below readable.
std::vector<Kind> Layout(std::initializer_list<std::pair<Kind, int>> runs) {
  std::vector<Kind> kinds;
  for (const auto& [kind, n] : runs) kinds.insert(kinds.end(), static_cast<std::size_t>(n), kind);
  return kinds;
}

// Zero and negative heights give just the two end markers. Otherwise small pips fill the space
// between them, broken up by large ones: at 3000 the runs add up to 1 + 5 + 1 + 5 + 1 + 2 + 1 = 16
// entries.
TEST(MiniMapTest, PipLayoutFollowsTheExtraHeight) {
  const Kind M = Kind::Marker, S = Kind::Small, L = Kind::Large;
  const struct {
    float height;
    std::vector<Kind> kinds;
  } cases[] = {
      {0.0f, Layout({{M, 2}})},
      {-500.0f, Layout({{M, 2}})},
      {1000.0f, Layout({{M, 1}, {S, 6}, {M, 1}})},
      {3000.0f, Layout({{M, 1}, {S, 5}, {L, 1}, {S, 5}, {L, 1}, {S, 2}, {M, 1}})},
      {5000.0f, Layout({{M, 1}, {S, 3}, {L, 1}, {S, 3}, {L, 1}, {S, 3}, {L, 1}, {S, 3}, {L, 1}, {M, 1}})},
  };
  for (const auto& c : cases) EXPECT_EQ(MiniMapHandler::PipLayout(c.height), c.kinds) << c.height;
}

// The member order matters: members are initialised in the order they are declared, and each
// object here is created under one declared above it, starting from root.
struct Strip {
  Owned root{"GamePlay"};
  engine::GameObject* strip = Add(root.get(), "LevelProgressIndicator");
  engine::Animator* stripAnimator = Animated(strip, {{"Open", Type::Trigger}, {"Close", Type::Trigger}});
  engine::GameObject* marker = Add(strip, "ProgressMarker");
  engine::Animator* markerAnimator = Animated(Add(marker, "Look"), {{"Move", Type::Trigger}, {"Stop", Type::Trigger}});
  MiniMapHandler map;

  Strip() {
    engine::GameObject* content = Add(strip, "Content");
    for (const char* name : {"PipSmall", "PipLarge"}) {
      engine::GameObject* pip = Add(content, name);
      Add(pip, "Done");
      Add(pip, "NotDone");
    }
    // The ends lie at y 100 and y -100, so the strip is 200 units long and its middle is y 0.
    Add(strip, "StartMarker")->transform()->SetPosition({0.0f, 100.0f, 0.0f});
    Add(strip, "EndMarker")->transform()->SetPosition({0.0f, -100.0f, 0.0f});
    // Init comes last because it looks up the children by walking down from the root, so they have
    // to exist by then.
    map.Init(root->transform());
  }
};

TEST(MiniMapTest, TemplatesLeaveTheContainerAndEachLevelRebuildsThePips) {
  Strip s;
  // The template pips start inside Content but must end up hidden under the strip, or they would
  // be counted among the level's own pips below.
  EXPECT_FALSE(s.map.smallPipPrefab->activeSelf());
  EXPECT_EQ(s.map.smallPipPrefab->transform()->parent(), s.strip->transform());
  s.map.SetLevelHeight(3000.0f);
  EXPECT_EQ(s.map.pips.size(), 16u);
  // Two fewer than the 16 entries in pips: the start and end markers are listed there but are not
  // children of the container. For height 1000 it is 8 entries and 6 children.
  EXPECT_EQ(s.map.pipContainer->childCount(), 14);
  s.map.SetLevelHeight(1000.0f);
  EXPECT_EQ(s.map.pipContainer->childCount(), 6) << "the previous level's pips are gone";
}

TEST(MiniMapTest, NoExtraHeightNeverOpensOrMoves) {
  for (const float height : {0.0f, -10.0f}) {
    Strip s;
    s.map.SetLevelHeight(height);
    s.map.SetCurrentLevelHeight(0.0f);  // would divide by zero
    s.map.OpenMiniMap();
    s.map.Update(1.0f);
    s.map.CloseMiniMap();
    // Both triggers were declared on the animator, so reading them as unset means that the widget
    // never fired them.
    EXPECT_FALSE(Fired(s.stripAnimator, "Open")) << height;
    EXPECT_FALSE(Fired(s.stripAnimator, "Close")) << height;
    EXPECT_FALSE(s.map.processMarker) << height;
  }
}

TEST(MiniMapTest, MarkerWaitsAfterOpenThenArrivesAndStopsOnce) {
  Strip s;
  s.map.SetLevelHeight(2000.0f);
  s.map.SetCurrentLevelHeight(1000.0f);  // half the extra height left: the strip's middle
  // The value kept is a place on the strip, not a height: with 1000 of 2000 left the target is
  // halfway from 100 to -100, which is 0.
  EXPECT_FLOAT_EQ(s.map.currentLevelHeight, 0.0f);
  EXPECT_FLOAT_EQ(s.marker->transform()->position().y, 100.0f) << "a new level starts at the start marker";
  EXPECT_FLOAT_EQ(s.map.speed, 300.0f);
  s.map.OpenMiniMap();
  EXPECT_TRUE(Fired(s.stripAnimator, "Open"));
  // The marker waits 0.5 s after opening. This step reaches only 0.3 s; the next brings the total
  // to 0.55 s and ends the wait.
  s.map.Update(0.3f);
  EXPECT_FALSE(Fired(s.markerAnimator, "Move"));
  s.map.Update(0.25f);
  EXPECT_TRUE(Fired(s.markerAnimator, "Move")) << "0.5 s after opening";
  EXPECT_FLOAT_EQ(s.marker->transform()->position().y, 100.0f) << "no move while waiting";
  int stops = 0;
  // Thirty frames of 1/60 s make half a second, enough for the 100 units from y 100 to y 0. Stop
  // is read and cleared every frame, so a second firing after the arrival would push the count
  // above 1.
  for (int frame = 0; frame < 30; ++frame) {
    s.map.Update(1.0f / 60.0f);
    stops += Fired(s.markerAnimator, "Stop") ? 1 : 0;
  }
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(s.marker->transform()->position().y, 0.0f);
  // A height update that leaves the marker where it stands shows nothing.
  s.map.SetCurrentLevelHeight(1000.0f);
  // The target is again y 0, where the marker already stands, so there is no change to show and
  // OpenMiniMap must leave the strip closed.
  EXPECT_FALSE(s.map.showChanges);
  s.map.OpenMiniMap();
  EXPECT_FALSE(Fired(s.stripAnimator, "Open"));
}

struct Objectives {
  Owned top{"TopBar"};
  std::array<engine::Text*, 3> counts{};
  std::array<engine::Animator*, 3> animators{};
  ObjectiveDisplay display;

  // With animated false the three animator pointers stay null and the slots have no animator,
  // which tests the display on bare text.
  explicit Objectives(bool animated) {
    engine::GameObject* banner = Add(top.get(), "Objectives");
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* slot = Add(banner, "Objective" + std::to_string(i + 1));
      if (animated) animators[static_cast<std::size_t>(i)] = Animated(slot, {{"Completed", Type::Bool}, {"Collect", Type::Trigger}});
      Add(slot, "Icon")->AddComponent<engine::Image>();
      counts[static_cast<std::size_t>(i)] = Add(slot, "Count")->AddComponent<engine::Text>();
    }
    display.Init(top->transform());
  }
};

TEST(ObjectiveDisplayTest, CountsDownWithCollectAndCompleted) {
  Objectives o(true);
  const std::vector<VictoryCondition> conditions{VictoryCondition::PopAllRederer, VictoryCondition::PopXRederer};
  o.display.Setup(conditions, {PombleType{}, PombleType{}}, {0, 12});
  EXPECT_EQ(o.counts[1]->text(), "12");
  // Two conditions fill the first two slots, so the third must be hidden.
  EXPECT_FALSE(o.display.objectiveContainers[2]->activeSelf());
  // Pop-all shows the live targets, never below zero; the others what is left of the count.
  o.display.UpdateCounts(conditions, {0, 5}, {0, 12}, 9);
  EXPECT_EQ(o.counts[0]->text(), "9");
  // 12 asked for minus 5 done leaves 7. That is less than the 12 written by Setup, and this drop
  // is what fires Collect.
  EXPECT_EQ(o.counts[1]->text(), "7");
  EXPECT_TRUE(Fired(o.animators[1], "Collect"));
  // The same numbers again. The Collect read above was cleared by reading it, so a trigger found
  // now could only come from this call.
  o.display.UpdateCounts(conditions, {0, 5}, {0, 12}, 9);
  EXPECT_FALSE(Fired(o.animators[1], "Collect")) << "no drop, no collect";
  o.display.UpdateCounts(conditions, {0, 20}, {0, 12}, -3);
  // The raw values are -3 live targets and 12 - 20 = -8 left. Both are shown as 0, and both count
  // as completed.
  EXPECT_EQ(o.counts[0]->text(), "0");
  EXPECT_EQ(o.counts[1]->text(), "0");
  EXPECT_TRUE(o.animators[0]->GetBool("Completed"));
  EXPECT_TRUE(o.animators[1]->GetBool("Completed"));
}

TEST(ObjectiveDisplayTest, SetupRemembersWhatItWroteSoTheNextUpdateRewritesAChange) {
  // Without animators too: the numbers still show.
  Objectives o(false);
  const std::vector<VictoryCondition> one{VictoryCondition::PopXRederer};
  o.display.UpdateCounts(one, {0}, {5}, 0);  // an earlier level left 5 in the cache
  o.display.Setup(one, {PombleType{}}, {8});
  EXPECT_EQ(o.counts[0]->text(), "8");
  // 8 - 3 = 5 equals the value cached from the earlier level. Had Setup not stored its own 8, this
  // update would see no change and the label would stay at "8".
  o.display.UpdateCounts(one, {3}, {8}, 0);
  EXPECT_EQ(o.counts[0]->text(), "5") << "5 left differs from the 8 Setup wrote";
}

TEST(ObjectiveBannerTest, ZeroCountsShowNoNumberAndUnusedSlotsHide) {
  Owned banner{"ObjectivesMetBanner"};
  // Hidden beforehand, so that Show has to switch the banner on itself.
  banner->SetActive(false);
  std::array<engine::Text*, 3> counts{};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* slot = Add(banner.get(), "ObjectiveBanner" + std::to_string(i + 1));
    Add(slot, "Icon")->AddComponent<engine::Image>();
    counts[static_cast<std::size_t>(i)] = Add(slot, "Count")->AddComponent<engine::Text>();
    // Old text is planted in each slot, so an empty label for a zero count proves that Show
    // cleared it and did not just skip it.
    counts[static_cast<std::size_t>(i)]->SetText("old");
  }
  ObjectiveBanner b;
  b.Init(banner->transform());
  b.Show({VictoryCondition::PopXRederer, VictoryCondition::BeatXScore}, {PombleType{}, PombleType{}}, {0, 1500});
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(counts[0]->text(), "");
  EXPECT_EQ(counts[1]->text(), "1,500");
  EXPECT_FALSE(b.objectiveContainers[2]->activeSelf());
  b.Hide();
  EXPECT_FALSE(banner->activeSelf());
}

TEST(StreakContainerTest, TiersUpToTheStreak) {
  Owned root{"GamePlay"};
  engine::GameObject* banner = Add(root.get(), "StreakBanner");
  for (int k = 1; k <= 3; ++k) {
    // The child names carry the tier number; for k = 1 they are "Fire1", "Icon1" and plain "1".
    for (const std::string& name : {"Fire" + std::to_string(k), "Icon" + std::to_string(k), std::to_string(k)}) {
      Add(banner, name);
    }
  }
  StreakContainer streak;
  streak.Init(root->transform());
  // 7 lies beyond the last tier and must simply light all three, without reaching for a fourth.
  for (const int n : {1, 2, 3, 7}) {
    streak.Show(n);
    for (std::size_t k = 0; k < 3; ++k) {
      // k counts from 0 while tiers count from 1: at a streak of 2, k = 0 and k = 1 are on and k =
      // 2 is off.
      const bool on = n >= static_cast<int>(k + 1);
      EXPECT_EQ(streak.fireTiers[k]->activeSelf(), on) << n << " tier " << k + 1;
      EXPECT_EQ(streak.icons[k]->activeSelf(), on) << n << " tier " << k + 1;
      EXPECT_EQ(streak.pips[k]->activeSelf(), on) << n << " tier " << k + 1;
    }
  }
  streak.Hide();
  EXPECT_FALSE(banner->activeSelf());
}

TEST(PopInputTest, OnlyTheFirstCallerOfAFrameHearsTheKey) {
  PopInput::ResetForTests();
  engine::Input::ResetForTests();
  // The frame number is set by hand because GetKeyDownOnce answers once per frame; without a new
  // number the later calls would still count as frame 10.
  engine::Time::Mutable().frameCount = 10;
  engine::Input::BeginFrame();
  engine::Input::SetKey(engine::KeyCode::Escape, true);
  EXPECT_TRUE(PopInput::GetKeyDownOnce(engine::KeyCode::Escape));
  EXPECT_FALSE(PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) << "second screen in the same frame";
  engine::Time::Mutable().frameCount = 11;
  engine::Input::BeginFrame();
  EXPECT_FALSE(PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) << "held, not pressed again";
  // The key has to be released before it can be pressed again, since a held key gives no new
  // key-down.
  engine::Input::SetKey(engine::KeyCode::Escape, false);
  engine::Time::Mutable().frameCount = 12;
  engine::Input::BeginFrame();
  engine::Input::SetKey(engine::KeyCode::Escape, true);
  EXPECT_TRUE(PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) << "a new press";
  // Input, time and PopInput keep static state, so all three are reset or the frame count and the
  // held key would leak into later tests.
  engine::Input::ResetForTests();
  engine::Time::Reset();
  PopInput::ResetForTests();
}

}  // namespace
}  // namespace Quorbit
