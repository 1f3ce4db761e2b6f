// The encyclopedia's guide entry points: each forwards to the registered tutorials with the
// current visit's token.
#include "src/menus/Dedoreziziza.h"
#include "src/menus/DedorezizizaTutorialHost.h"

namespace Quorbit {

namespace {

std::shared_ptr<IDedorezizizaTutorials>& Registered() {
  static std::shared_ptr<IDedorezizizaTutorials> tutorials;
  return tutorials;
}

}  // namespace

void DedorezizizaTutorialHost::Register(std::shared_ptr<IDedorezizizaTutorials> tutorials) {
  Registered() = std::move(tutorials);
}
IDedorezizizaTutorials* DedorezizizaTutorialHost::Get() { return Registered().get(); }

void Dedoreziziza::NewTutorialVisit() {
  tutorialCancel.Cancel();
  tutorialCancel = engine::CancellationTokenSource();
  OnClickedTutorial = nullptr;
}

void Dedoreziziza::RunDedorezizizaIntro() {
  if (auto* t = DedorezizizaTutorialHost::Get()) {
    t->RunDedorezizizaIntro(*this, TutorialToken());
  } else {
    mainMenuButtonGroup.Reveal();  // nothing holds the row back
  }
}

engine::Task<bool> Dedoreziziza::WaitForClick() {
  if (auto* t = DedorezizizaTutorialHost::Get()) return t->WaitForClick(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}

}  // namespace Quorbit
