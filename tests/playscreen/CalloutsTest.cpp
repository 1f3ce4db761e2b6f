// The play screen's combo, bonus and score-tier callouts through the frames as the game passes
// them: raised by the level's scoring, each pops in, is gone once its tween's 1.6 s have run and
// stays gone; a second combo while its callout shows starts the callout again from its beginning.
#include <functional>

#include "engine/scene/GameObject.h"
#include "src/presentation/animation/CustomAnimationComponent.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

TEST_F(FlowsTest, CalloutsHideAfterTheirTweenAndASecondComboRestartsItsCallout) {
  StartLevel();
  GameplayUI& play = Play();
  struct Case {
    const char* name;
    std::function<void(Level&)> raise;
    engine::GameObject* callout;
  };
  const Case cases[] = {
      {"combo", [](Level& l) { l.IncreaseCombo(100, "test", false); }, play.comboObject.Get()},
      {"bonus", [](Level& l) { l.IncreaseScore(5, "test", false, "bonus_test", false); }, play.bonusObject.Get()},
      {"score tier", [](Level& l) { l.ShowScoreTier.Invoke("tier_test", 10.0f); }, play.scoreTierObject.Get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.callout, nullptr);
    EXPECT_FALSE(c.callout->activeSelf());
    c.raise(*play.level);
    Drive(0.1);
    EXPECT_TRUE(c.callout->activeSelf());
    Drive(1.6);
    EXPECT_FALSE(c.callout->activeSelf()) << "still shown after its tween";
    Drive(3.0);
    EXPECT_FALSE(c.callout->activeSelf()) << "popped again";
  }

  CustomAnimationComponent* pop = play.widgets.comboAnimator.Get();
  ASSERT_NE(pop, nullptr);
  play.level->IncreaseCombo(100, "test", false);
  Drive(1.0);
  ASSERT_TRUE(play.comboObject->activeSelf());
  EXPECT_GT(pop->elapsed, 0.5f);
  play.level->IncreaseCombo(100, "test", false);
  Drive(1.0 / 60.0);
  EXPECT_LT(pop->elapsed, 0.05f) << "the showing callout starts again";
  Drive(1.2);
  EXPECT_TRUE(play.comboObject->activeSelf()) << "the restart runs its whole length";
  Drive(0.6);
  EXPECT_FALSE(play.comboObject->activeSelf());
}

}  // namespace
}  // namespace playscreen_test
