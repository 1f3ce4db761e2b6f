/*
 * Fills up to three objective slots and the streak banner from parallel lists of conditions, types
 * and counts. ObjectiveBanner shows the goals as they stand, while ObjectiveDisplay follows
 * progress: Setup writes the required counts and primes its caches, and UpdateCounts then rewrites
 * the texts that differ and drives the slot animators. Setup must run before UpdateCounts for each
 * new set of goals, or old cached counts decide what is redrawn. Widgets missing from the scene
 * are skipped.
 */
#include "src/playscreen/ObjectiveWidgets.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/StringFormat.h"
#include "src/localization/LocalizationManager.h"
#include "src/presentation/RedereRpriteLoader.h"

namespace Quorbit {

namespace {

constexpr const char* kAllTargetsIcon = "Sprites/UI/AllRedererIcon.png";
constexpr const char* kAllTargetsKey = "Objective.All";

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

template <typename T>
T* ComponentOf(engine::Transform* t) {
  return t ? t->gameObject()->template GetComponent<T>() : nullptr;
}

// Touches the object only when its state differs, so calling this on every update causes no
// repeated activation.
void ShowObject(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Falls back to plain number formatting while no localization manager exists, so counts can be
// drawn without one.
std::string N0(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : StringFormat::FormatNumber(static_cast<std::int64_t>(value), "N0");
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// A clear-the-board goal names no number: it reads "All" rather than a required count of 0.
bool ClearsTheBoard(VictoryCondition condition, std::int32_t count) {
  return condition == VictoryCondition::PopAllRederer && count == 0;
}

std::string AllText() {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(kAllTargetsKey) : std::string("All");
}

// The parallel lists may be shorter than the condition list; a missing entry reads as the fallback
// instead of running past the end.
template <typename T>
T At(const std::vector<T>& v, std::size_t i, T fallback) {
  return i < v.size() ? v[i] : fallback;
}

}  // namespace

void SetObjectiveIcon(engine::Image* icon, VictoryCondition condition, PombleType type) {
  if (!icon) return;
  switch (condition) {
    // The one condition tied to a particular type, so it shows that type's own sprite; the others
    // handled below share a general icon.
    case VictoryCondition::DegradeXSpecificLayers:
      icon->SetSpriteObject(RedereRpriteLoader::GetSprite(type, 0, false, false, false));
      break;
    case VictoryCondition::PopAllRederer:
    case VictoryCondition::PopXRederer:
    case VictoryCondition::DegradeXLayers:
    case VictoryCondition::BeatXScore:
      // The shared icon loads asynchronously, so the old sprite is cleared first; otherwise a
      // reused slot would show the previous goal's icon until the load completes.
      icon->SetSpriteObject(nullptr);
      ResourceLoader::LoadSpriteAsync(kAllTargetsIcon, icon);
      break;
    // A condition not listed above leaves the icon as it was.
    default:
      break;
  }
}

void ObjectiveBanner::Init(engine::Transform* container) {
  banner = ObjectOf(container);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Transform* slot = container ? FindUtil::Child(container, "ObjectiveBanner" + std::to_string(i + 1)) : nullptr;
    objectiveContainers[i] = ObjectOf(slot);
    objectiveIcons[i] = slot ? ComponentOf<engine::Image>(FindUtil::Child(slot, "Icon")) : nullptr;
    objectiveCounts[i] = slot ? ComponentOf<engine::Text>(FindUtil::Child(slot, "Count")) : nullptr;
  }
}

// Slots beyond the number of conditions are hidden. A count of 0 gives the localized "All" text
// for a clear-the-board goal and an empty text for any other condition, so no bare 0 appears.
void ObjectiveBanner::Show(const std::vector<VictoryCondition>& conditions, const std::vector<PombleType>& types,
                           const std::vector<std::int32_t>& counts) {
  ShowObject(banner.Get(), true);
  for (std::size_t i = 0; i < 3; ++i) {
    if (i >= conditions.size()) {
      ShowObject(objectiveContainers[i].Get(), false);
      continue;
    }
    const std::int32_t count = At(counts, i, 0);
    SetText(objectiveCounts[i].Get(), ClearsTheBoard(conditions[i], count) ? AllText()
                                      : count == 0                         ? std::string()
                                                                           : N0(count));
    SetObjectiveIcon(objectiveIcons[i].Get(), conditions[i], At(types, i, PombleType{}));
    ShowObject(objectiveContainers[i].Get(), true);
  }
}

void ObjectiveBanner::Hide() { ShowObject(banner.Get(), false); }

// The slots are looked up under the container itself, not under its "Objectives" child. A slot
// that is not found leaves null references, which the later calls skip.
void ObjectiveDisplay::Init(engine::Transform* container) {
  engine::Transform* objectives = container ? FindUtil::Child(container, "Objectives") : nullptr;
  banner = ObjectOf(objectives);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Transform* slot = container ? FindUtil::Child(container, "Objective" + std::to_string(i + 1)) : nullptr;
    objectiveContainers[i] = ObjectOf(slot);
    objectiveAnimators[i] = ComponentOf<engine::Animator>(slot);
    objectiveIcons[i] = slot ? ComponentOf<engine::Image>(FindUtil::Child(slot, "Icon")) : nullptr;
    objectiveCounts[i] = slot ? ComponentOf<engine::Text>(FindUtil::Child(slot, "Count")) : nullptr;
  }
}

void ObjectiveDisplay::Setup(const std::vector<VictoryCondition>& conditions, const std::vector<PombleType>& types,
                             const std::vector<std::int32_t>& counts) {
  // All slots are hidden first, because the loop below shows just the ones in use and a former set
  // of goals may have had more.
  for (auto& c : objectiveContainers) ShowObject(c.Get(), false);
  // Conditions past the third have no slot and are left out.
  for (std::size_t i = 0; i < std::min<std::size_t>(3, conditions.size()); ++i) {
    const std::int32_t count = At(counts, i, 0);
    SetText(objectiveCounts[i].Get(), ClearsTheBoard(conditions[i], count) ? AllText() : N0(count));
    // What the text shows now: the first update must rewrite it only when the count differs.
    cacheCounts[i] = count;
    // Starting from the required count lets the first update detect progress already made: with 20
    // required and 15 left, 15 is below 20 and plays "Collect".
    priorCounts[i] = count;
    // Clears the finished state left by earlier goals; UpdateCounts sets this flag but does not
    // clear it.
    if (engine::Animator* animator = objectiveAnimators[i].Get()) animator->SetBool("Completed", false);
    SetObjectiveIcon(objectiveIcons[i].Get(), conditions[i], At(types, i, PombleType{}));
    ShowObject(objectiveContainers[i].Get(), true);
  }
}

// Works out what is left for each slot, then updates text and animation separately. It may be
// called as often as wanted, since an unchanged count does not rewrite the text.
void ObjectiveDisplay::UpdateCounts(const std::vector<VictoryCondition>& conditions,
                                    const std::vector<std::int32_t>& current, const std::vector<std::int32_t>& total,
                                    std::int32_t currentPombleCount) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (i >= conditions.size()) {
      ShowObject(objectiveContainers[i].Get(), false);
      continue;
    }
    ShowObject(objectiveContainers[i].Get(), true);
    std::int32_t left = 0;
    switch (conditions[i]) {
      case VictoryCondition::PopAllRederer:
        // Clearing the board is measured by what is still on it, so the total and current lists
        // are not used here.
        left = std::max(0, currentPombleCount);
        break;
      case VictoryCondition::PopXRederer:
      case VictoryCondition::DegradeXLayers:
      case VictoryCondition::DegradeXSpecificLayers:
      case VictoryCondition::BeatXScore:
        // Overshooting is held at 0: 34 done out of 30 reads 0, not -4, and therefore also counts
        // as completed below.
        left = std::max(0, At(total, i, 0) - At(current, i, 0));
        break;
      default:
        break;
    }
    // For a clear-the-board goal Setup shows "All" but caches 0. With 40 left the first update
    // replaces the word by 40; with nothing left the values match and "All" stays.
    if (left != cacheCounts[i]) {
      cacheCounts[i] = left;
      SetText(objectiveCounts[i].Get(), N0(left));
    }
    if (engine::Animator* animator = objectiveAnimators[i].Get()) {
      // Completion takes precedence over the collect animation, so the step from 1 to 0 sets
      // "Completed" without firing "Collect".
      if (left == 0) {
        animator->SetBool("Completed", true);
      } else if (left < priorCounts[i]) {
        animator->SetTrigger("Collect");
      }
      // Stored after a rise too, so later drops are measured from the newest value: going from 10
      // to 12 plays nothing, and then 11 plays "Collect". The same test keeps a clear-the-board
      // goal quiet on its first update, where the prior value is 0.
      priorCounts[i] = left;
    }
  }
}

// Every tier has three children of the banner: "Fire1", "Icon1" and plain "1" for the first, and
// so on up to 3.
void StreakContainer::Init(engine::Transform* container) {
  engine::Transform* root = container ? FindUtil::Child(container, "StreakBanner") : nullptr;
  banner = ObjectOf(root);
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    fireTiers[k] = root ? ObjectOf(FindUtil::Child(root, "Fire" + n)) : nullptr;
    icons[k] = root ? ObjectOf(FindUtil::Child(root, "Icon" + n)) : nullptr;
    pips[k] = root ? ObjectOf(FindUtil::Child(root, n)) : nullptr;
  }
}

void StreakContainer::Show(int streakCount) {
  ShowObject(banner.Get(), true);
  for (std::size_t k = 0; k < 3; ++k) {
    // Tiers light cumulatively: a streak of 2 turns on the first two and turns off the third, 0
    // turns off all three, and anything above 3 looks the same as 3.
    const bool on = streakCount >= static_cast<int>(k + 1);
    for (auto* tier : {&fireTiers, &icons, &pips}) ShowObject((*tier)[k].Get(), on);
  }
}

void StreakContainer::Hide() { ShowObject(banner.Get(), false); }

}  // namespace Quorbit
