// The first-trigger hints: at most one per level setup, about the first feature of the level the
// player has not met in a won level before.
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/foundation/FindUtil.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/shell/root/UI.h"
#include "src/tutorials/ingame/FirstTimeHintPicture.h"
#include "src/tutorials/ingame/InLevelSteps.h"
#include "src/tutorials/ingame/InLevelTutorials.h"

namespace Quorbit {

using InLevel::Steps;

// The word tested is the hint key without its prefix, not the word the level lists:
// "FirstTriggerShields" arrives as "Shields", while the level says "Shielded". The five feature
// tests accept the word anywhere in the key, but a type has to match its whole name.
HintPicture HintPicture::For(const std::string& key) {
  HintPicture p;
  if (key.find("Obstacles") != std::string::npos) {
    p.kind = Kind::Obstacle;
  } else if (key.find("Regrow") != std::string::npos) {
    p.regrow = true;
  } else if (key.find("Shields") != std::string::npos) {
    p.kind = Kind::Shield;
  } else if (key.find("Camo") != std::string::npos) {
    p.camo = true;
  } else if (key.find("Fortified") != std::string::npos) {
    p.fortified = true;
  } else {
    // The default type is Red, so None is set first; otherwise a word that matches no type would
    // show a red pomble instead of reaching the warning in SetPombleImage.
    p.type = PombleType::None;
    for (PombleType t : PombleTypeEnumUtil::AllPombleTypes) {
      if (PombleTypeEnumUtil::AsString(t) == key) p.type = t;
    }
  }
  return p;
}

std::shared_ptr<engine::Sprite> HintPicture::Sprite() const {
  switch (kind) {
    case Kind::Obstacle:
      return ObstacleSpriteLoader::GetSprite(ObstacleType::Brick);
    case Kind::Shield:
      return RedereRpriteLoader::GetShieldSprite();
    case Kind::Pomble:
      break;
  }
  // None is stopped here and does not reach the loader. The type and the three looks count only
  // for Kind::Pomble, as the other kinds have returned above.
  return type == PombleType::None ? nullptr : RedereRpriteLoader::GetSprite(type, 0, regrow, fortified, camo);
}

void InLevelTutorials::SetPombleImage(engine::Image* pombleImage, const std::string& key) {
  if (!pombleImage) return;
  auto sprite = HintPicture::For(key).Sprite();
  // Tested before the move below, which would leave the pointer empty. A null sprite is still
  // handed to the image.
  if (!sprite) engine::Debug::LogWarning("Tutorial: no picture for the hint \"" + key + "\"");
  pombleImage->SetSpriteObject(std::move(sprite));
}

namespace {

constexpr std::size_t kPrefixLength = 12;  // "FirstTrigger"

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// The key is taken by value because the coroutine can resume after its caller has returned. What
// it throws ends in the guard that Launch puts around it, which logs it and opens the gates closed
// here.
engine::Task<> Hint(GameplayUI& ui, std::string key, engine::CancellationToken token) {
  Steps s(ui, token, "");
  s.Gates(false, false, false, false);
  s.ShowOverlay();
  engine::Transform* container = ui.tutorialContainer ? ui.tutorialContainer->transform() : nullptr;
  engine::Transform* left = container ? FindUtil::Child(container, "VirezeLeft", true) : nullptr;
  engine::Transform* holder = left ? FindUtil::Child(left, "VirezeContainer", true) : nullptr;
  if (!holder) throw std::runtime_error("the overlay has no \"VirezeLeft/VirezeContainer\"");
  // The load is not cancelled: the token is looked at once it is done.
  engine::GameObject* character = co_await Tutorials::PlaceCharacter(holder, "Zezer", "Neutral");
  // Tested before the character, so that a hint cancelled during the load ends quietly; the throw
  // below would be logged as a failure.
  if (token.IsCancellationRequested()) co_return;
  if (!character) throw std::runtime_error("the hint's character could not be made");

  engine::Transform* hints = FindUtil::Child(container, "PombleHints", true);
  engine::Transform* movingAt = hints ? FindUtil::Child(hints, "MovingPomble", true) : nullptr;
  engine::Transform* imageAt = hints ? FindUtil::Child(hints, "RedPomble", true) : nullptr;
  engine::GameObject* moving = movingAt ? movingAt->gameObject() : nullptr;
  engine::Image* image = imageAt ? imageAt->gameObject()->GetComponent<engine::Image>() : nullptr;
  // Both branches set both objects, so neither keeps a visibility left over from an earlier hint.
  if (key.find("Moving") != std::string::npos) {
    SetShown(moving, true);
    SetShown(image ? image->gameObject() : nullptr, false);
  } else {
    SetShown(moving, false);
    SetShown(image ? image->gameObject() : nullptr, true);
    // "FirstTriggerLead" loses its first 12 characters and leaves "Lead". The min keeps substr
    // from throwing on a key shorter than the prefix; such a key gives an empty word.
    InLevelTutorials::SetPombleImage(image, key.substr(std::min(kPrefixLength, key.size())));
  }
  s.ShowTapTarget(false);
  {
    InLevel::StateEntered started(ui, LevelStateType::RoundStart);
    if (co_await started.Wait(token)) co_return;
  }
  s.Speak("", "PombleHints", key);
  if (co_await ui.WaitForClick(token)) co_return;
  s.Speak("", "Exit", "");
  s.Gates(true, true, true, true);
}

}  // namespace

void InLevelTutorials::CheckAndRunFirstTimeTutorial(GameplayUI& ui, engine::CancellationToken token) {
  if (!ui.level || !ui.player) return;
  const PlayerProfileData& profile = ui.player->Data();
  // The first row that matches is the level's one hint; the later matches wait for a level of
  // their own. They are not offered to the guard, which would log each as a fault.
  for (const FirstTimeHint& hint : kFirstTimeHints) {
    // With Black and Lead in the level and "FirstTriggerBlack" already in the profile, the Black
    // row is passed over and the Lead hint runs.
    if (!profile.firstTimeTriggers.count(hint.key) && ui.level->containingRederer.count(hint.word)) {
      ui.RunFirstTimeTutorial(hint.key, token);
      return;
    }
  }
}

void InLevelTutorials::RunFirstTimeTutorial(GameplayUI& ui, const std::string& tutorialKey,
                                            engine::CancellationToken token) {
  // Neither this method nor Hint clears the name when a hint ends, so a second hint is refused
  // even after the first has finished.
  if (!ui.flows.runningFirstTimeTutorial.empty()) {
    const std::string message = "First Time Tutorial already triggered for this level: Level " +
                                std::to_string(ui.levelIndex) + ", first tutorial " +
                                ui.flows.runningFirstTimeTutorial + ", second tutorial " + tutorialKey;
    if (UI::instance) {
      UI::instance->LogError(message);
    } else {
      engine::Debug::LogError(message);
    }
    return;
  }
  // Leaves before the name is recorded, so a call without a level does not use up the one hint.
  if (!ui.level) return;
  ui.flows.runningFirstTimeTutorial = tutorialKey;
  InLevel::Launch(ui, token, "the hint \"" + tutorialKey + "\"", Hint(ui, tutorialKey, token));
}

}  // namespace Quorbit
