// The play screen's controls of the bonus round's countdown: its skip button and the pause while
// it offers more shots for an advertisement.
#include "src/level/Level.h"
#include "src/level/states/BonusRoundStates.h"

namespace Quorbit {

namespace {

GoldenPombleTimeIntroState* CurrentIntro(Level& level) {
  if (level.CurrentStateType() != LevelStateType::GoldenPombleTimeIntro) return nullptr;
  return dynamic_cast<GoldenPombleTimeIntroState*>(level.CurrentState());
}

}  // namespace

void Level::SkipBonusTimeDelay() {
  if (GoldenPombleTimeIntroState* intro = CurrentIntro(*this)) intro->Skip();
}

void Level::PauseBonusTimeDelay() {
  if (GoldenPombleTimeIntroState* intro = CurrentIntro(*this)) intro->pause = true;
}

}  // namespace Quorbit
