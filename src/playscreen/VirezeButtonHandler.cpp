/*
 * Mirrors the level's shot queue onto a row of cards and plays their select, merge, shoot and
 * on-fire animations. Card i stands for shot i, counted through the launch list and then the
 * upcoming list. Reveal prepares a new level; after that a click selects, firing remembers which
 * card was used, and an update redraws the row once the queue has moved. Each redraw first copies
 * the current face to the old face, so a card holds both its previous and its new shot. On-fire
 * effects wait on timers that Update polls.
 */
#include "src/foundation/GameObjectExtensions.h"
#include "src/playscreen/VirezeButtonHandler.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/localization/LocalizationManager.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/Sound.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

namespace {

constexpr std::int64_t kOnFireDelayTicks = 60'000'000;  // 6 s after the reveal
constexpr std::int64_t kOnFireStepTicks = 5'000'000;    // and half a second per card

template <typename T>
T* ComponentOf(engine::Transform* t) {
  return t ? t->gameObject()->template GetComponent<T>() : nullptr;
}

void Trigger(engine::Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

void SetBool(engine::Animator* animator, const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

void PlayFx(Sound::Fx fx) { Sound::Play(fx, {0.0f, 0.0f, 0.0f}, 1.0f, false, 0.0f, -1, 0); }

}  // namespace

// View names count from 1 and card indices from 0, so "Vireze3" becomes card 2. A view that is not
// found leaves its card empty, and the other methods check each reference before use.
void VirezeButtonHandler::Init(engine::Transform* container, GameplayUI* owner) {
  gameplay = owner;
  virezeButtons = {};
  for (int n = 1; n <= kCards; ++n) {
    VirezeButton& card = virezeButtons[static_cast<std::size_t>(n - 1)];
    engine::Transform* t = container ? FindUtil::Child(container, "Vireze" + std::to_string(n)) : nullptr;
    if (!t) continue;
    engine::Transform* face = FindUtil::Child(t, "CardObject");
    engine::Transform* oldFace = FindUtil::Child(t, "CardObjectOld");
    card.obj = t->gameObject();
    card.button = t->gameObject()->GetComponentInChildren<RedererBallButton>(true);
    card.selectAnimator = t->gameObject()->GetComponent<engine::Animator>();
    card.mergeAnimator = ComponentOf<engine::Animator>(FindUtil::Child(t, "MergeObject"));
    card.onFireAnimator = ComponentOf<engine::Animator>(FindUtil::Child(t, "OnFire"));
    if (face) {
      card.newBackground = ComponentOf<engine::Image>(FindUtil::Child(face, "Background"));
      card.newIcon = ComponentOf<engine::Image>(FindUtil::Child(face, "Icon"));
    }
    if (oldFace) {
      card.oldBackground = ComponentOf<engine::Image>(FindUtil::Child(oldFace, "Background"));
      card.oldIcon = ComponentOf<engine::Image>(FindUtil::Child(oldFace, "Icon"));
    }
    engine::Transform* name = FindUtil::Child(t, "Name");
    card.virezeName = ComponentOf<engine::Text>(name);
    card.nameObject = name ? name->gameObject() : nullptr;
    if (RedererBallButton* button = card.button.Get()) {
      // The index is captured by value per card, but the handler object by pointer, so it must
      // stay at the same address while the buttons can be clicked.
      button->onClick().Add([this, index = n - 1] { SelectVireze(index, false); });
    }
  }
}

// With 3 launch and 5 upcoming shots, index 4 gives upcoming shot 1 and index 8 gives nothing. The
// subtraction cannot wrap, because it is reached only when index is at least the launch size.
std::optional<VirezeType> VirezeButtonHandler::ShotAt(int i) const {
  if (!level || i < 0) return std::nullopt;
  const auto& launch = level->GetVirezesToLaunch();
  const auto& upcoming = level->GetUpcomingVirezes();
  const auto index = static_cast<std::size_t>(i);
  if (index < launch.size()) return launch[index];
  if (index - launch.size() < upcoming.size()) return upcoming[index - launch.size()];
  return std::nullopt;
}

// Overwrites both the pictures and the recorded kind, so KeepOldFace must run first wherever the
// previous shot still matters.
void VirezeButtonHandler::SetFace(int i, VirezeType type) {
  VirezeButton& card = virezeButtons[static_cast<std::size_t>(i)];
  shownKinds[static_cast<std::size_t>(i)] = type;
  const VirezeLoadout& loadout = LoadoutData::GetLoadout(type);
  if (engine::Image* background = card.newBackground.Get()) background->SetSprite(loadout.portraitBackgroundAsset);
  if (engine::Image* icon = card.newIcon.Get()) icon->SetSprite(loadout.portraitAsset);
  if (engine::Text* name = card.virezeName.Get()) {
    LocalizationManager* manager = LocalizationManager::Instance();
    name->SetText(manager ? manager->GetText(loadout.locsName) : loadout.locsName);
  }
}

// Copies the recorded kind along with the sprites; TriggerInstaMegas later reads that kind to
// learn what the card showed before.
void VirezeButtonHandler::KeepOldFace(int i) {
  VirezeButton& card = virezeButtons[static_cast<std::size_t>(i)];
  previousKinds[static_cast<std::size_t>(i)] = shownKinds[static_cast<std::size_t>(i)];
  if (card.oldBackground && card.newBackground) card.oldBackground->SetSprite(card.newBackground->sprite());
  if (card.oldIcon && card.newIcon) card.oldIcon->SetSprite(card.newIcon->sprite());
}

void VirezeButtonHandler::Reveal(Level* newLevel, const std::array<std::int32_t, 3>& onFireButtons) {
  level = newLevel;
  selectedIndex = 0;
  firedIndex = 0;
  shownKinds = {};
  previousKinds = {};
  for (int i = 0; i < kCards; ++i) {
    VirezeButton& card = virezeButtons[static_cast<std::size_t>(i)];
    if (std::optional<VirezeType> shot = ShotAt(i)) {
      Show(card.obj.Get(), true);
      SetFace(i, *shot);
      // Nothing has changed yet, so the previous kind starts equal to the shown one instead of
      // empty, which TriggerInstaMegas would skip.
      previousKinds[static_cast<std::size_t>(i)] = shot;
    } else {
      Show(card.obj.Get(), false);
    }
    SetBool(card.selectAnimator.Get(), "Selected", i == 0);
    SetBool(card.mergeAnimator.Get(), "Shooting", false);
    Show(card.nameObject.Get(), i == 0);
  }
  CheckMerges(-1, true);
  CheckAndTriggerOnFires(onFireButtons);
}

// Sets the flag on every card, so a pair that is no longer ready is cleared by the same pass that
// marks the new one. FireVireze passes the fired card as ignoreIndex; the other callers pass -1.
void VirezeButtonHandler::CheckMerges(int ignoreIndex, bool checkGameOver) {
  const Level::MergeReady ready = level ? level->CheckIfMergeIsReady(ignoreIndex, checkGameOver) : Level::MergeReady{};
  for (int i = 0; i < kCards; ++i) {
    engine::Animator* merge = virezeButtons[static_cast<std::size_t>(i)].mergeAnimator.Get();
    if (ready.valid && (i == ready.primary || i == ready.secondary)) {
      SetBool(merge, "MergeReady", true);
      PlayFx(Sound::Fx::MergeReady);
    } else {
      SetBool(merge, "MergeReady", false);
    }
  }
}

// The selection moves only if the gameplay accepts it. After a refusal selectedIndex and the
// animators stay as they were, and the name of the card still selected is shown.
bool VirezeButtonHandler::SelectVireze(int index, bool ignoreGameOver) {
  const bool accepted = gameplay && gameplay->SelectVireze(index, ignoreGameOver);
  if (accepted) {
    selectedIndex = index;
    for (int i = 0; i < kCards; ++i) {
      SetBool(virezeButtons[static_cast<std::size_t>(i)].selectAnimator.Get(), "Selected", i == selectedIndex);
    }
  }
  if (selectedIndex >= 0 && selectedIndex < kCards) {
    Show(virezeButtons[static_cast<std::size_t>(selectedIndex)].nameObject.Get(), true);
  }
  return accepted;
}

void VirezeButtonHandler::FireVireze() {
  if (selectedIndex >= 0 && selectedIndex < kCards) {
    SetBool(virezeButtons[static_cast<std::size_t>(selectedIndex)].mergeAnimator.Get(), "Shooting", true);
  }
  // Kept for UpdateVirezes, which needs it to end the shooting state, to pick the cards that slide
  // and to move the selection.
  firedIndex = selectedIndex;
  CheckMerges(firedIndex, true);
}

// Cards at or beyond the remaining attempts are hidden: with 2 left, cards 0 and 1 stay. A card
// within that range but without a queued shot is left as it was.
void VirezeButtonHandler::UpdateIconsAndBackgrounds(bool checkGameOver) {
  const int remaining = level ? level->GetRemainingAttempts() : 0;
  for (int i = 0; i < kCards; ++i) {
    VirezeButton& card = virezeButtons[static_cast<std::size_t>(i)];
    if (i >= remaining) {
      Show(card.obj.Get(), false);
      continue;
    }
    std::optional<VirezeType> shot = ShotAt(i);
    if (!shot) continue;
    KeepOldFace(i);
    SetFace(i, *shot);
    Show(card.obj.Get(), true);
  }
  CheckMerges(-1, checkGameOver);
}

// Call this after the level has advanced its queue, since the new faces are read from it.
void VirezeButtonHandler::UpdateVirezes(bool awardedHero) {
  UpdateIconsAndBackgrounds(true);
  if (firedIndex >= 0 && firedIndex < kCards) {
    SetBool(virezeButtons[static_cast<std::size_t>(firedIndex)].mergeAnimator.Get(), "Shooting", false);
  }
  if (awardedHero) {
    // An awarded hero enters at card 0, so the cards ahead of the fired one slide back: after
    // firing card 2, card 1 plays "Back".
    Trigger(virezeButtons[0].mergeAnimator.Get(), "HeroNext");
    for (int i = 1; i < firedIndex && i < kCards; ++i) {
      Trigger(virezeButtons[static_cast<std::size_t>(i)].mergeAnimator.Get(), "Back");
    }
  } else {
    // Without a hero the gap closes from behind: after firing card 1, that card and those after it
    // play "Next" while card 0 stays still.
    for (int i = std::max(firedIndex, 0); i < kCards; ++i) {
      Trigger(virezeButtons[static_cast<std::size_t>(i)].mergeAnimator.Get(), "Next");
    }
  }
  CheckMerges(-1, true);
  // Firing the selected card returns the selection to the front. If another card was selected, it
  // follows its shot: fired 0 and selected 2 gives 1, and a hero arriving at the front turns 0
  // into 1.
  if (selectedIndex == firedIndex) {
    SelectVireze(0, false);
  } else if (awardedHero) {
    if (selectedIndex == 0) SelectVireze(1, false);
  } else if (firedIndex < selectedIndex) {
    SelectVireze(selectedIndex - 1, false);
  }
}

// Merging card 1 into card 0 plays "Merge" on 0, "MergeExit" on 1 and "Next" from 2 on. An index
// outside the row only skips its own trigger. The merged card ends up selected if the gameplay
// accepts it.
void VirezeButtonHandler::MergeShots(int primaryIndex, int secondaryIndex) {
  auto card = [this](int i) -> VirezeButton* {
    return i >= 0 && i < kCards ? &virezeButtons[static_cast<std::size_t>(i)] : nullptr;
  };
  if (VirezeButton* primary = card(primaryIndex)) Trigger(primary->mergeAnimator.Get(), "Merge");
  if (VirezeButton* secondary = card(secondaryIndex)) Trigger(secondary->mergeAnimator.Get(), "MergeExit");
  UpdateIconsAndBackgrounds(true);
  for (int i = std::max(secondaryIndex + 1, 0); i < kCards; ++i) {
    Trigger(virezeButtons[static_cast<std::size_t>(i)].mergeAnimator.Get(), "Next");
    // Runs after the new faces are set, so these cards end with the same shot on both faces, and
    // their previous kind becomes the current one.
    KeepOldFace(i);
  }
  CheckMerges(-1, true);
  PlayFx(Sound::Fx::MergeHeroes);
  SelectVireze(primaryIndex, false);
}

void VirezeButtonHandler::CheckAndTriggerOnFires(const std::array<std::int32_t, 3>& onFireButtons) {
  const std::int64_t now = DateTime::UtcNow().Ticks();
  for (std::size_t j = 0; j < onFireTimers.size(); ++j) {
    const std::int32_t v = onFireButtons[j];
    // A negative entry means no effect for that card. An entry of 0 fires after 6 seconds and 2
    // after 7, as 2 * 5,000,000 + 60,000,000 is 70,000,000 ticks.
    onFireTimers[j] = v < 0 ? -1 : now + static_cast<std::int64_t>(v) * kOnFireStepTicks + kOnFireDelayTicks;
  }
}

void VirezeButtonHandler::Update() {
  const std::int64_t now = DateTime::UtcNow().Ticks();
  for (std::size_t i = 0; i < onFireTimers.size(); ++i) {
    if (onFireTimers[i] > 0 && onFireTimers[i] <= now) {
      // Disarmed as it fires, so each timer triggers once until CheckAndTriggerOnFires sets it
      // again.
      onFireTimers[i] = -1;
      Trigger(virezeButtons[i].onFireAnimator.Get(), "OnFire");
    }
  }
}

// Must run before a further redraw: another KeepOldFace would replace the plain kind that the
// comparison below depends on.
void VirezeButtonHandler::TriggerInstaMegas() {
  if (!level) return;
  const auto& launch = level->GetVirezesToLaunch();
  const int remaining = level->GetRemainingAttempts();
  for (int i = 0; i < kOnFireCards; ++i) {
    // The launch list can be shorter than the cards checked, so its size is tested as well as the
    // attempts left.
    if (i >= remaining || static_cast<std::size_t>(i) >= launch.size()) continue;
    // The powerup has already upgraded the queue: a card it upgraded showed the plain kind of
    // what it holds now before its last change. Heroes and kinds upgraded before are left alone.
    const std::optional<VirezeType> before = previousKinds[static_cast<std::size_t>(i)];
    const VirezeType now = launch[static_cast<std::size_t>(i)];
    if (!before || VirezeTypeProperties::IsHero(*before) || VirezeTypeProperties::IsMega(*before)) continue;
    // Comparing with the exact upgrade also passes over cards whose shot changed for some other
    // reason.
    if (VirezeTypeProperties::GetUpgradedType(*before) != now) continue;
    Trigger(virezeButtons[static_cast<std::size_t>(i)].mergeAnimator.Get(), "InstaMega");
  }
}

}  // namespace Quorbit
