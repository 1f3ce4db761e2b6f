/*
 * Drives one scene card by switching its child objects, setting animator parameters and writing
 * texts. Init looks the children up by name and wires the two buttons; the state methods then work
 * through those references and skip one that was not found. Each state sets both buttons anew, so
 * a card can go from one state straight to another. SetLocked, SetAvailable and SetCompleted also
 * set the bar, the collect marker and the timer, which SetUnlockable and ClearUnlockable leave as
 * they were. UpdateTimer writes only the text, whether or not the timer is shown.
 */
#include "src/menus/ThemeSelectObject.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/foundation/TimeUtils.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/ThemeData.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) GameObjectExtensions::SetActiveIfNotAlready(o, on);
}

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

// Which of the card's two buttons can be pressed; the animator only dresses the state.
void Buttons(const engine::Ref<RedererBallButton>& unlock, bool unlockOn, const engine::Ref<RedererBallButton>& go,
             bool goOn) {
  if (RedererBallButton* b = unlock.Get()) GameObjectExtensions::SetActiveIfNotAlready(b->gameObject(), unlockOn);
  if (RedererBallButton* b = go.Get()) GameObjectExtensions::SetActiveIfNotAlready(b->gameObject(), goOn);
}

// Without a localization manager the number is written as plain digits, so the bar's count still
// gets a text.
std::string Count(int value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

}  // namespace

void ThemeSelectObject::Init(engine::Transform* container, std::string themeId, std::string sceneId,
                             Handler selectTheme, Handler unlockTheme) {
  // The ids are stored before the container is checked: without a container the card has no
  // children to update, but TotalProps still works from these two.
  theme = std::move(themeId);
  scene = std::move(sceneId);
  if (!container) return;
  animator = container->gameObject()->GetComponent<engine::Animator>();
  title = FindUtil::Child<engine::Text>(container, "Text");
  engine::Transform* bar = FindUtil::Child(container, "Fillbar");
  fillbar = ObjectOf(bar);
  // The fill and the count are looked up inside the bar, not the whole card, so without a bar both
  // stay empty.
  fillBarAmount = bar ? FindUtil::Child<engine::Image>(bar, "Fill") : nullptr;
  fillBarCount = bar ? FindUtil::Child<engine::Text>(bar, "Count") : nullptr;
  engine::Transform* clock = FindUtil::Child(container, "Timer");
  timer = ObjectOf(clock);
  timerText = clock ? FindUtil::Child<engine::Text>(clock, "TimerText") : nullptr;
  collect = ObjectOf(FindUtil::Child(container, "Collect"));
  // The card's ids are copied into the actions: they outlive nothing but the button.
  unlockButton = UiUtil::AttachClick(container, "UnlockButton", [unlock = std::move(unlockTheme), t = theme, s = scene] {
    if (unlock) unlock(t, s);
  });
  goButton = UiUtil::AttachClick(container, "GoButton", [select = std::move(selectTheme), t = theme, s = scene] {
    if (select) select(t, s);
  });
}

void ThemeSelectObject::SetTitle() {
  engine::Text* text = title.Get();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!text) return;
  // The scene id doubles as the text key, and is itself the title when there is no localization
  // manager.
  std::string value = manager ? manager->GetText(scene) : scene;
  if (text->text() != value) text->SetText(std::move(value));
}

void ThemeSelectObject::SetLocked() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Locked", true);
  Buttons(unlockButton, false, goButton, false);
  Show(fillbar, false);
  Show(collect, false);
  Show(timer, false);
}

// The animator's "Locked" stays true here: the scene can be bought but is not open yet.
// SetUnlocked fires the same "Unlock" trigger with "Locked" false, so the bool is what tells the
// two apart.
void ThemeSelectObject::SetUnlockable() {
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("Locked", true);
    a->SetTrigger("Unlock");
  }
  Buttons(unlockButton, true, goButton, false);
}

void ThemeSelectObject::ClearUnlockable() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Lock");
  Buttons(unlockButton, false, goButton, false);
}

void ThemeSelectObject::SetUnlocked(int propCount) {
  // SetAvailable runs first so that "Locked" is already false when the trigger fires.
  SetAvailable(propCount);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Unlock");
}

int ThemeSelectObject::TotalProps() const {
  const ThemeSceneData* data = ThemeData::GetSceneData(theme, scene);
  // The data lists one more entry than the player can collect, so 8 entries give 7. The check for
  // an empty list keeps the result from becoming -1.
  return data && !data->sceneProps.empty() ? static_cast<int>(data->sceneProps.size()) - 1 : 0;
}

void ThemeSelectObject::SetAvailable(int propCount) {
  if (engine::Animator* a = animator.Get()) a->SetBool("Locked", false);
  Buttons(unlockButton, false, goButton, true);
  Show(fillbar, true);
  Show(collect, false);
  Show(timer, false);
  const int total = TotalProps();
  // With 3 props bought out of 6 the text is "3/6" and the bar below is filled to 0.5.
  if (engine::Text* count = fillBarCount.Get()) count->SetText(Count(propCount) + "/" + Count(total));
  // A scene without props to collect reads as full rather than dividing by zero.
  if (engine::Image* fill = fillBarAmount.Get())
    fill->SetFillAmount(total > 0 ? static_cast<float>(propCount) / static_cast<float>(total) : 1.0f);
}

void ThemeSelectObject::SetCompleted(bool rewardReady) {
  if (engine::Animator* a = animator.Get()) a->SetBool("Locked", false);
  Buttons(unlockButton, false, goButton, true);
  Show(fillbar, false);
  // Exactly one of the two shows: the collect marker when the reward is ready, otherwise the
  // timer.
  Show(collect, rewardReady);
  Show(timer, !rewardReady);
}

void ThemeSelectObject::UpdateTimer(std::int64_t ticksRemaining) {
  const std::int64_t ticks = std::max<std::int64_t>(ticksRemaining, 0);
  const std::int64_t second = ticks / TimeUtils::SecondsToTicks;
  // Calls within the same second end here and build no string. The field starts at -1, which no
  // clamped count can reach, so the first call writes even when the time is zero.
  if (second == shownSecond_) return;
  engine::Text* text = timerText.Get();
  if (!text) return;
  // Stored only once a text is there to write to, so a call without one does not count the second
  // as shown.
  shownSecond_ = second;
  text->SetText(TimeUtils::TicksToDisplayTime(ticks));
  ++timerWrites;
}

}  // namespace Quorbit
