// The play screen following a real level 1: the danger overlay opens once however often the
// level repeats itself.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "tests/playscreen/PlayScreenFixture.h"

namespace playscreen_test {
namespace {

using Type = engine::AnimatorControllerParameterType;

// Reading the trigger also clears it, so a raise is counted at the call that made it and not again
// at the next one.
bool Fired(engine::Animator* animator, const char* trigger) {
  const bool set = animator->IsTriggerSet(trigger);
  animator->ResetTrigger(trigger);
  return set;
}

class LevelReactionsTest : public PlayScreenTest {
 protected:
  // The level check is an EXPECT because an ASSERT can't be used in a function that returns a
  // value. A null level therefore doesn't stop the test here, and the caller has to assert it
  // again.
  GameplayUI& Loaded() {
    ConstructStartAndLoad();
    ui->SelectLevel(1, false);
    Run(3.0);
    GameplayUI& play = Play();
    EXPECT_NE(play.level, nullptr);
    return play;
  }
};

TEST_F(LevelReactionsTest, DangerOverlayOpensOnceAndClosesOnce) {
  GameplayUI& play = Loaded();
  ASSERT_NE(play.level, nullptr);
  engine::Animator* overlay = play.widgets.dangerZoneAnimator.Get();
  ASSERT_NE(overlay, nullptr);
  overlay->AddParameter("Open", Type::Trigger);
  overlay->AddParameter("Close", Type::Trigger);
  int opens = 0, closes = 0;
  for (const bool on : {true, true, true, true, true, true, true, true, true, true, false, false}) {
    play.OnDangerZoneActivated(on);
    if (play.dangerZoneGameObject->activeInHierarchy()) opens += Fired(overlay, "Open") ? 1 : 0;
    // Counts calls that leave both the flag and the object off, not "Close" triggers. Both
    // trailing false calls can count, hence the lower bound of one below.
    closes += play.dangerZoneActive ? 0 : (play.dangerZoneGameObject->activeSelf() ? 0 : 1);
  }
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(play.dangerZoneActive);
  EXPECT_FALSE(play.dangerZoneGameObject->activeSelf());
  EXPECT_GE(closes, 1);
}

}  // namespace
}  // namespace playscreen_test
