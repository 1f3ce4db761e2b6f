// The currency bar over the in-level store's "TopHud": lives and their countdowns, the cash-only
// mode, grouped money, the count-up animation and the write-once caches.
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/HudText.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

class HudBarTest : public FlowsTest {
 protected:
  void SetUp() override {
    FlowsTest::SetUp();
    StartLevel(2);
    engine::Transform* store = Play().flows.powerupStore->panel->transform();
    bar.Init(FindUtil::Child(store, "TopHud"));
    bar.SetPlayer(ui->player);
  }
  std::int64_t Now() const { return TimeUtil::OnlineTime().Ticks(); }
  HudBar bar;
};

struct LivesCase {
  const char* name;
  int lives;
  bool infinite, cashOnly;
  bool livesShown, timerShown, infiniteShown;
};

TEST_F(HudBarTest, LivesTimersAndCashOnly) {
  const LivesCase cases[] = {
      {"five lives", 5, false, false, true, false, false},
      {"four lives", 4, false, false, true, true, false},
      {"infinite lives", 2, true, false, false, false, true},
      {"cash only", 2, true, true, false, false, false},
  };
  for (const LivesCase& c : cases) {
    SCOPED_TRACE(c.name);
    Profile().lives = c.lives;
    Profile().lastLifeRegen = Now();  // no life regenerates meanwhile
    Profile().infiniteLivesTicks = c.infinite ? Now() + 36'000'000'000LL : 0;
    bar.Reveal(c.cashOnly);
    bar.Update();
    EXPECT_EQ(Shown(bar.livesContainer), c.livesShown);
    if (c.livesShown) {
      EXPECT_EQ(Shown(bar.livesTimerContainer), c.timerShown);
    }
    EXPECT_EQ(Shown(bar.infiniteLivesContainer), c.infiniteShown);
  }
}

TEST_F(HudBarTest, MoneyIsGroupedAndTheRewardAnimationShowsOldAndAdded) {
  Profile().virezeMoney = 1234567;
  bar.Reveal(false);
  EXPECT_EQ(bar.virezeMoney->text(), "$" + HudText::Number(1234567));
  Profile().virezeMoney = 1250;
  bar.PlayVirezeMoneyUpdateAnimation(1000, 250);
  EXPECT_EQ(bar.oldVirezeMoney->text(), "$" + HudText::Number(1000));
  EXPECT_EQ(bar.virezeMoneyRewardCount->text(), "+250");
  EXPECT_EQ(bar.virezeMoney->text(), "$" + HudText::Number(1250));
}

TEST_F(HudBarTest, AnUnchangedValueIsWrittenOnceAndASpentCountdownReadsZero) {
  bar.Reveal(false);
  const int writes = bar.textWrites;
  bar.UpdateVirezeMoney();
  bar.UpdateLives();
  bar.UpdatePombletonium();
  EXPECT_EQ(bar.textWrites, writes);
  ++Profile().virezeMoney;
  bar.UpdateVirezeMoney();
  EXPECT_EQ(bar.textWrites, writes + 1);
  // A timer panel whose next life is already due shows zero time, never a negative one.
  Profile().lives = 3;
  Profile().lastLifeRegen = Now();
  bar.Update();
  bar.Update();
  EXPECT_EQ(bar.textWrites, writes + 2);  // one countdown write for two frames of the same second
  EXPECT_EQ(bar.livesTimerText->text().find('-'), std::string::npos);
}

}  // namespace
}  // namespace playscreen_test
