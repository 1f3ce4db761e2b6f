// The theme selection's guide entry points: each forwards to the registered tutorials with the
// current visit's token.
#include "src/menus/ThemeSelect.h"
#include "src/menus/ThemeSelectTutorialHost.h"

namespace Quorbit {

namespace {

std::shared_ptr<IThemeSelectTutorials>& Registered() {
  // Built on first use, so a registration made during static initialization elsewhere finds it
  // ready.
  static std::shared_ptr<IThemeSelectTutorials> tutorials;
  return tutorials;
}

}  // namespace

// Replaces the earlier registration and gives up its share of ownership. A pointer taken from Get
// is not owning, so it should not be kept across a call to this.
void ThemeSelectTutorialHost::Register(std::shared_ptr<IThemeSelectTutorials> tutorials) {
  Registered() = std::move(tutorials);
}
IThemeSelectTutorials* ThemeSelectTutorialHost::Get() { return Registered().get(); }

void ThemeSelect::NewTutorialVisit() {
  // Cancelled before it is replaced, so that tokens given out for the last visit report the end;
  // the fresh source then hands out tokens that are not cancelled yet. The actions are cleared so
  // that a press in the new visit cannot call into the old guide.
  tutorialCancel.Cancel();
  tutorialCancel = engine::CancellationTokenSource();
  OnClickedTutorial = nullptr;
  OnUnlockedScene = nullptr;
  OnSelectScene = nullptr;
}

void ThemeSelect::RunFirstUnlock() {
  ++firstUnlockStarts;
  if (auto* t = ThemeSelectTutorialHost::Get()) t->RunFirstUnlock(*this, TutorialToken());
}
engine::Task<bool> ThemeSelect::WaitForClick() {
  if (auto* t = ThemeSelectTutorialHost::Get()) return t->WaitForClick(*this, TutorialToken());
  // With no guide registered the wait is over at once and reports an ended visit, so a caller is
  // never left waiting.
  return engine::Task<bool>::FromResult(true);
}
engine::Task<bool> ThemeSelect::WaitForUnlock() {
  if (auto* t = ThemeSelectTutorialHost::Get()) return t->WaitForUnlock(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}
engine::Task<bool> ThemeSelect::WaitForLeave() {
  if (auto* t = ThemeSelectTutorialHost::Get()) return t->WaitForLeave(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}

}  // namespace Quorbit
